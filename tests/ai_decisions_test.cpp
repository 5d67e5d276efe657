// The computer player's decisions on small hand-built positions.
#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Characters of the default table by skill and memory.
constexpr const char* kBeginner = "Pella";   // skill 0, memory 0
constexpr const char* kAverage = "Nadia";    // skill 1, memory 2
constexpr const char* kExpert = "Lumi";      // skill 2, memory 2

struct Decisions : ::testing::Test {
    HeadlessGame g;
    clsAIRummy* ai;
    clsHand* hand;
    clsStock* stock;
    clsScorecard* score;
    Decisions() {
        Game().CreateAll();
        ai = Game().AIRummy.get();
        hand = Game().Hand.get();
        stock = Game().Stock.get();
        score = Game().Scorecard.get();
        score->m_flgAcesHigh = false;
        score->m_flgAcesLow = true;
        score->SetPlayerConfigOption(0);
        score->SetDealCardsOption(10);
        score->m_iKnockLimit = 10;
        Game().Player->SetNotPlayingFlags();
        stock->ClearDiscards(true);
    }
    void Seat(int seat, const char* character, const std::string& cards) {
        Game().Player->SetPosition(seat, character);
        std::istringstream in(cards);
        for (std::string t; in >> t;) hand->AddCard(seat, TextToCard(t));
        hand->CalcMelds(seat, false);
    }
    void Pile(const std::string& cards) {
        std::istringstream in(cards);
        for (std::string t; in >> t;) stock->PutDiscard(TextToCard(t));
    }
    std::string Hint() const { return Game().AIShared->m_strHintText; }
    std::string Picked(int seat, int slot) const { return CardToText(hand->GetCard(seat, slot)); }
    // The turn counter only moves forward, so cases come in order of turn.
    void TurnTo(int turn) {
        while (Game().Eng->GetRummyTurn() < turn) Game().Eng->AdvanceTurn();
        ASSERT_EQ(Game().Eng->GetRummyTurn(), turn);
    }
};

}  // namespace

TEST_F(Decisions, NeighbourRanksFollowTheAces) {
    struct Case { bool high; const char* card; const char* below; const char* above; };
    const Case cases[] = {
        {false, "2H", "AH", "3H"}, {false, "AH", "", "2H"}, {false, "KH", "QH", ""},
        {true, "2H", "", "3H"}, {true, "AH", "KH", ""}, {true, "KH", "QH", "AH"},
    };
    for (const Case& c : cases) {
        score->m_flgAcesHigh = c.high;
        int r = CardRank(TextToCard(c.card));
        int below = clsAIRummy::RankBelow(r), above = clsAIRummy::RankAbove(r);
        EXPECT_EQ(below < 0 ? "" : CardToText(MakeCard(below, 2)), c.below) << c.card << " aces high " << c.high;
        EXPECT_EQ(above < 0 ? "" : CardToText(MakeCard(above, 2)), c.above) << c.card << " aces high " << c.high;
    }
}

TEST_F(Decisions, EmptyPileMeansTheStock) {
    Seat(NORTH, kExpert, "7C 7D 2H 9S KD");
    EXPECT_EQ(ai->ChoosePickup(NORTH), PICK_STOCK);
}

TEST_F(Decisions, EverySkillTakesAnUpcardThatMakesAMeld) {
    for (const char* who : {kBeginner, kAverage, kExpert}) {
        hand->ClearCards();
        stock->ClearDiscards(true);
        Seat(NORTH, who, "7C 7D 2H 4S 9S JD KD QC 5H 3C");
        Pile("2C 7S");
        EXPECT_EQ(ai->ChoosePickup(NORTH), 2) << who;
        EXPECT_EQ(Hint(), ", since you can meld the 7D,7C,7S") << who;
        // The hint leaves the hand as it was.
        EXPECT_EQ(hand->CountCards(NORTH), 10);
    }
}

