// Game rule presets: the five built-in lines and the player's own, kept in the
// settings store. Custom lines come first in every name list and every search.
#include "options/clsOpts.h"

#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "rules/clsScorecard.h"

#include <vector>

namespace {

struct PresetLine {
    std::string name, desc, list;
};

// Splits text into lines on '\n', drops a trailing '\r' and skips empty lines, then cuts each line
// at its first two bars. For "Boxes|Endgame bonuses|BoxPts:20" that gives name "Boxes", desc
// "Endgame bonuses" and list "BoxPts:20". A line with no bar is all name, and anything after the
// second bar stays in the list, bars included.
std::vector<PresetLine> ParseLines(const std::string& text) {
    std::vector<PresetLine> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string line = text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        pos = eol == std::string::npos ? text.size() : eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        PresetLine p;
        size_t a = line.find('|');
        p.name = line.substr(0, a);
        if (a != std::string::npos) {
            size_t b = line.find('|', a + 1);
            p.desc = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
            if (b != std::string::npos) p.list = line.substr(b + 1);
        }
        lines.push_back(std::move(p));
    }
    return lines;
}

// Makes text fit one field of a preset line: bars become commas and line breaks are dropped, so a
// saved line still parses back into the same three fields.
std::string Bars(std::string text) {
    for (char& c : text)
        if (c == '|') c = ',';
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

}  // namespace

// Rebuilds the built-in preset text from scratch. Each line's list is the full default option
// string with that preset's overrides applied through GetDefaultPlus, so Classic, which has no
// overrides, carries the plain defaults.
void clsOpts::BuildPresets() {
    struct Builtin {
        const char* name;
        const char* desc;
        const char* overrides;
    };
    static constexpr Builtin kBuiltins[] = {
        {"Classic", "Knock at 10", ""},
        {"Aces", "High or Low", "AcesHigh:B"},
        {"Simple", "Knock at 0", "GameVar:Simp,KnockLim:Gin"},
        {"Oklahoma", "Knock at upcard", "GameVar:Oak,KnockLim:Oklahoma"},
        {"Boxes", "Endgame bonuses", "BoxPts:20"},
    };
    m_strPresets.clear();
    for (const auto& b : kBuiltins)
        m_strPresets += std::string(b.name) + "|" + b.desc + "|" + GetDefaultPlus(b.overrides) + "\r\n";
}

// Each name is followed by a backtick and the text starts with one, e.g. "`Mine`Classic`Aces`", so
// any name can be found by searching for it between two backticks.
std::string clsOpts::GetPresetNames(bool flgIncludeCustom) const {
    std::string names = "`";
    if (flgIncludeCustom)
        for (const auto& p : ParseLines(m_strCustomPresets)) names += p.name + "`";
    for (const auto& p : ParseLines(m_strPresets)) names += p.name + "`";
    return names;
}

// Custom text is searched first, so a custom preset that shares a built-in's name would win; an
// unknown name gives an empty list.
std::string clsOpts::GetPresetOpts(const std::string& name) const {
    for (const auto& text : {m_strCustomPresets, m_strPresets})
        for (const auto& p : ParseLines(text))
            if (p.name == name) return p.list;
    return {};
}

// An empty or missing description falls back to the end score, e.g. "100p " when the game ends at
// 100.
std::string clsOpts::GetPresetDesc(const std::string& name) const {
    for (const auto& text : {m_strCustomPresets, m_strPresets})
        for (const auto& p : ParseLines(text))
            if (p.name == name) return p.desc.empty() ? GenerateDefaultPresetDesc() : p.desc;
    return GenerateDefaultPresetDesc();
}

// Uses the running game's scorecard when there is one, otherwise the default EndPts option.
std::string clsOpts::GenerateDefaultPresetDesc() const {
    if (HasGame() && Game().Scorecard) return std::to_string(Game().Scorecard->GetGameEndScore()) + "p ";
    return GetDefaultValue("EndPts") + "p ";
}

// Expands the current game options to a full list, the same way the built-ins are built, and
// compares it with each preset's list by exact string equality. The first match is cached as the
// current preset name; no match gives an empty name.
std::string clsOpts::GetCurPresetName() {
    const std::string current = GetDefaultPlus(GetOptsString(m_strGameOpts, false));
    for (const auto& text : {m_strCustomPresets, m_strPresets})
        for (const auto& p : ParseLines(text))
            if (p.list == current) {
                m_strCachedPresetName = p.name;
                return p.name;
            }
    return {};
}

