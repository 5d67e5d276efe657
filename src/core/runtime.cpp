#include "core/runtime.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/text_util.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

float g_sngGfxScale = 1.0f;
bool g_flgLoadingToRound = false;

namespace {
bool Silent() { return HasGame() && Game().Eng && Game().Eng->m_flgReplayToRound; }
}

bool ConfirmYesNo(std::string_view text, std::string_view title) {
    if (!HasGame()) return false;
    // The endless test run must never stop for a question.
    if (Game().Eng && Game().Eng->m_flgDemoMode) return true;
    if (title.empty()) title = ContainsNoCase(text, "concede") ? "Concede?" : "Are you sure?";
    return Host().ConfirmYesNo(text, title);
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
    if (!HasGame() || Silent()) return;
    // The level and the rules may have changed by any way at all since the last look.
    RefreshCaption();
    Host().RefreshTable();
}

