// What a screen reader is told about the table, gathered without a window: a
// headless game at a known four-seat deal (South to discard, ten cards each, the
// 4H on the pile), laid out for a table of 900 x 700.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "support/four_seat_deal.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_access.h"
#include "table/table_contents.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Access : ::testing::Test {
    HeadlessGame g;
    clsHand* hand;
    Access() {
        g_sngGfxScale = 1.0f;
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        DealFourSeats({"QD", "KD", "2H", "3H"});
        hand = Game().Hand.get();
        Game().Table->m_iTableWidth = 900;
        Game().Table->m_iTableHeight = 700;
        CheckIfScalingNeeded();
        Game().Player->SizeFaces();
        Game().Stock->Resize();
        Game().Scorecard->Resize();
    }
    ~Access() override { g_sngGfxScale = 1.0f; }
    static std::vector<AccessItem> Items(const AccessFacts& facts = {}) {
        TableViewFacts view;
        view.handScoreShown = facts.handScoreShown;
        return GetTableAccessItems(GetTableContents(view), facts);
    }
    static std::vector<AccessItem> OfKind(const std::vector<AccessItem>& items, AccessKind kind) {
        std::vector<AccessItem> out;
        std::copy_if(items.begin(), items.end(), std::back_inserter(out), [&](const AccessItem& i) { return i.kind == kind; });
        return out;
    }
};

TEST(CardNames, EveryRankAndSuitReadsInWords) {
    struct Case {
        int card;
        const char* name;
    };
    const Case cases[] = {
        {MakeCard(0, 0), "Two of Diamonds"},  {MakeCard(5, 2), "Seven of Hearts"}, {MakeCard(8, 1), "Ten of Clubs"},
        {MakeCard(9, 3), "Jack of Spades"},   {MakeCard(10, 2), "Queen of Hearts"}, {MakeCard(11, 1), "King of Clubs"},
        {MakeCard(12, 3), "Ace of Spades"},   {MakeCard(12, 0), "Ace of Diamonds"}, {LOW_JOKER, "Joker"},
        {HIGH_JOKER, "Joker"},                {NO_CARD, ""},                       {kCardBack, ""},
        {99, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CardName(c.card), c.name) << c.card;
}

// South's cards are read left to right as they lie in the fan, a raised card in its
// place (though drawn last), and the keyboard's card is the focused one.
TEST_F(Access, SouthsCardsInHandOrderWithTheRaisedOneSelected) {
    const int raised = hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(3));
    hand->SetCardPopup(raised);
    hand->m_iHighLight = clsTable::SlotOfVisualIndex(6);
    const std::vector<AccessItem> cards = OfKind(Items(), AccessKind::Card);
    ASSERT_EQ(cards.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const AccessItem& item = cards[static_cast<size_t>(k)];
        EXPECT_EQ(item.name, CardName(hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(k)))) << k;
        EXPECT_EQ(item.selected, k == 3) << k;
        EXPECT_EQ(item.focused, k == 6) << k;
        EXPECT_EQ(item.x, Game().Player->GetFanCardX(SOUTH, k)) << k;
        EXPECT_EQ(item.w, Game().Deck->ScaledCardX());
        EXPECT_TRUE(item.pressable);
    }
}

TEST_F(Access, PilesSeatsPromptAndStatus) {
    Game().Scorecard->SetScore(WEST, 37);
    const std::vector<AccessItem> items = Items({"Click a card to discard", "It is your turn", false});
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(OfKind(items, AccessKind::Stock).at(0).name, "Stock: 4 cards");
    const AccessItem discard = OfKind(items, AccessKind::Discard).at(0);
    EXPECT_EQ(discard.name, "Discard pile: Four of Hearts");
    EXPECT_EQ(discard.x, Game().Stock->m_iDiscardPileLeft);
    const std::vector<AccessItem> seats = OfKind(items, AccessKind::Seat);
    ASSERT_EQ(seats.size(), 4u);
    const char* seatWords[] = {"South", "West", "North", "East"};
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        const std::string& name = seats[static_cast<size_t>(seat)].name;
        const std::string expected = std::string(seatWords[seat]) + ", " + Game().Player->GetName(seat) + ", 10 cards, score " +
                                     std::to_string(Game().Scorecard->GetScore(seat));
        EXPECT_EQ(name.substr(0, expected.size()), expected);
        EXPECT_EQ(name.find("to play") != std::string::npos, seat == SOUTH) << name;
    }
    EXPECT_NE(seats[WEST].name.find("score 37"), std::string::npos);
    // The prompt and the status line close the list.
    EXPECT_EQ(items[items.size() - 2].kind, AccessKind::Prompt);
    EXPECT_EQ(items[items.size() - 2].name, "Click a card to discard");
    EXPECT_EQ(items.back().kind, AccessKind::Status);
    EXPECT_EQ(items.back().name, "It is your turn");
}

// The knocker: offered while South may knock with the raised card; once somebody
// went out, who it was and whether it was gin, while the others lay off.
TEST_F(Access, TheKnockerSaysWhoWentOut) {
    EXPECT_EQ(IndexOfAccessItem(Items(), AccessKind::Knocker), -1);
    Game().Scorecard->m_flgPlayerHasGoneOut = true;
    Game().Indicator->SetPosition(WEST);
    hand->CalcMelds(WEST, true);
    const std::string west = Game().Player->GetName(WEST);
    AccessItem knocker = OfKind(Items({"", "", true}), AccessKind::Knocker).at(0);
    EXPECT_EQ(knocker.name, west + " knocked");
    EXPECT_EQ(knocker.description, "the others lay off");
    EXPECT_FALSE(knocker.pressable);
    // West's hand made into nothing but melds: gin.
    std::vector<int> held;
    for (int slot = 0; slot < clsHand::MAX_CARDS; ++slot)
        if (int c = hand->GetCard(WEST, slot); c != NO_CARD) held.push_back(c);
    for (int c : held) hand->RemoveCard(WEST, c);
    for (const char* c : {"7C", "7S", "7H", "2S", "3S", "4S", "TC", "TD", "TH", "TS"}) hand->AddCard(WEST, TextToCard(c));
    hand->CalcMelds(WEST, true);
    EXPECT_EQ(OfKind(Items({"", "", true}), AccessKind::Knocker).at(0).name, west + " went Gin");
}

// Before the table is set up only the prompt and the status line are there.
TEST_F(Access, NothingButTheLinesBeforeAHand) {
    Game().Eng->m_strGameState = "Startup";
    const std::vector<AccessItem> items = Items({"Welcome", "", false});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "Welcome");
}

}  // namespace
