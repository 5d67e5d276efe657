#pragma once
// A small list of strings kept as one packed text: a bar before every item and
// after the last ("|a|b|c|"), so a card text can be searched for in the whole
// list without two items running together.
#include <string>
#include <string_view>

enum class AcesMode;   // rules/meld_search.h

class clsTupperware {
public:
    void Add(std::string_view item);
    std::string Item(int index) const;   // "" when out of range
    void Remove(int index);
    void RemoveItem(std::string_view item);
    void Clear();
    clsTupperware Clone() const { return *this; }
    const std::string& AsString() const { return m_text; }
    // Replaces the packed text; a text without the leading bar gets one.
    void SetData(std::string_view packed);
    int count() const { return m_count; }
    // Orders a list of melds by the suit of their first card, then its meld rank
    // under the aces rule given.
    void SortCards(AcesMode aces);

private:
    // Start of item i (just after its bar) or npos.
    size_t ItemStart(int index) const;
    std::string m_text = "|";
    int m_count = 0;
};
