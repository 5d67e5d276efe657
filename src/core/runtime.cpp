#include "core/runtime.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/text_util.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

const char* const kTitle = "Crestmark Gin";
float g_sngGfxScale = 1.0f;
bool g_flgLoadingToRound = false;
const char* const kVersionText = "Crestmark Gin/1.4";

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

bool DeleteGameFile(std::string_view name) {
    if (!HasGame()) return false;
    std::filesystem::path p = ProgramFolder::Lookup(Host().Folder().Home(), name);
    std::error_code ec;
    return !p.empty() && std::filesystem::remove(p, ec);
}

void WriteStartupLog(std::string_view text) {
    if (!HasGame()) return;
    std::ofstream out(GameFileWritable("StartupLog.txt"), std::ios::app | std::ios::binary);
    out << text << "\r\n";
}

void DeleteStartupLog() { DeleteGameFile("StartupLog.txt"); }

void WriteErrorLog(std::string_view text) {
    std::cerr << text << std::endl;
    // Without a game there is no program folder to write into; the terminal has it.
    if (!HasGame()) return;
    std::ofstream out(GameFileWritable("ErrorLog.txt"), std::ios::app | std::ios::binary);
    if (out) out << text << "\r\n";
}

namespace {
bool Silent() { return HasGame() && Game().Eng && Game().Eng->m_flgReplayToRound; }
}

void ShowMessage(std::string_view text, std::string_view title) {
    if (HasGame()) Host().ShowMessage(text, title.empty() ? std::string_view(kTitle) : title);
}

bool ConfirmYesNo(std::string_view text, std::string_view title) {
    if (!HasGame()) return false;
    // The endless test run must never stop for a question.
    if (Game().Eng && Game().Eng->m_flgDemoMode) return true;
    if (title.empty()) title = ContainsNoCase(text, "concede") ? "Concede?" : "Are you sure?";
    return Host().ConfirmYesNo(text, title);
}

std::string InputText(std::string_view prompt, std::string_view title, std::string_view proposed, int maxLength) {
    if (!HasGame()) return {};
    std::string caption = title.empty() ? std::string("Crestmark ") + "Gin" : std::string(title);
    std::string answer = Host().InputText(prompt, caption, proposed, maxLength);
    if (maxLength > 0) answer = CutToCharacters(answer, static_cast<size_t>(maxLength));
    return answer;
}

namespace {
std::string g_prompt;

// "here" pointed at the balloon, which takes a click as the discard. On the status
// line it must name what does the same: the discard pile (a click on the felt
// lowers the raised card instead).
std::string PointAtPile(std::string_view text) {
    std::string s(text);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"click here", "click the discard pile"},
                                   std::pair<std::string, std::string>{" or here to ", " or the discard pile to "}}) {
        std::string out;
        size_t at = 0;
        const std::string lower = ToLowerAscii(s);
        for (size_t hit; (hit = lower.find(from, at)) != std::string::npos; at = hit + from.size()) {
            std::string with = to;
            if (std::isupper(static_cast<unsigned char>(s[hit]))) with[0] = static_cast<char>(std::toupper(with[0]));
            out += s.substr(at, hit - at) + with;
        }
        s = out + s.substr(at);
    }
    return s;
}
std::string g_status;
}  // namespace

const std::string& CurrentPrompt() { return g_prompt; }

void ShowPrompt(std::string_view text) {
    if (!HasGame()) {
        g_prompt = std::string(text);
        return;
    }
    GameObjects& g = Game();
    if (g.Indicator) {
        // The indicator keeps the prompt before this one for "<old>" and holds a special prompt up.
        g.Indicator->SetPrompt(text);
        g_prompt = g.Indicator->m_strPrompt;
    } else {
        g_prompt = std::string(text);
    }
    if (Silent()) return;
    if (g.Table && !g.Table->m_flgViewPrompt) {
        if (!g_prompt.empty()) Host().SetStatusText(PointAtPile(g_prompt), false);
        Host().ShowPrompt("");
        return;
    }
    Host().ShowPrompt(g_prompt);
}

void ShowSpecialPrompt(std::string_view text) {
    clsIndicator* ind = HasGame() ? Game().Indicator.get() : nullptr;
    if (ind) ind->m_flgShowingSpecialPrompt = false;
    ShowPrompt(text);
    if (ind) ind->m_flgShowingSpecialPrompt = true;
}

const std::string& CurrentStatusText() { return g_status; }

void SetStatusText(std::string_view text, bool flgContrast) {
    if (Silent()) return;
    g_status = std::string(text);
    if (HasGame()) Host().SetStatusText(text, flgContrast);
}

void RefreshTable() {
    if (HasGame() && !Silent()) Host().RefreshTable();
}

