#pragma once
// What start-up found and was asked for, read later by the game, the table and
// the sound: the first-run flags, the start menu's request and the command line.
// Kept apart from start-up itself, which needs every game object.
#include <string>

struct StartupState {
    bool StartTutorialRequested = false;
    bool NewGameAfterUpgrade = false;
    bool NewInstallation = false;
    bool FirstRunAfterInstall = false;
    unsigned SplashShownTick = 0;
    // A saved game named on the command line, loaded once the first game starts.
    std::string GameFileToOpen;
};
StartupState& Startup();

// What the start menu asked of start-up: a new game in place of the autosaved one.
// The first game then deals afresh after the variation is chosen.
struct MainMenuState {
    bool m_flgNewGame = false;
};
MainMenuState& MainMenuRequest();

// The words of the command line searched for anywhere in it.
bool CommandLineHas(const std::string& word);
const std::string& CommandLine();
// Start-up keeps the command line of its run here.
void SetCommandLine(const std::string& text);
