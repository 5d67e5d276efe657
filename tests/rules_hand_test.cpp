/*
 * Exercises the hand store and the '|'-packed string list through a headless game. Each Hands test
 * builds every game object, borrows the hand, sets the deal size to 10, feeds cards as text
 * through Give and reads them back as comma strings. The tests pin down slot packing, hidden
 * holes, the -2 answer for absent cards and bad positions, dealt-hand restore, pass selection and
 * popups, the sort modes, meld strings, keyboard highlight and seat swaps. Several tests steer or
 * observe the hand through shared game state: scorecard flags, engine flags and state, and table
 * input.
 */
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/clsTupperware.h"
#include "rules/meld_search.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// g is declared before hand, so it already exists when the constructor body calls Game(); hand is
// borrowed from Game().Hand and not owned by the fixture.
struct Hands : ::testing::Test {
    HeadlessGame g;
    clsHand* hand;
    Hands() {
        Game().CreateAll();
        hand = Game().Hand.get();
        // Every Hands test starts with a 10-card deal; SwapWithASeatAndRotateAll lowers it to 2.
        Game().Scorecard->SetDealCardsOption(10);
    }
    // Splits on whitespace and asserts that each token is added, naming the failing token; an
    // ASSERT in a void helper only leaves Give, so the calling test goes on.
    void Give(int seat, const std::string& cards) {
        std::istringstream in(cards);
        for (std::string t; in >> t;) ASSERT_TRUE(hand->AddCard(seat, TextToCard(t))) << t;
    }
    // Lists every slot up to MAX_CARDS, empty ones included, whereas GetCardsString skips holes.
    std::string Slots(int seat) {
        std::string s;
        for (int i = 0; i < clsHand::MAX_CARDS; ++i) s += CardToText(hand->GetCard(seat, i)) + " ";
        return s;
    }
};

}  // namespace

// An empty list packs to "|", and each item adds its text and a closing '|'; Item outside
// 0..count-1 gives "", and Clone's copy is unaffected by later removals.
TEST(Tupperware, PackedTextAndOperations) {
    clsTupperware t;
    EXPECT_EQ(t.AsString(), "|");
    EXPECT_EQ(t.count(), 0);
    t.Add("a");
    t.Add("bb");
    t.Add("c");
    EXPECT_EQ(t.AsString(), "|a|bb|c|");
    EXPECT_EQ(t.Item(1), "bb");
    EXPECT_EQ(t.Item(3), "");
    EXPECT_EQ(t.Item(-1), "");
    clsTupperware copy = t.Clone();
    t.Remove(0);
    EXPECT_EQ(t.AsString(), "|bb|c|");
    EXPECT_EQ(copy.AsString(), "|a|bb|c|");
    t.Add("c");
    t.RemoveItem("c");   // only the first equal item
    EXPECT_EQ(t.AsString(), "|bb|c|");
    // Removing text that no item holds leaves the count at 2.
    t.RemoveItem("zz");
    EXPECT_EQ(t.count(), 2);
    // SetData replaces the contents with an already packed string, and count follows its
    // separators.
    t.SetData("|x|y|z|");
    EXPECT_EQ(t.count(), 3);
    EXPECT_EQ(t.Item(2), "z");
    t.Clear();
    EXPECT_EQ(t.AsString(), "|");
}

TEST(Tupperware, SortCardsBySuitThenMeldRank) {
    clsTupperware t;
    for (const char* m : {"QS,KS,AS", "4H,5H,6H", "7C,7D,7S", "2H,3H,4H", "9D,TD,JD"}) t.Add(m);
    // Melds order by the suit of their first card (diamonds, clubs, hearts, spades here), then by
    // run start within a suit, so 2H,3H,4H precedes 4H,5H,6H and the 7s set files under clubs.
    t.SortCards(AcesMode::Low);
    EXPECT_EQ(t.AsString(), "|9D,TD,JD|7C,7D,7S|2H,3H,4H|4H,5H,6H|QS,KS,AS|");
}

