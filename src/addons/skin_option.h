#pragma once
// The option "Skin" applies a skin when a player's options name one. The
// applier needs the game objects and the options are among them, so the option
// reaches it through this one declaration (defined with the applier) rather
// than through the applier's header.
#include <string>

// Applies the installed skin of that name (its archive in the skins folder).
void ApplySkinOption(const std::string& name);
