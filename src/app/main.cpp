// Entry point: finds the program folder and the settings store, then runs the game.
#include "addons/addon_install.h"
#include "core/autoplay.h"
#include "core/bot_seat.h"
#include "core/game_replay.h"
#include "core/headless_host.h"
#include "core/command_line.h"
#include "core/game_objects.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "rules/meld_cli.h"
#include "table/frmView.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? fs::path(v) : fs::path();
}

// The game's read-only data: beside the binary in a build tree, else the installed
// share folder found from the binary, so an installed tree can be moved as a whole.
fs::path DataFolder(const fs::path& exeDir) {
    if (fs::exists(exeDir / "run" / "Gin")) return exeDir / "run" / "Gin";
    fs::path shared = exeDir.parent_path() / "share" / "crestgin" / "Gin";
    if (fs::exists(shared)) return shared;
    return exeDir / "run" / "Gin";
}

int g_signalPipe[2] = {-1, -1};

void OnStopSignal(int sig) {
    const char c = static_cast<char>(sig);
    if (::write(g_signalPipe[1], &c, 1) < 0) return;
    // A second one ends the program at once.
    std::signal(sig, SIG_DFL);
}

// Ctrl+C in the terminal, a closed terminal or a plain kill close the window like
// its close box does, so the game and the window's place are saved as usual.
void CloseOnStopSignals(frmView& view) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &view);
    QObject::connect(notifier, &QSocketNotifier::activated, &view, [&view] {
        char c = 0;
        while (::read(g_signalPipe[0], &c, 1) > 0) {
        }
        view.close();
    });
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnStopSignal);
}

std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The program folder, the read-only data and the settings folder: from the
// command line, else the environment, else the build tree or the user's folders.
struct ProgramPaths {
    fs::path home, data, config;
};
ProgramPaths FindProgramPaths(const CommandLineRequest& request) {
    ProgramPaths p;
    p.home = EnvPath("CRESTGIN_HOME");
    p.config = EnvPath("CRESTGIN_CONFIG");
    if (!request.home.empty()) p.home = request.home;
    if (!request.config.empty()) p.config = request.config;
    const fs::path exeDir = fs::path(QCoreApplication::applicationDirPath().toStdString());
    p.data = DataFolder(exeDir);
    if (p.home.empty()) {
        // From a build tree the program folder is the built one; installed, a per-user
        // folder ($XDG_DATA_HOME/CrestGin/Gin), since the installed data is read-only.
        if (fs::exists(exeDir / "CMakeCache.txt")) p.home = p.data;
        else p.home = fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
                      "CrestGin" / "Gin";
    }
    if (p.config.empty())
        p.config = fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()) /
                   "CrestGin";
    return p;
}

// --install-addon: the archive's checks and the install, with no window.
int RunInstallAddon(const CommandLineRequest& request, int argc, char** argv) {
    int qtArgc = 1;
    QCoreApplication core(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CrestGin"));
    const ProgramPaths paths = FindProgramPaths(request);
    HeadlessHost host(paths.home, paths.data);
    GameScope scope(host);
    std::string message;
    const bool ok = InstallAddonArchive(request.toolArgs.at(0), message);
    (ok ? std::cout : std::cerr) << "crestgin: " << message << "\n";
    (void)argc;
    return ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineRequest request = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (request.mode) {
        case RunMode::Bad:
            std::cerr << "crestgin: " << request.error << "\n"
                      << "Run \"crestgin /help\" for the list of switches.\n";
            return 2;
        // None of these needs a window, so they run before Qt looks for a display.
        case RunMode::Melds: return RunMeldsCommand(request.toolArgs, std::cout, std::cerr);
        case RunMode::Autoplay: return RunAutoplay(request.toolArgs, std::cout, std::cerr);
        case RunMode::InstallAddon: return RunInstallAddon(request, argc, argv);
        case RunMode::Bot: return RunBot(request.toolArgs, std::cin, std::cout, std::cerr);
        case RunMode::Replay: return RunReplay(request.toolArgs, std::cout, std::cerr);
        case RunMode::Help: std::cout << CommandLineHelp(true) << std::flush; break;
        case RunMode::Game: break;
    }
    const bool display = DisplayAvailable(EnvText("DISPLAY"), EnvText("WAYLAND_DISPLAY"), EnvText("QT_QPA_PLATFORM"));
    if (!display) {
        // The list above is all the help there is without a screen.
        if (request.mode == RunMode::Help) return 0;
        std::cerr << "crestgin: there is no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Start it from a desktop session, under xvfb-run, or with QT_QPA_PLATFORM=offscreen.\n"
                     "--melds and --autoplay need no display.\n";
        return 1;
    }

    // Qt is given no arguments: it would take some of the game's own ("-name", "-style") for itself.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("CrestGin"));
    // The desktop entry the window belongs to, for its icon and name on the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.crestmark.Gin"));
    const ProgramPaths paths = FindProgramPaths(request);
    const fs::path &home = paths.home, &data = paths.data, &config = paths.config;

    std::string commandLine = request.gameLine;
    if (request.mode == RunMode::Help) commandLine = "/help";

    QtHost host(home, data, config);
    CloseOnStopSignals(host.View());
    GameScope scope(host);
    std::string exeName = fs::path(argv[0]).filename().string();
    return Main(commandLine, exeName, request.gameFile);
}
