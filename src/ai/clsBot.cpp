/*
 * Keeps the eight personality slots, each a name and four levels held to 0..2, starting from the
 * built-in name list and kDefaults, and stores them in settings under the offline player's name.
 * Around the slots it builds a cached comma list of available names: slot names first, then the
 * current skin's Pers.txt names, then each character plug-in's. FindPerson turns a seat's name
 * into a slot from its position in that list modulo 8, and keeps a ring of recent answers.
 * Renames, resets, saves and loads set m_flgNamesStale, so the list and the ring are rebuilt on
 * next use.
 */
#include "ai/clsBot.h"

#include "ai/character_text.h"

#include "addons/plugin_folders.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/text_util.h"
#include "stats/profile.h"
#include "ai/clsAIShared.h"
#include "addons/search_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Defaults {
    int skill, memory, predict, aggress;
};
// Rows go in slot order and columns in the order skill, memory, predict, aggress; slot 4 starts as
// skill 1, memory 2, predict 2, aggress 1.
constexpr std::array<Defaults, clsBot::NUM_SLOTS> kDefaults{{
    {0, 0, 0, 2}, {0, 2, 2, 1}, {1, 2, 1, 0}, {1, 1, 0, 2},
    {1, 2, 2, 1}, {2, 2, 1, 0}, {2, 1, 1, 1}, {2, 2, 2, 2},
}};

