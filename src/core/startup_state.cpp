/*
 * Keeps one start-up state, start-menu request and command line per run in file-local variables,
 * reached through these accessors.
 */
#include "core/startup_state.h"

#include "core/text_util.h"

namespace {
StartupState g_startup;
MainMenuState g_mainMenu;
std::string g_commandLine;
}  // namespace

StartupState& Startup() { return g_startup; }
MainMenuState& MainMenuRequest() { return g_mainMenu; }
const std::string& CommandLine() { return g_commandLine; }
// Matches anywhere, ignoring ASCII case, so a word inside a longer word also counts.
bool CommandLineHas(const std::string& word) { return ContainsNoCase(g_commandLine, word); }
void SetCommandLine(const std::string& text) { g_commandLine = text; }
