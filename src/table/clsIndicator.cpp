/*
 * Keeps the balloon's current and previous prompt; "<old>" swaps them, so repeated "<old>" calls
 * alternate between the two.
 */
#include "table/clsIndicator.h"

bool clsIndicator::SetPrompt(std::string_view text) {
    std::string next = text == "<old>" ? m_strOldPrompt : std::string(text);
    if (m_flgShowingSpecialPrompt) return false;
    if (next == m_strPrompt) return false;
    m_strOldPrompt = m_strPrompt;
    m_strPrompt = std::move(next);
    return true;
}
