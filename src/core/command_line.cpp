/*
 * Turns the program's arguments into a CommandLineRequest. Each argument is looked up in the
 * kSwitches table, whose kind says where its values go and whose Takes says how many of the
 * following arguments it uses. Game switches are kept for the start-up and also rebuilt into one
 * text line. Tool switches are gathered into toolArgs. A lone argument that is no switch becomes
 * the saved game to open. After the loop the combinations are checked, only the first error is
 * kept, and one mode is chosen by priority; the file also writes the help text and decides whether
 * a display can be reached.
 */
#include "core/command_line.h"

#include "core/text_util.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

// Decides, in ParseArguments, whether a switch feeds the game line, sets a tool flag, fills home
// or config, or is dropped.
enum class Kind {
    Game,       // applied by the start-up
    Ignored,    // network switches of the game's help list: accepted, nothing to do in solo play
    Help,
    Home,
    Config,
    Melds,
    MeldsOption,
    Autoplay,
    AutoplayOption,
    InstallAddon,
    Bot,
    Replay,
    ReplayOption,
};

// Value stops only at an argument FindSwitch knows, so "--seed -5" takes "-5". MaybeValue and
// Words stop at any argument starting with a sign.
enum class Takes {
    Nothing,
    Value,      // exactly the next argument (which may start with "-": a negative seed)
    MaybeValue, // the next argument unless it is a switch
    Words,      // every following argument up to the next switch
};

struct Switch {
    const char* name;
    Kind kind;
    Takes takes;
};

// Names are compared after their signs are stripped and the text is lowered, and the first match
// wins. The help text in CommandLineHelp is a separate list, so a new switch added here does not
// appear there by itself.
constexpr std::array kSwitches = {
    Switch{"reset", Kind::Game, Takes::Nothing},
    Switch{"name", Kind::Game, Takes::Words},
    Switch{"nick", Kind::Game, Takes::Words},
    Switch{"n", Kind::Game, Takes::Words},
    Switch{"nosound", Kind::Game, Takes::Nothing},
    Switch{"nomci", Kind::Game, Takes::Nothing},
    Switch{"syncplay", Kind::Game, Takes::Nothing},
    Switch{"fileplay", Kind::Game, Takes::Nothing},
    Switch{"directsound", Kind::Game, Takes::Nothing},
    Switch{"dx", Kind::Game, Takes::Nothing},
    Switch{"nodirectsound", Kind::Game, Takes::Nothing},
    Switch{"nodx", Kind::Game, Takes::Nothing},
    Switch{"lan", Kind::Game, Takes::Nothing},
    Switch{"multiple", Kind::Game, Takes::Nothing},
    Switch{"tutorial", Kind::Game, Takes::Nothing},
    Switch{"test", Kind::Game, Takes::Nothing},
    Switch{"noreset", Kind::Game, Takes::Nothing},
    Switch{"nopics", Kind::Game, Takes::Nothing},
    Switch{"help", Kind::Help, Takes::Nothing},
    Switch{"multi", Kind::Ignored, Takes::Nothing},
    Switch{"online", Kind::Ignored, Takes::Nothing},
    Switch{"host", Kind::Ignored, Takes::Nothing},
    Switch{"join", Kind::Ignored, Takes::MaybeValue},
    Switch{"room", Kind::Ignored, Takes::MaybeValue},
    Switch{"hostport", Kind::Ignored, Takes::MaybeValue},
    Switch{"noexp", Kind::Ignored, Takes::Nothing},
    Switch{"nonat", Kind::Ignored, Takes::Nothing},
    Switch{"irclog", Kind::Ignored, Takes::Nothing},
    Switch{"forcenetwork", Kind::Ignored, Takes::Nothing},
    Switch{"home", Kind::Home, Takes::Value},
    Switch{"config", Kind::Config, Takes::Value},
    Switch{"melds", Kind::Melds, Takes::Words},
    Switch{"aces", Kind::MeldsOption, Takes::Value},
    Switch{"autoplay", Kind::Autoplay, Takes::Value},
    Switch{"install-addon", Kind::InstallAddon, Takes::Value},
    Switch{"bot", Kind::Bot, Takes::Value},
    Switch{"replay", Kind::Replay, Takes::Value},
    Switch{"to", Kind::ReplayOption, Takes::Value},
    Switch{"seed", Kind::AutoplayOption, Takes::Value},
    Switch{"players", Kind::AutoplayOption, Takes::Value},
    Switch{"deal", Kind::AutoplayOption, Takes::Value},
    Switch{"south", Kind::AutoplayOption, Takes::Value},
    Switch{"west", Kind::AutoplayOption, Takes::Value},
    Switch{"north", Kind::AutoplayOption, Takes::Value},
    Switch{"east", Kind::AutoplayOption, Takes::Value},
};

