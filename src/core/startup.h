#pragma once
// Start-up, the main loop and shutdown.
#include "core/startup_state.h"

#include <string>

// The exit code of a run that ended without keeping the game or the settings.
constexpr int kExitSaveFailed = 3;
// The exit code of a run that could not start: its settings folder takes no files.
constexpr int kExitCannotStart = 4;

// The program: start-up, then game after game until shutdown. Returns the exit code.
// gameFile: a saved game to open in place of the running one (a full path), or empty.
int Main(const std::string& commandLine, const std::string& exeName, const std::string& gameFile = {});

void ParseCommandLine(const std::string& text);
bool CheckOneShotArguments(const std::string& commandLine);
void ActivatePreviousInstance();
void CheckMemoryAndInstall();
void CloseOpenDialogs();
[[noreturn]] void ShutDown(const std::string& text = {});
[[noreturn]] void FinalShutdown(const std::string& text = {});
