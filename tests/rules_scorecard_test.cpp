/*
 * Tests the scorecard: scoring one hand for two players, for three players or partners, and for
 * every one for himself, then the score window caption, knock limits and card points. Later groups
 * cover game ends with box bonuses and statistics, scores before the hand, handicap and history,
 * standings and names, variations and option parsing. The fixture seats four named players on a
 * headless game and resets the variation, score and history. Give deals cards and recalculates
 * melds. Knock then marks the hand gone out, points the indicator at the knocker and calls
 * ScoreHand, so deadwood must be dealt before Knock. Statistics are read back from the host's
 * settings.
 */
#include "ai/clsAIRummy.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "core/games.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/score_windows.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace {

// Expected as the first score line when a hand ends with no valid knocker. Both a stock that ran
// out and a knocker seat not at the table produce it.
constexpr const char* kDrawLine =
    "There are not enough cards left in the Stock to continue play so this hand has ended in a draw.";

// Every test gets a fresh game, so the scores, options, sounds and statistics written by one test
// do not reach another.
struct Scoring : ::testing::Test {
    // The headless host records played sounds, redraw count and settings. The tests inspect these
    // instead of a screen.
    HeadlessGame g;
    // These three pointers are borrowed from the game's owned objects and stay valid only while g
    // lives.
    clsScorecard* score = nullptr;
    clsPlayer* player = nullptr;
    clsHand* hand = nullptr;

    // The order matters. CreateAll must come first. The names must be seated before scores and
    // statistics are produced. ResetScore runs after Config because the handicap layout depends on
    // the seat configuration.
    Scoring() {
        Game().CreateAll();
        score = Game().Scorecard.get();
        player = Game().Player.get();
        hand = Game().Hand.get();
        SetMyOfflineName(" Tester ");   // statistics keys use the trimmed name
        player->SetPosition(SOUTH, "Ann");
        player->SetPosition(WEST, "Wes");
        player->SetPosition(NORTH, "Tad");
        player->SetPosition(EAST, "Eve");
        score->ResetVariation();   // bonuses 20, game to 100, no box bonus
        // Configuration 0 seats South against North, the only two seats the two-player tests give
        // cards to.
        Config(0);
        score->ResetScore();
        score->ResetScoreHistory();
        // Clears the ran-out flag so that hands are scored normally by default, with the gin
        // bonus, instead of as draws.
        Game().Stock->SetStockRanOut(false);
    }
    // Sets the seat configuration and then refreshes the player's not-playing flags, so
    // IsNotPlaying and GetNumPlaying agree with the new option.
    void Config(int n) {
        score->SetPlayerConfigOption(n);
        player->SetNotPlayingFlags();
    }
    // The cards used in these tests never form a meld, so every one is deadwood.
    void Give(int seat, const std::string& cards) {
        // An empty string deals nothing, which leaves the seat with zero deadwood, as in gin.
        std::istringstream in(cards);
        // A card the hand refuses fails the test at once instead of silently scoring a shorter
        // hand.
        for (std::string t; in >> t;) ASSERT_TRUE(hand->AddCard(seat, TextToCard(t))) << t;
        // Melds are recalculated after every deal because scoring reads the deadwood these leave
        // behind.
        hand->CalcMelds(seat, false);
    }
    // The knocker is whoever the indicator points at. A seat that is not playing, or one out of
    // range, makes the hand score as a draw.
    void Knock(int seat) {
        score->m_flgPlayerHasGoneOut = true;
        Game().Indicator->SetPosition(seat);
        score->ScoreHand();
    }
    // An unwritten statistic reads as an empty string, which the tests treat as a count of zero.
    std::string Stat(const std::string& key) { return g.host->Settings().Get("Statistics", key); }
};

}  // namespace

// ---- One hand, two players ----

TEST_F(Scoring, TwoPlayerHandResults) {
    // One knock between South and North. Each case holds the bonus options, both score lines, both
    // running scores, the sound played, the hand winner and the undercut and gin flags.
    struct Case {
        const char* what;
        int knocker;
        const char* south;
        const char* north;
        int underPts, ginPts;
        const char* line0;
        const char* line1;
        int southScore, northScore;
        int sound, lastWinner;
        bool undercut, gin;
        const char* gins;   // the local player's gin count afterwards
    };
    // Worked cases. North knocks with 2C+4D=6 and South holds AD+3S=4, so South scores 6-4+20=22.
    // South knocks with 5 and North holds 2D+3H=5; the tie goes to North for 0+25=25. North's
    // KC+9D=19 against South's gin gives 19+15=34. South's plain knock with 3 against 7+10=17
    // scores 14.
    const Case cases[] = {
        {"undercut by 4 against 6", NORTH, "AD 3S", "2C 4D", 20, 20,
         "Ann undercuts with 4 deadwood for a 20-point bonus\r\nand scored 22 points. ",
         "Tad knocked but lost with 6 deadwood\r\nand scored no points. ", 22, 0, 4, SOUTH, true, false, ""},
        {"a tie goes to the defender", SOUTH, "5C", "2D 3H", 25, 15,
         "Ann knocked but lost with 5 deadwood\r\nand scored no points. ",
         "Tad undercuts with 5 deadwood for a 25-point bonus\r\nand scored 25 points. ", 0, 25, 4, NORTH, true, false,
         ""},
        {"gin cannot be undercut", SOUTH, "", "", 25, 15, "Ann knocked and went Gin for a 15-point bonus\r\nand scored 15 points. ",
         "Tad lost with 0 deadwood\r\nand scored no points. ", 15, 0, 12, SOUTH, false, true, "1"},
        {"gin against deadwood", NORTH, "KC 9D", "", 25, 15, "Ann lost with 19 deadwood\r\nand scored no points. ",
         "Tad knocked and went Gin for a 15-point bonus\r\nand scored 34 points. ", 0, 34, 8, NORTH, false, true, ""},
        {"plain knock", SOUTH, "3D", "7S TD", 25, 15, "Ann knocked and won with 3 deadwood\r\nand scored 14 points. ",
         "Tad lost with 17 deadwood\r\nand scored no points. ", 14, 0, 7, SOUTH, false, false, ""},
    };
    // Each case resets the hands, scores, history, options, sounds and gin statistic, so no case
    // depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hand->ClearCards();
        Give(SOUTH, c.south);
        Give(NORTH, c.north);
        score->ResetScore();
        score->ResetScoreHistory();
        score->SetUndercutBonusOption(c.underPts);
        score->SetGinBonusOption(c.ginPts);
        g.host->sounds.clear();
        // Only South's gin raises the local gin count, so the statistic is cleared before each
        // case. This way it reads "1" only in the case where South goes gin.
        g.host->Settings().Delete("Statistics", "Tester-Gins");

        Knock(c.knocker);

        EXPECT_EQ(score->GetScoreText(0), c.line0);
        EXPECT_EQ(score->GetScoreText(1), c.line1);
        // A two-player hand fills only the first two score lines.
        for (int line = 2; line < clsScorecard::NUM_SCORE_LINES; ++line) EXPECT_EQ(score->GetScoreText(line), "");
        EXPECT_EQ(score->GetScore(SOUTH), c.southScore);
        EXPECT_EQ(score->GetScore(NORTH), c.northScore);
        // ResetScore puts the game at hand 1, so the hand's points are booked in history slot 1.
        EXPECT_EQ(score->GetScoreHistory(SOUTH, 1), std::to_string(c.southScore));
        EXPECT_EQ(score->GetScoreHistory(NORTH, 1), std::to_string(c.northScore));
        // Exactly one sound is played per scored hand. Its id depends on the outcome.
        EXPECT_EQ(g.host->sounds, std::vector<int>{c.sound});
        EXPECT_EQ(score->m_iWhoWonLastHand, c.lastWinner);
        EXPECT_TRUE(score->GetHandWinner(c.lastWinner));
        EXPECT_FALSE(score->GetHandWinner(c.lastWinner == SOUTH ? NORTH : SOUTH));
        // The hand winner gains one box and the loser none.
        EXPECT_EQ(score->GetBoxesWon(c.lastWinner), 1);
        EXPECT_EQ(score->GetBoxesWon(c.lastWinner == SOUTH ? NORTH : SOUTH), 0);
        EXPECT_EQ(score->GetPlayerUndercut(), c.undercut);
        EXPECT_EQ(score->GetPlayerWentGin(), c.gin);
        EXPECT_EQ(Stat("Tester-Gins"), c.gins);
    }
}

