// The program's arguments read once for the window and the commands without one.
#include "core/command_line.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Splits on whitespace, so no argument built here can hold a space; the cases that need one pass
// vectors instead.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> args;
    std::istringstream in(text);
    for (std::string a; in >> a;) args.push_back(a);
    return args;
}

// Lets a failing mode check print names; "?" is reached only for a value outside the enum.
const char* ModeName(RunMode m) {
    switch (m) {
        case RunMode::Game: return "Game";
        case RunMode::Help: return "Help";
        case RunMode::Melds: return "Melds";
        case RunMode::Autoplay: return "Autoplay";
        case RunMode::Bot: return "Bot";
        case RunMode::Replay: return "Replay";
        case RunMode::InstallAddon: return "InstallAddon";
        case RunMode::Bad: return "Bad";
    }
    return "?";
}

// Joins with "|" between items only: {"a", "b"} gives "a|b" and an empty list gives "".
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& a : v) s += (s.empty() ? "" : "|") + a;
    return s;
}

}  // namespace

// Each case checks the mode, the game line, the arguments handed to the tool runner, and for Bad a
// piece of the error. Network switches, --home and --config are taken with their values and kept
// out of the game line.
TEST(CommandLineArguments, ModesLinesAndErrors) {
    struct Case {
        const char* args;
        RunMode mode;
        const char* gameLine;   // the game's switches as the start-up sees them
        const char* toolArgs;   // what the runner of --melds or --autoplay gets, "|" between
        const char* error;      // a part of the message, for Bad
    } cases[] = {
        {"", RunMode::Game, "", "", ""},
        {"/reset /lan", RunMode::Game, "/reset /lan", "", ""},
        // Signs and case do not matter; the line carries the plain spelling.
        {"-RESET +lan --nodx", RunMode::Game, "/reset /lan /nodx", "", ""},
        {"/name Mary Ann /lan", RunMode::Game, "/name Mary Ann /lan", "", ""},
        // A hyphen inside a name is part of it.
        {"/nick Mary-Jo", RunMode::Game, "/nick Mary-Jo", "", ""},
        {"/n", RunMode::Game, "/n", "", ""},
        {"noreset nopics /multiple", RunMode::Game, "noreset nopics /multiple", "", ""},
        // The switch after /multiple is still read.
        {"/multiple /help", RunMode::Help, "/multiple", "", ""},
        {"/multiple /test", RunMode::Game, "/multiple /test", "", ""},
        {"-help", RunMode::Help, "", "", ""},
        {"--help /reset", RunMode::Help, "/reset", "", ""},
        // The network switches of the old help list are accepted, with their values.
        {"/online /join 10.0.0.1:5000 /room Lobby /hostport 99 /lan", RunMode::Game, "/lan", "", ""},
        {"--home /tmp/h --config /tmp/c /lan", RunMode::Game, "/lan", "", ""},
        {"--melds 7C 7S 6H /multiple", RunMode::Melds, "/multiple", "--melds|7C|7S|6H", ""},
        {"/multiple --melds 7C,7S --aces B", RunMode::Melds, "/multiple", "--melds|7C,7S|--aces|B", ""},
        {"--autoplay 5 --seed -3 --players 4 --south Lumi", RunMode::Autoplay, "",
         "--autoplay|5|--seed|-3|--players|4|--south|Lumi", ""},
        {"--autoplay 5 --players 4 --deal 10", RunMode::Autoplay, "", "--autoplay|5|--players|4|--deal|10", ""},
        // A missing value is the runner's to report.
        {"--autoplay", RunMode::Autoplay, "", "--autoplay", ""},
        {"--autoplay --seed 2", RunMode::Autoplay, "", "--autoplay|--seed|2", ""},
        {"--bogus", RunMode::Bad, "", "", "unknown switch \"--bogus\""},
        {"/zzz /lan", RunMode::Bad, "/lan", "", "unknown switch \"/zzz\""},
        {"/lan stray", RunMode::Bad, "/lan", "", "unexpected argument \"stray\""},
        {"--melds 7C /help --bogus", RunMode::Bad, "", "--melds|7C", "\"--bogus\""},
        {"--home", RunMode::Bad, "", "", "--home needs a folder"},
        {"--config --home x", RunMode::Bad, "", "", "--config needs a folder"},
        {"--seed 4", RunMode::Bad, "", "--seed|4", "--seed goes with --autoplay"},
        {"--aces Y /lan", RunMode::Bad, "/lan", "--aces|Y", "--aces goes with --melds"},
        {"--melds 7C --autoplay 3", RunMode::Bad, "", "--melds|7C|--autoplay|3", "cannot be used together"},
        {"--melds 7C --players 4", RunMode::Bad, "", "--melds|7C|--players|4", "--players goes with --autoplay"},
        {"-", RunMode::Bad, "", "", "unknown switch \"-\""},
        {"--bot Lumi", RunMode::Bot, "", "--bot|Lumi", ""},
        {"--bot", RunMode::Bot, "", "--bot", ""},
        {"--replay game.txt --to 12", RunMode::Replay, "", "--replay|game.txt|--to|12", ""},
        {"--to 5 --replay game.txt", RunMode::Replay, "", "--to|5|--replay|game.txt", ""},
        {"--to 5", RunMode::Bad, "", "--to|5", "--to goes with --replay"},
        {"--bot Lumi --autoplay 3", RunMode::Bad, "", "--bot|Lumi|--autoplay|3", "--bot goes on its own"},
        {"--bot Lumi --replay g.txt", RunMode::Bad, "", "--bot|Lumi|--replay|g.txt", "--bot goes on its own"},
        {"--replay g.txt --melds 7C", RunMode::Bad, "", "--replay|g.txt|--melds|7C", "--replay goes on its own"},
    };
    for (const Case& c : cases) {
        // Tags any failure inside the loop with the arguments of that case.
        SCOPED_TRACE(c.args);
        const CommandLineRequest r = ParseArguments(Split(c.args));
        EXPECT_STREQ(ModeName(r.mode), ModeName(c.mode));
        EXPECT_EQ(r.gameLine, c.gameLine);
        EXPECT_EQ(Joined(r.toolArgs), c.toolArgs);
        // A case without an error text expects the error to be empty.
        if (*c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        } else {
            EXPECT_EQ(r.error, "");
        }
    }
}

