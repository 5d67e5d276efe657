/*
 * Tests the rummy engine's game flow on a headless game. They cover the end-of-game verdict under
 * each player configuration, dealer choice, the main loop and its restart flags, waiting for the
 * person, seat bookkeeping, the session object's phases and seat mapping, the random deck back,
 * autosave round trips and the start-up picture. The Games fixture creates the game objects, sets
 * the end score to 100 with no box bonus, and lets Config pick a player configuration. Most tests
 * set scores or flags directly and call one routine. The whole-game tests instead run NewGame and
 * watch it through the host callbacks (human, decide, afterMove, windowShown), which record what
 * happened and raise engine flags to stop the loop.
 */
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/random.h"
#include "core/games.h"
#include "core/seats.h"
#include "core/startup.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "core/waits.h"
#include "options/clsOpts.h"
#include "stats/profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Games : ::testing::Test {
    // Holds the headless host. The two pointers below borrow from the objects CreateAll made and
    // own nothing.
    HeadlessGame g;
    clsScorecard* score;
    clsPlayer* player;
    Games() {
        Game().CreateAll();
        score = Game().Scorecard.get();
        player = Game().Player.get();
        // Every expected number and message below assumes this end score of 100, for example "end
        // at 100 points" and "over 100 is out".
        score->m_iGameEndScore = 100;
        score->m_iBoxBonus = 0;
    }
    // SetNotPlayingFlags must follow the configuration change so the seat flags match it. Config 0
    // leaves West and East idle, 1 leaves North idle, 2 is teams and 3 is four each for himself.
    void Config(int n) {
        score->SetPlayerConfigOption(n);
        player->SetNotPlayingFlags();
    }
};

// The two-player winner must reach 100 and also lead. For example, 99-50 is no winner, 100-50 is
// South, 80-120 is North and 130-120 is South. At 104-104 the game would end but nobody wins, and
// no message is expected.
TEST_F(Games, TwoPlayerWinnerNeedsTheEndScoreAndTheLead) {
    struct Case { int south, north, win; bool wouldEnd; };
    const Case cases[] = {
        {0, 0, NOBODY, false},   {99, 50, NOBODY, false}, {100, 50, SOUTH, true},
        {104, 104, NOBODY, true}, {80, 120, NORTH, true},  {130, 120, SOUTH, true},
    };
    Config(0);
    for (const Case& c : cases) {
        score->SetScore(SOUTH, c.south);
        score->SetScore(NORTH, c.north);
        EndOfGameResult r = EvaluateEndOfGame();
        EXPECT_EQ(r.winPos, c.win) << c.south << "-" << c.north;
        EXPECT_EQ(r.wouldEnd, c.wouldEnd) << c.south << "-" << c.north;
        EXPECT_TRUE(r.message.empty());   // individual ties that would end need no word
        // The reason stays "scorelimit" even at 0-0, where nobody is near the limit.
        EXPECT_EQ(r.reason, "scorelimit");
    }
}

TEST_F(Games, TeamTieAtTheEndScorePlaysAnotherHand) {
    // Config 2 is teams, so scores are set per team.
    Config(2);
    ASSERT_TRUE(score->m_flgIsTeams);
    score->SetScore(TEAM_NORTH_SOUTH, 110);
    score->SetScore(TEAM_WEST_EAST, 110);
    EndOfGameResult r = EvaluateEndOfGame();
    EXPECT_FALSE(r.wouldEnd);
    EXPECT_EQ(r.winPos, NOBODY);
    EXPECT_EQ(r.message,
              "The game would normally end at 100 points, except the winner(s) are currently tied.  Therefore "
              "another hand will be played until one player emerges the winner!");
    // With West-East at 90, North-South leads at 110, so the game ends and the tie message
    // disappears.
    score->SetScore(TEAM_WEST_EAST, 90);
    EXPECT_TRUE(EvaluateEndOfGame().wouldEnd);
    EXPECT_TRUE(EvaluateEndOfGame().message.empty());
}

