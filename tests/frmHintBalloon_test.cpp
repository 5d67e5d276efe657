// The coach's hint balloon in a real game, asked for every way a person can ask
// (Ctrl+H, the hint bar, the table's pop-up menu, the options menu's caption), once
// while South draws and once while South discards: the balloon says what the coach
// said, stands beside the pile or card the advice names with its tail on it (as laid
// out and as painted), and South's next move takes it away.
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/shown_cards.h"
#include "core/startup.h"
#include "options/clsOptsDlg.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "table/table_contents.h"
#include "table/table_scale.h"
#include "qt_run_guards.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The ways a person can ask for a hint. kWays counts them and sizes the per-way tables below.
enum Way { CtrlH, HintBar, PopUpMenu, MenuCaption, kWays };
// Indexed by Way, for the failure messages. It must keep the same order as the enum.
const char* const kWayNames[kWays] = {"Ctrl+H", "the hint bar", "the pop-up menu", "the options menu"};
// Draw covers South's pickup ("Pickup" or "PickupOrPass"); Throw covers South's discard
// ("DiscardOrMeld"). kStages sizes the tables.
enum Stage { Draw, Throw, kStages };

// Reads the colour at a logical point of a grabbed image by scaling through the image's device
// pixel ratio. At ratio 2, point (10, 5) reads pixel (20, 10).
QColor At(const QImage& img, QPoint p) {
    const qreal r = img.devicePixelRatio();
    return img.pixelColor(static_cast<int>(p.x() * r), static_cast<int>(p.y() * r));
}

// The balloon's light yellow, give or take the edges' smoothing.
bool BalloonYellow(const QColor& c) { return c.red() >= 230 && c.green() >= 230 && c.blue() >= 60 && c.blue() <= 140; }

// The gap between two rectangles that do not overlap (0 when they touch or overlap).
int Gap(const QRect& a, const QRect& b) {
    // Counts the empty columns between the two rectangles. QRect::right() is inclusive, so if a
    // ends at right() 9 and b starts at left() 15, the gap is 15 - 9 - 1 = 5. Overlap gives
    // negatives, which are clamped to 0.
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    // The larger of the two gaps, so a rectangle off to the side is measured across x even when
    // its rows overlap.
    return std::max(dx, dy);
}

// Chooses an item of the next pop-up menu as soon as it is open.
void ChooseInNextPopUp(const QString& item) {
    // Polls every 20 ms for an open pop-up and rearms itself until one appears. It has no limit,
    // so a menu that never opens leaves it polling.
    QTimer::singleShot(20, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return ChooseInNextPopUp(item);
        // Triggers every enabled action whose text matches, mnemonic ampersand included. The menu
        // is closed whether or not a match was found.
        for (QAction* a : menu->actions())
            if (a->text() == item && a->isEnabled()) a->trigger();
        menu->close();
    });
}

// The outcome for one way at one stage. asked is set once the way has been tried.
struct Check {
    bool asked = false;
    QString why;            // empty when everything held
    bool cleared = false;   // the move took it away
};

}  // namespace

