// Which games go into a player's statistics, and how games played with practice
// help are told apart from the others.
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/games.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "stats/stats_window.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Numbers read back from the "Statistics" section after the game: the guest's wins, games, hands
// and assisted games, and "AutoTestGames".
struct Counted {
    long wins = 0, games = 0, hands = 0, assisted = 0, machine = 0;
};

// One two-player game that South wins after its second hand; `prepare` runs
// before it starts and `atFirstWait` at South's first turn.
Counted PlayAWonGame(const std::function<void()>& prepare, const std::function<void()>& atFirstWait) {
    HeadlessGame g;
    Game().CreateAll();
    clsScorecard& score = *Game().Scorecard;
    // With a 100-point game end, setting South to 500 at the second score window ends the game
    // there with South the winner.
    score.m_iGameEndScore = 100;
    score.m_iBoxBonus = 0;
    score.SetPlayerConfigOption(0);
    Game().Player->SetNotPlayingFlags();
    Game().Eng->m_flgFirstGame = false;
    Game().Eng->m_sngDelaySecs = 0;
    Game().Eng->flgAllowPractice = true;
    Game().Eng->flgConfirmPractice = false;
    Game().Table->m_flgCutDeck = false;
    SetMyOfflineName("Guest");
    int hands = 0;
    bool waited = false;
    PersonScript person;
    // Runs at each wait for the person. The first wait while in play fires atFirstWait once, and
    // every wait then lets the scripted person act.
    g.host->human = [&] {
        if (!waited && Game().Eng->IsInPlay()) {
            waited = true;
            if (atFirstWait) atFirstWait();
        }
        person();
    };
    g.host->windowShown = [&](std::string_view w) {
        // Each score window counts one finished hand.
        if (w == "score" && ++hands == 2) score.SetScore(SOUTH, 500);
    };
    if (prepare) prepare();
    NewGame();
    // Exactly one winner window is expected, except in demo mode, where the added one stands for
    // none shown.
    EXPECT_EQ(g.host->winnerWindows.size() + (Game().Eng->m_flgDemoMode ? 1 : 0), 1u);
    auto n = [&](const std::string& key) { return SettingNumber("Statistics", key); };
    // All five counts are read only after NewGame has returned, so they hold what the finished
    // game stored.
    return {n("Guest-Wins"), n("Guest-Games"), n("Guest-Hands"), n("Guest-Assisted"), n("AutoTestGames")};
}

}  // namespace

TEST(HonestStatistics, GamesWithPracticeHelpCountAndAreToldApart) {
    struct Case {
        const char* what;
        std::function<void()> prepare, atFirstWait;
        Counted expected;
    };
    // Any practice help makes assisted 1 while the win, game and two hands still count, and two
    // hints still count as one assisted game. The autoplay caption or demo mode counts nothing for
    // the guest and one machine game instead.
    const Case cases[] = {
        {"no help", nullptr, nullptr, {1, 1, 2, 0, 0}},
        {"a hint", nullptr, [] { CmdHint(); }, {1, 1, 2, 1, 0}},
        {"two hints", nullptr, [] { CmdHint(); CmdHint(); }, {1, 1, 2, 1, 0}},
        {"a redeal", nullptr, [] { CmdRedealHand(); }, {1, 1, 2, 1, 0}},
        {"the computer playing the hand", nullptr, [] { CmdPlayout(); }, {1, 1, 2, 1, 0}},
        {"the automatic test", [] { Host().SetCaption("Gin - Autoplay test"); }, nullptr, {0, 0, 0, 0, 1}},
        {"the demonstration",
         [] {
             Game().Eng->m_flgDemoMode = true;
             Game().Eng->m_flgPlayout = true;
         },
         nullptr, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Counted got = PlayAWonGame(c.prepare, c.atFirstWait);
        EXPECT_EQ(got.wins, c.expected.wins);
        EXPECT_EQ(got.games, c.expected.games);
        EXPECT_EQ(got.hands, c.expected.hands);
        EXPECT_EQ(got.assisted, c.expected.assisted);
        EXPECT_EQ(got.machine, c.expected.machine);
    }
}

TEST(HonestStatistics, TheTutorialCountsNothing) {
    HeadlessGame g;
    Game().CreateAll();
    SetMyOfflineName("Guest");
    // A nonzero tutorial step turns counting off, and marking the game assisted has no effect
    // during it.
    Game().Eng->m_iTutorialStep = 3;
    EXPECT_FALSE(StatisticsCounted());
    MarkGameAssisted();
    EXPECT_FALSE(IsGameAssisted());
    Game().Eng->m_iTutorialStep = 0;
    EXPECT_TRUE(StatisticsCounted());
}

TEST(HonestStatistics, TheMarkStaysWithTheResumedGameAndANewGameStartsWithout) {
    HeadlessGame g;
    Game().CreateAll();
    SetMyOfflineName("Guest");
    MarkGameAssisted();
    EXPECT_TRUE(IsGameAssisted());
    // Another player's game is not marked by this one's help.
    SetMyOfflineName("Ann");
    EXPECT_FALSE(IsGameAssisted());
    SetMyOfflineName("Guest");
    EXPECT_TRUE(IsGameAssisted());
    ClearGameAssisted();
    EXPECT_FALSE(IsGameAssisted());
}
