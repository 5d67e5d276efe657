#pragma once
// The local player's name as used offline, and the file of their autosaved game.
#include <string>

std::string GetMyOfflineName();
void SetMyOfflineName(const std::string& name);
// Switches the local player to a new name; false when the name cannot be used.
bool ChangeName(const std::string& oldName, const std::string& newName);
// "SaveGame\Gin\<name>.txt" with the name made safe to use as one file name.
std::string AutoSaveNameFor(const std::string& name);
// A player's name reduced to something that is one plain file name in any folder.
std::string SafeFileNamePart(const std::string& name);
