#pragma once
// Small helpers every part uses: the person-facing texts and the message log,
// which look at the engine and the table, and (through core/host_services.h) the
// per-user store, files in the program folder and the logs. All of them quietly
// do nothing when the game objects are gone, as during the last steps of shutdown.

#include "core/host_services.h"

#include <functional>
#include <string>
#include <string_view>

class clsChat;

// Person-facing texts; skipped while a saved game replays silently.
// ShowMessage and InputText are in core/host_services.h.
// Yes/No; the title defaults to "Are you sure?" ("Concede?" for a concession).
bool ConfirmYesNo(std::string_view text, std::string_view title = {});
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
