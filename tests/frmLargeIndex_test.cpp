// Large card indices on the table, in the middle of a hand: the corner of every
// face shows its rank and suit in large print once the option is on, and nothing
// else of the table changes. ctest runs this at 100% and again on a screen of
// pixel ratio 2; the screenshots (under the build tree) carry the scale.
#include "core/clsDeck.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "support/four_seat_deal.h"
#include "table/clsPlayer.h"
#include "table/frmView.h"
#include "table/qt_card_index.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QDir>
#include <QTest>

namespace {

// Mean difference per channel of two pictures over a rectangle of table pixels.
double MeanDiff(const QImage& a, const QImage& b, const QRect& r) {
    const qreal dpr = a.devicePixelRatio();
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(r.top() * dpr); y < static_cast<int>((r.bottom() + 1) * dpr); ++y)
        for (int x = static_cast<int>(r.left() * dpr); x < static_cast<int>((r.right() + 1) * dpr); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    return n ? sum / (3.0 * n) : 0;
}

// How many pixel rows of a rectangle hold ink (a pixel far from the card's white).
int InkRows(const QImage& img, const QRect& r) {
    const qreal dpr = img.devicePixelRatio();
    int rows = 0;
    for (int y = static_cast<int>(r.top() * dpr); y < static_cast<int>((r.bottom() + 1) * dpr); ++y)
        for (int x = static_cast<int>(r.left() * dpr); x < static_cast<int>((r.right() + 1) * dpr); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qRed(p) + qGreen(p) + qBlue(p) < 400) {
                ++rows;
                break;
            }
        }
    return rows;
}

}  // namespace

class FrmLargeIndexTest : public QObject {
    Q_OBJECT
private slots:
    void cornersPrintRankAndSuitLarge() {
        const QString scale = qEnvironmentVariable("CRESTGIN_SCALE_NAME", QStringLiteral("100"));
        TableWindow t;
        DealFourSeats({"QD", "KD", "2H"});
        QCOMPARE(Game().Opts->GetOpt("BigIndex"), std::string("N"));   // off unless asked for
        frmView& view = t.host.View();
        QVERIFY(ShowAt(view, 900, 700));
        const QImage normal = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        Game().Opts->SetOpt("BigIndex", "Y");
        view.RefreshTable();
        QImage large = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(view.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/large-indices-%1.png").arg(scale)));
        QCOMPARE(large.size(), normal.size());
        QCOMPARE(large.devicePixelRatio(), view.devicePixelRatioF());

        const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
        const QRect patch = LargeIndexRect(QSizeF(cw, ch)).toRect();
        const QPoint discard(Game().Stock->m_iDiscardPileLeft, Game().Stock->GetTop());
        struct Place {
            const char* what;
            QPoint card;
        };
        // The discard pile's top, and South's first and fifth cards, of which only a strip shows.
        const Place places[] = {
            {"discard pile", discard},
            {"South's first card", QPoint(Game().Player->GetFanCardX(SOUTH, 0), Game().Player->GetCardsTop(SOUTH))},
            {"South's fifth card", QPoint(Game().Player->GetFanCardX(SOUTH, 4), Game().Player->GetCardsTop(SOUTH))},
        };
        for (const Place& place : places) {
            const QRect corner = patch.translated(place.card).adjusted(1, 1, -1, -1);
            const double changed = MeanDiff(normal, large, corner);
            const int before = InkRows(normal, corner), after = InkRows(large, corner);
            const QString seen = QStringLiteral("%1 at %2%: changed %3, ink rows %4 -> %5")
                                     .arg(QLatin1String(place.what), scale).arg(changed).arg(before).arg(after);
            QVERIFY2(changed > 15, qPrintable(seen));
            // The print runs down most of the patch, well past the small index.
            QVERIFY2(after > before * 4 / 3 && after > corner.height() * view.devicePixelRatioF() * 0.7, qPrintable(seen));
        }
        // The middle of the discard pile's face and the felt are left as they were.
        const QRect middle(discard.x() + cw / 3, discard.y() + ch / 2 + ch / 8, cw / 3, ch / 6);
        QVERIFY2(MeanDiff(normal, large, middle) < 0.5, qPrintable(QString::number(MeanDiff(normal, large, middle))));
        QCOMPARE(MeanDiff(normal, large, QRect(discard.x() + cw + 40, discard.y(), 30, ch)), 0.0);
        // Switched off again, the faces are the normal ones.
        Game().Opts->SetOpt("BigIndex", "N");
        view.RefreshTable();
        QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), normal);
    }
};

QTEST_MAIN(FrmLargeIndexTest)
#include "frmLargeIndex_test.moc"
