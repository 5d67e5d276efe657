/*
 * Runs the real start-up through Main on a headless host and checks what it leaves behind. That
 * includes the numbered start-up log, the order of object creation and release, exits for missing
 * pictures, second copies, lock failures and one-shot switches, autosave handling, the caption,
 * repair of corrupt pictures and damaged settings, and finally the command-line parser on its own.
 * StartedGame's human callback snapshots the log, the lifecycle list and the game state at the
 * first wait for the person, then runs the caller's action, which is ShutDown by default. An empty
 * stateAtFirstWait therefore means Main returned before any game waited. Tests that start twice
 * drop the scope, build a new host on the same home and settings file, and run again.
 */
#include "core/clsEngRummy.h"
#include "core/host_services.h"
#include "core/runtime.h"
#include "core/startup.h"
#include "core/text_util.h"
#include "platform/settings_store.h"
#include "session/clsNetwork.h"
#include "sound/clsDX.h"
#include "stats/profile.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Splits the file into lines and drops a trailing carriage return, so lines written with CRLF
// compare equal to the plain expected strings.
std::vector<std::string> LogLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// Runs the real start-up; the scripted person acts at the first wait of the game.
struct StartedGame : HeadlessGame {
    std::vector<std::string> logAtFirstWait;
    std::vector<std::string> lifecycleAtFirstWait;
    std::string stateAtFirstWait;
    // Stays -1 unless Main returns, for example when the wait action throws.
    int exitCode = -1;

    // Passing false starts without the core pictures, which the missing-picture tests need.
    explicit StartedGame(bool withCorePictures = true) : HeadlessGame(withCorePictures) {}

    // gameFile reaches Main as the saved game to open. The default action ends the run at the
    // first wait.
    void Run(const std::string& cmd, std::function<void()> atWait = [] { ShutDown(); }, const std::string& gameFile = {}) {
        host->human = [this, atWait] {
            // Only the first wait is snapshotted, because the state is still empty then and set
            // afterwards.
            if (stateAtFirstWait.empty()) {
                logAtFirstWait = LogLines(home() / "StartupLog.txt");
                lifecycleAtFirstWait = Game().lifecycle;
                stateAtFirstWait = Game().Eng->m_strGameState;
            }
            atWait();
        };
        exitCode = Main(cmd, "crestgin", gameFile);
    }
};

}  // namespace

TEST(Startup, WritesTheNumberedLogAndDeletesItAtANormalExit) {
    StartedGame g;
    g.Run("");
    EXPECT_EQ(g.exitCode, 0);
    // The log is captured at the first wait, because a normal exit deletes it. STEP 1 disabling
    // menus appears twice, and STEP 5 and STEP 17 come only after the NEWGAME save is loaded.
    const std::vector<std::string> expected = {
        "STEP 0: Startup log for GIN VX/1.4.0",
        "STEP 1: Disabling menus and creating objects...",
        "STEP 1: Calling SetMenuItems to disable menus...",
        "STEP 1: Calling SetMenuItems to disable menus...",
        "STEP 1a: Creating clsDownloadWrapper...",
        "STEP 1b: Creating clsNetwork...",
        "STEP 1d: Creating clsWin32...",
        "STEP 1e: Creating clsHand...",
        "STEP 1f: Creating clsPlayer...",
        "STEP 1g: Creating clsOpts...",
        "STEP 1h: Creating clsTable...",
        "STEP 1i: Creating clsStock...",
        "STEP 1j: Creating clsBoard...",
        "STEP 2a: Processing cmdline args: .exe crestgin",
        "STEP 3: Initialize Utils and check install... ",
        "STEP 3.5: Checking for corrupt image file to delete...",
        "STEP 4a: Showing startup splash screen... ",
        "STEP 4b: Checking -nosound cmdline arg + sounds exist... ",
        "STEP 4f: Showing startup screen animation... ",
        "STEP 6: Loading pallette... ",
        "STEP 9: Creating AI object... ",
        "STEP 9.1: Creating Bot object...",
        "STEP 10: Initializing random numbers and creating deck... ",
        "STEP 11: Creating table objects and checking cmdline args... ",
        "STEP 13a: Resetting options... ",
        "STEP 13b: Resetting variation... ",
        "STEP 13c: Loading pics... ",
        "STEP 13d: Creating masks... ",
        "STEP 14: Creating the human player... ",
        "STEP 16: Enabling menu items and closing launcher... ",
        "STEP 19: Prompt for username... ",
        "STEP 20: Completed startup in Main()... ",
        "STEP 21: Loading sound buffers... ",
        "STEP 22: Showing main menu...",
        "STEP 23: Check to offer 101 tutorial... ",
        "STEP 25: Main() loop completed and entering NewGame... ",
        "NEWGAME: Loading savegame... ",
        "STEP 5: Loading screen size... ",
        "STEP 17: Sizing and moving main view screen... ",
        "NEWGAME: Load tutorial if necessary... ",
        "NEWGAME: Entering NewHand... ",
    };
    EXPECT_EQ(g.logAtFirstWait, expected);
    EXPECT_FALSE(fs::exists(g.home() / "StartupLog.txt"));
}

