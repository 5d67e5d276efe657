#pragma once
// Shared pieces of the saved-game tests: a snapshot of the running hand, a game
// prepared for play, a scripted person who stops at a chosen discard, and a
// second run of the program on the same folders.
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/games.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "options/game_file_text.h"
#include "rules/score_windows.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "stats/profile.h"
#include "table/clsTable.h"
#include "test_support.h"
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace fs = std::filesystem;

inline const char* const kAutosave = "SaveGame\\Gin\\Guest.txt";

// Everything of a running hand that a resumed game must show again.
inline std::string Snapshot() {
    GameObjects& g = Game();
    std::ostringstream s;
    s << "state " << g.Eng->m_strGameState << " turn " << g.Eng->GetRummyTurn() << " seat " << g.Indicator->GetPosition()
      << "\ndealer " << g.Player->GetDealer() << " hand# " << g.Scorecard->GetHandNumInGame() << " knock "
      << g.Scorecard->GetKnockLimit() << " deal# " << GetDealSeed() << " boxes " << g.Scorecard->GetBoxesWon(NORTH) << "\n";
    for (int seat : {SOUTH, WEST, NORTH, EAST}) s << SeatName(seat) << ": " << g.Hand->GetCardsString(seat) << " score " << g.Scorecard->GetScore(seat) << "\n";
    s << "stock " << g.Stock->GetStockCount() << " top " << CardToText(g.Stock->GetStockCard(g.Stock->GetStockCount()))
      << " pile " << g.Stock->GetDiscardCount() << " top " << CardToText(g.Stock->GetDiscard(g.Stock->GetDiscardCount()))
      << "\nEndPts " << g.Opts->GetOpt("EndPts") << " SortAlgo " << g.Opts->GetOpt("SortAlgo") << "\n"
      << g.Board->GetPlayHistory();
    return s.str();
}

// Starts a two-player game whose scores and options differ from a fresh game's.
inline void PrepareGame(HeadlessHost& host) {
    BuildCardTables();
    Game().CreateAll();
    SetMyOfflineName("Guest");
    Game().Opts->ResetOptions("");
    Game().Player->SetNotPlayingFlags();
    Game().Eng->m_sngDelaySecs = 0;
    Game().Table->m_flgCutDeck = false;
    SeedRandom(777);
    (void)host;
}

// Plays South by script until its n-th discard wait, then runs `at` there.
struct PlayUntilDiscard {
    PlayUntilDiscard(int n, std::function<void()> action) : target(n), at(std::move(action)) {}
    int target;
    std::function<void()> at;
    PersonScript person;
    int discardWaits = 0;
    bool done = false;
    void operator()() {
        if (!done && Game().Eng->m_strGameState == "DiscardOrMeld" && Game().Hand->GetPassSelectCount() == 0 &&
            ++discardWaits == target) {
            done = true;
            at();
            return;
        }
        person();
    }
};

// Plays into a hand with non-default scores and options and stops at South's
// `discards`-th discard wait, returning the snapshot taken there.
inline std::string PlayAndSaveOn(HeadlessHost& host, int discards, const std::string& file = kAutosave) {
    std::string snap;
    Game().Opts->SetOpt("EndPts", "150");
    Game().Opts->SetOpt("SortAlgo", "H");
    Game().Eng->m_flgFirstGame = false;
    bool scored = false;
    PlayUntilDiscard play{discards, [&] {
                              snap = Snapshot();
                              EXPECT_TRUE(SaveGameFile(file));
                              Game().Eng->m_flgNewGame = true;
                          }};
    host.human = [&] {
        if (!scored && Game().Eng->m_strGameState == "PickupOrPass") {
            // A game under way: the third hand, with scores on the pad.
            scored = true;
            clsScorecard& s = *Game().Scorecard;
            s.SetScore(SOUTH, 35);
            s.SetScore(NORTH, 62);
            s.SetOldScore1(" S: 35");
            s.SetOldScore2(" N: 62");
            s.SetHandNumInGame(3);
            s.SetBoxesWon(NORTH, 2);
        }
        play();
    };
    NewGame();
    return snap;
}

struct GameFile : ::testing::Test {
    HeadlessGame g;
    GameFile() { PrepareGame(*g.host); }

    std::string PlayAndSave(int discards, const std::string& file = kAutosave) { return PlayAndSaveOn(*g.host, discards, file); }
};

// A second run of the program on the same folders.
struct NextRun {
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    NextRun(HeadlessGame& first) {
        first.scope.reset();
        host = std::make_unique<HeadlessHost>(first.home(), fs::path(), first.settingsFile());
        scope = std::make_unique<GameScope>(*host);
        PrepareGame(*host);
    }
    // The first wait of the first game after start-up, as a snapshot.
    std::string ResumeFirstGame() {
        std::string snap;
        Game().Eng->m_flgFirstGame = true;
        host->human = [&] {
            if (snap.empty()) snap = Snapshot();
            Game().Eng->m_flgNewGame = true;
        };
        NewGame();
        return snap;
    }
};
