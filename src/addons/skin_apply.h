#pragma once
// Skins as a whole: applying one (its archive unpacked, its settings file read
// into the table's pictures, sounds, taunts and character names) and exporting
// the current look as a skin of one's own. Called by the add-on manager and
// when a profile with its own skin is loaded.
#include <string>

// skinPath: the skin folder and the skin's name ("..\\Common Files\\Skins\\" +
// name), without extension. A name of "default" or "<none>" restores the
// game's own look. Both callers pass false for the two flags.
void ApplySkin(const std::string& skinPath, bool flgExtractOnly = false, bool flgAsk = false);

// Writes the current settings as a skin settings file and, for a ".zip"
// target, packs the applied skin's folder with it. Asks for the target.
void ExportSkin();