// The stock ran out with no one gone out. The hand scores as a draw, the earlier scores stand, no
// one wins a box and no sound plays.
TEST_F(Scoring, DrawnHandScoresNothingAndTheSameDealerDealsAgain) {
    Give(SOUTH, "3D");
    Give(NORTH, "2C");
    score->SetScore(SOUTH, 30);
    score->SetScore(NORTH, 12);
    // Rotate mode is chosen on purpose. The dealer still stays North after the draw, so a drawn
    // hand is redealt by the same dealer.
    score->SetDealerMode("Rotate");
    player->SetDealer(NORTH);
    Game().Stock->SetStockRanOut(true);
    score->m_flgPlayerHasGoneOut = false;
    Game().Indicator->SetPosition(SOUTH);   // whose turn it was does not make a knocker
    score->ScoreHand();

    EXPECT_EQ(score->GetScoreText(0), kDrawLine);
    for (int line = 1; line < clsScorecard::NUM_SCORE_LINES; ++line) EXPECT_EQ(score->GetScoreText(line), "");
    EXPECT_EQ(score->GetScore(SOUTH), 30);
    EXPECT_EQ(score->GetScore(NORTH), 12);
    EXPECT_EQ(score->GetBoxesWon(SOUTH) + score->GetBoxesWon(NORTH), 0);
    EXPECT_EQ(score->m_iWhoWonLastHand, NOBODY);
    EXPECT_TRUE(g.host->sounds.empty());
    EXPECT_EQ(player->GetDealer(), NORTH);
    EXPECT_EQ(ChooseDealer(), NORTH);

    // A knock made after the stock fell low is scored as usual.
    Knock(SOUTH);
    EXPECT_EQ(score->GetScoreText(0), "Ann knocked but lost with 3 deadwood\r\nand scored no points. ");
    EXPECT_EQ(score->GetScoreText(1), "Tad undercuts with 2 deadwood for a 20-point bonus\r\nand scored 21 points. ");

    // A knocker that is not at the table cannot have won anything.
    Knock(WEST);
    EXPECT_EQ(score->GetScoreText(0), kDrawLine);
    Knock(9);
    EXPECT_EQ(score->GetScoreText(0), kDrawLine);
}

// North's 5H-6H-7H run lets South lay off 8H. South's deadwood is then AD+3S=4 against North's
// 2C+4D=6, which gives 6-4+20=22. A third line names the defender's layoffs.
TEST_F(Scoring, TwoPlayerLayoffsLineNamesTheDefender) {
    Give(NORTH, "5H 6H 7H 2C 4D");
    hand->SetMeldString("5H,6H,7H", NORTH);
    Give(SOUTH, "8H AD 3S");
    Game().Board->GinDoLayoffs(NORTH, ComputerLayoff);
    ASSERT_EQ(Game().Board->GetLayoffs(SOUTH), "8H");
    // Count only North's deadwood: its run is on the table.
    for (const char* c : {"5H", "6H", "7H"}) hand->RemoveCard(NORTH, TextToCard(c));
    hand->CalcMelds(NORTH, false);

    Knock(NORTH);
    EXPECT_EQ(score->GetScoreText(0), "Ann undercuts with 4 deadwood for a 20-point bonus\r\nand scored 22 points. ");
    EXPECT_EQ(score->GetScoreText(1), "Tad knocked but lost with 6 deadwood\r\nand scored no points. ");
    EXPECT_EQ(score->GetScoreText(2), "Ann's Layoffs: 8H");

    // Without layoffs ("0" after a reset) there is no such line.
    Game().Board->ResetLayoffs();
    // Scoring the same hand again after the layoffs are cleared leaves the third line empty.
    Knock(NORTH);
    EXPECT_EQ(score->GetScoreText(2), "");
}

