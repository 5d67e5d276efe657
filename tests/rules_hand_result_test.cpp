// The result of a finished hand from plain facts: each case lays the table out as
// a reader would, with the hands as they stand after the layoffs.
#include "rules/hand_result.h"
#include "support/table_diagram.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

namespace {

// The seat numbers follow the order of kNames and of the letters SWNE in Winners; Nobody marks no
// knocker and no winner.
constexpr int S = 0, W = 1, N = 2, E = 3, Nobody = -2;
const std::array<std::string, 4> kNames{"South", "West", "North", "East"};

// Builds the facts for one hand from a table diagram: the seated seats and their deadwood come
// from the diagram, while the knocker, the player setup and the stock flag come from the caller.
HandFacts FactsOf(const char* table, int knocker, int config, bool stockRanOut = false) {
    const TableDiagram t = TableDiagram::Read(table);
    HandFacts f;
    f.knocker = knocker;
    f.playing = t.seated;
    f.deadwood = t.deadwood;
    f.playerConfig = config;
    f.undercutBonus = 15;   // unlike the gin bonus, so a line shows which one was paid
    f.ginBonus = 25;
    f.stockRanOut = stockRanOut;
    return f;
}

// Spells out the winning seats as letters in seat order; for example, winner flags set for North
// and East give "NE".
std::string Winners(const HandResult& r) {
    std::string w;
    for (int s = 0; s < 4; ++s)
        if (r.winner[static_cast<size_t>(s)]) w += "SWNE"[s];
    return w;
}

struct HandCase {
    const char* what;
    const char* table;
    int knocker;
    int config;        // "NumPlay": 0 two players, 1 three, 3 every one for himself
    bool stockRanOut;
    // The seats expected to win, written as Winners spells them.
    const char* winners;
    int lastWinner;
    bool undercut, gin;
    std::array<int, 4> points;   // S W N E
    std::array<const char*, 4> lines;
};

// In the first case, North's unmatched 9S 9H 4D 6D 8D 5H KH count 9+9+4+6+8+5+10 = 51 against
// South's 2, so South scores 51 - 2 = 49. An undercut adds the 15 bonus to the difference, 8 - 1 +
// 15 = 22, or to nothing on a tie, giving 15. With every one for himself the losers carry the
// points: West's 35 is 10 deadwood plus the 25 gin bonus, dropping to 10 once the stock ran out,
// and South's 44 is 4 + 15 + 25.
const HandCase kCases[] = {
    {"a knock wins the difference",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S
        North:  TC JC QC | 9S 9H 4D 6D 8D 5H KH)",
     S, 0, false, "S", S, false, false, {49, 0, 0, 0},
     {"South knocked and won with 2 deadwood\r\nand scored 49 points. ", "North lost with 51 deadwood\r\nand scored no points. ",
      "", ""}},
    {"less deadwood undercuts the knocker",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 8S
        North:  4H 5H 6H | 9S TS JS | QH QS QC | AD)",
     S, 0, false, "N", N, true, false, {0, 0, 22, 0},
     {"South knocked but lost with 8 deadwood\r\nand scored no points. ",
      "North undercuts with 1 deadwood for a 15-point bonus\r\nand scored 22 points. ", "", ""}},
    {"a tie goes to the defender as an undercut",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 8S
        North:  4H 5H 6H | 9S TS JS | QH QS QC | 8H)",
     S, 0, false, "N", N, true, false, {0, 0, 15, 0},
     {"South knocked but lost with 8 deadwood\r\nand scored no points. ",
      "North undercuts with 8 deadwood for a 15-point bonus\r\nand scored 15 points. ", "", ""}},
    {"gin cannot be undercut, not even by gin",
     R"(South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD
        North:  AH 2H 3H 4H | 9S TS JS | QH QS QC)",
     S, 0, false, "S", S, false, true, {25, 0, 0, 0},
     {"South knocked and went Gin for a 25-point bonus\r\nand scored 25 points. ",
      "North lost with 0 deadwood\r\nand scored no points. ", "", ""}},
    {"North knocks and wins from across the table",
     R"(South:  9S 9H 4D 6D 8D | TC JC QC | 5H KH
        North:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S)",
     N, 0, false, "N", N, false, false, {0, 0, 49, 0},
     {"South lost with 51 deadwood\r\nand scored no points. ", "North knocked and won with 2 deadwood\r\nand scored 49 points. ",
      "", ""}},
    {"nobody out: a drawn hand",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 8S
        North:  4H 5H 6H | 9S TS JS | QH QS QC | AD)",
     Nobody, 0, true, "", Nobody, false, false, {0, 0, 0, 0},
     {"There are not enough cards left in the Stock to continue play so this hand has ended in a draw.", "", "", ""}},
    {"every one for himself: an undercut and a tie after it",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 4S
        West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
        North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 3S
        East:   5S 6S 7S | 9H 9D 9C | TH TD TC | 3D)",
     S, 3, false, "NE", E, true, false, {16, 7, 0, 0},
     {"South knocked but was Undercut with 4 deadwood for a 15 point penalty\r\nand scored 16 points. ",
      "West lost with 10 deadwood\r\nand scored 7 points. ", "North undercut and ties with 3 deadwood\r\nand scored no points. ",
      "East undercut and ties with 3 deadwood\r\nand scored no points. "}},
    {"every one for himself: a gin costs every loser the gin bonus",
     R"(South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD
        West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
        North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 3S)",
     S, 3, false, "S", S, false, true, {0, 35, 28, 0},
     {"South knocked and won by going Gin\r\nand scored no points. ", "West lost with 10 deadwood\r\nand scored 35 points. ",
      "North lost with 3 deadwood\r\nand scored 28 points. ", ""}},
    {"every one for himself: no gin bonus once the stock ran out",
     R"(South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD
        West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
        North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 3S)",
     S, 3, true, "S", S, false, false, {0, 10, 3, 0},
     {"South knocked and won by going Gin\r\nand scored no points. ", "West lost with 10 deadwood\r\nand scored 10 points. ",
      "North lost with 3 deadwood\r\nand scored 3 points. ", ""}},
    {"every one for himself: a defender undercutting with gin leaves nobody to tie and pays the gin bonus",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 4S
        West:   AH 2H 3H | 9S TS JS | 5D 6D 7D
        North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 4D
        East:   5S 6S 7S | 9H 9D 9C | TH TD TC)",
     S, 3, false, "W", W, true, true, {4 + 15 + 25, 0, 4 + 25, 25},
     {"South knocked but was Undercut with 4 deadwood for a 15 point penalty\r\nand scored 44 points. ",
      "West knocked and won with 0 deadwood\r\nand scored no points. ", "North lost with 4 deadwood\r\nand scored 29 points. ",
      "East lost with 0 deadwood\r\nand scored 25 points. "}},
    {"three players: a winner but no points and no lines",
     R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 4S
        West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
        North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 3S)",
     S, 1, false, "N", N, true, false, {0, 0, 0, 0}, {"", "", "", ""}},
};

