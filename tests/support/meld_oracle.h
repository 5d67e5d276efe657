#pragma once
// The meld search exactly as the game's rules spell it out: candidate lists kept
// as packed "|a|b|c|" texts, a recursive search that copies the list and drops
// overlapping melds for every meld in turn, and an evaluation that deletes card
// texts from the packed list. Slow on purpose and kept obviously literal: it is
// the reference the fast search in rules/meld_search is compared against.

#include "rules/meld_search.h"

#include <string>

namespace meld_oracle {

// A small string list kept as one text, a bar before every item and after the last.
class Tupperware {
public:
    void Add(const std::string& item);
    std::string Item(int i) const;   // "" outside 0..count-1
    void Remove(int i);
    void Clear();
    Tupperware Clone() const { return *this; }
    const std::string& AsString() const { return m_data; }
    int count() const { return m_count; }
    // Rebuilds the list inserting each meld before the first placed meld whose
    // first card has a higher suit, or the same suit and a run rank not lower.
    void SortCards(AcesMode aces);

private:
    std::string m_data = "|";
    int m_count = 0;
};

MeldSearchResult CalcMelds(const MeldSearchInput& in);

}  // namespace meld_oracle