// In configurations 1 and 2 ScoreHand writes no lines and changes no score, but it still records
// South, holding 2D against 9S, as the hand winner.
TEST_F(Scoring, ThreePlayersAndPartnersScoreNoPoints) {
    for (int config : {1, 2}) {
        SCOPED_TRACE(config);
        Config(config);
        score->ResetScore();
        hand->ClearCards();
        for (int s = 0; s < 4; ++s) Give(s, s == SOUTH ? "2D" : "9S");
        Knock(SOUTH);
        for (int line = 0; line < clsScorecard::NUM_SCORE_LINES; ++line) EXPECT_EQ(score->GetScoreText(line), "");
        for (int s = 0; s < 4; ++s) EXPECT_EQ(score->GetScore(s), 0);
        EXPECT_EQ(score->m_iWhoWonLastHand, SOUTH);
    }
}

// ---- One hand, every one for himself ----

TEST_F(Scoring, FourEachHandPenalties) {
    // One knock at a four-seat table where points are penalties. The lines are checked by line
    // number, because a seat out of the game takes no line.
    struct Case {
        const char* what;
        int knocker;
        std::array<const char*, 4> cards;
        std::array<int, 4> before;
        std::array<bool, 4> alreadyOut;
        bool stockRanOut;
        std::array<const char*, 4> lines;   // by line number
        std::array<int, 4> after;
        int sound;
        std::array<bool, 4> outAfter;
    };
    // A default-constructed array is all false, meaning no seat is out.
    const std::array<bool, 4> none{};
    // Worked cases. South knocks with 3, so West scores 10-3=7, North 7-3=4 and East 12-3=9. West
    // knocks with 8 against two fives: West takes 8-5+25=28 and East 9-5=4. North's gin charges
    // each loser its deadwood plus 15, so South gets 2+15=17. Once the stock ran out, each loser
    // is charged only its deadwood. West's 95+7=102 puts it out.
    const Case cases[] = {
        {"the knocker wins alone", SOUTH, {"3D", "TC", "7C", "TD 2S"}, {0, 0, 0, 0}, none, false,
         {"Ann knocked and won with 3 deadwood\r\nand scored no points. ", "Wes lost with 10 deadwood\r\nand scored 7 points. ",
          "Tad lost with 7 deadwood\r\nand scored 4 points. ", "Eve lost with 12 deadwood\r\nand scored 9 points. "},
         {0, 7, 4, 9}, 7, none},
        {"two seats share an undercut", WEST, {"5D", "8C", "5S", "9D"}, {0, 0, 0, 0}, none, false,
         {"Ann undercut and ties with 5 deadwood\r\nand scored no points. ",
          "Wes knocked but was Undercut with 8 deadwood for a 25 point penalty\r\nand scored 28 points. ",
          "Tad undercut and ties with 5 deadwood\r\nand scored no points. ", "Eve lost with 9 deadwood\r\nand scored 4 points. "},
         {0, 28, 0, 4}, 4, none},
        {"gin adds the gin bonus to every loser", NORTH, {"2D", "KD", "", "4C 5S"}, {0, 0, 0, 0}, none, false,
         {"Ann lost with 2 deadwood\r\nand scored 17 points. ", "Wes lost with 10 deadwood\r\nand scored 25 points. ",
          "Tad knocked and won by going Gin\r\nand scored no points. ", "Eve lost with 9 deadwood\r\nand scored 24 points. "},
         {17, 25, 0, 24}, 8, none},
        {"no gin bonus once the stock ran out", NORTH, {"2D", "KD", "", "4C 5S"}, {0, 0, 0, 0}, none, true,
         {"Ann lost with 2 deadwood\r\nand scored 2 points. ", "Wes lost with 10 deadwood\r\nand scored 10 points. ",
          "Tad knocked and won by going Gin\r\nand scored no points. ", "Eve lost with 9 deadwood\r\nand scored 9 points. "},
         {2, 10, 0, 9}, 8, none},
        {"too many points puts a seat out", SOUTH, {"3D", "TC", "7C", "TD 2S"}, {0, 95, 0, 0}, none, false,
         {"Ann knocked and won with 3 deadwood\r\nand scored no points. ",
          "Wes lost with 10 deadwood\r\nand scored 7 points. Wes has too many points, and has lost the game!",
          "Tad lost with 7 deadwood\r\nand scored 4 points. ", "Eve lost with 12 deadwood\r\nand scored 9 points. "},
         {0, 102, 4, 9}, 7, {false, true, false, false}},
        {"a seat out of the game has no line", EAST, {"9C", "", "6D", "4D"}, {10, 120, 20, 30}, {false, true, false, false},
         false,
         {"Ann lost with 9 deadwood\r\nand scored 5 points. ", "Tad lost with 6 deadwood\r\nand scored 2 points. ",
          "Eve knocked and won with 4 deadwood\r\nand scored no points. ", ""},
         {15, 120, 22, 30}, 8, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The out flags are set before Config so that its SetNotPlayingFlags runs with them in
        // place.
        for (int s = 0; s < 4; ++s) player->SetOutOfGame(s, c.alreadyOut[s]);
        Config(3);
        score->SetUndercutBonusOption(25);
        score->SetGinBonusOption(15);
        hand->ClearCards();
        for (int s = 0; s < 4; ++s) {
            // A seat already out gets no cards, but it keeps its starting score. In the last case
            // West's 120 is unchanged.
            if (!c.alreadyOut[s]) Give(s, c.cards[s]);
            score->SetScore(s, c.before[s]);
        }
        Game().Stock->SetStockRanOut(c.stockRanOut);
        g.host->sounds.clear();

        Knock(c.knocker);

        for (int line = 0; line < 4; ++line) EXPECT_EQ(score->GetScoreText(line), c.lines[line]) << "line " << line;
        for (int line = 4; line < clsScorecard::NUM_SCORE_LINES; ++line) EXPECT_EQ(score->GetScoreText(line), "");
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(score->GetScore(s), c.after[s]) << SeatName(s);
            EXPECT_EQ(player->IsOutOfGame(s), c.outAfter[s]) << SeatName(s);
            // A seat that goes out of the game during scoring is also marked not playing.
            EXPECT_EQ(player->IsNotPlaying(s), c.outAfter[s]) << SeatName(s);
        }
        EXPECT_EQ(g.host->sounds, std::vector<int>{c.sound});
    }
}

// ---- The hand-score window ----

