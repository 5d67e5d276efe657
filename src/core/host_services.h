#pragma once
// The helpers of core/runtime.h that need nothing but the host: the per-user
// store, files in the program folder, the logs, and the messages that only pass
// through to the person. They include no game object, so the services that use
// nothing else stay out of the objects' web of includes. All of them quietly do
// nothing when there is no current host, as during the last steps of shutdown.

#include <filesystem>
#include <string>
#include <string_view>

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

// Person-facing texts.
void ShowMessage(std::string_view text, std::string_view title = {});
// One line of text; empty when cancelled. maxLength 0 is no limit.
std::string InputText(std::string_view prompt, std::string_view title = {}, std::string_view proposed = {}, int maxLength = 0);
