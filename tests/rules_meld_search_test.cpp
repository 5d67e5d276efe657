// The meld finder on hands whose answer is known by hand: every case runs through
// the fast search and through the literal reference search, so a fault in either
// shows up here and not only as a disagreement between them.
#include "core/cards.h"
#include "rules/meld_search.h"
#include "support/meld_hands.h"
#include "support/meld_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

std::string Join(const std::vector<std::string>& items, const char* sep) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? sep : "") + items[i];
    return text;
}

struct MeldCase {
    const char* what;
    const char* hand;   // slot order, "--" a hole
    AcesMode aces;
    const char* melds;      // meld string
    const char* deadwood;   // deadwood list
    int points;
};

const MeldCase kCases[] = {
    {"no two cards related", "2C 5D 9H KS 7C", AcesMode::Low, "", "2C,5D,9H,KS,7C", 33},
    {"run beats the set of equal deadwood", "6H 7H 8H 7C 7S KD", AcesMode::Low, "6H,7H,8H", "7C,7S,KD", 24},
    {"run beats the set, set cards first in the slots", "7C 7S 6H 7H 8H", AcesMode::Low, "6H,7H,8H", "7C,7S", 14},
    {"set beats a run with more deadwood", "5H 6H 7H 7C 7S", AcesMode::Low, "7C,7H,7S", "5H,6H", 11},
    {"seven-card sequence", "2H 3H 4H 5H 6H 7H 8H", AcesMode::Low, "2H,3H,4H;5H,6H,7H,8H", "", 0},
    {"ten-card sequence", "2C 3C 4C 5C 6C 7C 8C 9C TC JC", AcesMode::Low, "2C,3C,4C;5C,6C,7C;8C,9C,TC,JC", "", 0},
    {"two short runs and a long one beat the threes", "3D 4D 5D 3C 4C 5C 3H 9S TS JS QS", AcesMode::Low,
     "3D,4D,5D;3C,4C,5C;9S,TS,JS,QS", "3H", 3},
    {"four queens and J-Q-K of spades", "QD QC QH QS JS KS", AcesMode::Low, "QD,QC,QH;JS,QS,KS", "", 0},
    {"four of a kind", "7D 7C 7H 7S", AcesMode::Low, "7D,7C,7H,7S", "", 0},
    {"six in a row is two runs", "9D 8D 7D 6D 5D 4D", AcesMode::Low, "4D,5D,6D;7D,8D,9D", "", 0},
    {"melds sorted by the suit of their first card", "KS QS JS 4C 3C 2C 9H 9D 9C", AcesMode::Low,
     "9D,9C,9H;2C,3C,4C;JS,QS,KS", "", 0},
    {"low ace run, aces low", "AS 2S 3S", AcesMode::Low, "AS,2S,3S", "", 0},
    {"low ace run, aces high", "AS 2S 3S", AcesMode::High, "", "AS,2S,3S", 6},
    {"low ace run, aces both", "AS 2S 3S", AcesMode::Both, "AS,2S,3S", "", 0},
    {"high ace run, aces low", "QS KS AS", AcesMode::Low, "", "QS,KS,AS", 21},
    {"high ace run, aces high", "QS KS AS", AcesMode::High, "QS,KS,AS", "", 0},
    {"high ace run, aces both", "QS KS AS", AcesMode::Both, "QS,KS,AS", "", 0},
    {"no run around the corner, aces both", "KS AS 2S", AcesMode::Both, "", "KS,AS,2S", 13},
    {"no run around the corner, aces high", "KS AS 2S", AcesMode::High, "", "KS,AS,2S", 13},
    {"ace takes the richer side, aces both", "2S AS QS 3S KS", AcesMode::Both, "QS,KS,AS", "2S,3S", 5},
    {"ace takes the only side, aces low", "2S AS QS 3S KS", AcesMode::Low, "AS,2S,3S", "QS,KS", 20},
    {"low ace run sorts last with aces both", "AH 2H 3H 7H 8H 9H", AcesMode::Both, "7H,8H,9H;AH,2H,3H", "", 0},
    {"low ace run sorts first with aces low", "7H 8H 9H AH 2H 3H", AcesMode::Low, "AH,2H,3H;7H,8H,9H", "", 0},
    {"set-aside card leaves a hole mid-hand", "6H -- 7H 8H 7C 7S", AcesMode::Low, "6H,7H,8H", "7C,7S", 14},
    {"set-aside card breaks the run", "5H -- 7H 9C", AcesMode::Low, "", "5H,7H,9C", 21},
    {"empty hand", "", AcesMode::Low, "", "", 0},
};

