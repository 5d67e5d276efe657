#pragma once
// A fixed four-seat position for window tests and the paint benchmark: ten cards
// each, South to discard, the given cards in the stock and the 4H on the pile.
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <initializer_list>

inline void DealFourSeats(std::initializer_list<const char*> stock) {
    Game().Scorecard->SetPlayerConfigOption(3);
    for (int s = 0; s < 4; ++s) Game().Player->SetNotPlaying(s, false);
    const char* hands[4][10] = {{"2D", "3D", "4D", "9H", "JS", "QS", "KS", "AC", "5C", "8H"},
                                {"7C", "7S", "7H", "6D", "TC", "TD", "2S", "3S", "4S", "KH"},
                                {"AD", "5D", "6H", "9C", "2C", "3C", "4C", "6C", "8C", "JC"},
                                {"7D", "8D", "9D", "TH", "JH", "QH", "AH", "5S", "6S", "8S"}};
    for (int s = 0; s < 4; ++s)
        for (const char* c : hands[s]) Game().Hand->AddCard(s, TextToCard(c));
    for (const char* c : stock) Game().Stock->AddStockCard(TextToCard(c));
    Game().Stock->PutDiscard(TextToCard("4H"));
    Game().Eng->m_strGameState = "DiscardOrMeld";
    Game().Indicator->SetPosition(SOUTH);
}
