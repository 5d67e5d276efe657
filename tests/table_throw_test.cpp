// Every way of throwing the raised card, whoever raised it (the person or the
// coach), in a real hand: the card leaves South's hand, lands on the pile and is
// recorded, and the turn passes with South holding ten cards again.
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/games.h"
#include "core/random.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_menus.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Card width and height as the deck scales them now, so every point below follows the table size
// set in the test.
int CardW() { return Game().Deck->ScaledCardX(); }
int CardH() { return Game().Deck->ScaledCardY(); }

// A point on the raised card: its right-hand part, which lies on top of the next card.
void RaisedPoint(int& x, int& y) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    // The raised card is South's first pass selection. GetVisibleCardIdx turns it into its place
    // in the fan, and GetFanCardX gives that place's left edge.
    const int k = hand.GetVisibleCardIdx(SOUTH, hand.GetPassSelections(0));
    // The point is 8 pixels in from the card's right edge and halfway down. For example, a 71-wide
    // card whose fan x is 300 gives x = 300 + 71 - 8 = 363.
    x = player.GetFanCardX(SOUTH, k) + CardW() - 8;
    y = player.GetCardsTop(SOUTH) + CardH() / 2;
}

// A button-1 press and release at one point, with no move between them, so the table sees a plain
// click.
void Click(int x, int y) {
    Game().Table->picView_MouseDown(1, 0, x, y);
    Game().Table->picView_MouseUp(1, 0, x, y);
}

// Sends down, press, up in that order. KeyPress gets 13 for Enter and code + 32 for anything else,
// which turns an upper-case letter code such as 'D' (68) into 'd' (100).
void Key(int code) {
    Game().Table->frmView_KeyDown(code, 0);
    Game().Table->frmView_KeyPress(code == 13 ? 13 : code + 32);
    Game().Table->frmView_KeyUp(code, 0);
}

// The middle of the discard pile's card area: its left edge plus half a card width, and the
// stock's top plus half a card height.
int PileX() { return Game().Stock->m_iDiscardPileLeft + CardW() / 2; }
int PileY() { return Game().Stock->GetTop() + CardH() / 2; }

// The name only labels the action; it goes into SCOPED_TRACE, so a failure shows which raiser and
// thrower were combined.
struct Way {
    const char* name;
    std::function<void()> act;
};

// Each entry throws a card that is already raised. The vector is a function-local static built
// once, and its lambdas capture nothing, so every hand of the test reuses them.
const std::vector<Way>& Throws() {
    static const std::vector<Way> ways = {
        {"a click on the raised card", [] { int x, y; RaisedPoint(x, y); Click(x, y); }},
        {"a click on the discard pile", [] { Click(PileX(), PileY()); }},
        {"the D key", [] { Key('D'); }},
        {"the Enter key", [] { Key(13); }},
        {"a double click on the raised card",
         [] {
             int x, y;
             RaisedPoint(x, y);
             Click(x, y);
             // A double click arrives as a click, then the double-click event, then one more
             // button-up at the same point.
             Game().Table->picView_DblClick();
             Game().Table->picView_MouseUp(1, 0, x, y);
         }},
        {"the raised card dragged to the pile",
         [] {
             int x, y;
             RaisedPoint(x, y);
             clsTable& t = *Game().Table;
             t.picView_MouseDown(1, 0, x, y);
             // The drag passes through the midpoint between card and pile, so the table sees
             // movement between the press and the release.
             t.picView_MouseMove(1, (x + PileX()) / 2, (y + PileY()) / 2);
             t.picView_MouseMove(1, PileX(), PileY());
             t.picView_MouseUp(1, 0, PileX(), PileY());
         }},
        {"a click on the balloon",
         [] {
             // Puts the prompt balloon at (300, 200), sized 200 x 60, and clicks its centre: 300 +
             // 200/2 = 400 and 200 + 60/2 = 230.
             Game().Indicator->SetPromptRect(300, 200, 200, 60);
             Click(400, 230);
         }},
        {"the hand menu's discard item",
         [] {
             int x, y;
             RaisedPoint(x, y);
             // A button-2 press and release on the raised card must ask for the hand menu. The
             // request is checked, cleared as if the menu had closed, and its discard item is then
             // run directly.
             Game().Table->picView_MouseDown(2, 0, x, y);
             Game().Table->picView_MouseUp(2, 0, x, y);
             ASSERT_EQ(Game().Table->m_menuRequest.kind, TableMenu::Hand);
             Game().Table->m_menuRequest = {};
             RunMenuCommand(menu::DiscardThisCard, NOBODY);
         }},
    };
    return ways;
}