TEST(Startup, CreatesAndReleasesTheGameObjectsInOrder) {
    StartedGame g;
    g.Run("");
    const std::vector<std::string> created = {
        "create clsEngRummy", "create clsAnimate", "create clsDownloadWrapper", "create clsNetwork",
        "create clsWin32", "create clsHand", "create clsPlayer", "create clsOpts", "create clsOptsDlg",
        "create clsTable", "create clsStock", "create clsBoard", "create clsScorecard", "create clsDX",
        "create clsAIShared", "create clsBot", "create clsAIRummy", "create clsChat", "create clsEmote",
        "create clsIndicator", "create clsDeck"};
    EXPECT_EQ(g.lifecycleAtFirstWait, created);
    // Everything after the creations in the lifecycle list is a release. The release order is not
    // the reverse of the creation order.
    std::vector<std::string> released(Game().lifecycle.begin() + static_cast<long>(created.size()), Game().lifecycle.end());
    const std::vector<std::string> expectedRelease = {
        "release clsStock", "release clsBoard", "release clsDeck", "release clsIndicator", "release clsChat",
        "release clsEmote", "release clsAIRummy", "release clsAIShared", "release clsBot", "release clsScorecard",
        "release clsPlayer", "release clsWin32", "release clsNetwork", "release clsDownloadWrapper",
        "release clsHand", "release clsDX", "release clsOpts", "release clsOptsDlg", "release clsTable",
        "release clsEngRummy", "release clsAnimate"};
    EXPECT_EQ(released, expectedRelease);
}