TEST_F(Scoring, TheScoreWindowIsTitledWithTheHandItShows) {
    // South's 9 against North's 9+3+10=22 gives South a plain win.
    Give(SOUTH, "9C");
    Give(NORTH, "9D 3C KH");
    score->SetHandNumInGame(1);
    Knock(SOUTH);
    EXPECT_EQ(ScoreWindowCaption(), "Scoring results for hand #1");
    // Hand 2 is dealt; "Show last hand scoring..." still shows the result of hand 1.
    score->SetHandNumInGame(2);
    // Reading the lines after hand 2 is dealt keeps the caption of hand 1. The caption follows the
    // hand that was last scored, not the current hand number.
    const std::vector<std::string> lines = ScoreWindowLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(ScoreWindowCaption(), "Scoring results for hand #1");
    // Scoring again retitles the window with the current hand number.
    Knock(SOUTH);
    EXPECT_EQ(ScoreWindowCaption(), "Scoring results for hand #2");
}

// ---- Knocking ----

TEST_F(Scoring, KnockLimitFollowsTheOptionAndTheFirstUpcard) {
    // Each case gives the option text, the first upcard (or none) and the limit expected. Oklahoma
    // uses the upcard's rank with court cards as 10. An ace gives 1 under Oklahoma but 0 under
    // OklahomaGin. No upcard gives 0.
    struct Case { const char* option; const char* upcard; int limit; };
    const Case cases[] = {
        {"Oklahoma", "AS", 1},    {"OklahomaGin", "AS", 0}, {"Oklahoma", "KH", 10}, {"OklahomaGin", "KH", 10},
        {"Oklahoma", "6D", 6},    {"OklahomaGin", "6D", 6}, {"Oklahoma", "TC", 10}, {"Oklahoma", nullptr, 0},
        {"OklahomaGin", nullptr, 0}, {"10", "AS", 10},      {"Gin", "KH", 0},
    };
    for (const Case& c : cases) {
        score->SetFirstUpcardRank(c.upcard ? CardRank(TextToCard(c.upcard)) : NO_CARD);
        score->SetOption("KnockLim", c.option);
        EXPECT_EQ(score->GetKnockLimit(), c.limit) << c.option << " " << (c.upcard ? c.upcard : "none");
    }
    // "None" belongs to the Tonk rules only.
    EXPECT_EQ(score->SetOption("KnockLim", "None"), "Gin");
    // Gin variation 3 is the one named Tonk in VariationDescriptions. Under it "None" is kept and
    // the limit becomes 999.
    score->SetGinVariation(3);
    EXPECT_EQ(score->SetOption("KnockLim", "None"), "None");
    EXPECT_EQ(score->GetKnockLimit(), 999);
}

// With a limit of 10, South's 9 may knock but North's 9+3=12 may not. GetCanKnock returns the
// result CanKnock last stored for that seat.
TEST_F(Scoring, CanKnockWithinTheLimitAndRemembersIt) {
    score->SetOption("KnockLim", "10");
    Give(SOUTH, "9C");
    Give(NORTH, "9D 3C");
    EXPECT_TRUE(score->CanKnock(SOUTH));
    EXPECT_FALSE(score->CanKnock(NORTH));
    EXPECT_TRUE(score->GetCanKnock(SOUTH));
    EXPECT_FALSE(score->GetCanKnock(NORTH));
    // NOBODY and seat 7 both answer false instead of reading outside the per-seat data.
    EXPECT_FALSE(score->CanKnock(NOBODY));
    EXPECT_FALSE(score->GetCanKnock(7));
}

// Court cards and tens count 10 and other cards their rank. NO_CARD and the out-of-range 60 both
// count 0.
TEST_F(Scoring, RummyCardPoints) {
    struct Case { int card; int points; };
    const Case cases[] = {{TextToCard("AS"), 1}, {TextToCard("2D"), 2}, {TextToCard("9C"), 9}, {TextToCard("TH"), 10},
                          {TextToCard("JD"), 10}, {TextToCard("QC"), 10}, {TextToCard("KS"), 10}, {NO_CARD, 0}, {60, 0}};
    for (const Case& c : cases) EXPECT_EQ(clsScorecard::RummyCardScore(c.card), c.points) << CardToText(c.card);
}

// ---- End of game ----

TEST_F(Scoring, TwoPlayerWinnerWithAndWithoutBoxBonus) {
    // A game ends only once a raw score reaches the end score, 100 after ResetVariation. Then each
    // total is points plus boxes times the box bonus, and the higher total wins. Equal totals mean
    // NOBODY and play continues.
    struct Case { int south, north, boxS, boxN, bonus, winner; };
    const Case cases[] = {
        {104, 104, 0, 0, 0, NOBODY},   // level at the end score: play on
        {100, 90, 3, 6, 20, NORTH},    // 160 against 210
        {100, 90, 3, 3, 20, SOUTH},    // equal boxes decide nothing
        {95, 40, 5, 0, 20, NOBODY},    // nobody has reached the end score yet
        {100, 80, 1, 2, 20, NOBODY},   // 120 against 120
        {70, 100, 4, 0, 10, SOUTH},    // 110 against 100
        {99, 50, 0, 0, 0, NOBODY},
        {80, 120, 0, 0, 0, NORTH},
    };
    for (const Case& c : cases) {
        score->SetBoxBonusOption(c.bonus);
        score->SetScore(SOUTH, c.south);
        score->SetScore(NORTH, c.north);
        score->SetBoxesWon(SOUTH, c.boxS);
        score->SetBoxesWon(NORTH, c.boxN);
        EXPECT_EQ(score->GetWinPos(), c.winner) << c.south << "/" << c.boxS << " against " << c.north << "/" << c.boxN;
    }
}

// Every one for himself has no winner until only one seat remains in the game.
TEST_F(Scoring, FourEachWinnerIsTheLastSeatInTheGame) {
    Config(3);
    player->SetOutOfGame(WEST, true);
    player->SetOutOfGame(EAST, true);
    EXPECT_EQ(score->GetWinPos(), NOBODY);
    player->SetOutOfGame(NORTH, true);
    EXPECT_EQ(score->GetWinPos(), SOUTH);
}