// Each entry raises one card in South's hand: either the person clicks it, or the coach is asked
// for a hint through one of three routes.
const std::vector<Way>& Raisers() {
    static const std::vector<Way> ways = {
        {"the person's click",
         [] {
             const clsPlayer& p = *Game().Player;
             // Clicks 4 pixels inside the left edge of South's fourth fan card (index 3), halfway
             // down the cards.
             Click(p.GetFanCardX(SOUTH, 3) + 4, p.GetCardsTop(SOUTH) + CardH() / 2);
         }},
        {"the coach (Ctrl+H)", [] { CmdHint(); }},
        {"the coach (the hint bar)",
         [] {
             const clsScorecard& pad = *Game().Scorecard;
             // Clicks 4 pixels inside the hint bar's hint part, halfway down the bar.
             Click(pad.m_iHintBarHintLeft + 4, pad.m_iHintBarHintTop + pad.m_iHintBarHeight / 2);
         }},
        {"the coach (the game menu)", [] { RunMenuCommand(menu::Hint, NOBODY); }},
    };
    return ways;
}

}  // namespace

// Tries every raiser with every thrower (4 x 8 = 32 hands). Each hand uses a fresh HeadlessGame,
// so nothing carries over between combinations.
TEST(ThrowingTheRaisedCard, EveryWayThrowsTheCardWhoeverRaisedIt) {
    for (const Way& raiser : Raisers()) {
        for (const Way& thrower : Throws()) {
            SCOPED_TRACE(std::string(thrower.name) + " after " + raiser.name);
            HeadlessGame g;
            Game().CreateAll();
            Game().Opts->ResetOptions("");
            Game().Player->SetNotPlayingFlags();
            clsEngRummy& eng = *Game().Eng;
            clsHand& hand = *Game().Hand;
            eng.m_flgFirstGame = false;
            eng.m_sngDelaySecs = 0;
            Game().Table->m_flgCutDeck = false;
            Game().Table->m_iTableWidth = 1024;
            Game().Table->m_iTableHeight = 744;
            // Scaling is worked out for the fixed 1024 x 744 table before faces and stock are
            // resized, so the click points match the layout. Dealer South and a fixed seed make
            // every hand deal the same way.
            CheckIfScalingNeeded();
            Game().Player->SizeFaces();
            Game().Stock->Resize();
            Game().Player->SetDealer(SOUTH);
            SeedRandom(20261213);

            // raised holds the thrown card. step is 0 before raising, 1 while waiting for the
            // raise to show, and 2 or more once the throw is made. southAfter stays -1 until
            // South's turn has ended.
            int raised = NO_CARD, step = 0;
            int southAfter = -1;
            std::string line;
            // The first question to North after the raise means South's turn is over. At that
            // point the hand size and play history are kept, and a new game is asked for to end
            // the run. Pickups always take the stock; any other question gets no answer.
            g.host->decide = [&](std::string_view what, int seat) -> std::optional<int> {
                if (seat == NORTH && raised != NO_CARD && southAfter < 0) {
                    southAfter = hand.CountCards(SOUTH);
                    line = Game().Board->GetPlayHistory();
                    eng.m_flgNewGame = true;
                }
                return what == "pickup" ? std::optional<int>(PICK_STOCK) : std::nullopt;
            };
            // Runs at each wait for South's input and acts by game state. The S key answers both
            // pickup states.
            g.host->human = [&] {
                const std::string& state = eng.m_strGameState;
                if (state == "PickupOrPass" || state == "Pickup") {
                    Key('S');
                } else if (state == "DiscardOrMeld" && step == 0) {
                    raiser.act();
                    step = 1;
                } else if (state == "DiscardOrMeld" && step == 1) {
                    if (hand.GetPassSelectCount() != 1) return;   // the raise is seen at the next wait
                    raised = hand.GetPassSelections(0);
                    thrower.act();
                    step = 2;
                } else if (step >= 2 && ++step > 50) {
                    eng.m_flgNewGame = true;   // the throw was not taken
                }
            };
            // Plays the hand through the two callbacks above.
            NewGame();
            ASSERT_NE(raised, NO_CARD);
            EXPECT_EQ(southAfter, 10);
            // The history must show South drawing and then discarding exactly the raised card,
            // written as CardToText writes it.
            EXPECT_NE(line.find("South Draw "), std::string::npos) << line;
            EXPECT_NE(line.find(" Discard " + CardToText(raised)), std::string::npos) << line;
            EXPECT_FALSE(hand.HasCardValue(SOUTH, raised));
        }
    }
}