TEST(Startup, ACrashLeavesTheLogBehind) {
    StartedGame g;
    // Leaving the wait without shutting down stands for a process that died there.
    struct Died {};
    // The throw leaves Main without a normal exit, so the log survives, ending at the last step
    // reached.
    EXPECT_THROW(g.Run("", [] { throw Died{}; }), Died);
    auto lines = LogLines(g.home() / "StartupLog.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "NEWGAME: Entering NewHand... ");
}

TEST(Startup, MissingCorePicturesAreFatal) {
    StartedGame g(false);
    g.Run("");
    ASSERT_FALSE(g.host->messages.empty());
    // rfind with position 0 is a starts-with test on the last message.
    EXPECT_EQ(g.host->messages.back().rfind("FATAL ERROR: Crestmark Gin does not appear to have been installed", 0), 0u);
    EXPECT_TRUE(g.stateAtFirstWait.empty());   // never reached the game
    EXPECT_FALSE(fs::exists(g.home() / "StartupLog.txt"));
}

TEST(Startup, CorePictureInCommonFilesIsEnough) {
    StartedGame g(false);
    // The frame picture in Common Files' Images folder alone is enough to pass the install check.
    WriteFile(g.dir.path() / "Common Files" / "Images" / "BrassFrame.png", "x");
    g.Run("");
    EXPECT_FALSE(g.stateAtFirstWait.empty());   // the game reached its first wait
}

TEST(Startup, SecondCopyWithoutMultipleAsksTheFirstAndEnds) {
    for (const char* cmd : {"", "/multiple"}) {
        StartedGame g;
        // Without /multiple, the first copy is activated once and this run never reaches a game.
        // With /multiple, it plays without activating anything.
        g.host->anotherInstance = true;
        g.Run(cmd);
        bool multiple = std::string(cmd) == "/multiple";
        EXPECT_EQ(g.host->activations, multiple ? 0 : 1) << cmd;
        EXPECT_EQ(g.stateAtFirstWait.empty(), !multiple) << cmd;
    }
}

// A settings folder that takes no lock file (read-only, full) is no second copy:
// the person is told what is wrong and where, nothing of the game is touched, and
// the exit code says the game did not run. With "/multiple" no lock is needed.
TEST(Startup, ALockFileThatCannotBeMadeIsReportedAndEndsWithFour) {
    for (const char* cmd : {"", "/multiple"}) {
        SCOPED_TRACE(cmd);
        StartedGame g;
        const fs::path autosave = g.home() / "SaveGame" / "Gin" / "Guest.txt";
        WriteFile(autosave, "the saved game");
        // The lock failure text is passed through into the person's message.
        g.host->lockProblem = "the lock file /cfg/crestgin.lock cannot be created: Read-only file system";
        g.Run(cmd);
        const bool multiple = std::string(cmd) == "/multiple";
        EXPECT_EQ(g.host->activations, 0);
        if (multiple) {
            EXPECT_FALSE(g.stateAtFirstWait.empty());
            continue;
        }
        EXPECT_EQ(g.exitCode, kExitCannotStart);
        EXPECT_TRUE(g.stateAtFirstWait.empty());
        ASSERT_EQ(g.host->messages.size(), 1u);
        EXPECT_NE(g.host->messages[0].find("cannot start: the lock file /cfg/crestgin.lock cannot be created: Read-only file system"),
                  std::string::npos) << g.host->messages[0];
        // The autosave is left byte-for-byte untouched and the start-up log is not kept.
        EXPECT_EQ(ReadFile(autosave), "the saved game");
        EXPECT_FALSE(fs::exists(g.home() / "StartupLog.txt"));
    }
}

// A saved game opened in a second copy goes to the first, which loads it; the
// second plays nothing. A first copy that loads its file is in GameFileOpen.
TEST(Startup, SecondCopyHandsItsSavedGameToTheFirst) {
    for (const std::string file : {"", "/home/ann/Saved games/Gin.txt"}) {
        StartedGame g;
        g.host->anotherInstance = true;
        // "unset" proves the hand-over happened even when the file handed over is the empty
        // string.
        g.host->handedGameFile = "unset";
        g.Run("", [] { ShutDown(); }, file);
        EXPECT_EQ(g.exitCode, 0);
        EXPECT_EQ(g.host->activations, 1);
        EXPECT_EQ(g.host->handedGameFile, file);
        EXPECT_TRUE(g.stateAtFirstWait.empty());
    }
}

TEST(Startup, OneShotArguments) {
    StartedGame g;
    // /test removes the crestgin.test marker and returns before any game. -help shows the argument
    // list and returns too.
    WriteFile(g.home() / "crestgin.test", "x");
    g.Run("/test");
    EXPECT_FALSE(fs::exists(g.home() / "crestgin.test"));
    EXPECT_FALSE(fs::exists(g.home() / "StartupLog.txt"));
    EXPECT_TRUE(g.stateAtFirstWait.empty());

    StartedGame h;
    h.Run("-help");
    ASSERT_FALSE(h.host->messages.empty());
    EXPECT_EQ(h.host->messages.back().rfind("Supported command-line arguments: ", 0), 0u);
    EXPECT_TRUE(h.stateAtFirstWait.empty());
}

// "/test" also proves the game's own pictures are found: without them it ends with 1.
TEST(Startup, TestSwitchNeedsTheGamesPictures) {
    for (bool pictures : {true, false}) {
        StartedGame g(pictures);
        g.Run("/test");
        // Without the game's pictures, /test ends with exit code 1 instead of 0.
        EXPECT_EQ(g.exitCode, pictures ? 0 : 1) << pictures;
        EXPECT_TRUE(g.stateAtFirstWait.empty());
    }
}

// "/help" and "/test" count wherever they stand, also after "/multiple".
TEST(Startup, OneShotArgumentsAfterOtherSwitches) {
    StartedGame g;
    // The help text starts with a CRLF line and mentions --autoplay. It is the only message, even
    // after /multiple.
    g.Run("/multiple /help");
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0].rfind("Supported command-line arguments: \r\n", 0), 0u);
    EXPECT_NE(g.host->messages[0].find("--autoplay N"), std::string::npos);
    EXPECT_TRUE(g.stateAtFirstWait.empty());

    StartedGame h;
    WriteFile(h.home() / "crestgin.test", "x");
    // /test still acts after /lan.
    h.Run("/lan /test");
    EXPECT_FALSE(fs::exists(h.home() / "crestgin.test"));
    EXPECT_TRUE(h.stateAtFirstWait.empty());
}

