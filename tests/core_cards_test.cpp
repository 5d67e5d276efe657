/*
 * Tests card codes and their text, tens shown as 10, and seat names. Codes 0 to 51 run suit by
 * suit with thirteen ranks each, 52 and 53 are the two jokers, and -2 marks no card; each function
 * here is checked against that numbering. Seat numbers wrap into 0 to 3, and a watcher is named
 * after a seat.
 */
#include "core/cards.h"
#include "core/shown_cards.h"
#include "core/seats.h"

#include <gtest/gtest.h>

TEST(Cards, TextOfEveryCodeRoundTrips) {
    // All 54 codes round trip, the jokers included.
    for (int code = 0; code <= 53; ++code) EXPECT_EQ(TextToCard(CardToText(code)), code) << code;
}

TEST(Cards, CodeTable) {
    struct Case { int code; const char* text; int rank; int suit; };
    // code = suit × 13 + rank: TH is 2 × 13 + 8 = 34 and AS is 3 × 13 + 12 = 51. The suits run D,
    // C, H, S, and the jokers take ranks 13 and 14 in suit 0.
    const Case cases[] = {
        {0, "2D", 0, 0}, {12, "AD", 12, 0}, {13, "2C", 0, 1}, {34, "TH", 8, 2},
        {51, "AS", 12, 3}, {52, "LJ", 13, 0}, {53, "HJ", 14, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardToText(c.code), c.text);
        EXPECT_EQ(CardRank(c.code), c.rank) << c.text;
        EXPECT_EQ(CardSuit(c.code), c.suit) << c.text;
    }
}

TEST(Cards, NoCardAndOutOfRange) {
    EXPECT_EQ(CardToText(-2), "??");
    EXPECT_EQ(CardToText(54), "??");
    EXPECT_EQ(CardToText(-7), "??");
    EXPECT_EQ(CardRank(-2), -2);
    EXPECT_EQ(CardSuit(-2), -2);
    // A joker has no rank letter, while code 34 has rank 8, written "T".
    EXPECT_EQ(RankLetter(52), "?");
    EXPECT_EQ(RankLetter(-2), "?");
    EXPECT_EQ(RankLetter(34), "T");
}

TEST(Cards, TextToCardRejectsAnythingButTwoKnownCharacters) {
    // Only two upper-case known characters are accepted, so "10H" fails: a ten is read only as T.
    for (const char* bad : {"10H", "XS", "", "A", "AS ", "as", "2X", " D"}) EXPECT_EQ(TextToCard(bad), -2) << bad;
    EXPECT_EQ(TextToCard("2D"), 0);
    EXPECT_EQ(TextToCard("AS"), 51);
}

TEST(Cards, MakeCardMarkersForNoSuit) {
    // A suit outside 0 to 3 or a -2 in either part gives -2; rank 12 in suit 3 gives 51.
    EXPECT_EQ(MakeCard(5, 4), -2);
    EXPECT_EQ(MakeCard(5, 6), -2);
    EXPECT_EQ(MakeCard(-2, 1), -2);
    EXPECT_EQ(MakeCard(3, -2), -2);
    EXPECT_EQ(MakeCard(12, 3), 51);
}

TEST(Seats, Names) {
    EXPECT_EQ(SeatName(0), "South");
    EXPECT_EQ(SeatName(1), "West");
    EXPECT_EQ(SeatName(2), "North");
    EXPECT_EQ(SeatName(3), "East");
    EXPECT_EQ(SeatName(100), "West/East");
    EXPECT_EQ(SeatName(200), "North/South");
    EXPECT_EQ(SeatName(-1), "All players");
    EXPECT_EQ(SeatName(25), "Lobby ");
    EXPECT_EQ(SeatName(-2), "Host");
    EXPECT_EQ(SeatName(50), "Lobby ");
    EXPECT_EQ(SeatName(7), "Watching East");   // no game running: the slot wraps to seat 3
}

TEST(Seats, Wrap) {
    // Wraps into 0 to 3 for negative numbers too: -1 gives 3 and 7 gives 3.
    EXPECT_EQ(WrapSeat(-1), 3);
    EXPECT_EQ(WrapSeat(4), 0);
    EXPECT_EQ(WrapSeat(7), 3);
    EXPECT_EQ(WrapSeat(2), 2);
}

TEST(Cards, CardsInTextFindsEveryCardNamed) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"4H,5H,6H;QC,QD,QS", {"4H", "5H", "6H", "QC", "QD", "QS"}},
        {"Tad would knock and discard the 9S", {"9S"}},
        {"|AS|2D|", {"AS", "2D"}},
        {"nothing here, ?? XX", {}},
        {"", {}},
    };
    for (const auto& [text, names] : cases) {
        std::vector<int> want;
        for (const char* n : names) want.push_back(TextToCard(n));
        EXPECT_EQ(CardsInText(text), want) << text;
    }
}

TEST(Cards, TensAreWrittenAsTheCardsShowThem) {
    // Only a whole token that is a ten becomes "10"; TJ is no card, so it stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Tad would discard the TH, since it is high.", "Tad would discard the 10H, since it is high."},
        {"since you can meld the 9D,TD,JD.", "since you can meld the 9D,10D,JD."},
        {"TS", "10S"},
        {"Click one of your cards to discard for the TC...", "Click one of your cards to discard for the 10C..."},
        // Words that only begin or end like a ten stay as they are, and so do other cards.
        {"TSAR STH THE TJ QC 9S", "TSAR STH THE TJ QC 9S"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(ShownCardNames(text), shown) << text;
    EXPECT_EQ(CardToShownText(TextToCard("TD")), "10D");
    EXPECT_EQ(CardToShownText(TextToCard("QS")), "QS");
    // A hint names its cards either way; the table finds them in both.
    EXPECT_EQ(CardsInText("the 10H and the TS"), (std::vector<int>{TextToCard("TH"), TextToCard("TS")}));
}

TEST(Seats, AWatcherIsNamedAfterTheSeatItLooksOver) {
    struct Case {
        int seat;
        int watched;
        const char* name;
    };
    // With no watched seat, 5 wraps to 1, West; a seat that is given decides the name.
    const Case cases[] = {
        {5, NOBODY, "Watching West"},   // no seat known: the one the number wraps to
        {5, EAST, "Watching East"},
        {19, SOUTH, "Watching South"},
        {4, NORTH, "Watching North"},
    };
    for (const Case& c : cases) EXPECT_EQ(SeatName(c.seat, c.watched), c.name) << c.seat;
    EXPECT_EQ(SeatName(20, EAST), "Lobby ");   // past the watchers the seat it looks over means nothing
}