// Lets gtest print a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.what; }

class HandResultCases : public ::testing::TestWithParam<HandCase> {};

}  // namespace

TEST_P(HandResultCases, WinnerPointsAndLines) {
    const HandCase& c = GetParam();
    const HandResult r = ScoreHandResult(FactsOf(c.table, c.knocker, c.config, c.stockRanOut));
    EXPECT_EQ(Winners(r), c.winners);
    EXPECT_EQ(r.lastWinner, c.lastWinner);
    EXPECT_EQ(r.undercut, c.undercut);
    EXPECT_EQ(r.gin, c.gin);
    // A hand counts as a draw exactly when nobody knocked.
    EXPECT_EQ(r.draw, c.knocker == Nobody);
    EXPECT_EQ(r.points, c.points);
    // The empty list tells no seat that it has lost the game.
    const auto lines = HandResultLines(r, kNames, {});
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]) << "line " << i;
    // Any line past the four expected must be empty.
    for (size_t i = c.lines.size(); i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << "line " << i;
}

// Test names are built from the description's letters and digits only, so "a knock wins the
// difference" becomes "aknockwinsthedifference"; gtest accepts no spaces in parameter names.
INSTANTIATE_TEST_SUITE_P(Table, HandResultCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ginCounted holds only for a knocker's gin that wins. boxWon marks the seat that took the hand,
// which after an undercut is the defender. bonus shows per seat the bonus paid with two players,
// or charged to each loser when every one is for himself.
TEST(HandResult, OnlyAGinThatWinsWithoutAnUndercutIsCounted) {
    struct Case {
        const char* what;
        const char* table;
        int config;
        std::array<bool, 4> counted, boxes;
        std::array<int, 4> bonus;
    };
    const Case cases[] = {
        {"two players, the knocker's gin", "South: 3C 4C 5C 6C | 7H 7D 7S | KD QD JD\nNorth: 4H 5H 6H | 9S TS JS | QH QS QC | 8H", 0,
         {true, false, false, false}, {true, false, false, false}, {25, 0, 0, 0}},
        {"two players, an undercut", "South: 3C 4C 5C | 7H 7D 7S | KD QD JD | 8S\nNorth: 4H 5H 6H | 9S TS JS | QH QS QC | AD", 0,
         {false, false, false, false}, {false, false, true, false}, {0, 0, 15, 0}},
        {"every one for himself, the knocker's gin",
         "South: 3C 4C 5C 6C | 7H 7D 7S | KD QD JD\nWest: AH 2H 3H | 9S TS JS | 5D 6D 7D | KC\nNorth: 4H 5H 6H | 8C 8D 8S | 3S", 3,
         {true, false, false, false}, {true, false, false, false}, {0, 25, 25, 0}},
        {"every one for himself, a gin that undercuts",
         "South: 3C 4C 5C | 7H 7D 7S | KD QD JD | 4S\nWest: AH 2H 3H | 9S TS JS | 5D 6D 7D\nNorth: 4H 5H 6H | 8C 8D 8S | 3S", 3,
         {false, false, false, false}, {false, true, false, false}, {15 + 25, 0, 25, 0}},
    };
    for (const Case& c : cases) {
        // South knocks in every case.
        const HandResult r = ScoreHandResult(FactsOf(c.table, S, c.config));
        EXPECT_EQ(r.ginCounted, c.counted) << c.what;
        EXPECT_EQ(r.boxWon, c.boxes) << c.what;
        EXPECT_EQ(r.bonus, c.bonus) << c.what;
    }
}

TEST(HandResult, TheDefendersLayoffsAreShownWithTwoAtTheTable) {
    HandFacts f = FactsOf(R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S
                             North:  TC JC QC | 9S 9H 4D 6D 5H KH)", S, 0);
    // Layoffs are indexed by seat, so North's cards sit at index 2, and the line for North is the
    // one that shows them.
    f.layoffs = {"", "", "8D", ""};
    const HandResult r = ScoreHandResult(f);
    EXPECT_EQ(r.layoffSeat, N);
    EXPECT_EQ(HandResultLines(r, kNames, {})[2], "North's Layoffs: 8D");

    // A single character is no list of cards.
    f.layoffs[N] = ",";
    EXPECT_EQ(HandResultLines(ScoreHandResult(f), kNames, {})[2], "");

    // With three at the table nobody's layoffs are shown.
    HandFacts three = FactsOf(R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S
                                 West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
                                 North:  TC JC QC | 9S 9H 4D 6D 5H KH)", S, 3);
    three.layoffs = {"", "", "8D", ""};
    // With three seated the result names no layoff seat, and no line mentions layoffs.
    EXPECT_EQ(ScoreHandResult(three).layoffSeat, Nobody);
    EXPECT_EQ(HandResultLines(ScoreHandResult(three), kNames, {})[2].find("Layoffs"), std::string::npos);
}

TEST(HandResult, ASeatPastTheGameEndIsToldItLost) {
    const HandResult r = ScoreHandResult(FactsOf(R"(South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD
                                                    West:   AH 2H 3H | 9S TS JS | 5D 6D 7D | KC
                                                    North:  4H 5H 6H | 8C 8D 8S | QH QS QC | 3S)", S, 3));
    // Only West is flagged as past the game end, so only West's line gets the sentence that the
    // game is lost.
    const auto lines = HandResultLines(r, kNames, {false, true, false, false});
    EXPECT_EQ(lines[1], "West lost with 10 deadwood\r\nand scored 35 points. West has too many points, and has lost the game!");
    EXPECT_EQ(lines[2], "North lost with 3 deadwood\r\nand scored 28 points. ");
}

TEST(HandResult, AKnockerNotAtTheTableScoresADraw) {
    // East is not seated: whatever says East went out, nobody won.
    const HandResult r = ScoreHandResult(FactsOf(R"(South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S
                                                    North:  TC JC QC | 9S 9H 4D 6D 5H KH)", E, 0));
    // A knocker who is not seated turns the hand into a draw with no winner.
    EXPECT_TRUE(r.draw);
    EXPECT_EQ(Winners(r), "");
    EXPECT_EQ(r.lastWinner, Nobody);
    // The draw is South's line; South not seated, it is the first.
    const HandResult northOnly = ScoreHandResult(FactsOf("West: 2S\nNorth: 3S", Nobody, 0));
    // rfind with position 0 tests only whether the line starts with the draw message.
    EXPECT_EQ(HandResultLines(northOnly, kNames, {})[0].rfind("There are not enough cards", 0), 0u);
}