TEST_F(Decisions, AnUpcardTakenBeforeIsWorthLess) {
    Seat(NORTH, kAverage, "7C 7D 2H 4S 9S JD KD QC 5H 3C");
    Pile("7S");
    int fresh = ai->CardKeepValue(NORTH, TextToCard("7S"), false);
    Game().Board->AddPlayToHistory(NORTH, "7S", "Pkup");
    EXPECT_EQ(ai->CardKeepValue(NORTH, TextToCard("7S"), false), fresh - 200);
    EXPECT_GE(fresh - 200, 500);   // still taken: it makes a set
    EXPECT_EQ(ai->ChoosePickup(NORTH), 1);
    // Taken twice already: the seats are passing it round; the stock breaks the circle.
    Game().Board->AddPlayToHistory(NORTH, "7S", "Pkup");
    EXPECT_EQ(ai->ChoosePickup(NORTH), PICK_STOCK);
}

// Melds 2H-4H, 5C-7C and three nines; deadwood 4S then KD (14 points). Swapping
// KD, the last deadwood card, for a low upcard brings the hand within the limit.
TEST_F(Decisions, OnlyAverageAndExpertTakeAnUpcardToKnock) {
    struct Case { const char* who; int expected; const char* hint; };
    const Case cases[] = {
        {kBeginner, PICK_STOCK, ", since the 2S will not help you make a meld"},
        {kAverage, 1, ", since it will lower your deadwood enough to knock"},
        {kExpert, 1, ", since it will lower your deadwood enough to knock"},
    };
    for (const Case& c : cases) {
        hand->ClearCards();
        stock->ClearDiscards(true);
        Seat(NORTH, c.who, "2H 3H 4H 5C 6C 7C 9S 9D 9C 4S KD");
        hand->RemoveCard(NORTH, TextToCard("4S"));   // ten cards: 4S is not held after all
        hand->AddCard(NORTH, TextToCard("4D"));
        hand->RemoveCard(NORTH, TextToCard("KD"));
        hand->AddCard(NORTH, TextToCard("KD"));
        hand->CalcMelds(NORTH, false);
        ASSERT_EQ(hand->GetDeadwoodString(NORTH), "4D,KD");
        Pile("2S");
        EXPECT_EQ(ai->ChoosePickup(NORTH), c.expected) << c.who;
        EXPECT_EQ(Hint(), c.hint) << c.who;
    }
}

// 5H and 6H with 4H deep in the pile: a seat that still remembers the 4H
// counts one live end of the run instead of two.
TEST_F(Decisions, MemoryDecidesWhichDiscardsStillCount) {
    struct Case { const char* who; int position; int outs; };
    const Case cases[] = {
        {"Pella", 15, 1},                                     // memory 0 sees the top six cards
        {"Pella", 14, 2}, {"Orla", 14, 1}, {"Rook", 14, 1},   // memory 0, 1, 2: 4H 7th from the top
        {"Pella", 1, 2}, {"Orla", 1, 2}, {"Rook", 1, 1},      // 4H at the bottom of 20 cards
    };
    const std::string filler[] = {"2C", "3C", "4C", "6C", "7C", "8C", "9C", "TC", "JC", "QC",
                                  "KC", "AC", "2D", "3D", "4D", "6D", "7D", "8D", "9D", "TD"};
    for (const Case& c : cases) {
        hand->ClearCards();
        stock->ClearDiscards(true);
        Seat(NORTH, c.who, "5H 6H JS");
        for (int p = 1, k = 0; p <= 20; ++p) stock->PutDiscard(TextToCard(p == c.position ? "4H" : filler[k++]));
        EXPECT_EQ(ai->CountLiveOuts(NORTH, TextToCard("5H")), c.outs) << c.who << " 4H at " << c.position;
    }
}

TEST_F(Decisions, RecentDiscardsReachAsDeepAsAsked) {
    Pile("2C 3C 4C 5C 6C 7C 8C");
    EXPECT_TRUE(clsAIRummy::IsCardInRecentDiscards(TextToCard("8C"), 0));
    EXPECT_FALSE(clsAIRummy::IsCardInRecentDiscards(TextToCard("7C"), 0));
    EXPECT_TRUE(clsAIRummy::IsCardInRecentDiscards(TextToCard("3C"), 5));
    EXPECT_FALSE(clsAIRummy::IsCardInRecentDiscards(TextToCard("2C"), 5));
    EXPECT_TRUE(clsAIRummy::IsCardInRecentDiscards(TextToCard("2C"), 52));
    EXPECT_TRUE(clsAIRummy::IsCardInRecentDiscards(NO_CARD, 0));
}