// One word that is no switch names a saved game to open, kept as a full path since
// the game reads a bare name as one under its own folder.
TEST(CommandLineArguments, OneWordNamesASavedGameToOpen) {
    // The temporary folder holds a saved game whose name has a space, a second file and a
    // subfolder.
    TempDir dir;
    const std::filesystem::path game = dir.path() / "my game.txt";
    WriteFile(game, "x");
    WriteFile(dir.path() / "other.txt", "x");
    std::filesystem::create_directories(dir.path() / "folder");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder moves into the temporary one so that relative names resolve against it.
    std::filesystem::current_path(dir.path());
    // gameFile is the full path even from "my game.txt" or "./folder/../my game.txt". A missing
    // relative name is an unexpected argument, one starting with '/' is an unknown switch, and the
    // game's path is kept even when a later argument makes the line Bad.
    struct Case {
        std::vector<std::string> args;
        RunMode mode;
        const char* gameLine;
        std::string gameFile;
        const char* error;
    } cases[] = {
        {{game.string()}, RunMode::Game, "", game.string(), ""},
        {{"my game.txt", "/lan", "nosound"}, RunMode::Game, "/lan nosound", game.string(), ""},
        {{"./folder/../my game.txt"}, RunMode::Game, "", game.string(), ""},
        {{"/multiple", game.string(), "/help"}, RunMode::Help, "/multiple", game.string(), ""},
        // A full path ends the words of /name, as a switch does.
        {{"/name", "Ann", "Lee", game.string()}, RunMode::Game, "/name Ann Lee", game.string(), ""},
        {{(dir.path() / "gone.txt").string()}, RunMode::Bad, "", "", "gone.txt\": there is no such file"},
        {{"/gone.txt"}, RunMode::Bad, "", "", "unknown switch \"/gone.txt\""},
        {{"gone.txt"}, RunMode::Bad, "", "", "unexpected argument \"gone.txt\": there is no such file"},
        {{"folder"}, RunMode::Bad, "", "", "\"folder\": it is a folder"},
        {{"my game.txt", "other.txt"}, RunMode::Bad, "", game.string(), "\"other.txt\": only one saved game"},
        {{"--autoplay", "3", "my game.txt"}, RunMode::Bad, "", game.string(), "goes with the game, not with --melds"},
        {{"--install-addon", "x.zip", "my game.txt"}, RunMode::Bad, "", game.string(), "goes with the game"},
        {{"--bot", "Nadia", "my game.txt"}, RunMode::Bad, "", game.string(), "goes with the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
        const CommandLineRequest r = ParseArguments(c.args);
        EXPECT_STREQ(ModeName(r.mode), ModeName(c.mode));
        EXPECT_EQ(r.gameLine, c.gameLine);
        EXPECT_EQ(r.gameFile, c.gameFile);
        // Only EXPECT checks run in the loop, so it never ends early and the working folder is
        // always set back afterwards.
        if (*c.error) EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        else EXPECT_EQ(r.error, "");
    }
    std::filesystem::current_path(before);
}

TEST(CommandLineArguments, FoldersAndNameWords) {
    // The home path with a space stays one argument, and /name takes words until the next switch.
    CommandLineRequest r = ParseArguments({"--home", "/tmp/my home", "/name", "Ann", "Lee", "--config", "cfg"});
    EXPECT_EQ(r.home, "/tmp/my home");
    EXPECT_EQ(r.config, "cfg");
    ASSERT_EQ(r.switches.size(), 1u);
    EXPECT_EQ(r.switches[0].name, "name");
    EXPECT_EQ(r.switches[0].words, (std::vector<std::string>{"Ann", "Lee"}));
    // The line the start-up keeps reads back to the same switches.
    CommandLineRequest again = ParseCommandLineText(r.gameLine);
    ASSERT_EQ(again.switches.size(), 1u);
    EXPECT_EQ(again.switches[0].words, r.switches[0].words);
}

TEST(CommandLineArguments, HelpNamesEverySwitch) {
    // Both help layouts must name every switch.
    for (bool columns : {false, true}) {
        const std::string help = CommandLineHelp(columns);
        // rfind at position 0 tests that the help begins with this text.
        EXPECT_EQ(help.rfind("Supported command-line arguments: ", 0), 0u);
        for (const char* s : {"/reset", "/name", "/nick, /n)", "/nosound", "/nomci", "/syncplay", "/fileplay",
                              "/directsound", "/dx", "/nodirectsound", "/nodx", "/lan", "/multiple", "/tutorial", "/test",
                              "/help", "noreset", "nopics", "--home DIR", "--config DIR", "--melds", "--aces", "--bot NAME", "--replay FILE",
                              "--autoplay N", "--seed", "--players", "--deal"})
            EXPECT_NE(help.find(s), std::string::npos) << s << " columns " << columns;
    }
}

TEST(CommandLineArguments, DisplayFromTheEnvironment) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool available;
    } cases[] = {
        {"", "", "", false},
        {":0", "", "", true},
        {"", "wayland-0", "", true},
        {"", "", "offscreen", true},
        {"", "", "minimal", true},
        {"", "", "xcb", false},
        {":1", "", "xcb", true},
        {"", "", "wayland", false},
        {"", "wayland-0", "wayland-egl", true},
        {"", "", "wayland;xcb", false},
        {":0", "", "wayland;xcb", true},
        {"", "", "xcb;offscreen", true},
        {"", "", "vnc:size=800x600", true},
    };
    // The cases expect DISPLAY or WAYLAND_DISPLAY alone to do when no platform is set. A platform
    // list split on ';' passes when any entry can run: offscreen, minimal and vnc need neither
    // variable, xcb needs DISPLAY, a wayland entry needs WAYLAND_DISPLAY, and options after ':' do
    // not matter.
    for (const Case& c : cases)
        EXPECT_EQ(DisplayAvailable(c.display, c.wayland, c.platform), c.available)
            << "DISPLAY=" << c.display << " WAYLAND_DISPLAY=" << c.wayland << " QT_QPA_PLATFORM=" << c.platform;
}