TEST(Startup, QuittingBeforeAnyGameLeavesTheAutosaveAlone) {
    for (const char* state : {"StartupDone", "Pickup"}) {
        HeadlessGame g;
        fs::path save = g.home() / "SaveGame" / "Gin" / "Guest.txt";
        WriteFile(save, "previous game");
        Game().CreateAll();
        SetMyOfflineName("Guest");
        Game().Eng->m_strGameState = state;
        // ShutDown ends by throwing ProcessEnd. In StartupDone the old autosave is kept; once a
        // game state like Pickup is reached, it is overwritten.
        EXPECT_THROW(ShutDown(), ProcessEnd);
        bool started = std::string(state) != "StartupDone";
        EXPECT_EQ(ReadFile(save) == "previous game", !started) << state;
    }
}

TEST(Startup, ReadOnlyAutosaveIsReportedAndKept) {
    StartedGame g;
    // Not a new installation, which would clear the old save first.
    g.host->Settings().Set("", "InstallPath", g.home().string());
    g.host->Settings().Set("", "LastVersion", "1.4");
    fs::path save = g.home() / "SaveGame" / "Gin" / "Guest.txt";
    WriteFile(save, "Crestmark Gin game file\r\n");
    // All write permission is removed, so saving fails. The person is prompted, the file keeps its
    // text and the exit is still 0.
    fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    g.Run("");
    const auto& p = g.host->prompts;
    EXPECT_NE(std::find(p.begin(), p.end(), "Unable to save game, is game directory writeable?"), p.end());
    EXPECT_EQ(ReadFile(save), "Crestmark Gin game file\r\n");
    EXPECT_EQ(g.exitCode, 0);
}

TEST(Startup, CaptionNamesLevelAndPreset) {
    StartedGame g;
    std::string caption;
    g.Run("", [&] {
        caption = g.host->caption;
        ShutDown();
    });
    // The caption names the level and the preset in brackets.
    EXPECT_EQ(caption, "Crestmark Gin v1.4 [Apprentice playing Classic]");
}