// At 40-40 both teams are below the end score, so the hand limit decides. Hand 5 of 5 is reached,
// but the tie keeps the game going, and the message names hands instead of points.
TEST_F(Games, TeamTieAtTheHandLimit) {
    Config(2);
    score->m_iGameHandLimit = 5;
    score->SetHandNumInGame(5);
    score->SetScore(TEAM_NORTH_SOUTH, 40);
    score->SetScore(TEAM_WEST_EAST, 40);
    EndOfGameResult r = EvaluateEndOfGame();
    EXPECT_EQ(r.reason, "handlimit");
    EXPECT_FALSE(r.wouldEnd);
    EXPECT_EQ(r.message,
              "The game would normally end at 5 hands, except the winner(s) are currently tied.  Therefore another "
              "hand will be played until one player emerges the winner!");
}

// The same team tie that produces a message in TeamTieAtTheEndScorePlaysAnotherHand stays silent
// once m_flgPlayoutGame is set.
TEST_F(Games, TieMessageIsSilentDuringAWholeGamePlayout) {
    Config(2);
    Game().Eng->m_flgPlayoutGame = true;
    score->SetScore(TEAM_NORTH_SOUTH, 120);
    score->SetScore(TEAM_WEST_EAST, 120);
    EXPECT_TRUE(EvaluateEndOfGame().message.empty());
}

TEST_F(Games, FourEachSouthOutOfTheGameLosesToTheLowestScore) {
    // With South out, the fewest points among West 70, North 40 and East 40 win. North and East
    // tie, and North sits earlier in the seat order.
    Config(3);
    score->SetScore(WEST, 70);
    score->SetScore(NORTH, 40);
    score->SetScore(EAST, 40);
    player->SetOutOfGame(SOUTH, true);
    EXPECT_EQ(EvaluateEndOfGame().winPos, NORTH);   // ties keep the earlier seat
    player->SetOutOfGame(SOUTH, false);
    // With South back in and everyone else out, North is the only seat still in, so it wins.
    for (int s : {SOUTH, WEST, EAST}) player->SetOutOfGame(s, true);
    EXPECT_EQ(EvaluateEndOfGame().winPos, NORTH);   // the only seat left
}

// Four each for himself scores penalty points, and a seat whose score goes over the end
// score is out of the game. The game is over for the table as soon as South is out: the
// fewest points among West, North and East win. Otherwise it goes on until South alone is
// left. So West wins with South 103, West 12, North 73, East 32: South went over 100 and
// West has the fewest of the other three; the same with South 113, West 64, North 79 and
// East 106 (East is out as well, with more points than anybody left).
TEST_F(Games, FourEachWinnerAndEnd) {
    // The rows trace the rule above. When all four are out at once, South's exit still decides:
    // West 105 beats North 110 and East 120. With North still in at 40 beside South, nobody wins
    // yet. A score of exactly 100 is not over, so nobody is out in the last row.
    struct Case {
        const char* what;
        std::array<int, 4> scores;   // South, West, North, East
        std::array<bool, 4> out;
        int winner;
    };
    const Case cases[] = {
        {"South out: the fewest points of the rest", {103, 12, 73, 32}, {true, false, false, false}, WEST},
        {"East out as well: West still has the fewest", {113, 64, 79, 106}, {true, false, false, true}, WEST},
        {"everybody over at once: South being out decides", {101, 105, 110, 120}, {true, true, true, true}, WEST},
        {"South the only one left", {95, 120, 101, 130}, {false, true, true, true}, SOUTH},
        {"South and one other left: play on", {90, 101, 40, 160}, {false, true, false, true}, NOBODY},
        {"nobody over the end score yet", {100, 100, 100, 100}, {false, false, false, false}, NOBODY},
    };
    Config(3);
    for (const Case& c : cases) {
        for (int s = 0; s < 4; ++s) {
            // Both the score and the out flag are written for every seat in every row, because the
            // previous row's values would otherwise carry over.
            score->SetScore(s, c.scores[s]);
            player->SetOutOfGame(s, c.out[s]);
        }
        EXPECT_EQ(EvaluateEndOfGame().winPos, c.winner) << c.what;
    }
}

