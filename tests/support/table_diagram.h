#pragma once
// A table as a reader lays it out, one seat a line:
//
//     South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S
//     North:  9S 9H    | 4D 6D 8D | TC JC QC
//
// "|" only groups cards for the eye. A seat without a line is not at the table.
// Each hand's deadwood is the meld finder's, so a diagram states only cards.

#include "core/cards.h"
#include "rules/meld_search.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

struct TableDiagram {
    std::array<bool, 4> seated{};
    std::array<MeldSearchInput, 4> hands{};
    std::array<int, 4> deadwood{};

    static int SeatOf(std::string_view name) {
        static constexpr std::array<std::string_view, 4> kNames{"South", "West", "North", "East"};
        for (size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return static_cast<int>(i);
        throw std::invalid_argument("no seat called " + std::string(name));
    }

    static TableDiagram Read(std::string_view text, AcesMode aces = AcesMode::Low) {
        TableDiagram t;
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::istringstream head(line.substr(0, colon));
            std::string name;
            head >> name;
            const int seat = SeatOf(name);
            MeldSearchInput& in = t.hands[static_cast<size_t>(seat)];
            in.slots.fill(-2);
            in.aces = aces;
            std::istringstream words(line.substr(colon + 1));
            size_t slot = 0;
            for (std::string w; words >> w;) {
                if (w == "|") continue;
                const int card = TextToCard(w);
                if (card < 0 || slot >= in.slots.size()) throw std::invalid_argument("bad card " + w + " in: " + line);
                in.slots[slot++] = card;
            }
            t.seated[static_cast<size_t>(seat)] = true;
            t.deadwood[static_cast<size_t>(seat)] = CalcMeldsFor(in).deadwoodPoints;
        }
        return t;
    }
};
