// The referee autoplay runs after every move, fed positions that break the rule
// that every card is in exactly one place.
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/random.h"
#include "core/referee.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Deals one two-player hand the way autoplay does, spoils the position with
// `fault` right after the deal and returns the referee's complaint ("" for none).
// `fault` returns the complaint expected.
void CheckAfterDeal(const std::function<std::string(GameObjects&)>& fault) {
    HeadlessGame g;
    GameObjects& game = Game();
    game.CreateAll();
    game.Opts->ResetOptions("");
    game.Opts->SetOpt("NumPlay", "2");
    game.Seats()->SetNotPlayingFlags();
    clsEngRummy& eng = *game.Eng;
    eng.m_sngDelaySecs = 0;
    eng.m_flgPlayoutGame = true;
    eng.m_flgDemoMode = true;
    eng.m_flgFirstGame = false;
    game.Table->m_flgCutDeck = false;
    game.Table->m_iShowDealCards = 0;
    game.Seats()->SetStyle(SOUTH, 0);
    SeedRandom(5);

    Tally tally;
    Referee referee(tally);
    bool checked = false;
    std::string expected, complaint;
    g.host->human = [] {};
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (what != "deal" || checked) return;
        checked = true;
        expected = fault(game);
        try {
            referee.Check(what, seat);
        } catch (const Breach& b) {
            complaint = b.what;
        }
        game.Eng->m_flgNewGame = true;   // one deal is enough
    };
    referee.StartGame();
    NewGame();
    ASSERT_TRUE(checked);
    EXPECT_EQ(complaint, expected);
}

}  // namespace

TEST(Referee, AFairDealPasses) {
    CheckAfterDeal([](GameObjects&) { return std::string(); });
}

// South's first card swapped for the top of the stock: that card is in two places
// and South's is nowhere. The lower card code is named first.
TEST(Referee, ACardInTwoPlacesAndOneMissingAreNamed) {
    CheckAfterDeal([](GameObjects& game) {
        const int mine = game.Hand->GetCard(SOUTH, 0);
        const int top = game.Stock->GetStockCard(game.Stock->GetStockCount());
        game.Hand->SetCard(SOUTH, 0, top);
        return mine < top ? CardToText(mine) + " is in 0 places" : CardToText(top) + " is in 2 places";
    });
}

TEST(Referee, AValueThatIsNoCardIsNamed) {
    CheckAfterDeal([](GameObjects& game) {
        game.Hand->SetCard(NORTH, 3, 60);
        return std::string("a non-card 60 in a hand");
    });
}

// A card taken out of a hand altogether leaves a hole in the deck.
TEST(Referee, ACardGoneFromEveryPlaceIsNamed) {
    CheckAfterDeal([](GameObjects& game) {
        const int card = game.Hand->GetCard(NORTH, 2);
        game.Hand->RemoveCard(NORTH, card);
        return CardToText(card) + " is in 0 places";
    });
}