TEST(Startup, CorruptPictureFromAnEarlierCrashIsRenamed) {
    StartedGame g;
    WriteFile(g.home() / "Faces" / "Odd.gif", "broken picture");
    WriteFile(g.home() / "Faces" / "Odd.bad", "older bad copy");
    // A relative backslash path is resolved under the home folder. The picture is moved onto its
    // .bad name, replacing the older copy, and the setting is removed.
    Game().host.Settings().Set("Profile", "DeleteCorruptPic", "Faces\\Odd.gif");
    g.Run("");
    EXPECT_FALSE(fs::exists(g.home() / "Faces" / "Odd.gif"));
    EXPECT_EQ(ReadFile(g.home() / "Faces" / "Odd.bad"), "broken picture");
    EXPECT_EQ(g.host->Settings().Get("Profile", "DeleteCorruptPic", "gone"), "gone");

    // The picture loader leaves the full path behind.
    StartedGame h;
    fs::path pic = h.home() / "Tables" / "Odd.gif";
    WriteFile(pic, "broken");
    WriteFile(h.home() / "Tables" / "Odd.bad", "older");
    // The full path the picture loader stores works the same way.
    h.host->Settings().Set("Profile", "DeleteCorruptPic", pic.string());
    h.Run("");
    EXPECT_FALSE(fs::exists(pic));
    EXPECT_EQ(ReadFile(h.home() / "Tables" / "Odd.bad"), "broken");
}

TEST(Startup, CorruptPictureSettingNeverReachesOutsideTheProgramFolders) {
    StartedGame g;
    TempDir elsewhere;
    fs::path outside = elsewhere.path() / "notes.gif";
    WriteFile(outside, "somebody's file");
    WriteFile(elsewhere.path() / "notes.bad", "older");
    // A path outside the program folders is left alone, but the setting is still cleared, so the
    // next start does not try again.
    g.host->Settings().Set("Profile", "DeleteCorruptPic", outside.string());
    g.Run("");
    EXPECT_EQ(ReadFile(outside), "somebody's file");
    EXPECT_EQ(ReadFile(elsewhere.path() / "notes.bad"), "older");
    EXPECT_EQ(g.host->Settings().Get("Profile", "DeleteCorruptPic", "gone"), "gone");
}

// Whatever damaged the settings, the game in progress and the statistics survive
// the next start, and the person is told what was set aside and where.
TEST(Startup, DamagedSettingsKeepTheGameAndTheStatistics) {
    const struct { const char* what; std::string tail; bool emptyFile; } damage[] = {
        {"junk line", "oops\n", false},
        {"unclosed section", "[Size\n", false},
        {"binary junk", std::string("\x01\x02\0\x03", 4), false},
        {"empty file", "", true},
    };
    for (const auto& d : damage) {
        StartedGame first;
        first.host->Settings().Set("Statistics", "Guest-Games", "71");
        PersonScript person;
        // The person plays six waits before shutting down, so an autosave with South's hand
        // exists.
        first.Run("", [&] {
            if (person.waits < 6) person();
            else ShutDown();
        });
        const fs::path save = first.home() / "SaveGame" / "Gin" / "Guest.txt";
        ASSERT_TRUE(fs::exists(save)) << d.what;
        // Extracts from "South's Current Hand:" up to the next carriage return, or returns empty
        // if the marker is missing.
        auto southHand = [](const std::string& file) {
            size_t at = file.find("South's Current Hand:");
            return at == std::string::npos ? std::string() : file.substr(at, file.find('\r', at) - at);
        };
        const std::string game = southHand(ReadFile(save));
        // More than 30 characters means the marker was found together with real card text.
        ASSERT_GT(game.size(), 30u) << d.what;
        const fs::path settings = first.settingsFile();
        std::string text = ReadFile(settings);
        ASSERT_NE(text.find("LastVersion"), std::string::npos);
        // The damage lands on the line the start-up checks first.
        WriteFile(settings, d.emptyFile ? std::string() : d.tail + text);

        // The scope is dropped before the host is replaced, and the new host reads the same home
        // and settings file.
        first.scope.reset();
        first.host = std::make_unique<HeadlessHost>(first.home(), fs::path(), settings);
        first.scope = std::make_unique<GameScope>(*first.host);
        std::string gameAtWait;
        long gamesAtWait = -1;
        first.stateAtFirstWait.clear();
        first.Run("", [&] {
            gameAtWait = southHand(ReadFile(save));
            gamesAtWait = SettingNumber("Statistics", "Guest-Games", -1);
            ShutDown();
        });
        EXPECT_EQ(gameAtWait, game) << d.what;   // loaded, not dealt afresh
        // An emptied file loses the count, so 71 is checked only for the other kinds of damage.
        if (!d.emptyFile) EXPECT_EQ(gamesAtWait, 71) << d.what;
        const auto& m = first.host->messages;
        auto told = std::find_if(m.begin(), m.end(), [&](const std::string& t) {
            return t.find(first.host->Settings().BadCopy().string()) != std::string::npos;
        });
        ASSERT_NE(told, m.end()) << d.what;
        EXPECT_TRUE(fs::exists(first.host->Settings().BadCopy())) << d.what;
        // A single prepended bad line must be reported as one damaged line.
        if (!d.emptyFile) EXPECT_NE(told->find("1 damaged line"), std::string::npos) << *told;
    }
}

