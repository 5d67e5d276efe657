/*
 * Keeps a list of strings in one packed text where a bar opens every item and closes the last.
 * ItemStart walks the bars to find where an item begins, and Item and Remove both work from it.
 * SetData recounts the items from the bars, and SortCards unpacks the items, sorts them and packs
 * them again.
 */
#include "rules/clsTupperware.h"

#include "rules/meld_search.h"

#include <vector>

void clsTupperware::Add(std::string_view item) {
    m_text.append(item);
    m_text += '|';
    ++m_count;
}

size_t clsTupperware::ItemStart(int index) const {
    if (index < 0 || index >= m_count) return std::string::npos;
    // Walks one bar per item skipped. For "|a|b|" and index 1, the walk finds the bar at 2 and
    // returns 3.
    size_t pos = 0;   // the leading bar
    for (int i = 0; i < index; ++i) {
        pos = m_text.find('|', pos + 1);
        if (pos == std::string::npos) return pos;
    }
    return pos + 1;
}

std::string clsTupperware::Item(int index) const {
    size_t start = ItemStart(index);
    if (start == std::string::npos) return {};
    size_t end = m_text.find('|', start);
    if (end == std::string::npos) return {};
    return m_text.substr(start, end - start);
}

void clsTupperware::Remove(int index) {
    size_t start = ItemStart(index);
    if (start == std::string::npos) return;
    size_t end = m_text.find('|', start);
    if (end == std::string::npos) return;
    // Erases the item together with its closing bar, so the bars stay one per item.
    m_text.erase(start, end - start + 1);
    --m_count;
}

void clsTupperware::RemoveItem(std::string_view item) {
    for (int i = 0; i < m_count; ++i) {
        if (Item(i) == item) {
            Remove(i);
            return;
        }
    }
}

void clsTupperware::Clear() {
    m_text = "|";
    m_count = 0;
}

void clsTupperware::SetData(std::string_view packed) {
    m_text = packed.empty() || packed.front() != '|' ? "|" + std::string(packed) : std::string(packed);
    if (m_text.back() != '|') m_text += '|';
    // Counts every bar after the leading one, so an empty item such as the middle of "|a||b|" is
    // counted too.
    m_count = 0;
    for (size_t i = 1; i < m_text.size(); ++i)
        if (m_text[i] == '|') ++m_count;
}

void clsTupperware::SortCards(AcesMode aces) {
    std::vector<std::string> melds;
    for (int i = 0; i < m_count; ++i) melds.push_back(Item(i));
    SortMeldTexts(melds, aces);
    Clear();
    for (const std::string& m : melds) Add(m);
}
