#include "stats/profile.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/text_util.h"
#include "options/game_file.h"

namespace {
std::string g_offlineName;
}  // namespace

std::string SafeFileNamePart(const std::string& name) {
    std::string r;
    for (unsigned char c : name) {
        if (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            r += '_';
        else
            r += static_cast<char>(c);
    }
    // A name of dots would name a folder, not a file.
    while (!r.empty() && r.front() == '.') r.front() = '_';
    if (r.empty()) r = "Guest";
    return r;
}

std::string AutoSaveNameFor(const std::string& name) { return "SaveGame\\Gin\\" + SafeFileNamePart(name) + ".txt"; }

std::string GetMyOfflineName() { return g_offlineName; }

void SetMyOfflineName(const std::string& name) {
    std::string seatName = CutToCharacters(name, 12);
    if (ContainsNoCase(name, "fuck") || ContainsNoCase(name, "shit")) seatName = "Lover";
    else if (ContainsNoCase(name, "penis") || ContainsNoCase(name, "cunt")) seatName = "Cat";
    g_offlineName = seatName;
    if (HasGame() && Game().Player) {
        Game().Seats()->SetPosition(0, seatName);
        Game().Seats()->m_strAutoSaveFn = AutoSaveNameFor(name);
    }
}

bool ChangeName(const std::string& oldName, const std::string& newName) {
    std::string name = newName;
    ReplaceAll(name, " Monitor", "");
    ReplaceAll(name, "`i`", "");
    ReplaceAll(name, "\"", "");
    for (char& c : name)
        if (c == '_') c = ' ';
    name = Trim(name);
    name = CutToCharacters(name, 12);
    name = Trim(name);
    if (name.empty()) return false;
    SetMyOfflineName(oldName);
    // The game under way stays with the player who was playing it.
    clsEngRummy* eng = HasGame() ? Game().Eng.get() : nullptr;
    if (eng && !eng->IsStartingUp() && Game().Player &&
        !Game().Seats()->m_strAutoSaveFn.empty())
        SaveGameFile(AutoSaveNameFor(oldName));
    SetMyOfflineName(name);
    SaveSetting("Player options", "South", name);
    RefreshTable();
    return true;
}
