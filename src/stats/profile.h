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

// ---- Practice help ----

// Marks the running game as played with practice help (a hint, a take-back,
// the computer playing, a replay or a redeal); kept in the store under the
// player's name, so the mark survives a restart that resumes the game.
void MarkGameAssisted();
bool IsGameAssisted();
// A new game starts unmarked.
void ClearGameAssisted();
// Whether games and hands played now go into the player's statistics: never in
// the tutorial, the demonstration or the automatic test.
bool StatisticsCounted();