// Whole four-player games from a seeded deal: every hand but the last leaves South in with
// somebody beside him; the last puts South out or leaves him alone, and the game names the
// winner by the rule above and deals no further hand.
TEST_F(Games, FourEachGameEndsAtTheHandThatDecidesIt) {
    // Options are reset first, so only these two settings differ from the defaults.
    Game().Opts->ResetOptions("");
    Game().Opts->SetOpt("NumPlay", "4vs");
    Game().Opts->SetOpt("NumDeal", "7");
    clsEngRummy& eng = *Game().Eng;
    eng.m_flgFirstGame = false;
    eng.m_sngDelaySecs = 0;
    eng.m_flgPlayoutGame = true;
    eng.m_flgDemoMode = true;   // the computer plays South too, game after game
    Game().Table->m_flgCutDeck = false;
    // Demo mode has the computer play South, so any wait for a person fails the test.
    g.host->human = [] { FAIL() << "nobody waits for a person in a computer game"; };
    // The seed fixes the deals, so the same games and both endings repeat on every run.
    SeedRandom(7);

    struct AfterHand {
        std::array<int, 4> scores;
        std::array<bool, 4> out;
    };
    std::vector<AfterHand> hands;
    // -99 means no gameover was reported. movesAfterTheEnd counts every report that arrives after
    // the first gameover, including a second gameover.
    int winner = -99, gameOvers = 0, movesAfterTheEnd = 0;
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (gameOvers > 0) ++movesAfterTheEnd;
        // Each finished hand is snapshotted as it is reported, so the checks below can look at
        // every hand in order.
        if (what == "endhand") {
            AfterHand h;
            for (int s = 0; s < 4; ++s) {
                h.scores[s] = score->GetScore(s);
                h.out[s] = player->IsOutOfGame(s);
            }
            hands.push_back(h);
        } else if (what == "gameover") {
            ++gameOvers;
            winner = seat;
        }
    };
    std::set<std::string> endings;
    // Plays up to 12 games and stops as soon as both endings have been seen.
    for (int game = 1; game <= 12 && endings.size() < 2; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        hands.clear();
        winner = -99;
        gameOvers = movesAfterTheEnd = 0;
        NewGame();
        // Each NewGame call must report exactly one gameover and nothing after it.
        ASSERT_EQ(gameOvers, 1);
        EXPECT_EQ(movesAfterTheEnd, 0);
        ASSERT_FALSE(hands.empty());
        // Every hand except the last must leave the game undecided: South is still in and at least
        // one other seat is too.
        for (size_t h = 0; h + 1 < hands.size(); ++h) {
            const AfterHand& a = hands[h];
            EXPECT_FALSE(a.out[SOUTH]) << "hand " << h + 1;
            EXPECT_FALSE(a.out[WEST] && a.out[NORTH] && a.out[EAST]) << "hand " << h + 1;
        }
        const AfterHand& last = hands.back();
        // A seat is out exactly when its score is over 100. At 101 it is out; at 100 it is still
        // in.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(last.out[s], last.scores[s] > 100) << SeatName(s);
        if (last.out[SOUTH]) {
            endings.insert("South out");
            // Starting from West and using a strict < keeps the earlier seat on ties, which
            // matches the tie rule checked at the four-each test above.
            int fewest = WEST;
            for (int s : {NORTH, EAST})
                if (last.scores[s] < last.scores[fewest]) fewest = s;
            EXPECT_EQ(winner, fewest);
        } else {
            endings.insert("South alone");
            EXPECT_TRUE(last.out[WEST] && last.out[NORTH] && last.out[EAST]);
            EXPECT_EQ(winner, SOUTH);
        }
        // NewGame can return with m_flgNewGame still set, as RestartFlagsUnwindTheHand expects, so
        // it is cleared before the next game starts.
        eng.m_flgNewGame = false;
    }
    EXPECT_EQ(endings.size(), 2u);   // both ways a game ends were played
}