// Words the start-up finds anywhere on the line, so they count without a sign too.
constexpr std::array kBareWords = {"multiple", "nosound", "nodx", "noreset", "nopics", "tutorial"};

// Any of these three signs, and any mix of them, may start a switch.
bool IsSign(char c) { return c == '/' || c == '-' || c == '+'; }
bool LooksLikeSwitch(const std::string& a) { return !a.empty() && IsSign(a[0]); }

// "/home/ann/game.txt": a full path, not a switch, since no switch's name holds a "/".
bool LooksLikePath(const std::string& a) {
    // "/home/ann/game.txt" skips one sign and finds "/" at index 5, so it is a path. "/help" has
    // no second slash and "-a/b" does not start with "/", so neither is a path.
    size_t i = 0;
    while (i < a.size() && IsSign(a[i])) ++i;
    return !a.empty() && a[0] == '/' && a.find('/', i) != std::string::npos;
}

// The switch's name without its signs, in lower case.
std::string SwitchName(const std::string& a) {
    // "--Melds" and "+/melds" both give "melds".
    size_t i = 0;
    while (i < a.size() && IsSign(a[i])) ++i;
    return ToLowerAscii(a.substr(i));
}

// Arguments without a leading sign are never switches, so a bare "reset" falls through to the
// bare-word and file checks.
const Switch* FindSwitch(const std::string& a) {
    if (!LooksLikeSwitch(a)) return nullptr;
    const std::string name = SwitchName(a);
    for (const Switch& s : kSwitches)
        if (name == s.name) return &s;
    return nullptr;
}

// "--melds" for the tools' own switches, which their runners match literally.
std::string ToolSpelling(const Switch& s) { return std::string("--") + s.name; }

}  // namespace