TEST(MeldSearch, KnownHands) {
    for (const MeldCase& c : kCases) {
        const MeldSearchInput in = HandFromText(c.hand, c.aces);
        for (const auto& [name, result] : {std::pair{"fast", CalcMeldsFor(in)}, std::pair{"reference", meld_oracle::CalcMelds(in)}}) {
            EXPECT_EQ(Join(result.optMelds, ";"), c.melds) << name << ": " << c.what;
            EXPECT_EQ(Join(result.deadwood, ","), c.deadwood) << name << ": " << c.what;
            EXPECT_EQ(result.deadwoodPoints, c.points) << name << ": " << c.what;
        }
    }
}

// The candidate list is part of the result (the hand store keeps it): runs by the
// slot of their lowest card, an ace's high runs before its low runs, three-, four-
// and five-card runs of one start in that order, then sets by rank, each four-card
// set before the three-card sets that leave out one card in turn.
TEST(MeldSearch, CandidateListOrder) {
    struct Case { const char* hand; AcesMode aces; const char* candidates; };
    const Case cases[] = {
        {"AS 2S 3S 4S KS QS 4D 4C", AcesMode::Both, "QS,KS,AS|AS,2S,3S|AS,2S,3S,4S|2S,3S,4S|4D,4C,4S"},
        {"AS 2S 3S 4S KS QS 4D 4C", AcesMode::High, "QS,KS,AS|2S,3S,4S|4D,4C,4S"},
        {"7H 2H 3H 4H 5H 6H", AcesMode::Low, "2H,3H,4H|2H,3H,4H,5H|2H,3H,4H,5H,6H|3H,4H,5H|3H,4H,5H,6H|3H,4H,5H,6H,7H|"
         "4H,5H,6H|4H,5H,6H,7H|5H,6H,7H"},
        {"TD JD QD KD AD", AcesMode::Low, "TD,JD,QD|TD,JD,QD,KD|JD,QD,KD"},
        {"7S 7H 7C 7D", AcesMode::Low, "7D,7C,7H,7S|7C,7H,7S|7D,7H,7S|7D,7C,7S|7D,7C,7H"},
    };
    for (const Case& c : cases) {
        const MeldSearchInput in = HandFromText(c.hand, c.aces);
        EXPECT_EQ(Join(CalcMeldsFor(in).allMelds, "|"), c.candidates) << c.hand;
        EXPECT_EQ(Join(meld_oracle::CalcMelds(in).allMelds, "|"), c.candidates) << c.hand;
    }
}

// Between choices of equal deadwood the first one the search meets wins, and the
// candidate order follows the slot order, so re-sorting the same cards can change
// which melds are shown.
TEST(MeldSearch, SlotOrderDecidesBetweenEqualChoices) {
    struct Case { const char* hand; const char* melds; const char* deadwood; };
    const Case cases[] = {
        {"5D 6D 7D 7C 7H 5S 6S 7S", "5D,6D,7D;7C,7H,7S", "5S,6S"},
        {"7S 6S 5S 7H 7C 7D 6D 5D", "7D,7C,7H;5S,6S,7S", "6D,5D"},
        {"9D 9C 9H TH JH QH 9S JS", "9D,9C,9S;9H,TH,JH,QH", "JS"},
        {"JS 9S QH JH TH 9H 9C 9D", "9D,9C,9H,9S;TH,JH,QH", "JS"},
    };
    for (const Case& c : cases) {
        const MeldSearchInput in = HandFromText(c.hand);
        for (const MeldSearchResult& r : {CalcMeldsFor(in), meld_oracle::CalcMelds(in)}) {
            EXPECT_EQ(Join(r.optMelds, ";"), c.melds) << c.hand;
            EXPECT_EQ(Join(r.deadwood, ","), c.deadwood) << c.hand;
        }
    }
}

// Values that are no card of the deck take no part, wherever they sit; copies of a
// card form their own candidates, and the second copy is deadwood.
TEST(MeldSearch, OddSlotContents) {
    MeldSearchInput in = HandFromText("-- 6H -- 7H -- 8H -- -- -- -- -- -- -- -- -- -- 9C");
    in.slots[0] = 52;
    in.slots[2] = -7;
    in.slots[4] = 1000;
    for (const MeldSearchResult& r : {CalcMeldsFor(in), meld_oracle::CalcMelds(in)}) {
        EXPECT_EQ(Join(r.optMelds, ";"), "6H,7H,8H");
        EXPECT_EQ(Join(r.deadwood, ","), "9C");   // the last slot counts, beyond the card count
        EXPECT_EQ(r.deadwoodPoints, 9);
    }

    const MeldSearchInput copies = HandFromText("6H 6H 7H 8H");
    for (const MeldSearchResult& c : {CalcMeldsFor(copies), meld_oracle::CalcMelds(copies)}) {
        EXPECT_EQ(Join(c.allMelds, "|"), "6H,7H,8H|6H,7H,8H");
        EXPECT_EQ(Join(c.optMelds, ";"), "6H,7H,8H");
        EXPECT_EQ(Join(c.deadwood, ","), "6H");
        EXPECT_EQ(c.deadwoodPoints, 6);
    }
}