TEST_F(Decisions, SpareCardsOfEachKindOfMeld) {
    Seat(NORTH, kExpert, "4H 5H 6H 7H 8C 8D 8S 8H QC QD QS 2D");
    hand->SetMeldString("4H,5H,6H,7H;8C,8D,8S,8H;QC,QD,QS", NORTH);
    struct Case { const char* card; bool spare; };
    const Case cases[] = {{"4H", true}, {"5H", false}, {"7H", true}, {"8D", true},
                          {"QD", false}, {"2D", true}};
    for (const Case& c : cases) EXPECT_EQ(clsAIRummy::IsSpareCard(NORTH, TextToCard(c.card)), c.spare) << c.card;
}

TEST_F(Decisions, KnockAttemptFindsTheDiscardThatGetsUnderTheLimit) {
    Seat(SOUTH, kAverage, "2H 3H 4H 5C 6C 7C 9S 9D 9C 5D KD");
    ASSERT_EQ(hand->GetDeadwoodPoints(SOUTH), 15);
    int slot = ai->ChooseDiscard(SOUTH);
    EXPECT_EQ(Picked(SOUTH, slot), "KD");
    EXPECT_EQ(hand->GetPassSelections(0), TextToCard("KD"));
    EXPECT_EQ(hand->GetDeadwoodPoints(SOUTH), 5);   // the melds as after the discard
    EXPECT_EQ(hand->CountCards(SOUTH), 11);         // and the card still in hand
}

TEST_F(Decisions, TheCardJustTakenFromThePileIsNeverThrownBack) {
    Seat(NORTH, kAverage, "2H 3H 4H 5C 6C 7C 9S 9D 9C 5D KD");
    stock->m_iLastPickup = stock->m_iLastPickupFromDiscards = TextToCard("KD");
    EXPECT_EQ(Picked(NORTH, ai->ChooseDiscard(NORTH)), "5D");
    // With nothing near the limit the keep values decide, and still never the KD.
    hand->ClearCards();
    Seat(NORTH, kAverage, "KD 3D KS JC 7S 5C QH 8S 2C 4D TH");
    EXPECT_NE(Picked(NORTH, ai->ChooseDiscard(NORTH)), "KD");
}

// Melds 2H-4H and three nines; deadwood 3D KS JC 7S 5C (35 points), so the
// keep values decide. Worked out by hand from the rules of the keep value.
TEST_F(Decisions, KeepValuesBySkill) {
    struct Case { const char* who; const char* card; int value; };
    const Case cases[] = {
        {kBeginner, "3D", 177}, {kBeginner, "KS", 128}, {kBeginner, "JC", 102}, {kBeginner, "7S", 103}, {kBeginner, "5C", 152},
        {kAverage, "3D", 147}, {kAverage, "KS", 28}, {kAverage, "JC", 2}, {kAverage, "7S", 33}, {kAverage, "5C", 102},
        {kAverage, "9S", 1013}, {kAverage, "3H", 1373},
    };
    for (const Case& c : cases) {
        hand->ClearCards();
        Seat(NORTH, c.who, "2H 3H 4H 9S 9D 9C 3D KS JC 7S 5C");
        EXPECT_EQ(ai->CardKeepValue(NORTH, TextToCard(c.card), true), c.value) << c.who << " " << c.card;
    }
}

TEST_F(Decisions, KeepValueDiscardAndItsReason) {
    Seat(NORTH, kAverage, "2H 3H 4H 9S 9D 9C 3D KS JC 7S 5C");
    EXPECT_EQ(Picked(NORTH, ai->ChooseDiscard(NORTH)), "JC");
    EXPECT_EQ(Hint(), ", since it is the highest value card that is least likely to create a meld");
    // The card drawn this turn gives way to the card in the slot after it, whatever its value.
    stock->m_iLastPickup = TextToCard("JC");
    EXPECT_EQ(Picked(NORTH, ai->ChooseDiscard(NORTH)), "7S");
}

