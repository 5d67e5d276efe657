// Entry point: finds the program folder and the settings store, then runs the game.
#include "core/autoplay.h"
#include "core/game_objects.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "rules/meld_cli.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? fs::path(v) : fs::path();
}

// The game's read-only data: beside the binary in a build tree, else the installed share folder.
fs::path DataFolder(const fs::path& exeDir) {
    if (fs::exists(exeDir / "run" / "Gin")) return exeDir / "run" / "Gin";
    fs::path shared = exeDir.parent_path() / "share" / "crestgin" / "Gin";
    if (fs::exists(shared)) return shared;
    return exeDir / "run" / "Gin";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path home = EnvPath("CRESTGIN_HOME");
    fs::path config = EnvPath("CRESTGIN_CONFIG");
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--home" && i + 1 < argc) home = argv[++i];
        else if (a == "--config" && i + 1 < argc) config = argv[++i];
        else rest.push_back(a);
    }
    // Needs no window, so it runs before Qt looks for a display.
    if (std::find(rest.begin(), rest.end(), "--melds") != rest.end()) return RunMeldsCommand(rest, std::cout, std::cerr);
    if (std::find(rest.begin(), rest.end(), "--autoplay") != rest.end()) return RunAutoplay(rest, std::cout, std::cerr);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CrestGin"));
    fs::path exeDir = fs::path(QCoreApplication::applicationDirPath().toStdString());
    fs::path data = DataFolder(exeDir);
    if (home.empty()) {
        // From a build tree the program folder is the built one; installed, a per-user folder.
        if (fs::exists(exeDir / "CMakeCache.txt")) home = data;
        else home = fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
                    "Crestmark" / "Gin";
    }
    if (config.empty())
        config = fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()) /
                 "CrestGin";

    std::string commandLine;
    for (const std::string& a : rest) commandLine += (commandLine.empty() ? "" : " ") + a;

    QtHost host(home, data, config);
    GameScope scope(host);
    std::string exeName = fs::path(argv[0]).filename().string();
    return Main(commandLine, exeName);
}