// Walks the arguments once, letting each switch consume its values by advancing i, so a consumed
// value is never read as a switch or a file.
CommandLineRequest ParseArguments(const std::vector<std::string>& args) {
    CommandLineRequest r;
    // Flags for which tools and options were seen; the checks after the loop and the mode choice
    // read them.
    bool help = false, melds = false, autoplay = false, install = false, bot = false, replay = false, replayTo = false;
    std::string meldsOption, autoplayOption;   // the first tool option seen, for the message
    // Keeps only the first error, so the order of the checks below decides which message is shown.
    auto fail = [&](std::string message) {
        if (r.error.empty()) r.error = std::move(message);
    };
    // Joins the parts with single spaces and adds no space before the first one.
    auto addToLine = [&](const std::string& text) { r.gameLine += (r.gameLine.empty() ? "" : " ") + text; };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Switch* s = FindSwitch(a);
        if (!s) {
            // A signed word that is not in the table is an error unless it is an absolute path
            // such as "/home/ann/game.txt".
            if (LooksLikeSwitch(a) && !LooksLikePath(a)) {
                fail("unknown switch \"" + a + "\"");
            } else if (std::find(kBareWords.begin(), kBareWords.end(), ToLowerAscii(a)) != kBareWords.end()) {
                // Bare words are stored and added to the line in lower case, so "NoSound" becomes
                // "nosound".
                r.switches.push_back({ToLowerAscii(a), {}});
                addToLine(ToLowerAscii(a));
            } else if (!a.empty()) {
                // The one word that is no switch is a saved game to open ("Open with" passes it so).
                std::error_code ec;
                // The error_code overloads do not throw. A path whose check fails counts as
                // missing, and the stored path is made absolute and normalised.
                const std::filesystem::path file(a);
                if (!r.gameFile.empty())
                    fail("unexpected argument \"" + a + "\": only one saved game can be opened");
                else if (std::filesystem::is_directory(file, ec))
                    fail("unexpected argument \"" + a + "\": it is a folder, not a saved game");
                else if (!std::filesystem::exists(file, ec))
                    fail("unexpected argument \"" + a + "\": there is no such file to open");
                else
                    r.gameFile = std::filesystem::absolute(file, ec).lexically_normal().string();
            }
            continue;
        }
        // What the switch takes from the arguments after it.
        std::vector<std::string> values;
        switch (s->takes) {
            case Takes::Nothing: break;
            case Takes::Value:
                // Takes the value only when the next argument is not a known switch. "--seed --to"
                // leaves "--to" for its own switch and gives --seed no value.
                if (i + 1 < args.size() && !FindSwitch(args[i + 1])) values.push_back(args[++i]);
                break;
            case Takes::MaybeValue:
                // "/join -x" leaves "-x" to be read, and rejected, as an unknown switch.
                if (i + 1 < args.size() && !LooksLikeSwitch(args[i + 1])) values.push_back(args[++i]);
                break;
            case Takes::Words:
                while (i + 1 < args.size() && !LooksLikeSwitch(args[i + 1])) values.push_back(args[++i]);
                break;
        }
        switch (s->kind) {
            case Kind::Game: {
                r.switches.push_back({s->name, values});
                // The game line always spells the switch with "/" and its table name, so "-NAME
                // Ann" becomes "/name Ann".
                std::string text = std::string("/") + s->name;
                for (const std::string& w : values) text += " " + w;
                addToLine(text);
                break;
            }
            // The values were already consumed above, so "/join host" does not leave "host" to be
            // opened as a saved game.
            case Kind::Ignored: break;
            case Kind::Help: help = true; break;
            case Kind::Home:
            case Kind::Config:
                // Only the first value is used; Value takes at most one anyway.
                if (values.empty()) {
                    fail(ToolSpelling(*s) + " needs a folder");
                    break;
                }
                (s->kind == Kind::Home ? r.home : r.config) = values[0];
                break;
            case Kind::InstallAddon:
                // Unlike the other tools, toolArgs here is replaced by the archive path alone,
                // with no "--install-addon" in front.
                install = true;
                if (values.empty()) fail("--install-addon needs an add-on archive (.zip)");
                else r.toolArgs = values;
                break;
            case Kind::Bot:
            case Kind::Replay:
            case Kind::ReplayOption:
                (s->kind == Kind::Bot ? bot : s->kind == Kind::Replay ? replay : replayTo) = true;
                r.toolArgs.push_back(ToolSpelling(*s));
                r.toolArgs.insert(r.toolArgs.end(), values.begin(), values.end());
                break;
            case Kind::Melds:
            case Kind::MeldsOption:
            case Kind::Autoplay:
            case Kind::AutoplayOption: {
                if (s->kind == Kind::Melds) melds = true;
                if (s->kind == Kind::Autoplay) autoplay = true;
                // Only the first option of each tool is remembered, for the messages below.
                if (s->kind == Kind::MeldsOption && meldsOption.empty()) meldsOption = ToolSpelling(*s);
                if (s->kind == Kind::AutoplayOption && autoplayOption.empty()) autoplayOption = ToolSpelling(*s);
                // A missing value is left for the runner, which says what it needs.
                r.toolArgs.push_back(ToolSpelling(*s));
                r.toolArgs.insert(r.toolArgs.end(), values.begin(), values.end());
                break;
            }
        }
    }

    // None of these checks stop at the first failure, but fail keeps only the earliest message, so
    // mixing tools reports the tool clash before any option mismatch.
    if (melds && autoplay) fail("--melds and --autoplay cannot be used together");
    if (install && (melds || autoplay)) fail("--install-addon cannot be used with --melds or --autoplay");
    if (!r.gameFile.empty() && (melds || autoplay || install || bot || replay))
        fail("a saved game to open goes with the game, not with --melds, --autoplay, --install-addon, --bot or --replay");
    if (!meldsOption.empty() && !melds) fail(meldsOption + " goes with --melds");
    if (!autoplayOption.empty() && !autoplay) fail(autoplayOption + " goes with --autoplay");
    if (melds && !autoplayOption.empty()) fail(autoplayOption + " goes with --autoplay, not with --melds");
    if (autoplay && !meldsOption.empty()) fail(meldsOption + " goes with --melds, not with --autoplay");

    // "--bot X --replay F" reports "--bot goes on its own, ... or --replay".
    if ((bot || replay) && (melds || autoplay || install || (bot && replay)))
        fail(std::string(bot ? "--bot" : "--replay") + " goes on its own, without --melds, --autoplay, --install-addon" +
             (bot ? " or --replay" : ""));
    if (replayTo && !replay) fail("--to goes with --replay");

    // An error beats help, and help beats every tool. With no error, help or tool, r.mode keeps
    // the value CommandLineRequest starts with.
    if (!r.error.empty()) r.mode = RunMode::Bad;
    else if (help) r.mode = RunMode::Help;
    else if (melds) r.mode = RunMode::Melds;
    else if (autoplay) r.mode = RunMode::Autoplay;
    else if (install) r.mode = RunMode::InstallAddon;
    else if (bot) r.mode = RunMode::Bot;
    else if (replay) r.mode = RunMode::Replay;
    return r;
}

// Splits on whitespace only: quotes are not honoured and stay inside the words, so a quoted group
// becomes several arguments.
CommandLineRequest ParseCommandLineText(const std::string& text) {
    std::vector<std::string> args;
    std::istringstream in(text);
    for (std::string a; in >> a;) args.push_back(a);
    return ParseArguments(args);
}