// Returns the name after the given one in the full name list, or the first name when the given one
// is last, absent or empty.
std::string clsOpts::GetNextPresetName(const std::string& name) const {
    const std::string names = GetPresetNames(true);
    std::vector<std::string> all;
    int position = 0;
    int start = 2;   // past the leading backtick
    while (position != -2) {
        std::string n = NextToken(names, "`", start, position);
        start = 0;
        if (!n.empty()) all.push_back(n);
        if (position == 0) break;
    }
    if (all.empty()) return {};
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (!name.empty() && all[i] == name) return all[i + 1];
    return all.front();
}

// Derives a new name from the GameVar option, or from "Custom" when that is one character or less,
// and splits off a trailing number. It counts up until the name is not yet listed: with "Oak"
// taken, "Oak1" is tried next, and "Oak3" taken leads to "Oak4".
std::string clsOpts::GenerateDefaultPresetName() {
    std::string base = GetOpt("GameVar");
    if (base.size() <= 1) base = "Custom";
    size_t digits = base.size();
    while (digits > 0 && base[digits - 1] >= '0' && base[digits - 1] <= '9') --digits;
    long n = 0;
    if (digits < base.size() && digits > 0) {
        n = ToNumber(base.substr(digits));
        base.erase(digits);
    }
    const std::string names = GetPresetNames(true);
    auto taken = [&](const std::string& candidate) { return names.find("`" + candidate + "`") != std::string::npos; };
    std::string candidate = n > 0 ? base + std::to_string(n) : base;
    // Bounded: there cannot be more preset names than characters in the list.
    for (size_t tries = 0; taken(candidate) && tries <= names.size() + 1; ++tries)
        candidate = base + std::to_string(++n);
    return candidate;
}

// Refuses an empty name or one that matches a built-in; spaces and backticks are removed and bars
// turned into commas before the check. Otherwise it replaces the first custom line of that name,
// or appends one, and rewrites the other custom lines. It then caches the name as current and
// stores the whole custom text in the settings.
bool clsOpts::SavePreset(const std::string& name, const std::string& desc, const std::string& list) {
    std::string clean = Bars(name);
    std::erase(clean, ' ');
    // A name with a backtick would split the name list; an empty one could never be chosen.
    std::erase(clean, '`');
    if (clean.empty()) return false;
    for (const auto& p : ParseLines(m_strPresets))
        if (p.name == clean) return false;
    const std::string line = clean + "|" + Bars(desc) + "|" + Bars(list) + "\r\n";
    std::string rebuilt;
    bool replaced = false;
    for (const auto& p : ParseLines(m_strCustomPresets)) {
        if (p.name == clean && !replaced) {
            rebuilt += line;
            replaced = true;
        } else {
            rebuilt += p.name + "|" + p.desc + "|" + p.list + "\r\n";
        }
    }
    if (!replaced) rebuilt += line;
    m_strCustomPresets = rebuilt;
    m_strCachedPresetName = clean;
    SaveSetting("Game Options", "Custom Presets", m_strCustomPresets);
    return true;
}

// An unknown preset gives an empty list, which callers take as "leave the options as they are".
std::string clsOpts::PresetRules(const std::string& name) const {
    const std::string list = GetPresetOpts(name);
    // The handicap belongs to the difficulty level, not to the rules: a preset
    // carries it at its default, and choosing one must not take a head start away.
    return list.empty() ? list : RemoveOptsFromString(list, m_strScoringOpts);
}

void clsOpts::SetGameToPreset(const std::string& name) {
    const std::string list = PresetRules(name);
    if (list.empty()) return;
    SetOptsString(list);
    m_strCachedPresetName = name;
}

// Sets the first option row's caption to "Preset:<name> - <desc>", cut to 45 characters; with
// flgToggle it moves on to the next preset first. Options that match no preset get a generated
// name that is in no list, so its rules are empty and the options stay unchanged.
void clsOpts::UpdateGameVarButton(bool flgToggle) {
    std::string name = GetCurPresetName();
    if (name.empty()) name = GenerateDefaultPresetName();
    if (flgToggle) {
        name = GetNextPresetName(name);
        m_strCachedPresetName = name;
    }
    const std::string desc = GetPresetDesc(name);
    std::string label = "Preset:" + name;
    if (!desc.empty()) label += " - " + desc;
    if (label.size() > 45) label.resize(45);
    m_astrGameOptDefs[0] = label;
    const std::string list = PresetRules(name);
    if (!list.empty()) SetOptsString(list);
}
