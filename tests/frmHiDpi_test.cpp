// The table on a screen of pixel ratio 2: the layout keeps its logical size and the
// cards are drawn from the large art, pixel for pixel, not blown up from the small.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

// Mean difference per channel between two pictures of one size.
double MeanDiff(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 1e9;
    double sum = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// A card of the face sheet resampled to the drawn size on the screen, cut to its corner.
QImage CardCorner(const char* sheetFile, int card, QSize sheetSize, QRect corner) {
    const QImage sheet = QImage(QStringLiteral(CRESTGIN_DATA "/Cards/") + QString::fromLatin1(sheetFile))
                             .scaled(sheetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int cw = sheetSize.width() / 14, ch = sheetSize.height() / 4;
    QImage white(sheet.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter(&white).drawImage(0, 0, sheet);
    return white.copy(CardRank(card) * cw + corner.x(), CardSuit(card) * ch + corner.y(), corner.width(), corner.height());
}

}  // namespace

class FrmHiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void cardsComeFromTheLargeArt() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        for (const char* c : {"2D", "3D", "4D", "9H", "JS", "QS", "KS", "AC", "5C", "8H"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        for (const char* c : {"7C", "7S", "7H", "6D", "TC", "TD", "2S", "3S", "4S", "KH"}) Game().Hand->AddCard(NORTH, TextToCard(c));
        for (const char* c : {"AD", "5D", "6H", "9C"}) Game().Stock->AddStockCard(TextToCard(c));
        const int top = TextToCard("QH");
        Game().Stock->PutDiscard(top);
        Game().Eng->m_strGameState = "DiscardOrMeld";
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 800, 600));
        QCOMPARE(view.devicePixelRatioF(), 2.0);
        const QImage shot = view.grab().toImage();
        QCOMPARE(shot.size(), QSize(1600, 1200));
        // The layout is in logical pixels: cards at their own size on this table.
        QCOMPARE(Game().Deck->ScaledCardX(), 71);
        const QRect corner(2, 2, 2 * 18, 2 * 30);   // the rank and suit in the corner, in screen pixels
        const QPoint card(2 * Game().Stock->m_iDiscardPileLeft, 2 * Game().Stock->GetTop());
        const QImage drawn = shot.copy(QRect(card + corner.topLeft(), corner.size()));
        const QSize sheet(14 * 71 * 2, 4 * 96 * 2);
        const double fromLarge = MeanDiff(drawn, CardCorner("Classic150.png", top, sheet, corner));
        const double fromSmall = MeanDiff(drawn, CardCorner("Classic.png", top, sheet, corner));
        QVERIFY2(fromLarge < 3 && fromSmall > fromLarge + 2, qPrintable(QStringLiteral("%1 %2").arg(fromLarge).arg(fromSmall)));
        // The felt is laid one picture pixel to a screen pixel.
        const QImage felt = QImage(QStringLiteral(CRESTGIN_DATA "/Tables/Vegas Green.png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!felt.isNull());
        int same = 0;
        for (int y = 600; y < 620; ++y)
            for (int x = 200; x < 220; ++x) same += shot.pixel(x, y) == felt.pixel(x % felt.width(), y % felt.height());
        QVERIFY2(same == 400, qPrintable(QString::number(same)));
    }
};

int main(int argc, char** argv) {
    // Every window of this test lives on a screen of pixel ratio 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    FrmHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "frmHiDpi_test.moc"
