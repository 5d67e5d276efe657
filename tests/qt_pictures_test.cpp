// Picture loading along the search path, under the offscreen platform.
#include "addons/print_layout.h"
#include "addons/qt_pictures.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "test_support.h"

#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QTest>

namespace fs = std::filesystem;

namespace {
void WritePng(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QVERIFY(img.save(QString::fromStdString(p.string())));
}
}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_sngGfxScale = 1.0f; }

    void badPictureIsRenamedOnce() {
        HeadlessGame g;
        Game().CreateAll();
        WriteFile(g.home() / "Faces" / "Broken.gif", "not a picture");
        QLabel label;
        QVERIFY(!SafeFindLoadPicture(label, "Faces\\Broken.gif", true));
        QVERIFY(!fs::exists(g.home() / "Faces" / "Broken.gif"));
        QCOMPARE(QString::fromStdString(ReadFile(g.home() / "Faces" / "Broken.bad")), QStringLiteral("not a picture"));
        QCOMPARE(QString::fromStdString(g.host->Settings().Get("Profile", "DeleteCorruptPic", "unset")), QStringLiteral("unset"));
        // Next time there is nothing to find and nothing is touched.
        QVERIFY(!SafeFindLoadPicture(label, "Faces\\Broken.gif", true));
        QVERIFY(fs::exists(g.home() / "Faces" / "Broken.bad"));
    }

    void largeVariantOnlyWhereAllowed() {
        HeadlessGame g;
        Game().CreateAll();
        WritePng(g.home() / "Images" / "Frame.png", 96, 120);
        WritePng(g.home() / "Images" / "Frame150.png", 144, 180);
        QLabel scaled, unscaled;
        scaled.setObjectName(QStringLiteral("picFrame"));
        unscaled.setObjectName(QStringLiteral("picFrameUnscaled"));
        g_sngGfxScale = 1.5f;
        QVERIFY(SafeFindLoadPicture(scaled, "Images\\Frame.gif", true));
        QVERIFY(SafeFindLoadPicture(unscaled, "Images\\Frame.gif", true));
        QCOMPARE(scaled.pixmap().width(), 144);
        QCOMPARE(unscaled.pixmap().width(), 96);
        g_sngGfxScale = 1.0f;
        QLabel plain;
        plain.setObjectName(QStringLiteral("picFrame"));
        QVERIFY(SafeFindLoadPicture(plain, "Images\\Frame.gif", true));
        QCOMPARE(plain.pixmap().width(), 96);
    }

    void thePictureAlreadyShownIsNotLoadedAgain() {
        HeadlessGame g;
        Game().CreateAll();
        Game().Eng->m_strGameState = "Startup";
        WritePng(g.home() / "Tables" / "Blue.png", 32, 32);
        QLabel label;
        QVERIFY(SafeFindLoadPicture(label, "Tables\\Blue.gif", true));
        std::string logAfterFirst = ReadFile(g.home() / "StartupLog.txt");
        QVERIFY(logAfterFirst.find("SafeFindLoadPicture: Loading ") != std::string::npos);
        QVERIFY(SafeFindLoadPicture(label, "Tables\\Blue.gif", true));
        QCOMPARE(ReadFile(g.home() / "StartupLog.txt"), logAfterFirst);
        // A tag with a scale factor in front names the same file.
        QVERIFY(SafeFindLoadPicture(label, "1.5*Tables\\Blue.gif", true));
    }

    void printingWithoutAPrinterSaysSoAndKeepsTheFile() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a real printer is set up here; nothing is sent to it");
        HeadlessGame g;
        Game().CreateAll();
        WriteFile(g.home() / "hands.txt", "line one\r\nline two\r\n");
        PrintTextFile((g.home() / "hands.txt").string());
        QCOMPARE(g.host->messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(g.host->messages[0]),
                 QStringLiteral("I am having problems printing.  Is the printer connected and ready?  Aborting print."));
        QCOMPARE(QString::fromStdString(ReadFile(g.home() / "hands.txt")), QStringLiteral("line one\r\nline two\r\n"));
    }

    void printLayout() {
        auto pages = PagesForPrint("one\r\ntwo\r\nthree^four\nfive");
        QCOMPARE(pages.size(), size_t(2));
        QCOMPARE(pages[0], (PrintPage{"one", "two", "three="}));
        QCOMPARE(pages[1], (PrintPage{"four", "five"}));
        QCOMPARE(PagesForPrint("").size(), size_t(1));
    }
};

QTEST_MAIN(PicturesTest)
#include "qt_pictures_test.moc"
