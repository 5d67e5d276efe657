// The table in the middle of a real hand, grabbed at four window sizes: every piece
// of the table must stand out from the felt where the layout puts it. The pictures
// are kept under the build tree (screenshots/) for a look by eye.
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_run_guards.h"
#include "test_support.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

// One window size's grab, together with where each piece was laid out at that moment.
struct Shot {
    QSize window;
    QImage image;
    // Regions of the table, in table pixels, by what should be there.
    std::vector<std::pair<QString, QRect>> pieces;
    QRect felt;
    // The graphics scale in effect when the grab was taken, compared per size after the run.
    float gfx = 0;
};

// Share of a region's pixels that are far from the felt's mean colour.
double ShareOffFelt(const QImage& img, const QRect& r, const QColor& felt) {
    // Regions are given in table pixels, so each sample point is scaled by the image's device
    // pixel ratio; every second pixel is sampled in each direction.
    const qreal dpr = img.devicePixelRatio();
    int off = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QColor c = img.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
            // A pixel counts as off the felt when its summed channel differences exceed 100; for
            // example, felt (30,100,40) against white gives 225+155+215 = 595.
            if (std::abs(c.red() - felt.red()) + std::abs(c.green() - felt.green()) + std::abs(c.blue() - felt.blue()) > 100) ++off;
            ++n;
        }
    // An empty region yields 0, so it can never pass the 0.6 threshold below.
    return n ? static_cast<double>(off) / n : 0;
}

QColor MeanColour(const QImage& img, const QRect& r) {
    const qreal dpr = img.devicePixelRatio();
    long sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QColor c = img.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
            sr += c.red(), sg += c.green(), sb += c.blue(), ++n;
        }
    // An empty region yields an invalid QColor rather than dividing by zero.
    return n ? QColor(int(sr / n), int(sg / n), int(sb / n)) : QColor();
}

// Where each piece lies now, from the layout the painter used.
void Measure(Shot& shot) {
    const clsPlayer& player = *Game().Player;
    const clsStock& stock = *Game().Stock;
    const clsScorecard& pad = *Game().Scorecard;
    // Every region is inset a few pixels from the laid-out card and frame bounds, so only the
    // inside of each piece is sampled.
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int fw = player.GetFrameWidth(), fh = player.GetFrameHeight();
    const int n = Game().Hand->CountCards(SOUTH);
    // South's fan runs from the first card's left edge to the last card's left edge plus one card
    // width.
    const int southLeft = player.GetCardsLeft(SOUTH), southRight = player.GetFanCardX(SOUTH, n - 1) + cw;
    shot.gfx = g_sngGfxScale;
    shot.pieces = {
        {"South's hand", QRect(southLeft + 4, player.GetCardsTop(SOUTH) + 6, southRight - southLeft - 8, ch - 12)},
        // North's backs where they show beside its frame.
        {"North's hand", QRect(player.GetFaceX(NORTH) + fw + 3, player.GetCardsTop(NORTH) + 6, cw / 2, ch - 12)},
        {"stock", QRect(stock.m_iStockPileLeft + 4, stock.GetTop() + 4, cw - 8, ch - 8)},
        {"discard pile", QRect(stock.m_iDiscardPileLeft + 4, stock.GetTop() + 4, cw - 8, ch - 8)},
        {"score pad", QRect(pad.m_iLeft + 8, pad.m_iTop + pad.m_iHeight / 3, pad.m_iWidth - 16, pad.m_iHeight / 3)},
        {"South's face", QRect(player.GetFaceX(SOUTH) + 4, player.GetFaceY(SOUTH) + 4, fw - 8, fh - 8)},
        {"North's face", QRect(player.GetFaceX(NORTH) + 4, player.GetFaceY(NORTH) + 4, fw - 8, fh - 8)},
    };
    // West's place is empty in a game of two: felt only.
    const int w = Game().Table->m_iTableWidth;
    // The felt sample is one card high at the stock's top, starting a tenth of the table width in
    // and a sixth of it wide; for a 1000-pixel table that means x from 100, 166 wide.
    shot.felt = QRect(w / 10, stock.GetTop(), w / 6, ch);
}

}  // namespace

class FrmScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void tableMidHandAtTwoSizes() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        std::vector<Shot> shots{{QSize(800, 600), {}, {}, {}, 0},
                                {QSize(1024, 768), {}, {}, {}, 0},
                                {QSize(1280, 1024), {}, {}, {}, 0},
                                {QSize(1920, 1080), {}, {}, {}, 0}};
        size_t next = 0;
        bool resized = false;
        QTimer driver;
        // Runs every 150 ms while Main runs the game. It clicks to cut the deck, draws on South's
        // turn, and at DiscardOrMeld alternates between a resize tick and a grab tick for each
        // size.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // Ticks can fire before the game and its window exist, or after they are gone, so
            // nothing is done until all are present.
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !view.isVisible()) return;
            const bool waiting = Game().Eng->m_Input.m_flgNotSelected;
            const std::string state = Game().Eng->m_strGameState;
            if (Game().Deck->m_flgCuttingDeck && waiting) {
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            // Only South's turns are driven, and only when the game is waiting for input.
            if (!waiting || !Game().Indicator || Game().Indicator->GetPosition() != SOUTH) return;
            if (state == "PickupOrPass" || state == "Pickup") {
                // Draw from the stock (or pass the upcard on), so the hand is under way.
                QTest::keyClick(&view, Qt::Key_S);
                return;
            }
            if (state != "DiscardOrMeld" || next >= shots.size()) return;
            Shot& shot = shots[next];
            // The resize and the grab happen on separate ticks, and the grab also waits until the
            // view actually has the new size, so the layout has time to follow it.
            if (!resized) {
                view.resize(shot.window);
                resized = true;
                return;
            }
            if (view.size() != shot.window) return;
            shot.image = view.grab().toImage();
            Measure(shot);
            QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
            shot.image.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/table-%1x%2.png").arg(shot.window.width()).arg(shot.window.height()));
            ++next;
            resized = false;
            // Closing the view after the last size lets Main return so the checks can run.
            if (next == shots.size()) view.close();
        });
        RunGuards guards(host, 90000);
        driver.start(150);
        QCOMPARE(Main("", "crestgin"), 0);
        QCOMPARE(next, shots.size());

        // One expected scale per size, in order: 1.0 at 800×600, 1.5 at 1024×768 and 1280×1024,
        // 2.0 at 1920×1080.
        const float expectedScale[] = {1.0f, 1.5f, 1.5f, 2.0f};
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& shot = shots[i];
            // Whatever the device pixel ratio, each grab must cover exactly the window size that
            // was asked for.
            QCOMPARE(shot.image.deviceIndependentSize().toSize(), shot.window);
            QCOMPARE(shot.gfx, expectedScale[i]);
            const QColor felt = MeanColour(shot.image, shot.felt);
            // Fewer than 5% of the empty seat's samples may differ from the felt's own mean
            // colour.
            QVERIFY2(ShareOffFelt(shot.image, shot.felt, felt) < 0.05, "the empty seat shows only felt");
            for (const auto& [what, region] : shot.pieces) {
                QVERIFY2(shot.image.rect().contains(QRect(region.topLeft() * shot.image.devicePixelRatio(), region.size())),
                         qPrintable(what + QStringLiteral(" lies outside the window")));
                const double share = ShareOffFelt(shot.image, region, felt);
                // More than 60% of each piece's samples must differ from the felt.
                QVERIFY2(share > 0.6, qPrintable(QStringLiteral("%1 at %2x%3: only %4 off the felt")
                                                     .arg(what).arg(shot.window.width()).arg(shot.window.height()).arg(share)));
            }
        }
    }
};

QTEST_MAIN(FrmScreenshotTest)
#include "frmScreenshot_test.moc"
