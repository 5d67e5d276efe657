#include "table/clsTable.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <algorithm>

std::string clsTable::DifficultyWord(int level) {
    switch (level) {
        case 0: return "Beginner ";
        case 1: return "Novice ";
        case 2: return "Apprentice ";
        case 3: return "Challenger ";
        case 4: return "Master ";
        default: return "Grandmaster ";
    }
}

int clsTable::SlotOfVisualIndex(int k) {
    if (!HasGame() || !Game().Hand || k < 0) return NO_CARD;
    const clsHand& hand = *Game().Hand;
    const bool highLeft = Game().Scorecard && Game().Scorecard->IsSortHigh();
    int seen = 0;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
        int slot = highLeft ? clsHand::MAX_CARDS - 1 - i : i;
        if (hand.GetCard(SOUTH, slot) == NO_CARD) continue;
        if (seen++ == k) return slot;
    }
    return NO_CARD;
}

bool clsTable::HandClick(int x, int y, bool flgDoubleClick) {
    if (!HasGame() || !Game().Hand || !Game().Player || !Game().Deck) return false;
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const int n = hand.CountCards(SOUTH);
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int left = player.GetCardsLeft(SOUTH), top = player.GetCardsTop(SOUTH);
    const int lastLeft = player.GetFanCardX(SOUTH, n - 1);
    if (n <= 0 || x < left || x >= lastLeft + cw || y < top - ch / 5 || y >= top + ch) {
        m_iSelected = NO_CARD;
        return false;
    }
    const std::string state = Game().Eng ? Game().Eng->m_strGameState : std::string();
    const bool discarding = state.find("Pickup") == std::string::npos && state.find("Discard") != std::string::npos;
    int slot = NO_CARD;
    if (y < top) {
        // The strip above the row only holds the raised card, where it stands.
        int raised = hand.GetPassSelections(0);
        int k = hand.GetVisibleCardIdx(SOUTH, raised);
        int cx = player.GetFanCardX(SOUTH, k);
        if (raised != NO_CARD && k >= 0 && x >= cx && x < cx + cw) slot = hand.Card2Index(SOUTH, raised);
        m_iSelected = slot;
        if (slot == NO_CARD) return true;
    } else {
        const double step = player.GetFanCardX(SOUTH, 1) - left;
        const int rounded = static_cast<int>(step + 0.5);
        int k = x >= lastLeft ? n - 1 : rounded > 0 ? (x - left) / rounded : 0;
        slot = SlotOfVisualIndex(std::min(k, n - 1));
        m_iSelected = slot;
    }
    m_flgNotSelected = false;
    m_flgIgnoreMouseMove = false;
    const int card = hand.GetCard(SOUTH, slot);
    const bool southsTurn = !Game().Indicator || Game().Indicator->GetPosition() == SOUTH;
    if (!southsTurn) {
        // Not our turn: the card waits raised for the turn, or the click is withdrawn.
        if (Game().Eng && Game().Eng->m_flgPlayAhead) Game().Hand->SetCardPopup(card);
        m_flgNotSelected = true;
        m_iSelected = NO_CARD;
        return true;
    }
    if (discarding && (flgDoubleClick || hand.GetPopupStatus(card))) m_flgDiscardImmediately = true;
    return true;
}