TEST(Tupperware, SortCardsPlacesARunFromTheAceByTheAcesRule) {
    struct Case {
        AcesMode aces;
        const char* sorted;
    };
    // The A-2-3 run sorts below 5-6-7 only when aces are low; with High or Both the ace counts
    // high and the run goes last.
    const Case cases[] = {
        {AcesMode::Low, "|4H,5H,6H|AS,2S,3S|5S,6S,7S|"},
        {AcesMode::High, "|4H,5H,6H|5S,6S,7S|AS,2S,3S|"},
        {AcesMode::Both, "|4H,5H,6H|5S,6S,7S|AS,2S,3S|"},
    };
    for (const Case& c : cases) {
        clsTupperware t;
        for (const char* m : {"5S,6S,7S", "AS,2S,3S", "4H,5H,6H"}) t.Add(m);
        t.SortCards(c.aces);
        EXPECT_EQ(t.AsString(), c.sorted) << static_cast<int>(c.aces);
    }
}

TEST_F(Hands, AddRemoveAndPacking) {
    Give(SOUTH, "5C 7H 5C 9S");
    hand->RemoveCard(SOUTH, TextToCard("5C"));   // only the first copy
    // Removing a card closes the gap and keeps the order of the rest; each card is followed by a
    // comma.
    EXPECT_EQ(hand->GetCardsString(SOUTH), "7H,5C,9S,");
    EXPECT_EQ(hand->HasCardValueCount(SOUTH, TextToCard("5C")), 1);
    hand->RemoveCard(SOUTH, TextToCard("AD"));   // not held: nothing happens
    EXPECT_EQ(hand->CountCards(SOUTH), 3);
    EXPECT_FALSE(hand->AddCard(SOUTH, -2));
    // A hand holds 17 slots, so slot 17 is out of range and reads as -2.
    EXPECT_EQ(hand->GetCard(SOUTH, 17), -2);
    hand->SetCard(SOUTH, 17, 5);   // ignored
    // Seat 9 is not a seat, so SetCard writes nothing and CountCards reports 0.
    hand->SetCard(9, 0, 5);        // ignored
    EXPECT_EQ(hand->CountCards(9), 0);
}

TEST_F(Hands, AFullHandAsksForARedeal) {
    // Card codes 0 to 16 fill all 17 of West's slots.
    for (int c = 0; c < 17; ++c) ASSERT_TRUE(hand->AddCard(WEST, c));
    EXPECT_FALSE(Game().Eng->m_flgRedealHand);
    // The 18th card is refused, which raises the engine's redeal flag and leaves the count at 17.
    EXPECT_FALSE(hand->AddCard(WEST, 30));
    EXPECT_TRUE(Game().Eng->m_flgRedealHand);
    EXPECT_EQ(hand->CountCards(WEST), 17);
}

TEST_F(Hands, HideAndUnhide) {
    Give(SOUTH, "2D 3D 4D KS");
    // Hiding leaves a hole at slot 1: the count drops, yet Card2Index still finds 3D there and
    // IsCardHidden returns 1; once unhidden, IsCardHidden gives -2, the same as Card2Index for a
    // card not held.
    hand->HideCard(SOUTH, 1);
    EXPECT_EQ(hand->CountCards(SOUTH), 3);
    EXPECT_EQ(hand->Card2Index(SOUTH, TextToCard("3D")), 1);
    EXPECT_EQ(hand->IsCardHidden(SOUTH, TextToCard("3D")), 1);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2D,4D,KS,");   // the hole is skipped
    hand->UnHideAllCards(SOUTH);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2D,3D,4D,KS,");
    EXPECT_EQ(hand->IsCardHidden(SOUTH, TextToCard("3D")), -2);
    EXPECT_EQ(hand->Card2Index(SOUTH, TextToCard("AH")), -2);
}

TEST_F(Hands, QueriesAcrossSeats) {
    Give(SOUTH, "2D 3D 4C KS");
    Give(NORTH, "AH");
    // HasCard takes a suit and a rank; a suit of -2 matches nothing.
    EXPECT_TRUE(hand->HasCard(SOUTH, 0, 1));   // 3D
    EXPECT_FALSE(hand->HasCard(SOUTH, -2, 1));
    EXPECT_EQ(hand->WhoHasCardValue(TextToCard("AH")), NORTH);
    EXPECT_EQ(hand->WhoHasCardValue(TextToCard("AS")), -2);
    EXPECT_EQ(hand->SuitCount(SOUTH, 0), 2);
    EXPECT_EQ(hand->SuitCount(SOUTH, 6), 4);
    EXPECT_TRUE(hand->CardExists(SOUTH, 3));
    // With four cards, slots 0 to 3 exist and slot 4 does not.
    EXPECT_FALSE(hand->CardExists(SOUTH, 4));
    EXPECT_EQ(hand->GetCardsString(EAST), "");
}