TEST_F(Games, DealerChoice) {
    Config(0);
    // In two-player play, Rotate hands the deal to the other seat, Winner gives it to the last
    // hand's winner and Loser to the other seat. When the stock ran out, the dealer stays the same
    // in every mode, for example Loser with dealer North gives North.
    struct Case { const char* mode; int dealer; int lastWinner; bool ranOut; int expected; };
    const Case cases[] = {
        {"Rotate", SOUTH, NORTH, false, NORTH}, {"Rotate", NORTH, NORTH, false, SOUTH},
        {"Winner", SOUTH, NORTH, false, NORTH}, {"Winner", NORTH, SOUTH, false, SOUTH},
        {"Loser", SOUTH, NORTH, false, SOUTH},  {"Loser", NORTH, SOUTH, false, NORTH},
        {"Rotate", NORTH, SOUTH, true, NORTH},  {"Winner", SOUTH, NORTH, true, SOUTH},
        {"Loser", NORTH, NORTH, true, NORTH},
    };
    for (const Case& c : cases) {
        score->SetDealerMode(c.mode);
        player->SetDealer(c.dealer);
        score->m_iWhoWonLastHand = c.lastWinner;
        // The ran-out flag is set for every row because it persists on the stock between calls.
        Game().Stock->SetStockRanOut(c.ranOut);
        EXPECT_EQ(ChooseDealer(), c.expected) << c.mode << " dealer " << c.dealer << " ranOut " << c.ranOut;
    }
}

TEST_F(Games, DealerRotatesPastSeatsThatSitOut) {
    Config(1);   // North sits out
    score->SetDealerMode("Rotate");
    player->SetDealer(WEST);
    // Rotating from West skips the idle North and lands on East.
    EXPECT_EQ(ChooseDealer(), EAST);
}

