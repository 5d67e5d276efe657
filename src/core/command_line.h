#pragma once
// The program's arguments, read in one place for every way the program runs: the
// game's own switches, the program and settings folders, the help, and the
// commands that need no window (--melds, --autoplay).
//
// A switch starts with "/", "-" or "+" (any number of them: "/reset", "-reset" and
// "--reset" are one switch) and is compared without regard to case. The words
// "multiple", "nosound", "nodx", "noreset", "nopics" and "tutorial" also count on
// their own, without a sign. One other word names a saved game to open (a file
// that must exist; a full path starts with "/" but holds another one, which no
// switch does). Anything else the program does not know is an error that names
// the argument.
#include <string>
#include <string_view>
#include <vector>

enum class RunMode {
    Game,       // the windowed game
    Help,       // list the switches
    Melds,      // --melds: the meld finder on one hand
    Autoplay,   // --autoplay: computer against computer
    InstallAddon,   // --install-addon FILE.zip: a skin or plug-in installed without a window
    Bot,        // --bot NAME: a character answers moves as JSON lines on standard input and output
    Replay,     // --replay FILE [--to TURN]: a game file replayed and printed as JSON
    Bad,        // an argument the program does not know or cannot use; see error
};

// One switch of the game as the start-up applies it.
struct GameSwitch {
    std::string name;                 // lower case, without its sign: "reset", "name", "lan"
    std::vector<std::string> words;   // the words after "/name" (and its other spellings)
};

struct CommandLineRequest {
    RunMode mode = RunMode::Game;
    std::string home;     // --home DIR; empty when not given
    std::string config;   // --config DIR; empty when not given
    // A saved game to open in place of the running one, as an absolute path; empty when not given.
    std::string gameFile;
    // The arguments of --melds, --autoplay, --bot or --replay as given, for their runner to check.
    std::vector<std::string> toolArgs;
    // The game's switches, in order, and the same written out as one line in their
    // plain form ("/reset /name Ann Lee nopics"): the start-up reads the switches
    // and searches the line for its words.
    std::vector<GameSwitch> switches;
    std::string gameLine;
    // Set for Bad: what is wrong, naming the argument.
    std::string error;
};

CommandLineRequest ParseArguments(const std::vector<std::string>& args);
// The same for a command line kept as one text (split at blanks).
CommandLineRequest ParseCommandLineText(const std::string& text);

// "Supported command-line arguments: " and one line per switch with what it does;
// columns lines the meanings up for a fixed-pitch terminal.
std::string CommandLineHelp(bool columns);

// Whether a window can be shown at all, from the environment: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM (empty when unset). Without one, Qt would
// abort the program.
bool DisplayAvailable(std::string_view display, std::string_view waylandDisplay, std::string_view qpaPlatform);
