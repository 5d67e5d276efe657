#pragma once
// Where a game file named relative to the program folder is really taken from:
// the applied skin and the installed plug-ins come before the program's own
// folders, so add-on content replaces built-in pictures, sounds and texts.
// Names use "\" separators and no letter case, as the game's files always have.
#include <filesystem>
#include <string>
#include <vector>

std::vector<std::filesystem::path> GetSearchPath();
// The full path of the first existing file for the name, or "".
std::string FindGameFile(const std::string& name);
// The first existing face picture for a character or player name, or "".
std::string FindFaceFile(const std::string& name);
// One value of a key = value text file (a full path or a game file name); "" when missing.
std::string ReadKeyValue(const std::string& file, const std::string& key);
// The applied skin's folder, empty when the game's own look is in use.
std::filesystem::path AppliedSkinFolder();