// The densest slot contents known: nine copies of the ace of spades with T-K and
// 2-5 of spades, aces both ways, give 60 candidates that all overlap at the ace.
TEST(MeldSearch, DensestSlotsAgreeWithReference) {
    const MeldSearchInput in =
        HandFromText("TS JS QS KS 2S 3S 4S 5S AS AS AS AS AS AS AS AS AS", AcesMode::Both);
    const MeldSearchResult fast = CalcMeldsFor(in);
    const MeldSearchResult want = meld_oracle::CalcMelds(in);
    EXPECT_EQ(fast.allMelds.size(), 60u);
    EXPECT_EQ(ResultText(fast), ResultText(want));
    EXPECT_EQ(ResultText(meld_detail::CalcMeldsWide(in)), ResultText(want));
}

std::array<int, 17> Slots(const char* cards) { return HandFromText(cards).slots; }

TEST(IsMeldable, Cases) {
    struct Case { const char* held; const char* selected; const char* card; bool inHand; AcesMode aces; bool want; };
    const Case cases[] = {
        {"5C 5H", "", "5D", false, AcesMode::Low, true},
        {"5C", "", "5D", false, AcesMode::Low, false},
        {"3D 4D", "", "5D", false, AcesMode::Low, true},
        {"4D 6D", "", "5D", false, AcesMode::Low, true},
        {"6D 7D", "", "5D", false, AcesMode::Low, true},
        {"4D 7D", "", "5D", false, AcesMode::Low, false},
        {"3C 4D", "", "5D", false, AcesMode::Low, false},
        {"QD KD", "", "JD", false, AcesMode::Low, true},
        {"KD AD", "", "QD", false, AcesMode::Low, false},
        {"KD AD", "", "QD", false, AcesMode::High, true},
        {"KD AD", "", "QD", false, AcesMode::Both, true},
        {"QS AS", "", "KS", false, AcesMode::High, true},
        {"QS AS", "", "KS", false, AcesMode::Low, false},
        {"2S 3S", "", "AS", false, AcesMode::Low, true},
        {"2S 3S", "", "AS", false, AcesMode::High, false},
        {"2S 3S", "", "AS", false, AcesMode::Both, true},
        {"QS KS", "", "AS", false, AcesMode::Low, false},
        {"QS KS", "", "AS", false, AcesMode::High, true},
        {"QS KS", "", "AS", false, AcesMode::Both, true},
        {"KS 2S", "", "AS", false, AcesMode::Both, false},
        {"AS 3S", "", "2S", false, AcesMode::Low, true},
        {"AS 3S", "", "2S", false, AcesMode::High, false},
        {"AS 2S", "", "3S", false, AcesMode::Low, true},
        {"AS 2S", "", "3S", false, AcesMode::High, false},
        // A card of the hand is not its own partner.
        {"5D 5C", "", "5D", true, AcesMode::Low, false},
        {"5D 5C 5H", "", "5D", true, AcesMode::Low, true},
        // The selected card does not count.
        {"5C 5H", "5H", "5D", false, AcesMode::Low, false},
        {"3D 4D", "4D", "5D", false, AcesMode::Low, false},
        {"3D 4D 6D", "3D", "5D", false, AcesMode::Low, true},
        // Copies count towards a set.
        {"5C 5C", "", "5D", false, AcesMode::Low, true},
        {"", "", "5D", false, AcesMode::Low, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMeldableIn(Slots(c.held), TextToCard(c.selected), TextToCard(c.card), c.inHand, c.aces), c.want)
            << c.card << " with " << c.held << " selected '" << c.selected << "' aces " << AcesName(c.aces);
    for (int notACard : {-2, 52, 99}) EXPECT_FALSE(IsMeldableIn(Slots("5C 5H 5S"), -2, notACard, false, AcesMode::Low));
}

// Whether three cards form a set or a run (the ace below the deuce or above the
// king as the option allows, never both at once).
bool FormMeld(int a, int b, int c, AcesMode aces) {
    const int cards[3] = {a, b, c};
    if (CardRank(a) == CardRank(b) && CardRank(b) == CardRank(c)) return true;
    if (CardSuit(a) != CardSuit(b) || CardSuit(b) != CardSuit(c)) return false;
    for (int aceAs : {-1, 12}) {
        if (aceAs == -1 && aces == AcesMode::High) continue;
        if (aceAs == 12 && aces == AcesMode::Low) continue;
        int ranks[3];
        for (int i = 0; i < 3; ++i) ranks[i] = CardRank(cards[i]) == 12 ? aceAs : CardRank(cards[i]);
        std::sort(ranks, ranks + 3);
        if (ranks[1] == ranks[0] + 1 && ranks[2] == ranks[1] + 1) return true;
    }
    return false;
}

// On hands without copies, the neighbour rules must say exactly whether two other
// held cards complete a three-card meld.
TEST(IsMeldable, AgreesWithTryingEveryPair) {
    HandGenerator gen(77);
    for (int i = 0; i < 100000; ++i) {
        const AcesMode aces = static_cast<AcesMode>(i % 3);
        const MeldSearchInput hand = gen.Random(gen.Below(12), false, aces);
        std::vector<int> held;
        for (int c : hand.slots)
            if (c >= 0) held.push_back(c);
        const int selected = held.empty() || gen.Below(3) ? NO_CARD : held[static_cast<size_t>(gen.Below(static_cast<int>(held.size())))];
        const int card = gen.Below(52);
        if (card == selected) continue;
        const bool inHand = std::find(held.begin(), held.end(), card) != held.end();
        bool want = false;
        for (size_t x = 0; x < held.size(); ++x)
            for (size_t y = x + 1; y < held.size(); ++y) {
                const int a = held[x], b = held[y];
                if (a == card || b == card || a == selected || b == selected) continue;
                want = want || FormMeld(card, a, b, aces);
            }
        ASSERT_EQ(IsMeldableIn(hand.slots, selected, card, inHand, aces), want)
            << CardToText(card) << " with " << HandText(hand) << " selected " << CardToText(selected);
    }
}

TEST(MeldSearch, AceMeldRankAndCardPoints) {
    EXPECT_EQ(AceMeldRank(12, AcesMode::Low), -1);
    EXPECT_EQ(AceMeldRank(12, AcesMode::High), 12);
    EXPECT_EQ(AceMeldRank(12, AcesMode::Both), 13);
    for (AcesMode aces : {AcesMode::Low, AcesMode::High, AcesMode::Both})
        for (int rank : {0, 5, 11}) EXPECT_EQ(AceMeldRank(rank, aces), rank);

    struct Case { const char* card; int points; };
    const Case cases[] = {{"AD", 1}, {"2C", 2}, {"9H", 9}, {"TS", 10}, {"JD", 10}, {"QC", 10}, {"KH", 10}, {"AS", 1}};
    for (const Case& c : cases) EXPECT_EQ(RummyCardScore(TextToCard(c.card)), c.points) << c.card;
    for (int notACard : {-2, -1, 52, 53, 99}) EXPECT_EQ(RummyCardScore(notACard), 0) << notACard;
}

TEST(MeldSearch, SortMeldTexts) {
    struct Case { std::vector<std::string> melds; AcesMode aces; const char* sorted; };
    const Case cases[] = {
        {{"QS,KS,AS", "3D,4D,5D", "AS,2S,3S"}, AcesMode::Both, "3D,4D,5D;QS,KS,AS;AS,2S,3S"},
        {{"QS,KS,AS", "3D,4D,5D", "AS,2S,3S"}, AcesMode::Low, "3D,4D,5D;AS,2S,3S;QS,KS,AS"},
        {{"9H,9C,9S", "2C,3C,4C", "JS,QS,KS", "5H,6H,7H"}, AcesMode::Low, "2C,3C,4C;5H,6H,7H;9H,9C,9S;JS,QS,KS"},
        {{"KD,KC,KH", "2D,3D,4D"}, AcesMode::Low, "2D,3D,4D;KD,KC,KH"},
        // Equal keys: each newcomer goes in front of the one already placed.
        {{"5D,6D,7D", "5D,5C,5H"}, AcesMode::Low, "5D,5C,5H;5D,6D,7D"},
        // Text that names no card sorts first and does no harm.
        {{"3D,4D,5D", "??", ""}, AcesMode::Low, ";??;3D,4D,5D"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> melds = c.melds;
        SortMeldTexts(melds, c.aces);
        EXPECT_EQ(Join(melds, ";"), c.sorted);

        meld_oracle::Tupperware list;
        for (const std::string& m : c.melds) list.Add(m);
        list.SortCards(c.aces);
        std::vector<std::string> fromList;
        for (int i = 0; i < list.count(); ++i) fromList.push_back(list.Item(i));
        EXPECT_EQ(Join(fromList, ";"), c.sorted);
    }
}

TEST(MeldSearch, PackedListForm) {
    meld_oracle::Tupperware list;
    EXPECT_EQ(list.AsString(), "|");
    list.Add("a");
    list.Add("bb");
    list.Add("c");
    EXPECT_EQ(list.AsString(), "|a|bb|c|");
    EXPECT_EQ(list.Item(1), "bb");
    EXPECT_EQ(list.Item(3), "");
    list.Remove(0);
    EXPECT_EQ(list.AsString(), "|bb|c|");
    EXPECT_EQ(list.count(), 2);
}

}  // namespace