TEST_F(Games, FirstDealerUnderWinnerIsNorthAndStockRanOutRedealsSameDealer) {
    Config(0);
    score->SetDealerMode("Winner");
    Game().Eng->m_flgFirstGame = false;
    Game().Eng->m_sngDelaySecs = 0;
    Game().Table->m_flgCutDeck = false;
    SeedRandom(11);
    struct Hand { int dealer; bool ranOut; int winner; };
    std::vector<Hand> hands;
    // PersonScript plays South. The decide hook answers only the "mood" question, and only while
    // an even number of hands has been recorded.
    g.host->human = PersonScript{};
    // The person never knocks; nor does North in every other hand, which so runs the
    // stock out, while North wins the others as it pleases.
    g.host->decide = [&](std::string_view what, int) -> std::optional<int> {
        if (what == "mood" && hands.size() % 2 == 0) return 0;
        return std::nullopt;
    };
    // Records the dealer, the ran-out flag and the last winner each time a window is shown. The
    // twelfth record raises m_flgNewGame, which ends the loop.
    g.host->windowShown = [&](std::string_view) {
        hands.push_back({player->GetDealer(), Game().Stock->IsStockRanOut(), score->m_iWhoWonLastHand});
        if (hands.size() == 12) Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    ASSERT_GE(hands.size(), 2u);
    EXPECT_EQ(hands[0].dealer, NORTH);
    int runOuts = 0, won = 0;
    // Each record is checked against the one before it. After a run-out the same seat deals again;
    // otherwise the previous winner deals.
    for (size_t i = 1; i < hands.size(); ++i) {
        const Hand& before = hands[i - 1];
        if (before.ranOut) {
            ++runOuts;
            EXPECT_EQ(hands[i].dealer, before.dealer) << i;   // the same dealer deals again
        } else {
            ++won;
            EXPECT_EQ(hands[i].dealer, before.winner) << i;
        }
    }
    // Both halves were put to the test.
    EXPECT_GT(runOuts, 0);
    EXPECT_GT(won, 0);
}

TEST_F(Games, GameLoopEndsWhenTheScoringNamesAWinner) {
    Config(0);
    Game().Eng->m_flgFirstGame = false;
    Game().Eng->m_sngDelaySecs = 0;
    Game().Table->m_flgCutDeck = false;
    int hands = 0;
    g.host->human = PersonScript{};
    g.host->windowShown = [&](std::string_view w) {
        // Raising South to 500 at the second score window ends the game after exactly two hands.
        if (w == "score" && ++hands == 2) score->SetScore(SOUTH, 500);
    };
    // Four earlier wins are stored, so the win in this game makes the message read 5.
    g.host->Settings().Set("Statistics", "Guest-Wins", "4");
    SetMyOfflineName("Guest");
    NewGame();
    EXPECT_EQ(hands, 2);
    EXPECT_TRUE(Game().Eng->IsState(gamestate::kGameOver));
    ASSERT_EQ(g.host->winnerWindows.size(), 1u);
    EXPECT_EQ(g.host->winnerWindows[0][1], "Guest has now won 5 out of 5 solo games.");
    EXPECT_EQ(g.host->Settings().Get("Statistics", "Guest-Hands"), "2");
    // North's player is no known character, so it plays (and is counted) as the coach, personality 4.
    EXPECT_EQ(g.host->Settings().Get("Statistics", "Guest-WonTo4"), "1");
    // The hand counter has already moved past the second hand, so it reads 3.
    EXPECT_EQ(score->GetHandNumInGame(), 3);
    EXPECT_EQ(g.host->sounds.back(), 1);   // the win sound
}

TEST_F(Games, RestartFlagsUnwindTheHand) {
    Config(0);
    Game().Eng->m_flgFirstGame = false;
    int waits = 0;
    // Each wait for the person raises one restart flag in turn. Replay and redeal each lead to
    // another wait, and the new-game flag leaves NewGame. No hand is finished, so no score window
    // is shown.
    g.host->human = [&] {
        ++waits;
        clsEngRummy& eng = *Game().Eng;
        if (waits == 1) eng.m_flgReplayHand = true;   // play phase again
        else if (waits == 2) eng.m_flgRedealHand = true;
        else if (waits == 3) eng.m_flgNewGame = true;  // back to the main loop
    };
    NewGame();
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(g.host->scoreWindows, 0);
    EXPECT_TRUE(Game().Eng->m_flgNewGame);
}

TEST_F(Games, WaitForHumanPollsSlowerWhenMinimised) {
    // While minimised, each polling round advances the host clock by 150. The tenth round clears
    // m_flgNotSelected, which ends the wait, so 10 × 150 = 1500 ticks pass.
    uint32_t start = g.host->TickCount();
    int rounds = 0;
    g.host->minimized = true;
    g.host->human = [&] {
        if (++rounds == 10) Game().Eng->m_Input.m_flgNotSelected = false;
    };
    WaitForHuman();
    EXPECT_EQ(g.host->TickCount() - start, 10u * 150u);
}

TEST_F(Games, WaitForHumanEndsOnEveryRestartFlag) {
    // Each restart flag must end WaitForHuman even though m_flgNotSelected stays set, meaning
    // nothing was selected. The flag is cleared again so the next one starts clean.
    bool clsEngRummy::*flags[] = {&clsEngRummy::m_flgUndoPlay, &clsEngRummy::m_flgPlayout,
                                  &clsEngRummy::m_flgRebidHand, &clsEngRummy::m_flgReplayHand,
                                  &clsEngRummy::m_flgRedealHand, &clsEngRummy::m_flgNewGame};
    for (auto flag : flags) {
        clsEngRummy& eng = *Game().Eng;
        eng.*flag = false;
        g.host->human = [&] { eng.*flag = true; };
        WaitForHuman();
        EXPECT_TRUE(Game().Eng->m_Input.m_flgNotSelected);
        eng.*flag = false;
    }
}

// ---- Seats under each player configuration ----

TEST_F(Games, SeatsPerConfiguration) {
    struct Case { int config; std::array<bool, 4> notPlaying; bool teams; };
    // Only configuration 2 plays as teams. Configurations 2 and 3 seat all four players.
    const Case cases[] = {
        {0, {false, true, false, true}, false},
        {1, {false, false, true, false}, false},
        {2, {false, false, false, false}, true},
        {3, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        Config(c.config);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(player->IsNotPlaying(s), c.notPlaying[s]) << c.config << " " << s;
        EXPECT_EQ(score->m_flgIsTeams, c.teams);
    }
    Config(3);
    // Once the flags are refreshed, a seat out of the game counts as not playing. Three seats
    // remain, and South's next player skips West and goes to North.
    player->SetOutOfGame(WEST, true);
    player->SetNotPlayingFlags();
    EXPECT_TRUE(player->IsNotPlaying(WEST));
    EXPECT_EQ(player->GetNumPlaying(), 3);
    EXPECT_EQ(player->NextPlayer(SOUTH), NORTH);
    EXPECT_EQ(player->PreviousPlayer(NORTH), SOUTH);
}

TEST_F(Games, NextPlayerPartnerAndNotPlaying) {
    Config(0);
    EXPECT_EQ(player->NextPlayer(NORTH), SOUTH);
    EXPECT_EQ(player->NextPlayer(SOUTH), NORTH);
    EXPECT_EQ(player->PreviousPlayer(SOUTH), NORTH);
    EXPECT_EQ(player->GetPartner(WEST), NOBODY);
    // Seats outside 0 to 3 count as not playing in two-player play.
    EXPECT_TRUE(player->IsNotPlaying(-1));
    EXPECT_TRUE(player->IsNotPlaying(7));
    EXPECT_TRUE(player->IsNotPlaying(-2));
    Config(2);
    EXPECT_EQ(player->GetPartner(WEST), EAST);
    EXPECT_EQ(player->GetPartner(SOUTH), NORTH);
    // In team play, -1 is no longer reported as not playing. Next of East wraps around to South.
    EXPECT_FALSE(player->IsNotPlaying(-1));
    EXPECT_EQ(player->NextPlayer(EAST), SOUTH);
}

// ---- The session object ----

TEST_F(Games, SessionPhases) {
    clsNetwork& net = *Game().Network;
    // A fresh session is in no phase and is solo, empty-hosted and unrated.
    EXPECT_FALSE(net.IsForming() || net.IsPregame() || net.IsDealing() || net.IsBidding() || net.IsPassing() ||
                 net.IsPlaying() || net.IsWaiting());
    // State 9 reads as both forming and waiting, while state 6 reads as playing but not waiting.
    net.SetState(9);
    EXPECT_TRUE(net.IsForming());
    EXPECT_TRUE(net.IsWaiting());
    net.SetState(6);
    EXPECT_TRUE(net.IsPlaying());
    EXPECT_FALSE(net.IsWaiting());
    EXPECT_TRUE(net.IsSolo() && net.IsEmptyHost() && net.IsUnrated());
    EXPECT_FALSE(net.IsHost() || net.IsClient() || net.IsLAN() || net.IsOnline() || net.IsWatcher() || net.IsRated());
}

TEST_F(Games, SessionSeatMapping) {
    clsNetwork& net = *Game().Network;
    // While a replay is on, a global position of -1 reads back as 20.
    net.SetGlobalPosOnHost(-1);
    Game().Eng->m_flgReplayToRound = true;
    EXPECT_EQ(net.GetGlobalPosOnHost(), 20);
    net.SetGlobalPosOnHost(1);
    // Mapping is a rotation by the host position 1 over seats 0 to 3: local 3 becomes 0, and
    // global 1 becomes 0. Seat 5 and -2 pass through unchanged, while 100 and 200 swap.
    EXPECT_EQ(net.PosLocalToGlobal(0), 1);
    EXPECT_EQ(net.PosLocalToGlobal(3), 0);
    EXPECT_EQ(net.PosLocalToGlobal(5), 5);
    EXPECT_EQ(net.PosGlobalToLocal(1), 0);
    EXPECT_EQ(net.PosGlobalToLocal(100), 200);
    EXPECT_EQ(net.PosGlobalToLocal(200), 100);
    EXPECT_EQ(net.PosGlobalToLocal(-2), -2);
    Game().Eng->m_flgReplayToRound = false;
    EXPECT_EQ(net.PosLocalToGlobal(2), 2);
    EXPECT_EQ(net.PosGlobalToLocal(2), 2);
    EXPECT_EQ(net.GetGlobalPosOnHost(), 0);
    Game().Eng->m_flgReplayToRound = true;
    EXPECT_EQ(net.GetGlobalPosOnHost(), 0);   // the read without replay cleared it
}

TEST(SessionObject, MapsSeatsOnlyWhileItsQuerySaysAGameReplays) {
    // The flag is static so the capture-less lambda can read it.
    static bool replaying = false;
    clsNetwork net;
    net.SetGlobalPosOnHost(1);
    // Before a query is set, and while the query answers false, no mapping happens.
    EXPECT_EQ(net.PosLocalToGlobal(0), 0);   // nobody to ask: nothing replays
    net.SetReplayQuery([] { return replaying; });
    EXPECT_EQ(net.PosLocalToGlobal(0), 0);
    replaying = true;
    EXPECT_EQ(net.PosLocalToGlobal(0), 1);
    EXPECT_EQ(net.PosGlobalToLocal(1), 0);
}

TEST_F(Games, RandomDeckBackIsPickedEachHand) {
    Config(0);
    // Random.gif is the deck choice and Blue.png the only other file. The back shown for the hand
    // is expected to be Blue.png, in backslash form.
    WriteFile(g.home() / "Decks" / "Random.gif", "x");
    WriteFile(g.home() / "Decks" / "Blue.png", "x");
    Game().Table->m_theme.m_strDeckFname = "Random.gif";
    Game().Eng->m_flgFirstGame = false;
    std::string shown;
    g.host->human = [&] {
        shown = Game().Table->m_theme.m_strDeckPicture;
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    EXPECT_EQ(shown, "\\Decks\\Blue.png");
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, "Random.gif");   // the choice itself stays random
}

TEST_F(Games, TheScoresOfAGameGoOnAfterARestart) {
    Config(0);
    // Scores and the hand number are written to the autosave, wiped by ResetScore, and must all
    // come back from the file.
    score->SetScore(SOUTH, 42);
    score->SetScore(NORTH, 17);
    score->SetHandNumInGame(4);
    ASSERT_TRUE(SaveAutosave("SaveGame\\Gin\\Guest.txt"));
    score->ResetScore();
    ASSERT_TRUE(LoadAutosave("SaveGame\\Gin\\Guest.txt"));
    EXPECT_EQ(score->GetScore(SOUTH), 42);
    EXPECT_EQ(score->GetScore(NORTH), 17);
    EXPECT_EQ(score->GetHandNumInGame(), 4);
}

// The start-up picture stays its three seconds and the table comes the moment
// they are over, whenever in them the start-up work was done.
TEST_F(Games, TheStartupPictureGoesWhenItsThreeSecondsAreOver) {
    // Each run backdates SplashShownTick by alreadyShown. The splash must close when 3000 ticks
    // have passed in total: after 500 already shown it waits 2500 more, and after 4200 it waits
    // none.
    for (const uint32_t alreadyShown : {0u, 500u, 2990u, 3000u, 4200u}) {
        // The clock is first moved well past 4200, so backdating by up to 4200 cannot wrap the
        // unsigned tick count.
        g.host->WaitMs(10000);
        ASSERT_TRUE(g.host->ShowSplash("VXStartup.jpg"));
        Startup().SplashShownTick = g.host->TickCount() - alreadyShown;
        PlaceWindowFromSettings();
        EXPECT_FALSE(g.host->IsSplashShown());
        EXPECT_EQ(g.host->TickCount() - Startup().SplashShownTick, std::max(alreadyShown, 3000u)) << alreadyShown;
    }
}
