#pragma once
// What the start menu's title buttons do to the game, once the menu has closed.

namespace startmenu {

// The program has not begun its first game yet.
bool DuringStartup();
// The autosaved game of the person at South is there to be continued.
bool AutosaveExists();
// Carries out a title button: continue (or the tutorial when there is nothing to
// continue), a new game, or the end of the program. Other numbers do nothing.
void CarryOut(int button);

}  // namespace startmenu