// Each game's end folds the box bonus into the final scores, for example 100+3*20=160 against
// 90+6*20=210. It also records both totals as end history and adds to the local player's
// statistics.
TEST_F(Scoring, GameEndMessagesBoxBonusesAndStatistics) {
    struct Stats { const char *wins, *losses, *games, *high, *cum, *oppCum, *oppNum, *margin; };
    struct Case {
        int south, north, boxS, boxN, bonus;
        const char* message;
        int southAfter, northAfter;
        Stats stats;
    };
    // One player's games in a row: the statistics add up from game to game.
    const Case games[] = {
        {100, 90, 3, 6, 20,
         "Tad has won the Game!\r\nThe final score is: \r\n210 (90 pts. +120 box) to 160 (100 pts. +60 box).", 160, 210,
         {"", "1", "1", "160", "160", "210", "1", ""}},
        {130, 40, 0, 0, 0, "Ann has won the Game!\r\nThe final score is: \r\n130 to 40.", 130, 40,
         {"1", "1", "2", "160", "290", "250", "2", "90"}},
        {110, 100, 1, 0, 5, "Ann has won the Game!\r\nThe final score is: \r\n115 (110 pts. +5 box) to 100 (100 pts. +0 box).",
         115, 100, {"2", "1", "3", "160", "405", "350", "3", "90"}},
        {220, 30, 0, 0, 0, "Ann has won the Game!\r\nThe final score is: \r\n220 to 30.", 220, 30,
         {"3", "1", "4", "220", "625", "380", "4", "190"}},
    };
    for (const Case& c : games) {
        SCOPED_TRACE(c.message);
        score->ResetScore();
        score->SetBoxBonusOption(c.bonus);
        score->SetScore(SOUTH, c.south);
        score->SetScore(NORTH, c.north);
        score->SetBoxesWon(SOUTH, c.boxS);
        score->SetBoxesWon(NORTH, c.boxN);
        int winner = score->GetWinPos();
        ASSERT_NE(winner, NOBODY);
        EXPECT_EQ(score->ScoreGameGin(winner), c.message);
        EXPECT_EQ(score->GetScore(SOUTH), c.southAfter);
        EXPECT_EQ(score->GetScore(NORTH), c.northAfter);
        EXPECT_EQ(score->GetEndScoreHistory(SOUTH), c.southAfter);
        EXPECT_EQ(score->GetEndScoreHistory(NORTH), c.northAfter);
        EXPECT_EQ(Stat("Tester-Wins"), c.stats.wins);
        EXPECT_EQ(Stat("Tester-Losses"), c.stats.losses);
        EXPECT_EQ(Stat("Tester-Games"), c.stats.games);
        EXPECT_EQ(Stat("Tester-HighScore"), c.stats.high);
        EXPECT_EQ(Stat("Tester-CumScore"), c.stats.cum);
        EXPECT_EQ(Stat("Tester-OppCumScore"), c.stats.oppCum);
        EXPECT_EQ(Stat("Tester-OppNum"), c.stats.oppNum);
        EXPECT_EQ(Stat("Tester-BestMargin"), c.stats.margin);
    }
    // Every loser here had points, so no skunk is counted.
    EXPECT_EQ(Stat("Tester-Skunks"), "");
}

// A skunk is a game the loser ends on zero points. The count goes under the name seated at South,
// not the offline name. It rises under both SkunkDble settings, and neither setting changes the
// 120 shown here.
TEST_F(Scoring, SkunkMessageCountsOnlySouthsSkunks) {
    int skunks = 0;
    for (const char* skunkDouble : {"Y", "N"}) {
        SCOPED_TRACE(skunkDouble);
        score->SetOption("SkunkDble", skunkDouble);
        score->ResetScore();
        score->SetScore(SOUTH, 120);
        EXPECT_EQ(score->ScoreGameGin(SOUTH), "Ann has Skunked Tad!\r\nThe final score is: \r\n120 to 0.");
        EXPECT_EQ(score->GetScore(SOUTH), 120);
        EXPECT_EQ(score->GetScore(NORTH), 0);
        EXPECT_EQ(Stat("Ann-Skunks"), std::to_string(++skunks));   // under the name seated at South
    }
    score->ResetScore();
    score->SetScore(NORTH, 100);
    // North skunking South adds nothing to South's count.
    EXPECT_EQ(score->ScoreGameGin(NORTH), "Tad has Skunked Ann!\r\nThe final score is: \r\n100 to 0.");
    EXPECT_EQ(Stat("Ann-Skunks"), "2");
    EXPECT_EQ(Stat("Tester-Skunks"), "");
}

// South wins as the last seat left, even with the fewest points.
TEST_F(Scoring, FourEachGameEnd) {
    Config(3);
    score->SetScore(SOUTH, 40);
    score->SetScore(WEST, 105);
    score->SetScore(NORTH, 101);
    score->SetScore(EAST, 102);
    for (int s : {WEST, NORTH, EAST}) player->SetOutOfGame(s, true);
    EXPECT_EQ(score->ScoreGameGin(score->GetWinPos()), "Ann has won the Game with 40 points!");
    // Ending the game clears every seat's out-of-game flag for the next game.
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(player->IsOutOfGame(s));
    EXPECT_EQ(Stat("Tester-Wins"), "1");
    // OppCumScore adds all three opponents, 105+101+102=308, and OppNum counts three opponents.
    EXPECT_EQ(Stat("Tester-OppCumScore"), "308");
    EXPECT_EQ(Stat("Tester-OppNum"), "3");

    score->SetScore(SOUTH, 104);
    player->SetOutOfGame(SOUTH, true);
    // When South is out and another seat wins, the message reports South's final score. OppNum
    // rises by three more to 6.
    EXPECT_EQ(score->ScoreGameGin(NORTH), "You have lost the Game! Your final score is 104 points.");
    EXPECT_EQ(Stat("Tester-Losses"), "1");
    EXPECT_EQ(Stat("Tester-OppNum"), "6");
    EXPECT_EQ(Stat("Tester-HighScore"), "104");

    // A game with no winner returns an empty message and counts no game, so Games stays at 2.
    EXPECT_EQ(score->ScoreGameGin(NOBODY), "");   // no winner, nothing counted
    EXPECT_EQ(Stat("Tester-Games"), "2");
}

// ---- Scores before the hand, history, handicap ----

