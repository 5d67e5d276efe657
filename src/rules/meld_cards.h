#pragma once
// The meld finder's answers as card codes, for the callers that search many
// times a move and never show a text (rules/meld_search.h does the searching).
// Kept apart from meld_search.h so that window code can hold these values: its
// input struct has a member named like a Qt keyword.
// Standard library only.

#include <array>
#include <cstddef>
#include <cstdint>

// Option "AcesHigh": "N" Low (the default), "Y" High, "B" Both.
enum class AcesMode { Low, High, Both };

// The same search's answer as card codes, no texts: the engine and the computer
// players search thousands of times a second and read only the deadwood and which
// cards are melded; the texts are built where a hand is shown or saved.
struct MeldCards {
    std::array<uint8_t, 5> card;   // in the order the meld's text lists them
    uint8_t length;
};
struct MeldSearchLean {
    // The chosen melds in the order of MeldSearchResult::optMelds (at most five:
    // every meld takes three of at most 17 cards).
    std::array<MeldCards, 5> melds;
    int meldCount = 0;
    uint64_t meldedCards = 0;           // bit per card code of every chosen meld's cards
    std::array<uint8_t, 17> deadwood;   // as MeldSearchResult::deadwood, card codes
    int deadwoodCount = 0;
    int deadwoodPoints = 0;
};
// What IsMeldableIn needs to know about the slots, gathered once so that a
// decision asking about many cards reads the hand once: the same answers.
struct MeldPartners {
    uint64_t present = 0;             // bit per card held, the selected card left out
    std::array<uint8_t, 13> rankCount{};   // slots per rank, copies counted, the selected card left out
    AcesMode aces = AcesMode::Low;
};
template <class Slot>
MeldPartners MeldPartnersOf(const std::array<Slot, 17>& held, int selectedCard, AcesMode aces) {
    MeldPartners p;
    p.aces = aces;
    for (int c : held)
        if (c >= 0 && c < 52 && c != selectedCard) {
            p.present |= uint64_t{1} << c;
            ++p.rankCount[static_cast<size_t>(c % 13)];
        }
    return p;
}