// Keeps empty fields: "a,b," gives "a", "b", "" because the loop runs once more when start reaches
// the size; an empty text gives one empty string.
std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string StripQuotes(std::string text) {
    text = Trim(text);
    // Only a pair of quotes around the whole trimmed text is removed; a lone quote stays as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// A small key = value reader for the character name files: keys without regard
// to case, blanks and quotes around either side; "#" and ";" start comments.
std::string ReadPersValue(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    for (std::string line; std::getline(in, line);) {
        // Lines with CR LF ends lose the CR here, as the file is read in binary mode.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        // The first line whose key matches wins and later duplicates are ignored; a missing file
        // or a missing key both give "".
        if (EqualNoCase(StripQuotes(t.substr(0, eq)), key)) return StripQuotes(t.substr(eq + 1));
    }
    return {};
}

std::string_view TrimView(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

bool IsSlotIndex(int i) { return i >= 0 && i < clsBot::NUM_SLOTS; }

// Names in this list cannot hold the separator of the list itself.
std::string CleanName(std::string name) {
    // Commas become blanks before trimming, so " A,B " becomes "A B" and cannot split the comma
    // list into two names.
    std::replace(name.begin(), name.end(), ',', ' ');
    return Trim(name);
}

}  // namespace

clsBot::clsBot() {
    for (int i = 0; i < NUM_SLOTS; ++i) {
        m_slots[i].name = GetOriginalName(i);
        m_slots[i].skill = kDefaults[i].skill;
        m_slots[i].memory = kDefaults[i].memory;
        m_slots[i].predict = kDefaults[i].predict;
        m_slots[i].aggress = kDefaults[i].aggress;
    }
}

const clsBot::Slot& clsBot::Get(int i) const {
    static const Slot none{};
    // An index outside 0..7 reads one shared empty slot, so its levels are 0 and its name is "".
    return IsSlotIndex(i) ? m_slots[i] : none;
}

void clsBot::Set(int i, int Slot::*field, int n) {
    // Values are clamped, so 5 becomes 2 and -1 becomes 0; a bad index writes nothing.
    if (IsSlotIndex(i)) m_slots[i].*field = std::clamp(n, 0, 2);
}

std::string clsBot::GetName(int i) const { return Get(i).name; }

void clsBot::SetName(int i, const std::string& name) {
    if (!IsSlotIndex(i)) return;
    m_slots[i].name = CleanName(name);
    // The available list starts with the slot names, and FindPerson's cache depends on that list,
    // so both must be rebuilt.
    m_flgNamesStale = true;
}

std::string clsBot::GetOriginalName(int i) {
    if (!IsSlotIndex(i)) return {};
    // The constant list is split again on each call; its eight entries cover every valid index.
    return SplitCommas(kDefaultNames)[static_cast<size_t>(i)];
}

std::array<std::string, clsBot::NUM_SLOTS> clsBot::ReadPersNames(std::string_view gameFileName) {
    std::array<std::string, NUM_SLOTS> names;
    std::filesystem::path file = GameFileFind(gameFileName);
    // When no file is found, all eight entries stay empty.
    if (file.empty()) return names;
    // An add-on's names become parts of file names (faces, taunt sounds) and
    // settings keys, so they follow the rules of a name typed in the character
    // editor; one those rules refuse leaves its slot empty.
    for (int i = 0; i < NUM_SLOTS; ++i) {
        // Keys Name0..Name7 give one name per slot, in slot order.
        const std::string name = CleanCharacterName(CleanName(ReadPersValue(file, "Name" + std::to_string(i))));
        if (!name.empty() && CharacterNameRefusal(name).empty()) names[i] = name;
    }
    return names;
}

std::string clsBot::CurrentSkin() {
    std::string skin = Trim(GetSetting("Skin", "Current", "<none>"));
    if (skin.empty() || EqualNoCase(skin, "<none>") || EqualNoCase(skin, "<default>")) return {};
    return skin;
}

std::string clsBot::GetAvailableBotNames(bool rebuild) {
    // Serves the cached text unless a rebuild is asked for or something marked it stale.
    if (!rebuild && !m_flgNamesStale) return m_strAvailable;
    std::string list = GetCurrentBotNames();
    if (std::string skin = CurrentSkin(); !skin.empty()) {
        // The applied skin's folder holds its characters' names; a copy beside the program is the older place.
        std::string file = "..\\Common Files\\Skins\\" + skin + "\\Pers.txt";
        // When the shared folder has no such file, the older path is used even if it is missing
        // too; ReadPersNames then gives eight empty names.
        if (GameFileFind(file).empty()) file = "Skins\\" + skin + "\\Pers.txt";
        // Empty names are kept here, so the skin's names take exactly positions 8..15, which
        // GetSkinnedName reads as i + 8 and FindPerson maps back to slots 0..7.
        for (const std::string& n : ReadPersNames(file)) list += n + ",";
    }
    // Character plug-ins are the folders of the shared plug-in folder that hold a "Pers.txt".
    for (const std::string& f : PlayerPluginNames())
        for (const std::string& n : ReadPersNames("..\\Common Files\\Plugins\\" + f + "\\Pers.txt"))
            if (!n.empty()) list += n + ",";
    m_strAvailable = list;
    m_available = SplitCommas(list);
    // Positions may have moved in the new list, so answers cached against the old list are
    // dropped.
    m_found.fill({});
    m_flgNamesStale = false;
    return m_strAvailable;
}

int clsBot::FindPerson(std::string_view name) {
    const std::string_view wanted = TrimView(name);
    // A blank name never matches, and it is not cached either.
    if (wanted.empty()) return -2;
    // Asked at every decision of every seat: the list is rebuilt only when stale, never copied.
    if (m_flgNamesStale) GetAvailableBotNames();
    for (const Found& f : m_found)
        if (!f.name.empty() && f.name == wanted) return f.person;
    int person = -2;
    for (size_t i = 0; i < m_available.size() && person < 0; ++i)
        if (!m_available[i].empty() && EqualNoCase(m_available[i], wanted)) person = static_cast<int>(i % NUM_SLOTS);
    // Every lookup, hit or miss, overwrites the oldest of the four entries in turn.
    m_found[m_nextFound] = {std::string(wanted), person};
    m_nextFound = (m_nextFound + 1) % m_found.size();
    return person;
}

int clsBot::GetPers(int seat) {
    if (HasGame() && Game().Player) {
        int found = FindPerson(Game().Seats()->NameOf(seat));
        if (found >= 0) return found;
    }
    int coach = HasGame() && Game().AIShared ? Game().AIShared->m_iHelpStyle : 4;
    // A seat whose name is not found plays with the coach's slot, and a coach outside 0..7 falls
    // back to slot 4.
    return IsSlotIndex(coach) ? coach : 4;
}

std::string clsBot::GetCurrentBotNames() const {
    std::string s;
    for (const Slot& slot : m_slots) s += slot.name + ",";
    return s;
}

// The current list ends with a comma, so it is compared with the default list plus ",".
bool clsBot::AreBotsCustomized() const { return GetCurrentBotNames() != std::string(kDefaultNames) + ","; }

bool clsBot::IsDefaultBot(std::string_view name, bool flgBuiltinsOnly) {
    if (flgBuiltinsOnly) {
        for (int i = 0; i < NUM_SLOTS; ++i)
            if (EqualNoCase(GetOriginalName(i), Trim(name))) return true;
        return false;
    }
    std::vector<std::string> names = SplitCommas(GetAvailableBotNames());
    // Only the first eight entries, the current slot names, count here.
    for (size_t i = 0; i < names.size() && i < NUM_SLOTS; ++i)
        if (!names[i].empty() && EqualNoCase(names[i], Trim(name))) return true;
    return false;
}

std::string clsBot::GetSkinnedName(int i) {
    if (!IsSlotIndex(i)) return {};
    if (CurrentSkin().empty()) return GetName(i);
    std::vector<std::string> names = SplitCommas(GetAvailableBotNames());
    size_t k = static_cast<size_t>(i + NUM_SLOTS);
    // Returns "" when the list is too short to hold a name at i + 8.
    return k < names.size() ? names[k] : std::string();
}

std::string clsBot::GetBotCategories() {
    std::string s = "Default Characters,";
    if (std::string skin = CurrentSkin(); !skin.empty()) s += skin + ",";
    if (std::string players = GetAllPlayerPlugins(); !players.empty()) s += players + ",";
    return s;
}

void clsBot::SetCategoryList(std::vector<std::string>& list) {
    list.clear();
    // The trailing comma leaves an empty last field, which is dropped.
    for (std::string& c : SplitCommas(GetBotCategories()))
        if (!c.empty()) list.push_back(std::move(c));
}

std::string clsBot::GetFindPic(int i) const {
    if (!IsSlotIndex(i)) return "Unknown.gif";
    std::string file = FindFaceFile(GetName(i));
    // A character without its own face gets the face named "Unknown".
    return file.empty() ? FindFaceFile("Unknown") : file;
}

void clsBot::ResetPersonalities(bool flgJustSkillLevels, int slot) {
    for (int i = 0; i < NUM_SLOTS; ++i) {
        // -2 selects every slot; any other value outside 0..7 changes no slot but still marks the
        // names stale.
        if (slot != -2 && slot != i) continue;
        if (!flgJustSkillLevels) m_slots[i].name = GetOriginalName(i);
        m_slots[i].skill = kDefaults[i].skill;
        m_slots[i].memory = kDefaults[i].memory;
        m_slots[i].predict = kDefaults[i].predict;
        m_slots[i].aggress = kDefaults[i].aggress;
    }
    m_flgNamesStale = true;
    // Only a full reset of names and levels saves; a one-slot reset leaves saving to the caller.
    if (slot == -2 && !flgJustSkillLevels) SavePersonalities();
}

void clsBot::SavePersonalities() {
    const std::string who = Trim(GetMyOfflineName());
    // "Customized" becomes "-1" when any name or level differs from the defaults; the loop stops
    // at the first difference.
    bool changed = AreBotsCustomized();
    for (int i = 0; i < NUM_SLOTS && !changed; ++i)
        changed = m_slots[i].skill != kDefaults[i].skill || m_slots[i].memory != kDefaults[i].memory ||
                  m_slots[i].predict != kDefaults[i].predict || m_slots[i].aggress != kDefaults[i].aggress;
    SaveSetting("Player options", "Customized", changed ? "-1" : "0");
    for (int i = 0; i < NUM_SLOTS; ++i) {
        const std::string n = std::to_string(i);
        // Keys start with the offline player's name, such as who + "-Skill4", so each player keeps
        // their own characters.
        SaveSetting("Custom players", who + "-Name" + n, m_slots[i].name);
        SaveSetting("Custom players", who + "-Skill" + n, std::to_string(m_slots[i].skill));
        SaveSetting("Custom players", who + "-Memory" + n, std::to_string(m_slots[i].memory));
        SaveSetting("Custom players", who + "-Predict" + n, std::to_string(m_slots[i].predict));
        SaveSetting("Custom players", who + "-Aggress" + n, std::to_string(m_slots[i].aggress));
    }
    m_flgNamesStale = true;
}

void clsBot::LoadPersonalities() {
    if (ToNumber(GetSetting("Player options", "Customized", "0")) == 0) {
        // Nothing customised: the default table, with nothing to write back.
        *this = clsBot();
        return;
    }
    const std::string who = Trim(GetMyOfflineName());
    for (int i = 0; i < NUM_SLOTS; ++i) {
        const std::string n = std::to_string(i);
        // A saved name that is missing or empty once cleaned keeps the slot's current name.
        if (std::string name = CleanName(GetSetting("Custom players", who + "-Name" + n)); !name.empty()) m_slots[i].name = name;
        auto load = [&](const char* key, int Slot::*field) {
            std::string v = Trim(GetSetting("Custom players", who + key + n));
            // Values go through Set, so they are clamped to 0..2; an empty value leaves the level
            // unchanged.
            if (!v.empty()) Set(i, field, static_cast<int>(ToNumber(v)));
        };
        load("-Skill", &Slot::skill);
        load("-Memory", &Slot::memory);
        load("-Predict", &Slot::predict);
        load("-Aggress", &Slot::aggress);
    }
    m_flgNamesStale = true;
}
