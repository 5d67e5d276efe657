#pragma once
// The local player: their name as used offline, the profile stored under it, and
// the change from one player to another. A person's name is part of file names
// (their autosave, their portrait) and of settings keys (their profile and
// statistics), so every name keeps only letters, digits, "_", "-" and blanks
// before use (letters beyond ASCII too, except where the profile window filters).
#include <string>
#include <vector>

std::string GetMyOfflineName();
void SetMyOfflineName(const std::string& name);
// Switches the local player to a new name: the running game is kept as the old
// player's autosave and the new player's profile is loaded. False when the name
// cannot be used (the person has been told why).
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

// What a typed name keeps: the safe characters, at most 12 of them.
std::string FilterPlayerName(const std::string& typed);
// A name may not start with a digit; otherwise the person is told so and false returned.
bool IsNameLegal(const std::string& name);
// Every player with a stored profile, in the store's order, the offline name first.
std::vector<std::string> StoredProfileNames();
// Removes a player's profile, statistics and autosave (never the current player's).
void DeleteProfileAndGame(const std::string& name);
// Every key suffix a player's counts are kept under in the statistics.
const std::vector<std::string>& StatisticKeySuffixes();
// Removes the profile fields and the statistics stored under a key name (the
// player's name, or its "[1]" online form); the rating too when asked.
void DeletePlayerKeys(const std::string& who, bool withRating);

// The person's own portrait: where its copies live, one per form (plain, smiling,
// and each at 150%), named after the player. Copies a picture file there; false
// when nothing could be copied.
bool CopyCustomPortrait(const std::string& sourceFile, const std::string& playerName);
// Removes the plain copies of a player's own portrait (the smiling and large ones stay).
void DeleteCustomPortrait(const std::string& playerName);
// The game file name of a player's own portrait copy ("" when there is none).
std::string CustomPortraitFile(const std::string& playerName);
