#pragma once
// Saved games: the autosave, games saved and loaded by the player, the printout
// of the hands and the bug report. All of them are one text format (see
// game_file_text.h); names are game files relative to the program folder
// ("SaveGame\Gin\Guest.txt") or, when chosen in a dialog, full paths.
#include <filesystem>
#include <string>

// The text of the running game as it would be written now; dateTime goes into the title.
std::string GameFileText(const std::string& fileName, const std::string& dateTime);
// The date and time the title carries now.
std::string GameFileDateTime();

// Writes the running game. An empty name asks the player for one. The old file is
// only replaced once the new one is complete. False when nothing was written.
bool SaveGameFile(const std::string& fileName);

// Writes the running game to the autosave without a word on the table: it runs
// after every move. False when nothing was written (a failure is told once).
bool WriteAutosaveQuietly(const std::string& fileName);

// Restores a game from a file: an empty name asks for one. flgFromMenu: the player
// loads it (and is told why a file is refused); flgToRound: replay the hand to its
// last recorded move (or only up to the turn given). A file that cannot be read
// whole changes nothing and is refused with a message. From the menu the person is
// asked whether the file's game state comes with its hands, unless flgAsk is false
// (a replay run by a program takes both). True when the game was restored.
bool LoadGameFile(const std::string& fileName, bool flgFromMenu, bool flgToRound, int roundToPlayTo = 500,
                  bool flgAsk = true);

// The "Load hands and score..." command: only while a hand is being played; a
// computer playout stops, and the game file chosen is replayed to its last move.
// The same from the "Load to round..." command: asks (when practice moves are to be
// confirmed) and replays only up to the turn the person names.
void MenuLoadGame(bool toChosenRound = false);
// The same with the file given (a full path), as "Open with" hands it over.
void MenuOpenGameFile(const std::string& path);

// Rewrites the options block of the autosave with the options now in force, keeping
// the game and scoring rules the file already has; writes the whole game when there
// is no autosave yet.
void SaveAutosaveOptions();

// Takes only the options of a game file (a new game chosen over a saved one keeps the
// person's rules and preferences); without a readable options block, the defaults.
// Either way South's picture and the applied skin stay. True when the file's were taken.
bool LoadGameFileOptions(const std::string& fileName);

// Applies an options block as a game file carries it (the "*Opts:" lines joined).
void LoadOptionsBlock(const std::string& block);

// Writes "badhand.txt" on the desktop with the game (or the given file) under a
// header asking to mail it, puts it on the clipboard and opens it.
bool WriteBugReport(const std::string& existingFile);

// Asks, writes "SaveGame\Gin\printhand.txt" and prints it.
void PrintHands();

// The file of the local player's autosaved game.
std::string AutosaveName();

// A game file's path: a full path as chosen in a dialog, else under the program folder.
std::filesystem::path GameFilePath(const std::string& name);
// The text of a file, at most one byte more than a game file may hold ("" when unreadable).
std::string ReadGameTextFile(const std::filesystem::path& path);
