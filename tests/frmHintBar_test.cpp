// The hint bar under the score pad, clicked where the real layout puts its buttons,
// in a real dealt hand: "Hint" marks the coach's pickup, "Undo" takes South's turn
// back, "Menu" opens the game menu.
#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "platform/qt_dialog_run.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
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
#include "qt_poll.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QToolButton>

#include <optional>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Sorted, so that comparing the hand before and after Undo ignores slot order.
std::vector<int> SouthsCards() {
    std::vector<int> cards;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i)
        if (int c = Game().Hand->GetCard(SOUTH, i); c != NO_CARD) cards.push_back(c);
    std::sort(cards.begin(), cards.end());
    return cards;
}

enum class Button { Hint, Undo, Menu };

// The middle of a hint bar button, from the score pad's own layout.
QPoint Centre(Button b) {
    // For example, a button with left 300, width 60, top 500 and height 20 has its centre at (330,
    // 510).
    const clsScorecard& pad = *Game().Scorecard;
    const int h = pad.m_iHintBarHeight;
    switch (b) {
        case Button::Hint: return {pad.m_iHintBarHintLeft + pad.m_iHintBarHintWidth / 2, pad.m_iHintBarHintTop + h / 2};
        case Button::Undo: return {pad.m_iHintBarUndoLeft + pad.m_iHintBarUndoWidth / 2, pad.m_iHintBarUndoTop + h / 2};
        case Button::Menu: return {pad.m_iHintBarMenuLeft + pad.m_iHintBarMenuWidth / 2, pad.m_iHintBarMenuTop + h / 2};
    }
    // Reached only with a value outside the enum.
    return {};
}

}  // namespace

