/*
 * Builds the card texts and the text-to-card tables once, on first use, and reads card lists out
 * of free text. A text is a rank letter then a suit letter, and TextToCard adds a rank value to a
 * suit base, so the same two tables also give the jokers their codes. CardsInText splits the text
 * at separators and keeps only the tokens that read as cards.
 */
#include "core/cards.h"

#include <array>

namespace {

constexpr const char* kRankLetters = "23456789TJQKA";
constexpr const char* kSuitLetters = "DCHS";

struct Tables {
    std::array<std::string, 55> names;
    std::array<int16_t, 256> rankChar{};
    std::array<int16_t, 256> suitChar{};

    Tables() {
        names.fill("??");
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 0; rank < 13; ++rank)
                names[MakeCard(rank, suit)] = std::string{kRankLetters[rank], kSuitLetters[suit]};
        names[LOW_JOKER] = "LJ";
        names[HIGH_JOKER] = "HJ";
        // -2 equals NO_CARD, so any character outside the tables reads as no card.
        rankChar.fill(-2);
        suitChar.fill(-2);
        for (int r = 0; r < 13; ++r) rankChar[static_cast<unsigned char>(kRankLetters[r])] = static_cast<int16_t>(r);
        rankChar['L'] = 13;
        rankChar['H'] = 14;
        suitChar['D'] = 0;
        suitChar['C'] = 13;
        suitChar['H'] = 26;
        suitChar['S'] = 39;
        suitChar['J'] = 39;   // so that "LJ" = 13 + 39 and "HJ" = 14 + 39
    }
};

// A function-local static is built on the first call and shared after that, so no call has to come
// before the lookups.
const Tables& T() {
    static const Tables tables;
    return tables;
}

}  // namespace

void BuildCardTables() { (void)T(); }


std::string CardToText(int code) {
    if (code < 0 || code > 54) return "??";
    return T().names[static_cast<size_t>(code)];
}

int TextToCard(std::string_view text) {
    if (text.size() != 2) return NO_CARD;
    int rank = T().rankChar[static_cast<unsigned char>(text[0])];
    int base = T().suitChar[static_cast<unsigned char>(text[1])];
    if (rank == NO_CARD || base == NO_CARD) return NO_CARD;
    return rank + base;
}

std::string RankLetter(int code) {
    int rank = CardRank(code);
    if (rank < 0 || rank > 12) return "?";
    return std::string(1, kRankLetters[rank]);
}

int RankCharValue(unsigned char c) { return T().rankChar[c]; }
int SuitCharBase(unsigned char c) { return T().suitChar[c]; }

std::vector<int> CardsInText(std::string_view text) {
    std::vector<int> cards;
    std::string token;
    // The loop runs one step past the end with a space, so the last token is flushed like the
    // others; "4H,10H" gives the codes of 4H and TH.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == ' ' || c == ',' || c == ';' || c == '|') {
            // A ten may be written as the cards show it, "10H".
            if (token.size() == 3 && token[0] == '1' && token[1] == '0') token = "T" + token.substr(2);
            if (int card = TextToCard(token); !token.empty() && card != NO_CARD) cards.push_back(card);
            token.clear();
        } else {
            token += c;
        }
    }
    return cards;
}

std::vector<int> DeckCardsInText(std::string_view text) {
    std::vector<int> cards;
    for (int c : CardsInText(text))
        if (c >= 0 && c < 52) cards.push_back(c);
    return cards;
}
