#pragma once
// The add-on folders beside the program folder, and which add-ons are
// installed there. Needs only the program folder, no game objects.
#include <filesystem>
#include <string>
#include <vector>

// "..\Common Files\Plugins" and "..\Common Files\Skins", where the add-ons are
// written (which need not exist yet); empty without a program folder.
std::filesystem::path PluginFolder();
std::filesystem::path SkinFolder();

// The names of the folders under the plug-in folder, sorted: with music only
// those containing "Music -", without only the others.
std::vector<std::string> InstalledPluginNames(bool music);
// The same, comma-separated.
std::string GetInstalledPlugins(bool music);
// The plug-in folders holding "Pers.txt" (character sets), sorted.
std::vector<std::string> PlayerPluginNames();
// The same, comma-separated.
std::string GetAllPlayerPlugins();
// The names of the "*.zip" files in the skin folder, without ".zip", sorted.
std::vector<std::string> InstalledSkinNames();