class FrmHintBarTest : public QObject {
    Q_OBJECT
private slots:
    // A timer drives one real hand through its phases: Hint on the first draw, a discard, Undo on
    // the next draw, then Menu. The results are checked once the game has ended.
    void hintUndoAndMenuAtTheirPlaces() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        enum Phase { FirstDraw, Discard, SecondDraw, AfterUndo, Done } phase = FirstDraw;
        std::vector<int> handBefore;
        std::string historyBefore;
        // Sentinel values that the assertions would reject if the Hint step never ran.
        int stockBefore = -1, hinted = -99;
        bool hinting = false, undoneHandMatches = false, undoneHistoryMatches = false, undoneStockMatches = false;
        bool buttonsInsidePad = true;
        QStringList menuItems;
        QString menuTitle;
        std::optional<RunGuards> guards;
        auto click = [&](QPoint at) { QTest::mouseClick(&view, Qt::LeftButton, {}, at); };
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !Game().Stock || !Game().AIRummy ||
                !Game().AIShared || !view.isVisible() || phase == Done)
                return;
            clsEngRummy& eng = *Game().Eng;
            eng.m_sngDelaySecs = 0;
            eng.flgAllowPractice = true;
            eng.flgConfirmPractice = false;
            clsTable& table = *Game().Table;
            const clsStock& stock = *Game().Stock;
            const std::string state = eng.m_strGameState;
            if (!table.Input().m_flgNotSelected || eng.m_flgReplayToRound) return;
            if (Game().Deck->m_flgCuttingDeck) {
                click(QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            if (!Game().Indicator || Game().Indicator->GetPosition() != SOUTH) return;
            const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
            const QPoint stockAt(stock.m_iStockPileLeft + cw / 2, stock.GetTop() + ch / 2);
            const QPoint discardAt(stock.m_iDiscardPileLeft + cw / 2, stock.GetTop() + ch / 2);
            const clsScorecard& pad = *Game().Scorecard;
            const QRect padRect(pad.m_iLeft, pad.m_iTop, pad.m_iWidth, pad.m_iHeight);
            // Checked on every tick, so a layout change at any point in the game fails the test.
            for (Button b : {Button::Hint, Button::Undo, Button::Menu}) buttonsInsidePad = buttonsInsidePad && padRect.contains(Centre(b));
            if (state == "DiscardOrMeld") {
                // South's discard: the coach's choice, raised and thrown on the pile.
                clsHand& hand = *Game().Hand;
                if (hand.GetPassSelectCount() == 0) {
                    // South discards what the coach's logic picks. The slot is turned into a
                    // visible fan index so the right card is clicked.
                    const int slot = Game().AIRummy->ChooseDiscard(SOUTH);
                    const int card = hand.GetCard(SOUTH, slot);
                    const int k = hand.GetVisibleCardIdx(SOUTH, card);
                    const clsPlayer& p = *Game().Player;
                    const int step = p.GetFanCardX(SOUTH, 1) - p.GetCardsLeft(SOUTH);
                    click(QPoint(p.GetFanCardX(SOUTH, k) + std::max(step / 2, 2), p.GetCardsTop(SOUTH) + ch / 2));
                } else {
                    click(discardAt);
                    // Throwing the raised card. Only the first discard after the hint moves on to
                    // SecondDraw.
                    if (phase == Discard) phase = SecondDraw;
                }
                return;
            }
            if (state != "Pickup" && state != "PickupOrPass") return;
            // Starts only from a plain "Pickup", so the snapshot is taken at the start of a draw.
            // Hint is clicked, and its effect is read before South draws from the stock.
            if (phase == FirstDraw && state == "Pickup") {
                handBefore = SouthsCards();
                historyBefore = Game().Board->GetPlayHistory();
                stockBefore = stock.GetStockCount();
                click(Centre(Button::Hint));
                hinting = Game().AIShared->m_flgHinting;
                hinted = stock.m_iHintedPickup;
                click(stockAt);
                phase = Discard;
            } else if (phase == SecondDraw && state == "Pickup" && Game().Board->GetPlayHistory().rfind(historyBefore, 0) != 0) {
                // The opponent went out after South's turn and a new hand is dealt:
                // there is no turn of this hand to take back. Start over in this one.
                phase = FirstDraw;
            } else if (phase == SecondDraw && state == "Pickup") {
                phase = AfterUndo;
                // Undo is clicked; its effect is compared on the next "Pickup".
                click(Centre(Button::Undo));
            } else if (phase == AfterUndo && state == "Pickup") {
                undoneHandMatches = SouthsCards() == handBefore;
                undoneHistoryMatches = Game().Board->GetPlayHistory() == historyBefore;
                undoneStockMatches = stock.GetStockCount() == stockBefore;
                phase = Done;
                // Armed before the Menu click to catch the game menu dialog, record its title and
                // buttons, and then close both that dialog and the view.
                Until(&view, [&] {
                    // The game menu: one picture per entry.
                    auto* menu = qobject_cast<QDialog*>(TopDialog());
                    if (!menu || !menu->isVisible()) return false;
                    menuTitle = menu->windowTitle();
                    for (QToolButton* cell : menu->findChildren<QToolButton*>()) menuItems << cell->accessibleName();
                    menu->reject();
                    view.close();
                    return true;
                });
                // Answering stops before Menu, so the game menu stays open for Until to read.
                guards->StopAnswering();
                click(Centre(Button::Menu));
            } else {
                click(stockAt);   // the upcard passed on, or a draw on the way to the turn wanted
            }
        });
        guards.emplace(host, 60000);
        driver.start(60);
        Main("", "crestgin");
        QCOMPARE(int(phase), int(Done));
        QVERIFY(buttonsInsidePad);
        // Hint: the coach names a pile to draw from.
        QVERIFY(hinting);
        // The hinted pickup must be either -4 or a card number from 1 to 52.
        QVERIFY2(hinted == -4 || (hinted >= 1 && hinted <= 52), qPrintable(QString::number(hinted)));
        // Undo: South's turn (and the opponent's after it) are gone; the hand is as before the draw.
        QVERIFY(undoneHandMatches);
        QVERIFY(undoneHistoryMatches);
        QVERIFY(undoneStockMatches);
        // Menu: the game menu.
        QCOMPARE(menuTitle, QStringLiteral("Game Menu"));
        QCOMPARE(menuItems, (QStringList{QStringLiteral("New Game"), QStringLiteral("Practice"),
                                         QStringLiteral("Settings"), QStringLiteral("History"),
                                         QStringLiteral("Help"), QStringLiteral("Exit")}));
    }
};

QTEST_MAIN(FrmHintBarTest)
#include "frmHintBar_test.moc"