TEST_F(Hands, DealtHandsRestore) {
    Give(SOUTH, "2D 3D");
    // SaveDealtHands snapshots the current hands, so RestoreCards(true) undoes the later remove
    // and add.
    hand->SaveDealtHands();
    hand->RemoveCard(SOUTH, TextToCard("2D"));
    hand->AddCard(SOUTH, TextToCard("9H"));
    hand->RestoreCards(true);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2D,3D,");
    // SetCardDealt writes both the live slot and the dealt copy.
    hand->SetCardDealt(NORTH, 2, TextToCard("QS"));
    EXPECT_EQ(hand->GetCard(NORTH, 2), TextToCard("QS"));
    EXPECT_EQ(hand->GetCardDealt(NORTH, 2), TextToCard("QS"));
    // Position 17 is out of range; it is reported once through the host's messages and the run
    // continues.
    hand->SetCardDealt(NORTH, 17, TextToCard("KS"));
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0], "SetCardDealt: Cardpos >= MAX_CARDS_IN_  Continuing...");
}

TEST_F(Hands, SelectionToggles) {
    Give(SOUTH, "2D 7S 9H");
    // 7S sits in slot 1, so raising it as the popup makes GetCardPopup return 1.
    hand->TogglePassCard(TextToCard("7S"));
    EXPECT_EQ(hand->GetPassSelectionString(), "7S");
    EXPECT_EQ(hand->GetPassSelectCount(), 1);
    EXPECT_EQ(hand->GetCardPopup(), 1);
    hand->TogglePassCard(TextToCard("9H"));   // another card: the first stays selected
    EXPECT_EQ(hand->GetPassSelectionString(), "7S");
    // The shown deadwood is the deadwood after that discard.
    EXPECT_EQ(hand->GetDeadwoodString(SOUTH), "2D,9H");
    hand->TogglePassCard(TextToCard("7S"));
    EXPECT_EQ(hand->GetPassSelectionString(), "");
    EXPECT_EQ(hand->GetPassSelectCount(), 0);
    EXPECT_EQ(hand->GetCardPopup(), -2);
    // SetCardPopup raises a card without selecting it, so the count stays 0; SetPassSelections
    // writes a selection entry directly, and -2 empties it.
    hand->SetCardPopup(TextToCard("9H"));
    EXPECT_TRUE(hand->GetPopupStatus(TextToCard("9H")));
    EXPECT_EQ(hand->GetPassSelectCount(), 0);
    hand->SetCardPopup(-2);
    EXPECT_FALSE(hand->GetPopupStatus(TextToCard("9H")));
    hand->SetPassSelections(0, TextToCard("2D"));
    EXPECT_EQ(hand->GetPassSelectCount(), 1);
    hand->SetPassSelections(0, -2);
    EXPECT_EQ(hand->GetPassSelectCount(), 0);
}

TEST_F(Hands, ResetPassCardsUnhidesSouth) {
    Give(SOUTH, "2D 7S");
    hand->SetPassSelectionString("7S,");
    hand->HideCard(SOUTH, 1);
    // ResetPassCards clears the selection and also brings South's hidden card back, so the count
    // returns to 2.
    hand->ResetPassCards();
    EXPECT_EQ(hand->GetPassSelectionString(), "");
    EXPECT_EQ(hand->CountCards(SOUTH), 2);
}

