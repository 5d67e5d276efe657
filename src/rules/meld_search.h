#pragma once
// The meld finder: lists every set and run one seat's cards can form, then picks
// the non-overlapping melds that leave the fewest deadwood points. Between choices
// with equal deadwood it returns the one the plain recursive search of the game
// rules would have found first, so every caller (hand store, scoring, computer
// players, coach) sees the same melds whichever way the search is done.
// Standard library only.

#include "rules/meld_cards.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>


// The rank a card has inside a run: unchanged for every card but the ace (12),
// which is 13 with aces both ways, -1 when low only and 12 when high only.
int AceMeldRank(int rank, AcesMode aces);

// Deadwood points of one card: ace 1, two to nine face value, ten to king 10;
// 0 for anything that is not a card of the deck (0..51).
int RummyCardScore(int card);

struct MeldSearchInput {
    // One seat's 17 hand slots in slot order, -2 = empty. When the selected card
    // is excluded it has already been taken out (its slot is -2, a hole). Values
    // that are not cards of the deck (0..51) count as empty slots.
    std::array<int, 17> slots;
    AcesMode aces = AcesMode::Low;
};

struct MeldSearchResult {
    std::vector<std::string> allMelds;   // the candidate list, in the order the search builds it
    std::vector<std::string> optMelds;   // chosen melds, each "4H,5H,6H", ordered as SortMeldTexts does when 2 or more
    std::vector<std::string> deadwood;   // card texts of the deadwood in slot order, e.g. {"9S","KD"}
    int deadwoodPoints = 0;
};

MeldSearchResult CalcMeldsFor(const MeldSearchInput& in);

// The same search with its answer as card codes (rules/meld_cards.h).
MeldSearchLean CalcMeldsLean(const MeldSearchInput& in);

// True if `card` with cards held in `slots` (the selected card, if any, does not
// count) makes a 3-card set or run. `inHand` means the card is itself in the hand
// and must not count as its own partner.
bool IsMeldableIn(const std::array<int, 17>& slots, int selectedCard, int card, bool inHand, AcesMode aces);

// IsMeldableIn over slots gathered once by MeldPartnersOf (rules/meld_cards.h).
bool IsMeldableWith(const MeldPartners& partners, int card, bool inHand);

// Reorders a meld list by the suit of each meld's first card (diamonds, clubs,
// hearts, spades), then by the run rank of that card (AceMeldRank + 2). Each meld
// goes in front of the first one already placed that is not lower, so the order
// is the one the hand store's sorted melds always had.
void SortMeldTexts(std::vector<std::string>& melds, AcesMode aces);

namespace meld_detail {
// The same search run over two-word candidate sets, the form CalcMeldsFor falls
// back to past 64 candidates. Exposed so tests can compare it on ordinary hands.
MeldSearchResult CalcMeldsWide(const MeldSearchInput& in);
}  // namespace meld_detail
