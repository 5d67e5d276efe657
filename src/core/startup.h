#pragma once
// Start-up, the main loop and shutdown.
#include <string>

struct StartupState {
    bool StartTutorialRequested = false;
    bool NewGameAfterUpgrade = false;
    bool NewInstallation = false;
    bool FirstRunAfterInstall = false;
    unsigned SplashShownTick = 0;
};
StartupState& Startup();

// What the start menu asked of start-up: a new game in place of the autosaved one.
// The first game then deals afresh after the variation is chosen.
struct MainMenuState {
    bool m_flgNewGame = false;
};
MainMenuState& MainMenuRequest();

// The exit code of a run that ended without keeping the game or the settings.
constexpr int kExitSaveFailed = 3;

// The program: start-up, then game after game until shutdown. Returns the exit code.
int Main(const std::string& commandLine, const std::string& exeName);

void ParseCommandLine(const std::string& text);
bool CheckOneShotArguments(const std::string& commandLine);
void ActivatePreviousInstance();
void CheckMemoryAndInstall();
void CloseOpenDialogs();
[[noreturn]] void ShutDown(const std::string& text = {});
[[noreturn]] void FinalShutdown(const std::string& text = {});
// Rebuilds the window caption from the title, the difficulty and the preset.
std::string ComputeCaption();
void UpdateCaption();

// The words of the command line searched for anywhere in it.
bool CommandLineHas(const std::string& word);
const std::string& CommandLine();