class FrmHintBalloonTest : public QObject {
    Q_OBJECT
private slots:
    // A timer drives a real game. On South's turns it asks once per way per stage, inspects the
    // balloon at once, then makes the advised move and checks the balloon is gone.
    void everyWayOfAskingShowsTheCoachsBalloonBesideWhatItNames() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        // Indexed [way][stage].
        std::array<std::array<Check, kStages>, kWays> checks{};
        // The next way to try at each stage. It reaches kWays once every way has been tried there.
        int next[kStages] = {0, 0};
        // The move made after a hint. The state and South's card count taken then let the driver
        // see when the engine has moved on.
        struct Pending {
            bool on = false;
            Way way = CtrlH;
            Stage stage = Draw;
            std::string state;
            int cards = 0;
        } pending;
        bool done = false;
        // Created only just before the game runs, after the driver is connected. The driver uses
        // it to stop answering at the end.
        std::optional<RunGuards> guards;
        auto click = [&](QPoint at, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&view, b, {}, at); };
        auto southCards = [] {
            int n = 0;
            // Counts South's occupied slots. A draw or a discard changes this number.
            for (int i = 0; i < clsHand::MAX_CARDS; ++i) n += Game().Hand->GetCard(SOUTH, i) != NO_CARD;
            return n;
        };
        auto ask = [&](Way way) {
            switch (way) {
                case CtrlH: QTest::keyClick(&view, Qt::Key_H, Qt::ControlModifier); break;
                case HintBar: {
                    const clsScorecard& pad = *Game().Scorecard;
                    // The middle of the Hint button, taken from the score pad's own layout fields.
                    click(QPoint(pad.m_iHintBarHintLeft + pad.m_iHintBarHintWidth / 2, pad.m_iHintBarHintTop + pad.m_iHintBarHeight / 2));
                    break;
                }
                case PopUpMenu: {
                    // A right click on the felt between North's frame and the piles.
                    const clsPlayer& p = *Game().Player;
                    // Halfway between the bottom of North's frame and the top of the piles.
                    const int y = (p.GetFaceY(NORTH) + p.GetFrameHeight() + Game().Stock->GetTop()) / 2;
                    // Armed before the click, so the chooser is already waiting when the menu
                    // opens.
                    ChooseInNextPopUp(QStringLiteral("&Display hint"));
                    click(QPoint(view.width() / 2 + Gfx(60), y), Qt::RightButton);
                    break;
                }
                // Goes through the options dialog's item handler with the "Hint" caption, without
                // a mouse.
                case MenuCaption: Game().OptsDlg->ItemClickedAction("Hint"); break;
                case kWays: break;
            }
        };
        // Looks at the balloon as it stands after a way of asking; empty when all holds.
        auto inspect = [&](Stage stage, const QImage& before) -> QString {
            const clsAIShared& coach = *Game().AIShared;
            if (!coach.m_flgHinting) return QStringLiteral("the coach is not hinting");
            // Grabbed after asking, to compare with the picture taken before.
            const QImage after = view.grab().toImage();
            const QRect box = view.HintBalloonRect();
            const QPoint tip = view.HintBalloonTip();
            // A null rectangle means the view laid out no balloon.
            if (box.isNull()) return QStringLiteral("no balloon for: ") + QString::fromStdString(coach.m_strHintText);
            // The coach's own words.
            const std::string name = coach.GetName(coach.m_iHelpStyle);
            // The caption must equal exactly what HintBalloonText makes from the coach's text and
            // name.
            const QString expected = QString::fromStdString(HintBalloonText(coach.m_strHintText, name));
            if (view.HintBalloonCaption() != expected) return QStringLiteral("text: ") + view.HintBalloonCaption();
            std::string words = coach.m_strHintText;
            // rfind(name, 0) == 0 is a starts-with test. The coach's name is stripped so the
            // remaining words can be found in the caption.
            if (words.rfind(name, 0) == 0) words = words.substr(name.size());
            if (!view.HintBalloonCaption().contains(QString::fromStdString(words))) return QStringLiteral("not the coach's words");
            // What the advice names, where the table lays it.
            const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
            const clsStock& stock = *Game().Stock;
            QRect target;
            if (stage == Draw) {
                // A hinted pickup of PICK_STOCK targets the stock, taken 6 pixels wider than a
                // card. A value of 1 or more targets the discard pile.
                if (stock.m_iHintedPickup == PICK_STOCK) target = QRect(stock.m_iStockPileLeft, stock.GetTop(), cw + 6, ch);
                else if (stock.m_iHintedPickup >= 1) target = QRect(stock.m_iDiscardPileLeft, stock.GetTop(), cw, ch);
                else return QStringLiteral("no pile hinted");
            } else {
                const clsHand& hand = *Game().Hand;
                // Exactly one card must be raised after a discard hint.
                if (hand.GetPassSelectCount() != 1) return QStringLiteral("no card raised");
                const int card = hand.GetPassSelections(0);
                // The raised card's shown text must appear in the hint, so the raised card is the
                // one named.
                if (!QString::fromStdString(coach.m_strHintText).contains(QString::fromStdString(CardToShownText(card))))
                    return QStringLiteral("the raised card is not the one named");
                const clsPlayer& p = *Game().Player;
                // A raised card sits 16 scaled pixels above the row; at a scale of 1.5 that is 24.
                const int lift = static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
                target = QRect(p.GetFanCardX(SOUTH, hand.GetVisibleCardIdx(SOUTH, card)), p.GetCardsTop(SOUTH) - lift, cw, ch);
            }
            // Beside it: apart from it, close by, its tail's point on its edge.
            if (box.intersects(target)) return QStringLiteral("the balloon covers what it names");
            if (Gap(box, target) > Gfx(30)) return QStringLiteral("the balloon is %1 px away").arg(Gap(box, target));
            // The tip must lie on the target's border band: at most 1 px outside it and not 2 px
            // or more inside. For a target spanning x 100–170, x 99 passes, and so does any point
            // on the top row, but a point at (120, mid-height) fails.
            if (!target.adjusted(-1, -1, 1, 1).contains(tip) || target.adjusted(2, 2, -2, -2).contains(tip))
                return QStringLiteral("the tail ends off the edge of what it names");
            // When discarding, the balloon must sit wholly above the raised card.
            if (stage == Throw && box.bottom() >= target.top()) return QStringLiteral("not above the card");
            // Painted: light yellow inside its edge and along its tail, where the felt was before.
            const QPoint inside(box.left() + Gfx(4), box.center().y());
            if (!BalloonYellow(At(after, inside))) return QStringLiteral("the balloon is not painted");
            // Yellow at the same point before asking would mean the check proves nothing.
            if (BalloonYellow(At(before, inside))) return QStringLiteral("yellow there before the hint");
            // The tail's base is put on the box edge facing the tip: the bottom when the tip is
            // below, the top when it is above, otherwise the left or right side.
            QPoint base = tip;
            if (tip.y() > box.bottom()) base.setY(box.bottom());
            else if (tip.y() < box.top()) base.setY(box.top());
            else base.setX(tip.x() < box.left() ? box.left() : box.right());
            // A third of the way from base to tip. With base (100, 200) and tip (100, 230) this
            // gives (100, 210).
            const QPoint onTail((2 * base.x() + tip.x()) / 3, (2 * base.y() + tip.y()) / 3);
            if (!BalloonYellow(At(after, onTail))) return QStringLiteral("the tail is not painted");
            // Screenshots are kept, one for the pile case and one for the card case.
            QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
            after.save(QStringLiteral(CRESTGIN_SCREENSHOTS) + (stage == Draw ? QStringLiteral("/hint-balloon-pile.png")
                                                                               : QStringLiteral("/hint-balloon-card.png")));
            return {};
        };
        QTimer driver;
        // Each 60 ms tick makes at most one step of the test, and returns until the game's objects
        // and the view exist.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !Game().Stock || !Game().AIShared ||
                !Game().Scorecard || !Game().OptsDlg || !view.isVisible() || done)
                return;
            clsEngRummy& eng = *Game().Eng;
            // No delays, and practice allowed without confirmation, so the game never waits on a
            // prompt.
            eng.m_sngDelaySecs = 0;
            eng.flgAllowPractice = true;
            eng.flgConfirmPractice = false;
            clsTable& table = *Game().Table;
            const std::string state = eng.m_strGameState;
            const bool southsTurn = Game().Indicator && Game().Indicator->GetPosition() == SOUTH;
            // After a hint, nothing else happens until South's move has taken effect. The move
            // counts as made once the state, South's card count or the turn has changed.
            if (pending.on) {
                // South's move is made once the engine has gone on from it.
                if (state == pending.state && southCards() == pending.cards && southsTurn) return;
                // The view is rendered once before its balloon is read.
                view.grab();
                Check& c = checks[pending.way][pending.stage];
                c.cleared = !Game().AIShared->m_flgHinting && view.HintBalloonRect().isNull() && view.HintBalloonCaption().isEmpty();
                pending.on = false;
                return;
            }
            // Waits while input is being selected or a round is being replayed.
            if (!table.Input().m_flgNotSelected || eng.m_flgReplayToRound) return;
            // Cutting the deck is answered with a click on the table.
            if (Game().Deck->m_flgCuttingDeck) {
                click(QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            if (!southsTurn) return;
            const clsStock& stock = *Game().Stock;
            const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
            const QPoint stockAt(stock.m_iStockPileLeft + cw / 2, stock.GetTop() + ch / 2);
            const QPoint discardAt(stock.m_iDiscardPileLeft + cw / 2, stock.GetTop() + ch / 2);
            const bool drawing = state == "Pickup" || state == "PickupOrPass";
            if (!drawing && state != "DiscardOrMeld") return;
            const Stage stage = drawing ? Draw : Throw;
            // All ways done at both stages. The close is deferred so it runs outside this handler.
            if (next[Draw] == kWays && next[Throw] == kWays) {
                done = true;
                guards->StopAnswering();
                QTimer::singleShot(0, &view, [&view] { view.close(); });
                return;
            }
            clsHand& hand = *Game().Hand;
            // A discard hint is asked only with nothing raised, since inspect expects exactly one
            // raised card afterwards.
            if (next[stage] < kWays && (drawing || hand.GetPassSelectCount() == 0)) {
                // Post-increment: this way is taken and the next one is queued.
                const Way way = static_cast<Way>(next[stage]++);
                const QImage before = view.grab().toImage();
                ask(way);
                Check& c = checks[way][stage];
                c.asked = true;
                c.why = inspect(stage, before);
                // Advice to knock is left for another turn: whether its balloon shows is
                // still open, and this test is about the ways of asking.
                if (stage == Throw && Game().AIShared->m_strHintText.find(" knock") != std::string::npos) {
                    // Undoes the advance and clears the check, so the same way is tried again on a
                    // later turn.
                    --next[stage];
                    c = Check{};
                }
                pending = {true, way, stage, state, southCards()};
                // The move the coach advised.
                if (drawing) click(stock.m_iHintedPickup >= 1 ? discardAt : stockAt);
                else if (hand.GetPassSelectCount() > 0) click(discardAt);
                return;
            }
            // No more to ask at this stage: play on.
            if (drawing) {
                // With every way tried at this stage, South simply draws from the stock.
                click(stockAt);
            } else if (hand.GetPassSelectCount() == 0) {
                // Raises the first card that is not the one just picked up. The click lands in its
                // visible strip: half the fan step, but at least 2 px in.
                for (int k = 0; k < clsHand::MAX_CARDS; ++k)
                    if (int card = hand.GetCard(SOUTH, k); card != NO_CARD && card != stock.m_iLastPickup) {
                        const clsPlayer& p = *Game().Player;
                        const int step = p.GetFanCardX(SOUTH, 1) - p.GetCardsLeft(SOUTH);
                        click(QPoint(p.GetFanCardX(SOUTH, hand.GetVisibleCardIdx(SOUTH, card)) + std::max(step / 2, 2),
                                     p.GetCardsTop(SOUTH) + ch / 2));
                        break;
                    }
            } else {
                click(discardAt);
            }
        });
        // The guards are set up only now, right before the game loop runs.
        guards.emplace(host, 100000);
        driver.start(60);
        // Runs the game. Everything happens in the driver's ticks until it closes the view.
        Main("", "crestgin");
        // Unset if the game ended before every way had been tried at both stages.
        QVERIFY(done);
        for (int w = 0; w < kWays; ++w)
            for (int s = 0; s < kStages; ++s) {
                const Check& c = checks[w][s];
                const QString where = QString::fromLatin1(kWayNames[w]) + (s == Draw ? QStringLiteral(", drawing: ") : QStringLiteral(", discarding: "));
                QVERIFY2(c.asked, qPrintable(where + QStringLiteral("never asked")));
                QVERIFY2(c.why.isEmpty(), qPrintable(where + c.why));
                // The balloon must be gone after the move made following the hint.
                QVERIFY2(c.cleared, qPrintable(where + QStringLiteral("the balloon stayed after the move")));
            }
    }
};

QTEST_MAIN(FrmHintBalloonTest)
#include "frmHintBalloon_test.moc"
