#pragma once
// Personalities and the hint coach.
#include <cstdint>
#include <string>

class clsAIShared {
public:
    bool m_flgHinting = false;
    // Give a hint at every decision of the person without being asked.
    bool m_flgAutoHint = false;
    std::string m_strHintText;
    int64_t m_lPerfTimer = 0;
    int64_t m_lCallsToPlay = 0;
    // The personality number of a computer seat.
    int GetPers(int seat) const { return seat >= 1 && seat <= 3 ? seat : 0; }
    void SavePersonalities() {}
    void ResetPersonalities() {}
    void LoadPersonalities() {}
};
