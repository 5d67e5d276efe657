#include "table/start_menu_actions.h"

#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/startup.h"
#include "core/tutorial.h"
#include "stats/profile.h"
#include "table/start_menu.h"

namespace startmenu {

bool DuringStartup() { return HasGame() && Game().Eng && Game().Eng->IsStartingUp(); }

bool AutosaveExists() { return GameFileExists(AutoSaveNameFor(GetMyOfflineName())); }

void CarryOut(int button) {
    switch (button) {
        case kContinue:
            // Start-up goes on with the saved game by itself.
            if (AutosaveExists()) return;
            if (DuringStartup()) Startup().StartTutorialRequested = true;
            else StartTutorial();
            return;
        case kNewGame:
            // During start-up the first game reads the request; later the menu
            // command asks for the variation and deals.
            if (DuringStartup()) MainMenuRequest().m_flgNewGame = true;
            else CmdNewGame();
            return;
        case kExit: ShutDown();
        default: return;
    }
}

}  // namespace startmenu