TEST_F(Decisions, KnockOrPlayOn) {
    // Melds 2H-4H, 5C-7C, 9S 9D 9C; the discard is KD, leaving the card given.
    struct Case { const char* who; const char* last; int turn; int limit; int bonus; int expected; };
    const Case cases[] = {
        {kExpert, "4D", 5, 10, 10, 2},       // knocks early
        {kBeginner, "9H", 12, 10, 10, 2},    // deadwood 9: knocks at once
        {kAverage, "4D", 12, 10, 10, 2},
        {kExpert, "4D", 12, 10, 10, -2},     // holds out for gin in mid-hand
        {kExpert, "4D", 12, 10, 0, 2},       // and whenever there is no bonus to play for
        {kBeginner, "TD", 12, 9, 10, -2},    // over the limit
        {kExpert, "5H", 12, 10, 10, 2},      // gin: 2H-5H
        {kExpert, "4D", 26, 10, 10, 2},      // and late
        {kExpert, "AD", 30, 10, 10, -2},     // deadwood 1 with a high limit: still for gin
        {kExpert, "AD", 30, 2, 10, 2},       // deadwood 1 with a low limit: knocks
    };
    for (const Case& c : cases) {
        hand->ClearCards();
        Game().Eng->m_iTutorialStep = 0;
        Seat(NORTH, c.who, std::string("2H 3H 4H 5C 6C 7C 9S 9D 9C KD ") + c.last);
        TurnTo(c.turn);
        score->m_iKnockLimit = c.limit;
        score->SetGinBonusOption(c.bonus);
        score->SetUndercutBonusOption(c.bonus);
        EXPECT_EQ(ai->ChooseMood(NORTH), c.expected) << c.who << " " << c.last << " turn " << c.turn;
        EXPECT_EQ(ai->ChoosePlay(0, NORTH, true), c.expected == 2 ? "2" : "-2");
        EXPECT_EQ(hand->CountCards(NORTH), 11);
    }
}

TEST_F(Decisions, LayoffsGoHighestPointsFirst) {
    Game().Board->AddMeld("6S,7S,8S", NORTH);
    Game().Board->AddMeld("KH,KD,KC", NORTH);
    Seat(SOUTH, kAverage, "5S KS 2D QC");
    EXPECT_EQ(ai->ChooseMelds(SOUTH, true), "KS;KH,KD,KC");
    hand->RemoveCard(SOUTH, TextToCard("KS"));
    hand->CalcMelds(SOUTH, false);
    EXPECT_EQ(ai->ChooseMelds(SOUTH, true), "5S;6S,7S,8S");
    hand->RemoveCard(SOUTH, TextToCard("5S"));
    hand->CalcMelds(SOUTH, false);
    EXPECT_EQ(ai->ChooseMelds(SOUTH, true), "");
}

TEST_F(Decisions, NoLayoffThatLeavesOnlyTheCardJustTaken) {
    Seat(SOUTH, kAverage, "5S 2D");
    stock->m_iLastPickupFromDiscards = TextToCard("2D");
    EXPECT_FALSE(clsAIRummy::LeavesValidDiscard(SOUTH, "5S;"));
    EXPECT_TRUE(clsAIRummy::LeavesValidDiscard(SOUTH, "2D;"));
    Game().Board->AddMeld("6S,7S,8S", NORTH);
    EXPECT_EQ(ai->ChooseMelds(SOUTH, true), "");
    hand->AddCard(SOUTH, TextToCard("3C"));
    hand->CalcMelds(SOUTH, false);
    EXPECT_EQ(ai->ChooseMelds(SOUTH, true), "5S;6S,7S,8S");
}

TEST_F(Decisions, ScriptedDecisionsComeFirst) {
    g.host->decide = [](std::string_view what, int) -> std::optional<int> {
        if (what == "pickup") return 1;
        if (what == "discard") return 2;
        if (what == "mood") return 2;
        return std::nullopt;
    };
    Seat(NORTH, kBeginner, "2C 9D KS");
    Pile("3H");
    EXPECT_EQ(ai->ChoosePickup(NORTH), 1);
    EXPECT_EQ(ai->ChooseDiscard(NORTH), 2);
    EXPECT_EQ(ai->ChooseMood(NORTH), 2);
}
