#pragma once
// Small helpers every part uses: the per-user store, files in the program
// folder, the start-up log, and the person-facing texts. All of them quietly do
// nothing when the game objects are gone, as during the last steps of shutdown.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class clsChat;

// The program's title and version text.
extern const char* const kTitle;
extern const char* const kVersionText;   // "product/version"
std::string VersionNumber();             // the number after "/", "1.4" when none
int RevisionNumber();

// Settings store of "CrestGin"; the empty section is the root of the key.
std::string GetSetting(std::string_view section, std::string_view key, std::string_view def = {});
void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
void DeleteSetting(std::string_view section, std::string_view key);
// Reads a number the way the game always has: leading digits, 0 when none.
long SettingNumber(std::string_view section, std::string_view key, long def = 0);
// Counters add to what the store holds when it is written, so two copies of the
// game sharing the settings never write back each other's old counts.
void AddToSettingNumber(std::string_view section, std::string_view key, long delta);
// Records (a high score) keep the larger of the stored number and this one.
void RaiseSettingNumber(std::string_view section, std::string_view key, long value);

// Files named relative to the program folder with "\" separators.
std::string AppPath();   // the program folder as text
std::filesystem::path GameFileWritable(std::string_view name);
std::filesystem::path GameFileFind(std::string_view name);
bool GameFileExists(std::string_view name);
bool DeleteGameFile(std::string_view name);

// Appends one line to "StartupLog.txt" (opened and closed each time, so a crash keeps it).
void WriteStartupLog(std::string_view text);
void DeleteStartupLog();
// Appends one line to "ErrorLog.txt" in the program folder and writes it to the
// terminal, where someone looking into a fault later finds it.
void WriteErrorLog(std::string_view text);

// Person-facing texts; skipped while a saved game replays silently.
void ShowMessage(std::string_view text, std::string_view title = {});
// Yes/No; the title defaults to "Are you sure?" ("Concede?" for a concession).
bool ConfirmYesNo(std::string_view text, std::string_view title = {});
// One line of text; empty when cancelled. maxLength 0 is no limit.
std::string InputText(std::string_view prompt, std::string_view title = {}, std::string_view proposed = {}, int maxLength = 0);
// The prompt balloon ("<old>" brings back the one before); on the status line when the balloon is off.
void ShowPrompt(std::string_view text);
// A prompt that stays up, whatever else asks for the balloon, until a click or key.
void ShowSpecialPrompt(std::string_view text);
// The text on the prompt line now.
const std::string& CurrentPrompt();
// flgContrast lights the status strip up for a moment.
void SetStatusText(std::string_view text, bool flgContrast = false);
// The text on the status line now.
const std::string& CurrentStatusText();
void RefreshTable();
// Plays a sound slot in the chosen method (sound/sound_players.cpp); returns at once
// unless the synchronous method is chosen.
void PlaySoundSlot(int slot);

// The table's message log with the game behind it (its sounds, the help, the
// clipboard, the lesson); nullptr before the game objects exist or after.
clsChat* GameChat();
// A line for the message log: taunts, notices.
void AddChatLine(std::string_view text);
// Reads the log's settings and word list again (start-up, a new lesson).
void ConfigureChat();
// The table's check of a typed secret code, which the log's Enter also asks;
// the table hands it over when it is built.
void SetChatCodeCheck(std::function<void(const std::string&)> typedCode);
// Writes the log to a file the person names (the saved-games folder proposed);
// false when cancelled or not written.
bool SaveChatHistory();

// The drawing scale of the table's pictures (1 normally, 1.5 and more on big tables).
extern float g_sngGfxScale;
// Set while a saved game is being loaded to a chosen round.
extern bool g_flgLoadingToRound;
