#pragma once
// Card names as the cards show them to a player: a ten is "10H", not "TH" as the
// game's files and histories write it.
#include "core/cards.h"

#include <cctype>
#include <string>
#include <string_view>

// A text for the player with every card named as the cards show it ("discard the
// 10H"); words that are not card names stay as they are.
inline std::string ShownCardNames(std::string_view text) {
    auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool ten = text[i] == 'T' && i + 1 < text.size() && text[i + 1] != 'J' &&
                         SuitCharBase(static_cast<unsigned char>(text[i + 1])) >= 0 && (i == 0 || !isWordChar(text[i - 1])) &&
                         (i + 2 == text.size() || !isWordChar(text[i + 2]));
        out += ten ? "10" : std::string(1, text[i]);
    }
    return out;
}

inline std::string CardToShownText(int code) { return ShownCardNames(CardToText(code)); }