// In columns layout the meaning starts at column 26. A usage of up to 22 characters is padded out
// to 24 after a two-space indent; for example "/reset" (6 characters) gets 18 spaces. A longer
// usage goes on its own line, and its meaning follows on the next line after 26 spaces.
std::string CommandLineHelp(bool columns) {
    struct Line {
        const char* usage;
        const char* meaning;
    };
    static constexpr Line kLines[] = {
        {"/reset", "reset every option to its default and forget the running game"},
        {"/name NAME...", "play under another name: the words up to the next switch (also /nick, /n)"},
        {"/multiple", "let a second copy run; without it a second copy brings the first forward and ends"},
        {"/nosound", "start without sound"},
        {"/nomci", "do not play sounds the MCI way, and leave the music off"},
        {"/syncplay", "play sounds the Sync way: the game waits for each one"},
        {"/fileplay", "play sounds the File way: read from disk each time"},
        {"/directsound, /dx", "play sounds the DirectX way (on channels held ready)"},
        {"/nodirectsound, /nodx", "play sounds the MCI way"},
        {"/lan", "remember LAN as the lobby type"},
        {"/tutorial", "start the introductory lesson"},
        {"/test", "check that the program can start, then exit"},
        {"/help", "this list"},
        {"noreset", "keep the options of the last run (a word, anywhere on the line)"},
        {"nopics", "do not load the table's pictures (a word, anywhere on the line)"},
        {"FILE", "open the saved game FILE in place of the running game, as Load Game does"},
        {"--home DIR", "use DIR as the program folder (saved games, logs, skins, plug-ins)"},
        {"--config DIR", "keep the settings file (settings.ini) in DIR"},
        {"--melds \"CARDS\" [--aces N|Y|B]", "print the melds, deadwood and points of a hand, without a window"},
        {"--install-addon FILE.zip", "install a skin or plug-in archive, checked as the add-on manager checks it, without a window"},
        {"--bot NAME", "play as a character (or \"coach\"): one seat's view in, its move out, JSON lines on standard input and output"},
        {"--replay FILE [--to TURN]", "replay a game file, checked as loading it checks it, and print it as JSON"},
        {"--autoplay N [--seed S] [--players 2|4] [--deal 5|7|10] [--south|--west|--north|--east NAME]",
         "play N games computer against computer, checking every rule, without a window"},
    };
    std::string out = "Supported command-line arguments: \n";
    for (const Line& l : kLines) {
        std::string usage = l.usage;
        if (!columns) {
            out += usage + "  " + l.meaning + "\n";
        } else if (usage.size() <= 22) {
            out += "  " + usage + std::string(24 - usage.size(), ' ') + l.meaning + "\n";
        } else {
            out += "  " + usage + "\n" + std::string(26, ' ') + l.meaning + "\n";
        }
    }
    // Columns output puts each part of the note on its own line; plain output runs the parts
    // together with spaces.
    const char* gap = columns ? "\n" : " ";
    out += std::string("Switches may start with /, - or +.") + gap +
           "/multi, /online, /host, /join, /room, /hostport, /noexp, /nonat, /irclog and /forcenetwork" + gap +
           "are accepted and do nothing (there is no network play).\n";
    return out;
}

// With no platform named, either an X11 display or a Wayland display is enough. Otherwise the
// platforms are tried in order, and the first one that can work answers true.
bool DisplayAvailable(std::string_view display, std::string_view waylandDisplay, std::string_view qpaPlatform) {
    if (qpaPlatform.empty()) return !display.empty() || !waylandDisplay.empty();
    // A list of platforms to try in turn ("wayland;xcb"); each may carry options after ":".
    size_t start = 0;
    // Using "<=" also reads an empty last entry after a trailing ";", which is skipped. With
    // "wayland;xcb" and only DISPLAY set, wayland fails and xcb succeeds.
    while (start <= qpaPlatform.size()) {
        size_t end = qpaPlatform.find(';', start);
        if (end == std::string_view::npos) end = qpaPlatform.size();
        std::string_view entry = qpaPlatform.substr(start, end - start);
        // "xcb:dpi=96" is compared as "xcb", and "wayland-egl" matches by its "wayland" prefix.
        entry = entry.substr(0, entry.find(':'));
        if (entry == "xcb") {
            if (!display.empty()) return true;
        } else if (entry.substr(0, 7) == "wayland") {
            if (!waylandDisplay.empty()) return true;
        } else if (!entry.empty()) {
            return true;   // offscreen, vnc, eglfs and the like need no display server
        }
        // After the last entry, end equals the size, so start goes one past it and the loop ends.
        start = end + 1;
    }
    // Reached only when every listed platform needs a display server whose variable is empty, or
    // when the list holds only empty entries.
    return false;
}