// Statistics edited by hand or cut off with the file: every one that reads whole is
// kept, a damaged one is set aside (never read with part of its digits), and the
// message names what was lost and claims nothing more.
TEST(Startup, DamagedStatisticsAreSetAsideAndTheMessageSaysWhich) {
    const std::vector<std::pair<std::string, std::string>> stats = {
        {"Guest-Games", "71"}, {"Guest-Wins", "40"}, {"Guest-HighScore", "187"}, {"Guest-Gins", "9"}};
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        std::vector<std::string> says;
    };
    // Keeps the text up to the mark plus `into` characters, or all of it if the mark is missing.
    // For example, 17 into "Guest-HighScore=187" leaves "Guest-HighScore=1".
    const auto cutAt = [](const std::string& text, const std::string& mark, size_t into) {
        const size_t at = text.find(mark);
        return at == std::string::npos ? text : text.substr(0, at + into);
    };
    const std::vector<Case> cases = {
        {"values edited by hand",
         [](std::string t) {
             // "4O" uses a letter O, and the words after 187 make that value unreadable too.
             t.replace(t.find("Guest-Wins=40"), 13, "Guest-Wins=4O");
             t.replace(t.find("Guest-HighScore=187"), 19, "Guest-HighScore=187 points");
             return t;
         },
         {"2 damaged lines were set aside", "\"Guest-Wins\" and \"Guest-HighScore\", which start again from zero"}},
        {"cut inside a statistic's digits", [&](const std::string& t) { return cutAt(t, "Guest-HighScore=187", 17); },
         {"cut short after line", "the statistic \"Guest-HighScore\""}},
        {"cut at the start of a statistic's line", [&](const std::string& t) { return cutAt(t, "Guest-HighScore=187", 0); },
         {"cut short after line", "statistics among them from zero"}},
        {"a junk line among the statistics",
         [](std::string t) { return t.insert(t.find("Guest-Wins=40"), "Guest-Oops\n"); },
         {"1 damaged line was set aside", "the statistic \"Guest-Oops\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartedGame g;
        // The statistics are seeded in the first run, which writes them into the settings file
        // that is then damaged.
        for (const auto& [key, value] : stats) g.host->Settings().Set("Statistics", key, value);
        g.Run("");
        ASSERT_EQ(g.exitCode, 0);
        const fs::path settings = g.settingsFile();
        const std::string before = ReadFile(settings);
        const std::string damaged = c.damage(before);
        ASSERT_NE(damaged, before);
        WriteFile(settings, damaged);

        g.scope.reset();
        g.host = std::make_unique<HeadlessHost>(g.home(), fs::path(), settings);
        g.scope = std::make_unique<GameScope>(*g.host);
        std::map<std::string, std::string> atWait;
        g.stateAtFirstWait.clear();
        g.Run("", [&] {
            for (const auto& [key, value] : stats) atWait[key] = GetSetting("Statistics", key, "<none>");
            ShutDown();
        });
        ASSERT_FALSE(g.stateAtFirstWait.empty());
        // A statistic is kept with its value, or gone: never another number.
        int kept = 0;
        for (const auto& [key, value] : stats) {
            // A statistic counts as whole only if its full line with newline survives the damage.
            // Otherwise the second start must not have it at all.
            const std::string line = key + "=" + value + "\n";
            const bool whole = damaged.find(line) != std::string::npos;
            EXPECT_EQ(atWait[key], whole ? value : "<none>") << key;
            kept += whole;
        }
        EXPECT_GT(kept, 0);
        const auto& m = g.host->messages;
        auto told = std::find_if(m.begin(), m.end(), [](const std::string& t) { return t.find("settings file") != std::string::npos; });
        ASSERT_NE(told, m.end());
        for (const std::string& s : c.says) EXPECT_NE(told->find(s), std::string::npos) << s << "\n" << *told;
        // The message must never claim that all statistics were kept.
        EXPECT_EQ(told->find("with all your statistics"), std::string::npos) << *told;
        EXPECT_TRUE(fs::exists(g.host->Settings().BadCopy()));
        // The set-aside copy holds exactly the damaged text.
        EXPECT_EQ(ReadFile(g.host->Settings().BadCopy()), damaged);
    }
}

// ---- The command line ----

struct CommandLine : ::testing::Test {
    HeadlessGame g;
    CommandLine() {
        Game().CreateAll();
        SetMyOfflineName("Guest");
    }
    std::string Setting(const char* s, const char* k) { return g.host->Settings().Get(s, k); }
};

TEST_F(CommandLine, NameWithTwoWordsThenLan) {
    // The name takes words up to the next switch, so "Mary Ann" is kept and /lan still acts.
    ParseCommandLine("/name Mary Ann /lan");
    EXPECT_EQ(GetMyOfflineName(), "Mary Ann");
    EXPECT_EQ(Setting("Player options", "South"), "Mary Ann");
    EXPECT_EQ(Setting("Network", "LobbyType"), "LAN");
}

// Names are cut at twelve characters, never inside one, so the settings and the
// autosave's file name read back whole at the next start.
TEST_F(CommandLine, LongNamesAreCutByCharacters) {
    // An "a" followed by twelve two-byte characters is cut to twelve characters: "a" plus eleven
    // pairs, 23 bytes, never half a pair.
    ParseCommandLine("/name a\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84");
    const std::string twelve = "a" + std::string("\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84");
    EXPECT_EQ(GetMyOfflineName(), twelve);
    EXPECT_EQ(Setting("Player options", "South"), twelve);
    EXPECT_EQ(Game().Player->m_strAutoSaveFn, "SaveGame\\Gin\\" + twelve + ".txt");
    // Flushing and reopening the file proves the cut name reads back without damage.
    g.host->Settings().Flush();
    SettingsStore again(g.settingsFile());
    EXPECT_FALSE(again.WasDamaged());
    EXPECT_EQ(again.Get("Player options", "South"), twelve);
    // A lone lead byte counts as one character, so cutting "ab\xC3" at 3 keeps all three bytes.
    EXPECT_EQ(CutToCharacters("ab\xC3", 3), "ab\xC3");   // a stray byte counts as one
    EXPECT_EQ(CutToCharacters("\xE2\x82\xAC\xE2\x82\xAC", 1), "\xE2\x82\xAC");
}

TEST_F(CommandLine, DashAndPlusWorkLikeSlash) {
    // Switches are matched without regard to case, and -nick sets the name as /name does.
    ParseCommandLine("-nick Zed +LAN");
    EXPECT_EQ(GetMyOfflineName(), "Zed");
    EXPECT_EQ(Setting("Network", "LobbyType"), "LAN");
}

TEST_F(CommandLine, NameAsLastTokenOrBeforeASwitchDoesNothing) {
    // A name switch with no word after it, or followed only by another switch, leaves the name
    // unchanged.
    for (const char* cmd : {"/name", "/lan /n", "/name /lan", "  /NAME   "}) {
        SetMyOfflineName("Guest");
        ParseCommandLine(cmd);
        EXPECT_EQ(GetMyOfflineName(), "Guest") << cmd;
    }
}

TEST_F(CommandLine, NameCannotReachOutsideTheSaveFolder) {
    // The path parts in the name cannot move the autosave out of SaveGame/Gin under the home
    // folder.
    ParseCommandLine("/name ..\\..\\evil");
    fs::path save = GameFileWritable(Game().Player->m_strAutoSaveFn);
    EXPECT_EQ(save.parent_path(), fs::weakly_canonical(g.home()) / "SaveGame" / "Gin");
}

TEST_F(CommandLine, SoundSwitches) {
    clsDX& dx = *Game().DX;
    ParseCommandLine("/syncplay");
    EXPECT_TRUE(dx.m_flgSyncPlay);
    // Each sound switch changes only its own flags. /nodx turns MCI on, and /nomci turns it off
    // again.
    EXPECT_FALSE(dx.m_flgUseDirectSound || dx.m_flgUseMci || dx.m_flgFilePlay);
    ParseCommandLine("/fileplay");
    EXPECT_TRUE(dx.m_flgFilePlay);
    EXPECT_FALSE(dx.m_flgSyncPlay || dx.m_flgUseDirectSound);
    ParseCommandLine("/dx");
    EXPECT_TRUE(dx.m_flgUseDirectSound);
    ParseCommandLine("/nodx");
    EXPECT_FALSE(dx.m_flgUseDirectSound);
    EXPECT_TRUE(dx.m_flgUseMci);
    ParseCommandLine("/nomci");
    EXPECT_FALSE(dx.m_flgUseMci);
    EXPECT_EQ(Setting("Sounds", "Music"), "-" + AppPath() + "\\midi\\");
}

TEST_F(CommandLine, ResetDeletesTheAutosaveAndSaysSo) {
    WriteFile(g.home() / "SaveGame" / "Gin" / "Guest.txt", "x");
    ParseCommandLine("/reset");
    EXPECT_FALSE(fs::exists(g.home() / "SaveGame" / "Gin" / "Guest.txt"));
    EXPECT_EQ(g.host->messages.back(), "All game options have now been reset to defaults.");
}

TEST_F(CommandLine, UnknownAndMalformedTokensAreHarmless) {
    // None of these tokens changes the name or shows a message.
    ParseCommandLine("/forcenetwork /multiple /noexp /bogus // ---- +++ /name/x \x01\x02 /");
    EXPECT_EQ(GetMyOfflineName(), "Guest");
    EXPECT_TRUE(g.host->messages.empty());
}

TEST_F(CommandLine, WordsFoundAnywhere) {
    StartedGame s;
    // CommandLineHas finds words inside other text and ignores case. noreset skips STEP 13a, while
    // STEP 13c still runs once.
    s.Run("xxmultiplexx noreset", [&] {
        EXPECT_TRUE(CommandLineHas("multiple"));
        EXPECT_TRUE(CommandLineHas("NORESET"));
        EXPECT_FALSE(CommandLineHas("nopics"));
        ShutDown();
    });
    auto lines = s.logAtFirstWait;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "STEP 13a: Resetting options... "), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "STEP 13c: Loading pics... "), 1);
}

// A host whose program folder is thrown away after the run (autoplay) keeps no
// start-up log; any other host appends every line.
TEST(Startup, TheLogIsWrittenOnlyWhereTheHostKeepsIt) {
    HeadlessGame g;
    // startupLog starts out true here, so this first line is written, the second is dropped while
    // it is false, and the third is written again.
    WriteStartupLog("STEP 1: Disabling menus and creating objects...");
    g.host->startupLog = false;
    WriteStartupLog("NEWGAME: Entering NewHand... ");
    g.host->startupLog = true;
    WriteStartupLog("NEWGAME: Load tutorial if necessary... ");
    EXPECT_EQ(LogLines(g.home() / "StartupLog.txt"),
              (std::vector<std::string>{"STEP 1: Disabling menus and creating objects...", "NEWGAME: Load tutorial if necessary... "}));
}