TEST_F(Scoring, OldScoresRoundTrip) {
    // Old scores start at zero. The first string holds South, and the second holds the other seats
    // as letter-colon-number pairs, including negatives.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(score->GetOldScore(s), 0);
    score->SetOldScore1(" S: 12");
    score->SetOldScore2(" W: 7, N: 30, E: -4");
    const int expected[] = {12, 7, 30, -4};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(score->GetOldScore(s), expected[s]) << SeatName(s);
        score->SetScore(s, 99);
    }
    int refreshes = g.host->refreshes;
    score->ResetToOldScores();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(score->GetScore(s), expected[s]) << SeatName(s);
    // ResetToOldScores puts the saved scores back without asking the host for a redraw.
    EXPECT_EQ(g.host->refreshes, refreshes);   // put back without a redraw

    // A seat missing from the string reads 0, and so do NOBODY and seat 100.
    score->SetOldScore2(" N: 30");
    EXPECT_EQ(score->GetOldScore(WEST), 0);
    EXPECT_EQ(score->GetOldScore(NORTH), 30);
    EXPECT_EQ(score->GetOldScore(NOBODY), 0);
    EXPECT_EQ(score->GetOldScore(100), 0);
}

// A positive handicap is given to each of South's opponents. A negative one is given to South as
// its absolute value. In partners the West and East seats carry their team's handicap.
TEST_F(Scoring, HandicapAtGameStartSurvivesAReplayOfTheFirstHand) {
    struct Case { int config; int handicap; std::array<int, 4> scores; };
    const Case cases[] = {
        {3, 15, {0, 15, 15, 15}},
        {3, -10, {10, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0}},
        {2, 12, {0, 12, 0, 12}},   // read through the seats: West/East team 12
        {2, -8, {8, 0, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.config) + " " + std::to_string(c.handicap));
        Config(c.config);
        score->SetOption("Hcap", std::to_string(c.handicap));
        score->ResetScore();
        for (int s = 0; s < 4; ++s) EXPECT_EQ(score->GetScore(s), c.scores[s]) << SeatName(s);
        for (int s = 0; s < 4; ++s) score->SetScore(s, 50);
        // After the first hand is scored, ResetToOldScores brings back the handicapped start and
        // not zero. The game also stays at hand 1 with no boxes.
        score->ResetToOldScores();
        for (int s = 0; s < 4; ++s) EXPECT_EQ(score->GetScore(s), c.scores[s]) << SeatName(s);
        EXPECT_EQ(score->GetHandNumInGame(), 1);
        EXPECT_EQ(score->GetBoxesWon(SOUTH), 0);
    }
    Config(0);
    score->SetHandicapPoints(0);
    score->ResetScore();
    // With no handicap, ResetScore saves all four zero scores in the first old-score string in
    // "S=0" form and leaves the second empty.
    EXPECT_EQ(score->m_strOldScore1, "S=0, W=0, N=0, E=0");
    EXPECT_EQ(score->m_strOldScore2, "");
}

TEST_F(Scoring, ScoreHistoryBooksUpToFiftyHands) {
    // A handicap of 5 goes to North, so slot 0 holds the starting scores 0 and 5.
    score->SetHandicapPoints(5);
    score->ResetScore();
    score->ResetScoreHistory();
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 0), "0");
    EXPECT_EQ(score->GetScoreHistory(NORTH, 0), "5");

    score->SetHandNumInGame(1);
    // AddScore with true books the points in the current hand's slot. With false it changes only
    // the running score.
    score->AddScore(SOUTH, 22, true);
    score->AddScore(SOUTH, 3, false);
    score->SetHandNumInGame(2);
    score->AddScore(NORTH, 14, true);
    // SetScoreTo books the difference from the running score: 40-(22+3)=15 goes into slot 2.
    score->SetScoreTo(SOUTH, 40, true);
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 1), "22");
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 2), "15");
    EXPECT_EQ(score->GetScoreHistory(NORTH, 2), "14");
    EXPECT_EQ(score->GetScore(SOUTH), 40);
    EXPECT_EQ(score->GetScore(NORTH), 19);

    // Hand 51 is past the fifty slots. The score still rises to 47, but nothing is booked. Slot 50
    // exists and reads 0, while slot -1 and seat 9 read empty.
    score->SetHandNumInGame(51);
    score->AddScore(SOUTH, 7, true);
    EXPECT_EQ(score->GetScore(SOUTH), 47);
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 51), "");
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 50), "0");
    EXPECT_EQ(score->GetScoreHistory(SOUTH, -1), "");
    EXPECT_EQ(score->GetScoreHistory(9, 1), "");

    // ResetScoreHistory moves the current scores into slot 0 and zeroes the hand slots.
    score->ResetScoreHistory();
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 0), "47");
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 1), "0");

    score->SetHandNumInGame(2);
    score->AddScore(SOUTH, 9, true);
    // ResetScore also brings slot 0 back to the handicapped start, so North reads 5 again.
    score->ResetScore();   // a new game starts its own history
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 2), "0");
    EXPECT_EQ(score->GetScoreHistory(NORTH, 0), "5");

    score->SetScore(SOUTH, 32767);
    score->AddScore(SOUTH, 1);
    EXPECT_EQ(score->GetScore(SOUTH), -32768);   // scores are 16-bit

    // In partners South and East answer no history, while North and the West/East team do.
    Config(2);
    EXPECT_EQ(score->GetScoreHistory(SOUTH, 0), "");
    EXPECT_EQ(score->GetScoreHistory(EAST, 0), "");
    EXPECT_NE(score->GetScoreHistory(NORTH, 0), "");
    EXPECT_NE(score->GetScoreHistory(TEAM_WEST_EAST, 0), "");
}

// ---- Standings, names and score lines ----

