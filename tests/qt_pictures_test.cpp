// Picture loading along the search path, under the offscreen platform.
#include "addons/print_layout.h"
#include "addons/qt_pictures.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "test_support.h"

#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

namespace fs = std::filesystem;

namespace {
// Creates any missing folders and saves a solid image of the given size; later checks read its
// width back to tell which file was loaded.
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
    // The scale is global, so resetting it before each test keeps a value of 1.5 left by a failed
    // test from reaching the next one.
    void init() { g_sngGfxScale = 1.0f; }

    void badPictureIsRenamedOnce() {
        HeadlessGame g;
        Game().CreateAll();
        // The .gif on disk holds plain text, so loading must fail; the tag names it with
        // backslashes, relative to home.
        WriteFile(g.home() / "Faces" / "Broken.gif", "not a picture");
        QLabel label;
        QVERIFY(!SafeFindLoadPicture(label, "Faces\\Broken.gif", true));
        // The broken file is renamed to .bad with its bytes intact rather than deleted, and
        // DeleteCorruptPic stays unset.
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
        // Only .png files exist although the tag asks for .gif; the 150 variant is 144 pixels
        // wide, 1.5 times the plain 96.
        WritePng(g.home() / "Images" / "Frame.png", 96, 120);
        WritePng(g.home() / "Images" / "Frame150.png", 144, 180);
        QLabel scaled, unscaled;
        // The object name decides whether a label may take the large variant: picFrame may,
        // picFrameUnscaled may not.
        scaled.setObjectName(QStringLiteral("picFrame"));
        unscaled.setObjectName(QStringLiteral("picFrameUnscaled"));
        g_sngGfxScale = 1.5f;
        QVERIFY(SafeFindLoadPicture(scaled, "Images\\Frame.gif", true));
        QVERIFY(SafeFindLoadPicture(unscaled, "Images\\Frame.gif", true));
        // At scale 1.5 only the allowed label gets the 144-wide Frame150; the other keeps the
        // 96-wide Frame.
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
        // In the Startup state each load is written to StartupLog.txt, which lets the test tell a
        // real load from a skipped one.
        Game().Eng->m_strGameState = "Startup";
        WritePng(g.home() / "Tables" / "Blue.png", 32, 32);
        QLabel label;
        QVERIFY(SafeFindLoadPicture(label, "Tables\\Blue.gif", true));
        std::string logAfterFirst = ReadFile(g.home() / "StartupLog.txt");
        QVERIFY(logAfterFirst.find("SafeFindLoadPicture: Loading ") != std::string::npos);
        QVERIFY(SafeFindLoadPicture(label, "Tables\\Blue.gif", true));
        // The repeat still succeeds but adds nothing to the log, so the picture already shown was
        // kept.
        QCOMPARE(ReadFile(g.home() / "StartupLog.txt"), logAfterFirst);
        // A tag with a scale factor in front names the same file.
        QVERIFY(SafeFindLoadPicture(label, "1.5*Tables\\Blue.gif", true));
    }

    // The caller says what happened; printing itself shows nothing.
    void printingWithoutAPrinterKeepsTheFileAndSaysSo() {
        // Skipped wherever a printer exists, so no job ever reaches a real one.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a real printer is set up here; nothing is sent to it");
        HeadlessGame g;
        Game().CreateAll();
        WriteFile(g.home() / "hands.txt", "line one\r\nline two\r\n");
        // No printer gives NoPrinter with no message and the file untouched; a missing file gives
        // Failed, also without a message.
        QCOMPARE(PrintTextFile((g.home() / "hands.txt").string()), PrintOutcome::NoPrinter);
        QVERIFY(g.host->messages.empty());
        QCOMPARE(QString::fromStdString(ReadFile(g.home() / "hands.txt")), QStringLiteral("line one\r\nline two\r\n"));
        QCOMPARE(PrintTextFile((g.home() / "missing.txt").string()), PrintOutcome::Failed);
        QVERIFY(g.host->messages.empty());
    }

    // Without a printer the hands go into a PDF document, one page per "^".
    void theHandsSavedAsAPdf() {
        TempDir dir;
        const std::filesystem::path text = dir.path() / "printhand.txt", pdf = dir.path() / "Hands.pdf";
        // The ^ that opens the second line starts a new page.
        WriteFile(text, "South: 4S 4H 4D\r\n^North: 2C 2D 2S\r\n");
        QVERIFY(SaveTextAsPdf(text.string(), pdf.string()));
        const std::string written = ReadFile(pdf);
        QVERIFY(written.rfind("%PDF", 0) == 0);
        int pages = 0;
        // Each page object carries /Type /Page, but the page tree node's /Type /Pages shares that
        // prefix, so a match whose 12 characters read /Type /Pages is not counted.
        for (size_t at = written.find("/Type /Page"); at != std::string::npos; at = written.find("/Type /Page", at + 1))
            if (written.compare(at, 12, "/Type /Pages") != 0) ++pages;
        QCOMPARE(pages, 2);
        // A missing text file makes the save fail and leaves no PDF behind.
        QVERIFY(!SaveTextAsPdf((dir.path() / "missing.txt").string(), (dir.path() / "none.pdf").string()));
        QVERIFY(!std::filesystem::exists(dir.path() / "none.pdf"));
    }

    // The real layout on a real (PDF) printer: a page per "^", long pages flow on,
    // and a long line shrinks the font rather than running off the paper.
    void printedPagesOnAPdfPrinter() {
        TempDir dir;
        auto print = [&](const std::string& name, const std::string& text) {
            // A4 with 15 mm margins fixes the printable area that the page counts below depend on.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            const QString file = QString::fromStdString((dir.path() / name).string());
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
            if (!PrintTextOn(printer, text)) return -1;
            // Count the page objects of the file.
            const std::string pdf = ReadFile(dir.path() / name);
            int pages = 0;
            for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
                if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
            return pages;
        };
        QCOMPARE(print("two.pdf", "North\r\nS) A K\r\n^South\r\nH) 2 3\r\n"), 2);
        std::string many;
        for (int i = 0; i < 150; ++i) many += "line " + std::to_string(i) + "\r\n";
        // 150 lines overflow one page and must flow onto three or more.
        QVERIFY(print("long.pdf", many) >= 3);
        QCOMPARE(print("wide.pdf", std::string(160, 'x') + "\r\n"), 1);
    }

    void printLayout() {
        auto pages = PagesForPrint("one\r\ntwo\r\nthree^four\nfive");
        QCOMPARE(pages.size(), size_t(2));
        // Lines split on CRLF or LF and pages on ^; the line cut by the ^ is expected as three=.
        QCOMPARE(pages[0], (PrintPage{"one", "two", "three="}));
        QCOMPARE(pages[1], (PrintPage{"four", "five"}));
        QCOMPARE(PagesForPrint("").size(), size_t(1));
    }
};

// QTEST_MAIN runs every private slot; the moc include supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
QTEST_MAIN(PicturesTest)
#include "qt_pictures_test.moc"
