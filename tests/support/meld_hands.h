#pragma once
// Hands for the meld finder's tests and benchmark: written out as text, and
// drawn at random from a seeded generator so any failure can be replayed.

#include "rules/meld_search.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

// "6H -- 7H 8H": one word per slot from slot 0, "--" an empty slot.
MeldSearchInput HandFromText(std::string_view text, AcesMode aces = AcesMode::Low);
// The same form back (up to the last occupied slot; a value outside the deck as its
// number in brackets), followed by the aces option.
std::string HandText(const MeldSearchInput& in);
// A result on one line: melds; deadwood; points.
std::string ResultText(const MeldSearchResult& r);
const char* AcesName(AcesMode aces);
// Lets test names and messages show N, Y or B.
void PrintTo(AcesMode aces, std::ostream* os);

class HandGenerator {
public:
    explicit HandGenerator(uint64_t seed) : m_rng(seed) {}

    // `cards` distinct cards in random slot order; with `hole`, one of them is
    // taken out afterwards, leaving the hole a set-aside selected card leaves.
    MeldSearchInput Random(int cards, bool hole, AcesMode aces);
    // Cards drawn mostly from one or two blocks of neighbouring ranks in three or
    // four suits (the ace may sit at either end), so sets and runs overlap a lot.
    MeldSearchInput Rich(int cards, bool hole, AcesMode aces);
    // Anything the slots can hold: up to 17 values anywhere, copies of cards, and
    // values that are no card at all.
    MeldSearchInput Odd(AcesMode aces);

    int Below(int n) { return static_cast<int>(m_rng() % static_cast<uint64_t>(n)); }

private:
    MeldSearchInput Finish(std::vector<int>& cards, bool hole, AcesMode aces);
    std::mt19937_64 m_rng;
};