TEST_F(Scoring, Standings) {
    // Places of 0 are not checked. GetWinner, GetSecondPlace and GetLoser return seats, or team
    // ids in partners.
    struct Case {
        int config;
        std::array<int, 4> scores;
        int winner, second, loser;
        std::array<int, 4> places;
    };
    // Under every one for himself, fewer points rank higher: East 10, South 30, then the two
    // fifties. West ranks ahead of North at equal points in both cases, and the loser is the
    // lowest-placed seat. In partners, tied teams go to West/East.
    const Case cases[] = {
        {0, {50, 0, 70, 0}, NORTH, SOUTH, SOUTH, {2, 0, 1, 0}},
        // Every one for himself scores penalties: the fewest points stand first.
        {3, {30, 50, 50, 10}, EAST, SOUTH, WEST, {2, 4, 3, 1}},
        {3, {60, 50, 50, 10}, EAST, WEST, SOUTH, {4, 2, 3, 1}},
        {1, {20, 30, 0, 10}, WEST, SOUTH, EAST, {2, 1, 0, 3}},
        {2, {40, 40, 40, 40}, TEAM_WEST_EAST, TEAM_NORTH_SOUTH, TEAM_NORTH_SOUTH, {2, 1, 2, 1}},
        {2, {41, 40, 41, 40}, TEAM_NORTH_SOUTH, TEAM_WEST_EAST, TEAM_WEST_EAST, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Config(c.config);
        for (int s = 0; s < 4; ++s) score->SetScore(s, c.scores[s]);
        EXPECT_EQ(score->GetWinner(), c.winner);
        EXPECT_EQ(score->GetSecondPlace(), c.second);
        EXPECT_EQ(score->GetLoser(), c.loser);
        for (int s = 0; s < 4; ++s) {
            if (c.places[s]) {
                EXPECT_EQ(score->GetPlace(s), c.places[s]) << SeatName(s);
            }
        }
        if (!score->m_flgIsTeams) {
            // Outside partners GetWinner(true) gives South however the scores stand.
            EXPECT_EQ(score->GetWinner(true), SOUTH);   // the only person at the table
        }
    }
    EXPECT_EQ(score->GetPlace(NOBODY), 0);
}

TEST_F(Scoring, NamesRatingsAndGameScoreLines) {
    // A team name joins its two seat names, each cut to eight characters, so "Alexandra1" becomes
    // "Alexandr" and "Bartholomew" becomes "Bartholo". Seat 7 is named "Host".
    EXPECT_EQ(score->GetName(TEAM_NORTH_SOUTH), "Ann and Tad");
    player->SetPosition(SOUTH, "Alexandra1");
    player->SetPosition(NORTH, "Bartholomew");
    EXPECT_EQ(score->GetName(TEAM_NORTH_SOUTH), "Alexandr and Bartholo");
    EXPECT_EQ(score->GetName(TEAM_WEST_EAST), "Wes and Eve");
    EXPECT_EQ(score->GetName(7), "Host");

    struct Rating { const char* text; int number; };
    // StripRating returns the first number in the text, or 0 when there is none. So "(7) (9)"
    // gives 7 and the unclosed "x (12" still gives 12.
    const Rating ratings[] = {{"Tad (1520)", 1520}, {"1450 Master", 1450}, {"Nobody", 0}, {"x (12", 12}, {"(7) (9)", 7}};
    for (const Rating& r : ratings) EXPECT_EQ(clsScorecard::StripRating(r.text), r.number) << r.text;

    // The first line holds South's score and the second the other playing seats. With two players
    // it reads "N: 30 " with a trailing space, every one for himself lists West, North and East,
    // and partners read "Us" and "Them".
    for (int s = 0; s < 4; ++s) score->SetScore(s, 10 * (s + 1));
    EXPECT_EQ(score->GetGameScoreText1(), "S: 10");
    EXPECT_EQ(score->GetGameScoreText2(), "N: 30 ");
    Config(3);
    EXPECT_EQ(score->GetGameScoreText2(), "W: 20 N: 30 E: 40");
    Config(2);
    score->SetScore(TEAM_NORTH_SOUTH, 5);
    score->SetScore(TEAM_WEST_EAST, 7);
    EXPECT_EQ(score->GetGameScoreText1(), "Us: 5");
    EXPECT_EQ(score->GetGameScoreText2(), "Them: 7");
}

// ---- Variations ----

TEST_F(Scoring, VariationNames) {
    struct Case { int number; const char* name; };
    const Case cases[] = {{305, "Std, Knock at 10"}, {306, "Simple, Knock at 0"}, {307, "Oklahoma w/upcard, Ace=1"},
                          {0, "Custom variation"},   {-22, "100p, Std, LRA"},    {250, "121p, 2-Player"},
                          {450, "American"},         {12, "Unknown variation"},  {-51, "Unknown variation"}};
    // SetVariation with true only names the variation. The end score set here is still 250 after
    // every lookup.
    score->SetGameEndScore(250);
    for (const Case& c : cases) {
        EXPECT_EQ(clsScorecard::GetVariationString(c.number), c.name);
        EXPECT_EQ(score->SetVariation(c.number, true), c.name);
        // Each known name maps back to its number. Unknown names and partial names such as
        // "Oklahoma" give 0.
        if (std::string(c.name) != "Unknown variation") {
            EXPECT_EQ(clsScorecard::GetVariationNumFromString(c.name), c.number) << c.name;
        }
    }
    EXPECT_EQ(score->GetGameEndScore(), 250);   // looking up changes nothing
    EXPECT_EQ(clsScorecard::GetVariationNumFromString("Unknown variation"), 0);
    EXPECT_EQ(clsScorecard::GetVariationNumFromString("Oklahoma"), 0);
    EXPECT_EQ(clsScorecard::GetVariationNumFromString(""), 0);
}

TEST_F(Scoring, ApplyingAVariationRestoresTheDefaultsButKeepsTheHandicap) {
    // Sets twelve options away from their defaults, splitting each item at its colon into key and
    // value.
    auto customise = [&] {
        for (const char* item : {"EndPts:250", "GinPts:40", "UnderPts:0", "BoxPts:25", "AcesHigh:B", "KnockLim:Gin",
                                 "NumPlay:4vs", "DealMode:Loser", "DealLast:Y", "NumDeal:7", "SkunkDble:N", "Hcap:7"}) {
            std::string s(item);
            score->SetOption(s.substr(0, s.find(':')), s.substr(s.find(':') + 1));
        }
    };
    // Joins the options into one string so that a whole rule set is compared at once.
    auto rules = [&] {
        std::string all;
        for (const char* key : {"GameVar", "NumPlay", "KnockLim", "NumDeal", "DealMode", "DealLast", "UnderPts", "GinPts",
                                "SkunkDble", "EndPts", "BoxPts", "AcesHigh", "Hcap"})
            all += std::string(key) + ":" + score->GetOption(key) + ",";
        return all;
    };
    customise();
    const std::string custom = rules();
    // Variation 0 keeps every custom value.
    EXPECT_EQ(score->SetVariation(0, false), "Custom variation");
    EXPECT_EQ(rules(), custom);

    struct Case { int number; const char* rules; };
    const Case cases[] = {
        {307, "GameVar:Oak,NumPlay:2,KnockLim:Oklahoma,NumDeal:10,DealMode:Rotate,DealLast:N,UnderPts:20,GinPts:20,"
              "SkunkDble:Y,EndPts:150,BoxPts:0,AcesHigh:N,Hcap:7,"},
        {306, "GameVar:Simp,NumPlay:2,KnockLim:Gin,NumDeal:10,DealMode:Rotate,DealLast:N,UnderPts:20,GinPts:20,"
              "SkunkDble:Y,EndPts:100,BoxPts:0,AcesHigh:N,Hcap:7,"},
        {305, "GameVar:Stand,NumPlay:2,KnockLim:10,NumDeal:10,DealMode:Rotate,DealLast:N,UnderPts:20,GinPts:20,"
              "SkunkDble:Y,EndPts:100,BoxPts:0,AcesHigh:N,Hcap:7,"},
        {450, "GameVar:Stand,NumPlay:2,KnockLim:10,NumDeal:10,DealMode:Rotate,DealLast:N,UnderPts:20,GinPts:20,"
              "SkunkDble:Y,EndPts:100,BoxPts:0,AcesHigh:N,Hcap:7,"},
    };
    // Each named variation puts back its defaults, including two players. The handicap of 7
    // survives, and 450 reads the same as 305.
    for (const Case& c : cases) {
        customise();
        score->SetVariation(c.number, false);
        EXPECT_EQ(rules(), c.rules) << c.number;
        EXPECT_TRUE(player->IsNotPlaying(WEST));   // back to two players at the table
    }
    // AcesHigh "N" leaves aces low only.
    EXPECT_FALSE(score->m_flgAcesHigh);
    EXPECT_TRUE(score->m_flgAcesLow);
}

TEST_F(Scoring, VariationDescriptions) {
    // The name and the info text follow the applied variation and its current bonus options.
    // Partners and Tonk change the name too.
    score->SetVariation(307, false);
    EXPECT_EQ(score->GetVariationNameString(), "Oklahoma Gin");
    EXPECT_EQ(score->GetGameInfoString(),
              "Game variation: Oklahoma\r\nPlay games to: 150 points\r\nScoring method-> Gin: 20 Undercut: 20\r\n");
    score->SetVariation(306, false);
    score->SetUndercutBonusOption(25);
    EXPECT_EQ(score->GetVariationNameString(), "Simple Gin");
    EXPECT_EQ(score->GetGameInfoString(),
              "Game variation: Simple\r\nPlay games to: 100 points\r\nScoring method-> Gin: 20 Undercut: 25\r\n");
    score->SetVariation(305, false);
    EXPECT_EQ(score->GetVariationNameString(), "Standard Gin");
    Config(2);
    EXPECT_EQ(score->GetVariationNameString(), "Standard Gin Partners");
    score->SetGinVariation(3);
    EXPECT_EQ(score->GetVariationNameString(), "Tonk Partners");
}

// ---- Option texts ----

TEST_F(Scoring, OptionValuesAreReadLeniently) {
    // Each expected reading is what SetOption returns and GetOption then reports. A refused value
    // keeps the previous one: NumPlay "5" stays "4vs", KnockLim "gin" stays "OklahomaGin" and
    // DealMode "Dealer" stays "Winner". Numbers read from their leading digits and round, so
    // "25abc" gives 25 and "12.6" gives 13. An unknown key reads empty.
    struct Case { const char* key; const char* value; const char* reads; };
    // In order: each step starts from the one before.
    const Case cases[] = {
        {"DealLast", "y", "Y"},        {"DealLast", "0", "N"},          {"DealLast", "-1", "Y"},
        {"DealLast", "N", "N"},        {"DealLast", "tRuE", "Y"},       {"DealLast", "yes", "N"},
        {"DealLast", "T", "Y"},        {"DealLast", "", "Y"},           {"SkunkDble", "False", "N"},
        {"SkunkDble", "True", "Y"},    {"SH", "t", "Y"},                {"SH", "Yes", "N"},
        {"GinPts", "None", "0"},       {"GinPts", "25abc", "25"},       {"GinPts", " 40", "40"},
        {"UnderPts", "12.6", "13"},    {"EndPts", "250", "250"},        {"BoxPts", "10 points", "10"},
        {"NumDeal", "7", "7"},         {"Hcap", "-15", "-15"},          {"GameVar", "Oak", "Oak"},
        {"GameVar", "Okla", "Oak"},    {"GameVar", "simp", "Oak"},      {"GameVar", "Simp", "Simp"},
        {"NumPlay", "4vs", "4vs"},     {"NumPlay", "5", "4vs"},         {"NumPlay", "2", "2"},
        {"KnockLim", "None", "10"},    {"KnockLim", "OklahomaGin", "OklahomaGin"},
        {"KnockLim", "gin", "OklahomaGin"}, {"KnockLim", "Gin", "Gin"}, {"DealMode", "Winner", "Winner"},
        {"DealMode", "Dealer", "Winner"},   {"DealMode", "Loser", "Loser"}, {"AcesHigh", "B", "B"},
        {"AcesHigh", "Y", "Y"},        {"AcesHigh", "b", "N"},          {"Colour", "Red", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score->SetOption(c.key, c.value), c.reads) << c.key << ":" << c.value;
        EXPECT_EQ(score->GetOption(c.key), c.reads) << c.key << ":" << c.value;
    }
    // The sequence left KnockLim at "Gin", which is a limit of 0, and the undercut bonus at 13.
    EXPECT_EQ(score->GetKnockLimit(), 0);
    EXPECT_EQ(score->GetUndercutBonusOption(), 13);
    EXPECT_FALSE(score->m_flgAcesHigh);
    EXPECT_TRUE(score->m_flgAcesLow);
    // "Y" sets aces high and clears aces low, while "N" does the opposite.
    score->SetOption("AcesHigh", "Y");
    EXPECT_TRUE(score->m_flgAcesHigh);
    EXPECT_FALSE(score->m_flgAcesLow);
    // Changing NumPlay updates the number of seats playing immediately, without a separate
    // refresh.
    score->SetOption("NumPlay", "4vs");
    EXPECT_EQ(player->GetNumPlaying(), 4);
    score->SetOption("NumPlay", "2");
    EXPECT_EQ(player->GetNumPlaying(), 2);
    // Option keys are matched with case, so "boxpts" is not a key.
    EXPECT_TRUE(clsScorecard::HasOptionKey("BoxPts"));
    EXPECT_FALSE(clsScorecard::HasOptionKey("boxpts"));
}
