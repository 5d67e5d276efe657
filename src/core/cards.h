#pragma once
// Card codes and their texts. A card is suit * 13 + rank; ranks 0..12 run from
// the two to the ace, suits 0..3 are diamonds, clubs, hearts, spades (the order
// that sorting, drawing and saved files all depend on). 52 and 53 are the jokers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using CardCode = int16_t;

constexpr int NO_CARD = -2;
constexpr int LOW_JOKER = 52;
constexpr int HIGH_JOKER = 53;
constexpr int PICK_STOCK = -4;   // the stock as a pickup choice

// Fills the card-name and text-to-card tables; safe to call more than once.
void BuildCardTables();

// Inline: the rules and the computer players ask for ranks and suits in their
// innermost loops.
inline int MakeCard(int rank, int suit) {
    if (rank == NO_CARD || suit == NO_CARD || suit == 4 || suit == 6) return NO_CARD;
    return rank + 13 * suit;
}

inline int CardRank(int code) {
    if (code == NO_CARD) return NO_CARD;
    if (code == LOW_JOKER || code == HIGH_JOKER) return code % 13 + 13;
    if (code < 0 || code > HIGH_JOKER) return NO_CARD;
    return code % 13;
}

inline int CardSuit(int code) {
    if (code == NO_CARD) return NO_CARD;
    if (code == LOW_JOKER || code == HIGH_JOKER) return 0;
    if (code < 0 || code > HIGH_JOKER) return NO_CARD;
    return code / 13;
}
std::string CardToText(int code);
int TextToCard(std::string_view text);
std::string RankLetter(int code);
// Every card named in a text of card lists, melds or a hint ("4H,5H;QC", "discard the 9S."),
// in order; words that name no card are passed over.
std::vector<int> CardsInText(std::string_view text);
// The same, keeping only the 52 cards of the deck (no marks for unknown or hidden cards).
std::vector<int> DeckCardsInText(std::string_view text);

// Lookups into the text-to-card tables (rank value / suit base, -2 when unknown).
int RankCharValue(unsigned char c);
int SuitCharBase(unsigned char c);
