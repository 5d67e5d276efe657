#pragma once
// The eight personality slots of the computer characters, their names and
// defaults, and the list of further character names that skins and character
// plug-ins bring along.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class clsBot {
public:
    static constexpr int NUM_SLOTS = 8;
    static constexpr const char* kDefaultNames = "Pella,Rook,Nadia,Orla,Tad,Lumi,Pip,Gusto";

    clsBot();

    // Slot access; a bad index reads 0 (or an empty name) and writes nothing.
    std::string GetName(int i) const;
    void SetName(int i, const std::string& name);
    int GetSkill(int i) const { return Get(i).skill; }
    void SetSkill(int i, int n) { Set(i, &Slot::skill, n); }
    int GetMemory(int i) const { return Get(i).memory; }
    void SetMemory(int i, int n) { Set(i, &Slot::memory, n); }
    int GetPredict(int i) const { return Get(i).predict; }
    void SetPredict(int i, int n) { Set(i, &Slot::predict, n); }
    int GetAggress(int i) const { return Get(i).aggress; }
    void SetAggress(int i, int n) { Set(i, &Slot::aggress, n); }

    // The i-th name of the default list ("" outside 0..7).
    static std::string GetOriginalName(int i);
    // Position of a name among the available names, modulo 8; -2 when absent.
    int FindPerson(std::string_view name);
    // The personality slot of a seat: its player's character, else the coach.
    int GetPers(int seat);

    // The eight slot names, each followed by ",".
    std::string GetCurrentBotNames() const;
    bool AreBotsCustomized() const;
    bool IsDefaultBot(std::string_view name, bool flgBuiltinsOnly);
    std::string GetSkinnedName(int i);
    // Slot names, then the skin's characters, then every character plug-in's;
    // each followed by ",". Cached until MarkNamesStale or rebuild.
    std::string GetAvailableBotNames(bool rebuild = false);
    void MarkNamesStale() { m_flgNamesStale = true; }
    std::string GetBotCategories();
    // Fills a list with the categories, one entry each.
    void SetCategoryList(std::vector<std::string>& list);
    // The face picture file of slot i's character, "Unknown.gif" outside 0..7.
    std::string GetFindPic(int i) const;

    // One slot (0..7) or all (-2) back to the defaults; the names stay with
    // flgJustSkillLevels. Resetting everything also saves.
    void ResetPersonalities(bool flgJustSkillLevels, int slot);
    void SavePersonalities();
    void LoadPersonalities();

    // The applied skin when it brings its own look ("" for the game's own).
    static std::string CurrentSkin();
    // The character names of one "Pers.txt" (Name0..Name7), cleaned as a name
    // typed in the character editor; "" where missing or refused.
    static std::array<std::string, NUM_SLOTS> ReadPersNames(std::string_view gameFileName);

private:
    struct Slot {
        std::string name;
        int skill = 0, memory = 0, predict = 0, aggress = 0;
    };
    const Slot& Get(int i) const;
    void Set(int i, int Slot::*field, int n);

    std::array<Slot, NUM_SLOTS> m_slots;
    std::string m_strAvailable;
    std::vector<std::string> m_available;   // the same list, split
    bool m_flgNamesStale = true;
    // The seats' names as last looked up, with the answer: each seat's character is
    // asked for at every decision, and seats rarely change names. Emptied whenever
    // the list above is rebuilt.
    struct Found {
        std::string name;
        int person = -2;
    };
    std::array<Found, 4> m_found;
    size_t m_nextFound = 0;
};
