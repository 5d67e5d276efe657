/*
 * Routes the runtime helpers through the current host's settings store, program folder and
 * dialogs. Each helper checks HasGame() first and falls back to a default, an empty value or no
 * action. That is what lets them run after SetCurrentHost(nullptr). Only the logs and
 * VersionNumber do work of their own.
 */
#include "core/host_services.h"

#include "core/host.h"
#include "core/host_access.h"
#include "core/text_util.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

#include <cctype>
#include <fstream>
#include <iostream>

const char* const kTitle = "Crestmark Gin";
const char* const kVersionText = "Crestmark Gin/1.4";

// Takes the text after the first "/", cuts it at a space and drops trailing non-digits. "Crestmark
// Gin/1.4" gives "1.4". Without a slash, or with nothing left, the result is "1.4".
std::string VersionNumber() {
    std::string_view v(kVersionText);
    size_t slash = v.find('/');
    if (slash == std::string_view::npos) return "1.4";
    std::string num(v.substr(slash + 1));
    size_t space = num.find(' ');
    if (space != std::string::npos) num.resize(space);
    while (!num.empty() && !std::isdigit(static_cast<unsigned char>(num.back()))) num.pop_back();
    return num.empty() ? "1.4" : num;
}

int RevisionNumber() { return 0; }

std::string GetSetting(std::string_view section, std::string_view key, std::string_view def) {
    if (!HasGame()) return std::string(def);
    return Host().Settings().Get(section, key, def);
}

void SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
    if (HasGame()) Host().Settings().Set(section, key, value);
}

void DeleteSetting(std::string_view section, std::string_view key) {
    if (HasGame()) Host().Settings().Delete(section, key);
}

// The default goes in as its decimal text, so a missing key comes back through ToNumber as def.
long SettingNumber(std::string_view section, std::string_view key, long def) {
    return ToNumber(GetSetting(section, key, std::to_string(def)));
}

void AddToSettingNumber(std::string_view section, std::string_view key, long delta) {
    if (HasGame()) Host().Settings().Add(section, key, delta);
}

void RaiseSettingNumber(std::string_view section, std::string_view key, long value) {
    if (HasGame()) Host().Settings().Raise(section, key, value);
}

std::string AppPath() { return HasGame() ? Host().Folder().Home().string() : std::string(); }

std::filesystem::path GameFileWritable(std::string_view name) {
    return HasGame() ? Host().Folder().Writable(name) : std::filesystem::path();
}

std::filesystem::path GameFileFind(std::string_view name) {
    return HasGame() ? Host().Folder().Find(name) : std::filesystem::path();
}

bool GameFileExists(std::string_view name) { return !GameFileFind(name).empty(); }

// Looks the name up under Home() rather than through Find(). The error_code overload makes a
// failed removal return false instead of throwing.
bool DeleteGameFile(std::string_view name) {
    if (!HasGame()) return false;
    std::filesystem::path p = ProgramFolder::Lookup(Host().Folder().Home(), name);
    std::error_code ec;
    return !p.empty() && std::filesystem::remove(p, ec);
}

void WriteStartupLog(std::string_view text) {
    if (!HasGame() || !Host().KeepsStartupLog()) return;
    // Opening and closing the file on each line keeps every written line on disk if the program
    // crashes.
    std::ofstream out(GameFileWritable("StartupLog.txt"), std::ios::app | std::ios::binary);
    out << text << "\r\n";
}

void DeleteStartupLog() { DeleteGameFile("StartupLog.txt"); }

void WriteErrorLog(std::string_view text) {
    // The terminal line comes first, so it appears even when no host is current. std::endl flushes
    // it at once.
    std::cerr << text << std::endl;
    // Without a game there is no program folder to write into; the terminal has it.
    if (!HasGame()) return;
    std::ofstream out(GameFileWritable("ErrorLog.txt"), std::ios::app | std::ios::binary);
    if (out) out << text << "\r\n";
}

void ShowMessage(std::string_view text, std::string_view title) {
    if (HasGame()) Host().ShowMessage(text, title.empty() ? std::string_view(kTitle) : title);
}

std::string InputText(std::string_view prompt, std::string_view title, std::string_view proposed, int maxLength) {
    if (!HasGame()) return {};
    // An empty title falls back to the program's name as the caption.
    std::string caption = title.empty() ? std::string("Crestmark ") + "Gin" : std::string(title);
    std::string answer = Host().InputText(prompt, caption, proposed, maxLength);
    // The answer is cut to maxLength characters here, whether or not the host's own input enforced
    // the limit.
    if (maxLength > 0) answer = CutToCharacters(answer, static_cast<size_t>(maxLength));
    return answer;
}
