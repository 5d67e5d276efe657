#pragma once
// Skins as a whole: applying one (its archive unpacked, its settings file read
// into the table's pictures, sounds, taunts and character names) and exporting
// the current look as a skin of one's own. Called by the add-on manager and
// when a profile with its own skin is loaded.
#include <array>
#include <string>

// skinPath: the skin folder and the skin's name ("..\\Common Files\\Skins\\" +
// name), without extension; only the name is used, so no caller can point the
// applier outside the skins folder. A name of "default", "<default>" or
// "<none>" restores the game's own look. flgExtractOnly stops once the archive
// is unpacked and checked; flgAsk is kept for the callers' signature (both pass
// false and nothing asks).
void ApplySkin(const std::string& skinPath, bool flgExtractOnly = false, bool flgAsk = false);

// Writes the current settings as a skin settings file and, for a ".zip"
// target, packs the applied skin's folder with it. Asks for the target.
void ExportSkin();

// Where skin makers read how to build a skin: the online service's skins page,
// or the help's when no service is set.
std::string SkinHelpAddress();

// The names the eight characters go by under the look applied now.
std::array<std::string, 8> SkinnedCharacterNames();
// After the look changed: a computer seat whose character went by its slot's name
// under the earlier look takes the slot's name under the new one; a character the
// person chose by a name of its own (a plug-in's, say) keeps its seat.
void RenameSeatsAfterLookChange(const std::array<std::string, 8>& before);
// A skin forgotten: the game's own sounds and pictures come back, except a felt,
// deck back or card faces chosen from what is still installed.
void ForgetSkinLook();
