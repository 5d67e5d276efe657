// The table's pictures: fallbacks for missing or retired names, and the drawn
// sizes at each scale and pixel ratio, taken from the 150% art where it helps.
#include "core/clsDeck.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/qt_table_pictures.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <QImage>
#include <QTest>

namespace fs = std::filesystem;

namespace {

// Mean difference per channel of two pictures of one size.
double MeanDiff(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied), y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) return 1e9;
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}

QImage Art(const char* name) { return QImage(QStringLiteral(CRESTGIN_DATA "/") + QString::fromLatin1(name)); }

// A game whose program folder finds the built art.
struct ArtGame {
    TempDir dir;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    ArtGame() {
        g_sngGfxScale = 1.0f;
        host = std::make_unique<HeadlessHost>(dir.path() / "Gin", CRESTGIN_DATA);
        scope = std::make_unique<GameScope>(*host);
        Game().CreateAll();
    }
    ~ArtGame() { g_sngGfxScale = 1.0f; }
    void SetScale(int w, int h) {
        Game().Table->m_iTableWidth = w;
        Game().Table->m_iTableHeight = h;
        CheckIfScalingNeeded();
    }
};

}  // namespace

class TablePicturesTest : public QObject {
    Q_OBJECT
private slots:
    void retiredAndMissingNamesFallBack() {
        ArtGame g;
        // The old plain frame, a pad and a table that are not there, a deck that is gone.
        Game().Table->m_theme.m_strPicFrameFname = "PicFrame.gif";
        Game().Table->m_theme.m_strPicTrickCrdFname = "H_Trickcrd.gif";
        Game().Table->m_theme.m_strPicTableFname = "Nowhere.gif";
        Game().Table->m_theme.m_strDeckFname = "Lost.gif";
        TablePictures pics;
        QVERIFY(pics.LoadPictures(1.0));
        QVERIFY(pics.MissingFrame().empty());
        QCOMPARE(pics.Frame().toImage().convertToFormat(QImage::Format_ARGB32), Art("Images/BrassFrame.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(pics.Pad().toImage().convertToFormat(QImage::Format_ARGB32), Art("Images/Notepad.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(pics.Table().toImage().convertToFormat(QImage::Format_RGB32), Art("Tables/Blue.png").convertToFormat(QImage::Format_RGB32));
        QCOMPARE(pics.Back().toImage().convertToFormat(QImage::Format_ARGB32), Art("Decks/Classic.png").convertToFormat(QImage::Format_ARGB32));
        // The small pictures come along, pies by the options' names.
        QCOMPARE(pics.Icon("Images\\frmSuitHeartsLarge.gif").size(), QSize(32, 32));
        QVERIFY(!pics.Icon("images\\piesplat.gif").isNull());
        QVERIFY(pics.Icon("Images\\NoSuchIcon.gif").isNull());
        // The layout reads the sizes the pictures came out at.
        QCOMPARE(Game().Player->GetFrameWidth(), 96);
        QCOMPARE(Game().Scorecard->m_iHeight, 150);
    }

    // A picture of the person's own folders that cannot be read is set aside for good,
    // and the table falls back to its own felt.
    void brokenFeltIsSetAside() {
        ArtGame g;
        WriteFile(g.dir.path() / "Gin" / "Tables" / "Broken.gif", "not a picture");
        Game().Table->m_theme.m_strPicTableFname = "Broken.gif";
        TablePictures pics;
        QVERIFY(pics.LoadPictures(1.0));
        QVERIFY(fs::exists(g.dir.path() / "Gin" / "Tables" / "Broken.bad"));
        QVERIFY(!fs::exists(g.dir.path() / "Gin" / "Tables" / "Broken.gif"));
        QCOMPARE(pics.Table().toImage().convertToFormat(QImage::Format_RGB32), Art("Tables/Blue.png").convertToFormat(QImage::Format_RGB32));
    }

    void noFrameAtAllIsReported() {
        // A program folder whose own art is missing the frame: nothing to fall back on.
        TempDir bare;
        HeadlessHost host(bare.path() / "Gin", {});
        GameScope scope(host);
        Game().CreateAll();
        TablePictures pics;
        QVERIFY(!pics.LoadPictures(1.0));
        QCOMPARE(QString::fromStdString(pics.MissingFrame()), QStringLiteral("BrassFrame.gif"));
        QVERIFY(pics.Frame().isNull());
    }

    // At 150% the pictures drawn for 150% are used as they are; at 200% they grow by a third.
    void largeTablesUseTheLargeArt() {
        ArtGame g;
        g.SetScale(1024, 744);
        QCOMPARE(g_sngGfxScale, 1.5f);
        TablePictures pics;
        QVERIFY(pics.LoadPictures(1.0));
        QCOMPARE(pics.Frame().toImage().convertToFormat(QImage::Format_ARGB32), Art("Images/BrassFrame150.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(pics.CardSheet().size(), QSize(14 * 106, 4 * 144));
        QCOMPARE(pics.CardSheet().toImage().convertToFormat(QImage::Format_ARGB32), Art("Cards/Classic150.png").convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(Game().Player->GetFrameWidth(), 144);
        g.SetScale(1920, 1056);
        pics.ScaleBitmapBuffers(1.0);
        QCOMPARE(pics.Frame().size(), QSize(192, 240));
        QCOMPARE(pics.CardSheet().size(), QSize(14 * 142, 4 * 192));
        QCOMPARE(Game().Scorecard->m_iWidth, 360);
    }

    // On a screen of pixel ratio 2 the table keeps its layout and draws every picture
    // with twice the pixels, resampled down from the large art rather than blown up.
    void hiDpiScreensGetSharpPictures() {
        ArtGame g;
        g.SetScale(800, 576);
        TablePictures pics;
        QVERIFY(pics.LoadPictures(2.0));
        const QPixmap& frame = pics.Frame();
        QCOMPARE(frame.devicePixelRatio(), 2.0);
        QCOMPARE(frame.deviceIndependentSize().toSize(), QSize(96, 120));
        QCOMPARE(frame.size(), QSize(192, 240));
        QImage fromLarge = Art("Images/BrassFrame150.png").scaled(192, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage fromSmall = Art("Images/BrassFrame.png").scaled(192, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        fromLarge.setDevicePixelRatio(2.0);
        fromSmall.setDevicePixelRatio(2.0);
        const QImage drawn = frame.toImage();
        const double large = MeanDiff(drawn, fromLarge), small = MeanDiff(drawn, fromSmall);
        QVERIFY2(large < 0.5 && small > 4 * large + 1, qPrintable(QStringLiteral("%1 %2").arg(large).arg(small)));
        QCOMPARE(pics.CardSheet().size(), QSize(14 * 71 * 2, 4 * 96 * 2));
        QCOMPARE(pics.CardSheet().devicePixelRatio(), 2.0);
        QCOMPARE(Game().Player->GetFrameWidth(), 96);
    }

    void picturesFollowTheOptions() {
        ArtGame g;
        TablePictures pics;
        QVERIFY(pics.LoadPictures(1.0));
        QVERIFY(!pics.Refresh(1.0));
        const QImage blue = pics.Table().toImage();
        Game().Table->m_theme.m_strPicTableFname = "Walnut.gif";
        QVERIFY(pics.Refresh(1.0));
        QCOMPARE(QString::fromStdString(pics.TableName()), QStringLiteral("Walnut.gif"));
        QVERIFY(pics.Table().toImage() != blue);
        // A new pixel ratio rescales without reloading.
        QVERIFY(pics.Refresh(2.0));
        QCOMPARE(pics.Frame().devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(TablePicturesTest)
#include "qt_table_pictures_test.moc"
