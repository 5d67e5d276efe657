// A person who presses every key, clicks every part of the table, runs every
// practice command and answers questions at random, through the same input
// routines the window calls, game after game. After every move the referee checks
// the cards, the hand sizes, the card just taken, the knock and the score; at every
// wait the position must be one the game could save and read back.
//
// RANDOM_INPUT_SEEDS and RANDOM_INPUT_STEPS make the run longer (ctest -L soak);
// RANDOM_INPUT_FIRST starts at the seed a breach names, to play that run again.
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/games.h"
#include "core/random.h"
#include "core/referee.h"
#include "options/clsOpts.h"
#include "platform/atomic_file.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "support/random_person.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

int EnvNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

struct RunResult {
    std::string breach;   // empty when every check held
    int inputs = 0;
    int hands = 0;
};

// One game set, one seed: the person plays until its inputs are spent.
RunResult PlayAtRandom(uint32_t seed, int steps, bool fourPlayers, bool practice) {
    HeadlessGame g;
    // Thousands of autosaves of a throwaway game: no need to wait for the disk each time.
    SetFlushToDisk(false);
    struct FlushAgain {
        ~FlushAgain() { SetFlushToDisk(true); }
    } flushAgain;
    Game().CreateAll();
    Game().Opts->ResetOptions("");
    if (fourPlayers) Game().Scorecard->SetPlayerConfigOption(3);
    Game().Player->SetNotPlayingFlags();
    clsEngRummy& eng = *Game().Eng;
    eng.m_flgFirstGame = false;
    eng.m_sngDelaySecs = 0;
    eng.flgAllowPractice = true;
    eng.flgConfirmPractice = seed % 2 == 0;
    Game().Table->m_iTableWidth = 1024;
    Game().Table->m_iTableHeight = 744;
    CheckIfScalingNeeded();
    Game().Player->SizeFaces();
    Game().Stock->Resize();
    SeedRandom(static_cast<int32_t>(seed));
    SeedPlatformRandom(seed);

    RandomPerson person(seed * 2654435761u + 17u);
    TableInputSink sink(person);
    person.sink = &sink;
    person.budget = steps;
    person.practice = practice;
    Tally tally;
    Referee referee(tally);
    RunResult result;
    std::string breach;
    // A new difficulty restarts the score at the start of a hand, and a typed code
    // may set it: the hand's result is then measured from there. A code's letters
    // are keys of the table too and may make moves before the code takes effect, and
    // the hand can end before the person's next act, so once a code is typed or a
    // menu item picked the result is measured from the last move before the end.
    size_t looked = 0;
    bool fromLastMove = false;
    auto Rebase = [&](bool betweenMoves) {
        for (; looked < person.inputs.size(); ++looked) {
            const std::string& input = person.inputs[looked];
            if (input.rfind("type ", 0) == 0 || input.rfind("menu item", 0) == 0) fromLastMove = true;
        }
        const bool firstHand = betweenMoves && Game().Scorecard && Game().Scorecard->GetHandNumInGame() == 1;
        if ((firstHand || fromLastMove) && Game().Scorecard) referee.HandStarts();
    };
    auto fail = [&](const std::string& what) {
        if (breach.empty()) breach = what;
        eng.m_flgNewGame = true;
        person.budget = 0;
    };
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (!breach.empty()) return;
        try {
            if (what == "deal") {
                Rebase(false);
                fromLastMove = false;
                referee.HandStarts();
            } else if (what != "endhand" && what != "gameover") {
                Rebase(false);
            }
            referee.Check(what, seat);
        } catch (const Breach& b) {
            fail("after " + std::string(what) + " by " + std::to_string(seat) + ": " + b.what);
        }
    };
    g.host->human = [&] {
        if (!breach.empty()) {
            eng.m_flgNewGame = true;
            return;
        }
        if (std::string wrong = CheckWaitingPosition(); !wrong.empty()) return fail(wrong);
        person.ActWhileAsked();
        Rebase(true);
    };
    g.host->events = [&] {
        if (!breach.empty()) return;
        person.ActWhileWaiting();
        Rebase(true);
    };
    g.host->windowShown = [&](std::string_view which) { person.WindowShown(std::string(which)); };

    for (int games = 0; !person.Spent() && breach.empty() && games < 200; ++games) {
        referee.StartGame();
        NewGame();
        if (!HasGame() || !Game().Eng) break;
        eng.m_flgNewGame = false;
        // A whole-game playout or the demonstration leaves the flags for the next game.
        eng.m_flgPlayout = eng.m_flgPlayoutGame = eng.m_flgDemoMode = false;
        eng.m_sngDelaySecs = 0;
    }
    result.inputs = static_cast<int>(person.inputs.size());
    result.hands = tally.hands;
    if (!breach.empty()) {
        result.breach = "seed " + std::to_string(seed) + (fourPlayers ? ", four players" : ", two players") + ": " +
                        breach + "\nhistory:\n" + Game().Board->GetPlayHistory() + "\n" + person.Tail(60);
    }
    return result;
}

}  // namespace

TEST(RandomInput, EveryInputKeepsTheGameWhole) {
    const int seeds = EnvNumber("RANDOM_INPUT_SEEDS", 12);
    const int steps = EnvNumber("RANDOM_INPUT_STEPS", 600);
    const int first = EnvNumber("RANDOM_INPUT_FIRST", 1);
    int inputs = 0, hands = 0;
    for (int k = first; k < first + seeds; ++k) {
        const RunResult r = PlayAtRandom(static_cast<uint32_t>(k), steps, k % 4 == 0, true);
        inputs += r.inputs;
        hands += r.hands;
        ASSERT_TRUE(r.breach.empty()) << r.breach;
    }
    // The person really played: hands ended and the inputs were spent.
    EXPECT_GE(inputs, seeds * steps * 9 / 10);
    EXPECT_GT(hands, seeds);
}

TEST(RandomInput, PlainPlayWithoutPracticeCommands) {
    const int seeds = EnvNumber("RANDOM_INPUT_SEEDS", 6);
    const int steps = EnvNumber("RANDOM_INPUT_STEPS", 600);
    int hands = 0;
    for (int k = 101; k < 101 + seeds; ++k) {
        const RunResult r = PlayAtRandom(static_cast<uint32_t>(k), steps, false, false);
        ASSERT_TRUE(r.breach.empty()) << r.breach;
        std::printf("seed %d: %d hands\n", k, r.hands);
        hands += r.hands;
    }
    // Random clicks finish a hand only now and then; over the seeds some must end.
    EXPECT_GE(hands, seeds / 2);
}