// Modes 0 to 3 group by suit, each starting from a different suit, and rank within a suit with the
// ace first or last by m_flgAcesHigh; mode 4 sorts by rank alone, with ties going diamonds before
// spades; mode 6 keeps the order the cards were given.
TEST_F(Hands, SortEveryModeAcesLowAndHigh) {
    struct Case { int mode; bool acesHigh; const char* expected; };
    const Case cases[] = {
        {0, false, "3C,5C,9H,KH,AS,TS,QS,AD,2D,7D,"}, {0, true, "3C,5C,9H,KH,TS,QS,AS,2D,7D,AD,"},
        {1, false, "9H,KH,AS,TS,QS,AD,2D,7D,3C,5C,"}, {1, true, "9H,KH,TS,QS,AS,2D,7D,AD,3C,5C,"},
        {2, false, "AS,TS,QS,AD,2D,7D,3C,5C,9H,KH,"}, {2, true, "TS,QS,AS,2D,7D,AD,3C,5C,9H,KH,"},
        {3, false, "AD,2D,7D,3C,5C,9H,KH,AS,TS,QS,"}, {3, true, "2D,7D,AD,3C,5C,9H,KH,TS,QS,AS,"},
        {4, false, "AD,AS,2D,3C,5C,7D,9H,TS,QS,KH,"}, {4, true, "2D,3C,5C,7D,9H,TS,QS,KH,AD,AS,"},
        {6, false, "AS,2D,KH,5C,TS,AD,9H,3C,QS,7D,"},
    };
    for (const Case& c : cases) {
        // Sorting reorders the slots in place and Give appends, so each case starts from a cleared
        // hand.
        hand->ClearCards();
        Give(SOUTH, "AS 2D KH 5C TS AD 9H 3C QS 7D");
        Game().Scorecard->m_flgAcesHigh = c.acesHigh;
        hand->SetSortHandAlgo(c.mode);
        EXPECT_EQ(hand->GetCardsString(SOUTH), c.expected) << "mode " << c.mode << " high " << c.acesHigh;
    }
}

TEST_F(Hands, SmartSortPutsMeldsFirstThenDeadwoodByRank) {
    Give(SOUTH, "QS 5H 2C QD 6H KD 4H QC 9S AH");
    hand->m_iSortSuit = 5;
    hand->SetMeldString("4H,5H,6H;QC,QD,QS", SOUTH);
    // Melds come first in meld-sort order (QC,QD,QS files under clubs, ahead of the hearts run),
    // then deadwood by rank with the ace low; the stored meld string is rewritten in that order as
    // well.
    hand->SortHandRummy(SOUTH);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "QC,QD,QS,4H,5H,6H,AH,2C,9S,KD,");
    EXPECT_EQ(hand->GetMeldString(SOUTH), "QC,QD,QS;4H,5H,6H");
}

TEST_F(Hands, SmartSortWithoutMeldsIsTheRankSort) {
    Give(SOUTH, "AS 2D KH 5C TS AD 9H 3C QS 7D");
    // With no meld string, mode 5 gives the same order as mode 4 with aces low.
    hand->SetSortHandAlgo(5);
    EXPECT_EQ(hand->GetMeldString(SOUTH), "");
    EXPECT_EQ(hand->GetCardsString(SOUTH), "AD,AS,2D,3C,5C,7D,9H,TS,QS,KH,");
}

TEST_F(Hands, SmartSortKeepsASetAsideCard) {
    Give(SOUTH, "9S 2C 5D");
    hand->SetCardPopup(TextToCard("2C"));
    // The raised 2C is left out of the deadwood, yet the sort keeps all three cards and places 2C
    // by rank.
    hand->CalcMelds(SOUTH, true);   // deadwood without the selected card
    hand->m_iSortSuit = 5;
    hand->SortHandRummy(SOUTH);
    EXPECT_EQ(hand->CountCards(SOUTH), 3);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2C,5D,9S,");
}

TEST_F(Hands, VisibleIndexCountsFromTheDrawnEnd) {
    Give(SOUTH, "2D 3D 4D 5D");
    hand->HideCard(SOUTH, 1);
    // With 3D hidden, only 2D, 4D and 5D count: 4D is index 1 from either end, while m_flgSortHigh
    // counts from the 5D end and turns 2D from 0 into 2.
    EXPECT_EQ(hand->GetVisibleCardIdx(SOUTH, TextToCard("4D")), 1);
    Game().Scorecard->m_flgSortHigh = true;
    EXPECT_EQ(hand->GetVisibleCardIdx(SOUTH, TextToCard("4D")), 1);
    EXPECT_EQ(hand->GetVisibleCardIdx(SOUTH, TextToCard("2D")), 2);
    EXPECT_EQ(hand->GetVisibleCardIdx(SOUTH, TextToCard("AS")), -2);
}

