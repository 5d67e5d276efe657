/*
 * Checks the stock and discard piles: drawing until the stock runs out, taking the top discard,
 * restoring the deal, the cap on added cards, the Oklahoma knock limit read from the upcard, and
 * clicks on the piles. Each test gets a freshly built headless game with no delay, no cut and a
 * ten-card deal shuffled with 4711, and works on its stock.
 */
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

struct Stock : ::testing::Test {
    HeadlessGame g;
    clsStock* stock;
    Stock() {
        Game().CreateAll();
        Game().Eng->m_sngDelaySecs = 0;
        Game().Table->m_flgCutDeck = false;
        Game().Scorecard->SetDealCardsOption(10);
        Game().Scorecard->SetPlayerConfigOption(0);
        Game().Player->SetNotPlayingFlags();
        Game().Deck->ShuffleCards(4711);
        stock = Game().Stock.get();
    }
};

TEST_F(Stock, RunsOutOnThe29thDraw) {
    // The deal leaves 31 cards in the stock, so 28 draws leave 3 and the stock does not yet count
    // as run out.
    ASSERT_EQ(stock->GetStockCount(), 31);
    for (int i = 1; i <= 28; ++i) {
        ASSERT_NE(stock->PickUpStock(), -2);
        EXPECT_FALSE(stock->IsStockRanOut()) << i;
    }
    // Position 3 of 3 is the card the next draw takes, so the top is the highest position. That
    // draw leaves 2 and already counts as run out, yet both can still be drawn before -2 is
    // returned.
    int card = stock->GetStockCard(3);
    EXPECT_EQ(stock->PickUpStock(), card);
    EXPECT_TRUE(stock->IsStockRanOut());
    EXPECT_EQ(stock->GetStockCount(), 2);
    EXPECT_EQ(stock->m_iLastPickup, card);
    stock->PickUpStock();
    stock->PickUpStock();
    EXPECT_EQ(stock->PickUpStock(), -2);   // empty
}

TEST_F(Stock, DiscardPickupTakesOnlyTheTop) {
    // With only the upcard on the pile, asking for -2 takes nothing and returns the text "-2".
    EXPECT_EQ(stock->PickUpDiscard(-2), "-2");
    EXPECT_EQ(stock->GetDiscardCount(), 1);
    EXPECT_EQ(stock->m_strLastPickup, "-2");
    stock->PutDiscard(TextToCard("7H"));
    stock->PutDiscard(TextToCard("8C"));
    // Of the 3 cards, the top comes off whatever position is asked for, and the current index
    // drops with the count to 2.
    stock->SetCurrDiscardIdx(3);
    EXPECT_EQ(stock->PickUpDiscard(1), "8C");   // position 1 asked, the top given
    EXPECT_EQ(stock->GetDiscardCount(), 2);
    EXPECT_EQ(stock->m_iLastPickupFromDiscards, TextToCard("8C"));
    EXPECT_EQ(stock->GetCurrDiscardIdx(), 2);
    // A card's position is returned, or -2 if it is absent, and a negative current index is raised
    // to 1.
    EXPECT_EQ(stock->IsCardInDiscard(TextToCard("8C")), -2);
    EXPECT_EQ(stock->IsCardInDiscard(TextToCard("7H")), 2);
    stock->SetCurrDiscardIdx(-5);
    EXPECT_EQ(stock->GetCurrDiscardIdx(), 1);
}

TEST_F(Stock, ResetToOriginalRestoresTheDeal) {
    int upcard = stock->GetOriginalDiscard();
    std::vector<int> dealt;
    for (int p = 1; p <= 31; ++p) dealt.push_back(stock->GetStockCard(p));
    // The run-out stock and the changed discards must all return to the 31 dealt positions and the
    // single upcard.
    for (int i = 0; i < 29; ++i) stock->PickUpStock();
    stock->PickUpDiscard(1);
    stock->PutDiscard(TextToCard("2S"));
    ASSERT_TRUE(stock->IsStockRanOut());
    stock->ResetToOriginal();
    EXPECT_FALSE(stock->IsStockRanOut());
    ASSERT_EQ(stock->GetStockCount(), 31);
    for (int p = 1; p <= 31; ++p) EXPECT_EQ(stock->GetStockCard(p), dealt[p - 1]);
    EXPECT_EQ(stock->GetDiscardCount(), 1);
    EXPECT_EQ(stock->GetDiscard(1), upcard);
}

TEST_F(Stock, AddingIsBoundedAndIgnoresNoCard) {
    stock->ClearStock();
    // -2 is not added. The 60 adds stop at 54 cards, and positions outside 1..54 or an absent card
    // give -2.
    stock->AddStockCard(-2);
    EXPECT_EQ(stock->GetStockCount(), 0);
    for (int i = 0; i < 60; ++i) stock->AddStockCard(i % 52);
    EXPECT_EQ(stock->GetStockCount(), 54);
    EXPECT_EQ(stock->GetOriginalStockCount(), 54);
    EXPECT_EQ(stock->GetStockCard(55), -2);
    EXPECT_EQ(stock->GetStockCard(0), -2);
    EXPECT_EQ(stock->IsCardInStock(60), -2);
}

TEST_F(Stock, TheUpcardSetsTheOklahomaKnockLimit) {
    clsScorecard& score = *Game().Scorecard;
    struct Case { int option; const char* upcard; int limit; };
    // Option 0 gives 10 and option 1 gives 0. Option 2 takes the upcard's rank with an ace as 0,
    // and option 3 counts an ace as 1 and tens and kings as 10.
    const Case cases[] = {{0, "3H", 10}, {1, "3H", 0}, {2, "3H", 3}, {2, "AH", 0}, {3, "AH", 1},
                          {3, "KS", 10}, {3, "TS", 10}, {3, "9S", 9}};
    for (const Case& c : cases) {
        score.SetKnockLimitOption(c.option);
        stock->ClearDiscards(true);
        stock->SetOriginalDiscard(TextToCard(c.upcard));
        EXPECT_EQ(score.GetKnockLimit(), c.limit) << c.option << " " << c.upcard;
    }
}

TEST_F(Stock, ClicksOnThePiles) {
    // With the stock's left edge at 400, x=410 hits the stock and x=500 marks the discard pile's
    // top position as clicked.
    stock->m_iStockPileLeft = 400;
    clsTable& table = *Game().Table;
    table.Input().m_flgNotSelected = true;
    stock->Click(2, 410, 10);   // only the left button counts
    EXPECT_TRUE(table.Input().m_flgNotSelected);
    stock->Click(1, 410, 10);
    EXPECT_TRUE(stock->GetStockClicked());
    EXPECT_FALSE(table.Input().m_flgNotSelected);
    stock->SetStockClicked(false);
    stock->Click(1, 500, 10);
    EXPECT_FALSE(stock->GetStockClicked());
    EXPECT_EQ(stock->GetDiscardClicked(), stock->GetDiscardCount());
}
