#pragma once
// The access layer the rest of the program uses for the characters: a seat's
// personality, a personality's name and levels; and the hint coach's text.
#include <cstdint>
#include <string>

class clsAIShared {
public:
    bool m_flgHinting = false;
    // Give a hint at every decision of the person without being asked.
    bool m_flgAutoHint = false;
    bool m_flgIgnoreHintText = false;
    std::string m_strHintText;
    // The coach character (option "Hlp"); also the personality of a seat whose
    // player is no known character.
    int m_iHelpStyle = 4;
    int64_t m_lPerfTimer = 0;
    int64_t m_lCallsToPlay = 0;

    // The personality slot of a seat.
    int GetPers(int seat) const;
    // "Unknown" for a negative index, "Custom" for 8, else the slot's name.
    std::string GetName(int i) const;
    int GetSkill(int i) const;
    int GetMemory(int i) const;
    int GetPredict(int i) const;
    int GetAggress(int i) const;
    // "Tad 4(S1,M2,P2,A1)"; -4 (a person) gives "Name N (unranked)".
    std::string DumpStats(int i, bool flgSkipName) const;

    // Level names of the four parameters (2 and more take the third name).
    static std::string SkillName(int level);
    static std::string MemoryName(int level);
    static std::string PredictName(int level);
    static std::string AggressName(int level);

    void SavePersonalities();
    // All slots, names included, back to the defaults (and saved).
    void ResetPersonalities();
    void LoadPersonalities();
};