TEST_F(Hands, KeyboardHighlightAndChoice) {
    Give(SOUTH, "2D 3D 4D");
    clsTable& table = *Game().Table;
    EXPECT_TRUE(hand->KeyUp(39, false));   // right from nothing: the first card
    EXPECT_EQ(hand->m_iHighLight, 0);
    // Any handled key also tells the table to ignore mouse moves.
    EXPECT_TRUE(table.m_flgIgnoreMouseMove);
    EXPECT_TRUE(hand->KeyUp(37, false));   // left wraps to the last card
    EXPECT_EQ(hand->m_iHighLight, 2);
    EXPECT_TRUE(hand->KeyUp(39, false));
    EXPECT_EQ(hand->m_iHighLight, 0);
    Game().Scorecard->m_flgSortHigh = true;   // arrows follow the drawn order
    // With m_flgSortHigh, slot 2 is drawn first, so moving right from slot 0 wraps to slot 2.
    EXPECT_TRUE(hand->KeyUp(39, false));
    EXPECT_EQ(hand->m_iHighLight, 2);
    Game().Scorecard->m_flgSortHigh = false;

    // The flag is set beforehand so the test can see Enter clear it.
    table.Input().m_flgNotSelected = true;
    EXPECT_TRUE(hand->KeyUp(13, false));   // Enter takes the highlighted card
    EXPECT_EQ(table.Input().m_iSelected, 2);
    EXPECT_FALSE(table.Input().m_flgNotSelected);
    // After choosing, the highlight is dropped.
    EXPECT_EQ(hand->m_iHighLight, -2);

    EXPECT_FALSE(hand->KeyUp(13, false));   // Enter with nothing highlighted
    EXPECT_TRUE(hand->KeyUp(38, false));    // up with nothing highlighted moves right
    EXPECT_EQ(hand->m_iHighLight, 0);

    // While discarding with a card already raised, Enter belongs to the engine.
    Game().Eng->m_strGameState = "DiscardOrMeld";
    // A raised card during DiscardOrMeld makes KeyUp return false for Enter, while up still copies
    // the highlight (slot 0) into the table's selection.
    hand->SetCardPopup(TextToCard("3D"));
    EXPECT_FALSE(hand->KeyUp(13, false));
    EXPECT_TRUE(hand->KeyUp(38, false));    // up still chooses
    EXPECT_EQ(table.Input().m_iSelected, 0);

    EXPECT_TRUE(hand->KeyUp(40, false));    // down deselects
    EXPECT_EQ(hand->GetPassSelectionString(), "");
    // A key with no handler returns false.
    EXPECT_FALSE(hand->KeyUp(65, false));
}

TEST_F(Hands, EmptyHandHasNoHighlight) {
    hand->MoveHighLight(1);
    // With no cards there is nothing to move to, so the highlight stays at -2.
    EXPECT_EQ(hand->m_iHighLight, -2);
}

TEST_F(Hands, SwapWithASeatAndRotateAll) {
    // A 2-card deal makes each seat's pair a full hand.
    Game().Scorecard->SetDealCardsOption(2);
    Give(SOUTH, "2D 3D");
    Give(WEST, "2C 3C");
    Give(NORTH, "2H 3H");
    Give(EAST, "2S 3S");
    hand->SaveDealtHands();
    hand->SwapHumanHandWith(NORTH);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2H,3H,");
    EXPECT_EQ(hand->GetCardsString(NORTH), "2D,3D,");
    // Swapping hands sets the engine's rebid flag.
    EXPECT_TRUE(Game().Eng->m_flgRebidHand);
    Game().Player->SetDealer(EAST);
    hand->SwapHumanHandWith(-1);
    EXPECT_EQ(hand->GetCardsString(SOUTH), "2S,3S,");   // the hand dealt to the seat before
    EXPECT_EQ(hand->GetCardsString(WEST), "2H,3H,");
    // The rotation reads the hands saved by SaveDealtHands, not the current ones: West gets
    // North's dealt 2H,3H although North then held 2D,3D, and the dealer moves from East to South.
    EXPECT_EQ(hand->GetCardsString(NORTH), "2C,3C,");
    EXPECT_EQ(hand->GetCardsString(EAST), "2D,3D,");
    EXPECT_EQ(Game().Player->GetDealer(), SOUTH);
}

TEST_F(Hands, MeldStringRoundTrip) {
    hand->SetMeldString("4H,5H,6H;QC,QD,QS", NORTH);
    EXPECT_EQ(hand->GetMeldString(NORTH), "4H,5H,6H;QC,QD,QS");
    // Melds are separated by ';' and come back from GetOptMelds as one list item each; an empty
    // string clears them.
    EXPECT_EQ(hand->GetOptMelds(NORTH).count(), 2);
    hand->SetMeldString("", NORTH);
    EXPECT_EQ(hand->GetMeldString(NORTH), "");
}
