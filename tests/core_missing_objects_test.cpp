// A routine called while an object it needs is missing reports the place at once
// (the error log in release builds, a stop in debug builds) instead of quietly
// doing nothing.
#include "ai/clsBot.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Each test gets a headless game with every object created, and an error log in that game's home
// folder.
struct MissingObjects : ::testing::Test {
    HeadlessGame g;
    MissingObjects() { Game().CreateAll(); }
    std::filesystem::path errorLog() const { return g.home() / "ErrorLog.txt"; }
    // Reads as empty while no report has created the log file.
    std::string logged() const { return std::filesystem::exists(errorLog()) ? ReadFile(errorLog()) : std::string(); }
};

// Pairs a release with a call: the call must name `where` once the released object is gone.
struct MissingCase {
    const char* where;                  // the place the report names
    std::function<void()> release;      // takes away the object the call needs
    std::function<void()> call;
};

// Each case takes away a different object, from Hand to Bot, so every case exercises its own
// check.
const MissingCase kCases[] = {
    {"clsBoard::GinDoLayoffs", [] { Game().Release(Game().Hand, "clsHand"); },
     [] { Game().Board->GinDoLayoffs(NORTH, [](int) { return std::string(); }); }},
    {"clsBoard::AddPlayToHistory", [] { Game().Release(Game().Scorecard, "clsScorecard"); },
     [] { Game().Board->AddPlayToHistory(SOUTH, "7H", "Discard"); }},
    {"clsScorecard::ScoreHand", [] { Game().Release(Game().Stock, "clsStock"); }, [] { Game().Scorecard->ScoreHand(); }},
    {"CmdTakeBack", [] { Game().Release(Game().Eng, "clsEngRummy"); }, [] { CmdTakeBack(); }},
    {"clsTable::SeatRandomPlayers", [] { Game().Release(Game().Bot, "clsBot"); }, [] { Game().Table->SeatRandomPlayers(); }},
};

}  // namespace

TEST_F(MissingObjects, PresentObjectsAreHandedOverWithoutAReport) {
    // Need hands back the object itself and NeedAll returns true. Neither call, nor the
    // AddPlayToHistory call, writes anything to the log.
    EXPECT_EQ(Need(&GameObjects::Board, "here"), Game().Board.get());
    EXPECT_TRUE(NeedAll("here", &GameObjects::Hand, &GameObjects::Stock, &GameObjects::Player));
    Game().Board->AddPlayToHistory(SOUTH, "7H", "Discard");
    EXPECT_EQ(logged(), "");
}

TEST_F(MissingObjects, ACallOutOfOrderNamesItsPlace) {
    for (const MissingCase& c : kCases) {
        SCOPED_TRACE(c.where);
        // A fresh game per case keeps an object released by an earlier case from carrying over.
        // The log read is the one in this fresh game's home.
        HeadlessGame fresh;
        Game().CreateAll();
        c.release();
        const std::filesystem::path log = fresh.home() / "ErrorLog.txt";
#ifdef NDEBUG
        // Release builds keep running and append "A game object is missing in <where>." to the
        // log. Debug builds stop, and EXPECT_DEATH matches the same text.
        c.call();
        ASSERT_TRUE(std::filesystem::exists(log));
        const std::string text = ReadFile(log);
        EXPECT_NE(text.find(std::string("A game object is missing in ") + c.where + "."), std::string::npos) << text;
#else
        EXPECT_DEATH(c.call(), std::string("missing in ") + c.where);
#endif
    }
}

TEST_F(MissingObjects, NeedAllReportsTheFirstMissingSlotOnly) {
    Game().Release(Game().Stock, "clsStock");
#ifdef NDEBUG
    // NeedAll returns false at the released Stock. The second search starts just past the first
    // match and must find nothing, so only one report was written.
    EXPECT_FALSE(NeedAll("the check", &GameObjects::Hand, &GameObjects::Stock, &GameObjects::Board));
    const std::string text = logged();
    EXPECT_NE(text.find("missing in the check."), std::string::npos) << text;
    EXPECT_EQ(text.find("missing in the check.", text.find("missing in the check.") + 1), std::string::npos) << text;
#else
    EXPECT_DEATH(NeedAll("the check", &GameObjects::Hand, &GameObjects::Stock), "missing in the check");
#endif
}

// calcDifficulty still answers with Player gone, GameReleased turns true only once Eng is
// released, and none of these calls writes a report.
TEST_F(MissingObjects, QuestionsAskedDuringStartUpStayQuiet) {
    // The menus and the caption ask for the level while objects are still being made.
    Game().Release(Game().Player, "clsPlayer");
    Game().Table->m_iDifficultyLevel = 3;
    EXPECT_EQ(Game().Table->calcDifficulty(), 3);
    EXPECT_FALSE(GameReleased());
    Game().Release(Game().Eng, "clsEngRummy");
    EXPECT_TRUE(GameReleased());
    EXPECT_FALSE(IsInTutorial());
    EXPECT_EQ(logged(), "");
}
