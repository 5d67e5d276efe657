#pragma once
// The turn indicator and the prompt balloon's text.
#include <string>
#include <string_view>

class clsIndicator {
public:
    void SetPosition(int seat) { m_iPos = seat; }
    int GetPosition() const { return m_iPos; }
    // The turn indicator is shown.
    bool m_flgView = false;

    // The balloon's text. "<old>" brings back the prompt shown before the current
    // one; while a special prompt is up every other text is ignored. Answers
    // whether the balloon's text changed.
    bool SetPrompt(std::string_view text);

    std::string m_strPrompt;
    std::string m_strOldPrompt;
    bool m_flgShowingSpecialPrompt = false;

    // Where the painter last put the balloon (empty when none is shown).
    void SetPromptRect(int x, int y, int width, int height) {
        m_iPromptX = x, m_iPromptY = y, m_iPromptWidth = width, m_iPromptHeight = height;
    }
    int GetPromptX() const { return m_iPromptX; }
    int GetPromptY() const { return m_iPromptY; }
    int GetPromptWidth() const { return m_iPromptWidth; }
    int GetPromptHeight() const { return m_iPromptHeight; }
    bool IsInPrompt(int x, int y) const {
        return m_iPromptWidth > 0 && x >= m_iPromptX && x < m_iPromptX + m_iPromptWidth && y >= m_iPromptY &&
               y < m_iPromptY + m_iPromptHeight;
    }

private:
    int m_iPos = -2;
    int m_iPromptX = 0, m_iPromptY = 0, m_iPromptWidth = 0, m_iPromptHeight = 0;
};
