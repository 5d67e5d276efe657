#pragma once
// Table input state: what the person has chosen, the difficulty, the turn timer.
#include <cstdint>
#include <string>

class clsTable {
public:
    bool m_flgNotSelected = true;
    int m_iSelected = -2;
    int m_iDraggingCard = -2;
    int m_iDifficultyLevel = 2;
    bool m_flgCustomized = false;
    uint32_t m_timePauseStart = 0;
    std::string m_strErrorReport;

    // The caption word for a difficulty level.
    static std::string DifficultyWord(int level);
};
