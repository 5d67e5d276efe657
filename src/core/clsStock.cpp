#include "core/clsStock.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "rules/clsScorecard.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>

namespace {
int CardWidth() { return HasGame() && Game().Deck ? Game().Deck->ScaledCardX() : 71; }
int CardHeight() { return HasGame() && Game().Deck ? Game().Deck->ScaledCardY() : 96; }
}  // namespace

clsStock::clsStock() {
    m_iStock.fill(NO_CARD);
    m_iDealtStock.fill(NO_CARD);
    m_iDiscards.fill(NO_CARD);
}

void clsStock::ClearStock() {
    m_iStock.fill(NO_CARD);
    m_iDealtStock.fill(NO_CARD);
    m_iStockCount = 0;
    m_iDealtCount = 0;
    // A hint named a pile of the last deal; the new piles start unmarked.
    m_iHintedPickup = NO_CARD;
    // An emptied stock is a fresh start, not a stock that ran out: the next
    // dealer is chosen by the deal mode.
    m_flgStockRanOut = false;
}

void clsStock::ClearDiscards(bool clearUpcard) {
    m_iDiscards.fill(NO_CARD);
    m_iDiscardCount = 0;
    m_iCurrDiscardIdx = 1;
    m_iHintedPickup = NO_CARD;
    if (clearUpcard) m_iUpcard = NO_CARD;
}

void clsStock::AddStockCard(int card) {
    if (card == NO_CARD || m_iStockCount >= 54) return;
    ++m_iStockCount;
    m_iStock[m_iStockCount] = static_cast<int16_t>(card);
    if (m_iDealtCount < 54) m_iDealtStock[++m_iDealtCount] = static_cast<int16_t>(card);
    UpdateRanOut();
}

void clsStock::SetOriginalDiscard(int card) {
    m_iUpcard = card;
    PutDiscard(card);
    if (HasGame() && Game().Scorecard) {
        Game().Scorecard->SetFirstUpcardRank(CardRank(card));
        Game().Scorecard->CalcKnockLimit();
    }
}

int clsStock::PickUpStock() {
    if (m_iStockCount <= 0) return NO_CARD;
    m_iHintedPickup = NO_CARD;
    int card = m_iStock[m_iStockCount];
    m_iLastPickup = card;
    AnimatePickup(card, false, m_iStockPileLeft);
    m_iStock[m_iStockCount] = NO_CARD;
    --m_iStockCount;
    UpdateRanOut();
    return card;
}

std::string clsStock::PickUpDiscard(int position) {
    m_iHintedPickup = NO_CARD;
    if (position < 0 || m_iDiscardCount <= 0) {
        m_strLastPickup = "-2";
        return m_strLastPickup;
    }
    // Whatever position was asked for, only the top card can be taken.
    int card = m_iDiscards[m_iDiscardCount];
    m_iLastPickupFromDiscards = card;
    m_iLastPickup = card;
    m_iDiscards[m_iDiscardCount] = NO_CARD;
    --m_iDiscardCount;
    RefreshTable();
    AnimatePickup(card, true, m_iDiscardPileLeft);
    RefreshTable();
    if (m_iCurrDiscardIdx > 1) --m_iCurrDiscardIdx;
    m_strLastPickup = CardToText(card);
    return m_strLastPickup;
}

void clsStock::PutDiscard(int card) {
    if (card == NO_CARD || m_iDiscardCount >= CAPACITY - 1) return;
    m_iDiscards[++m_iDiscardCount] = static_cast<int16_t>(card);
}

void clsStock::ResetToOriginal() {
    m_iDiscards.fill(NO_CARD);
    m_iDiscardCount = 0;
    if (m_iUpcard != NO_CARD) m_iDiscards[++m_iDiscardCount] = static_cast<int16_t>(m_iUpcard);
    m_iStock = m_iDealtStock;
    m_iStockCount = m_iDealtCount;
    m_iCurrDiscardIdx = 1;
    // The hand starts over: a hint given during it no longer applies.
    m_iHintedPickup = NO_CARD;
    UpdateRanOut();
}

int clsStock::GetStockCard(int position) const {
    return position >= 1 && position <= m_iStockCount ? m_iStock[position] : NO_CARD;
}

int clsStock::GetOriginalStockCard(int position) const {
    return position >= 1 && position <= m_iDealtCount ? m_iDealtStock[position] : NO_CARD;
}

int clsStock::GetDiscard(int position) const {
    return position >= 1 && position <= m_iDiscardCount ? m_iDiscards[position] : NO_CARD;
}

int clsStock::IsCardInStock(int card) const {
    if (card == NO_CARD) return NO_CARD;
    for (int i = 1; i <= m_iStockCount; ++i)
        if (m_iStock[i] == card) return i;
    return NO_CARD;
}

int clsStock::IsCardInDiscard(int card) const {
    if (card == NO_CARD) return NO_CARD;
    for (int i = 1; i <= m_iDiscardCount; ++i)
        if (m_iDiscards[i] == card) return i;
    return NO_CARD;
}

void clsStock::Click(int button, int x, int) {
    if (button != 1) return;
    if (x >= m_iStockPileLeft && x < m_iStockPileLeft + CardWidth()) SetStockClicked(true);
    else SetDiscardClicked(m_iDiscardCount);
    if (HasGame() && Game().Eng) Game().Eng->m_Input.m_flgNotSelected = false;
}

int clsStock::GetWidth() const { return 2 * CardWidth() + 20; }
int clsStock::GetHeight() const { return CardHeight(); }

void clsStock::Resize() {
    if (!HasGame() || !Game().Player || !Game().Table) return;
    const clsPlayer& p = *Game().Player;
    // Halfway between North's and South's frames, but never down into South's face.
    int top = (p.GetFaceTop(0) - p.GetFaceTop(2)) / 2 + CardHeight() / 2 + 4;
    int lowest = p.GetCardsTop(0) - p.GetFrameHeight() - static_cast<int>(std::lround(8 * g_sngGfxScale));
    m_iStockPileTop = std::min(top, lowest);
    const int gap = static_cast<int>(std::lround(20 * g_sngGfxScale));
    m_iStockPileLeft = Game().Table->m_iTableWidth / 2 - CardWidth() - gap / 2;
    m_iDiscardPileLeft = m_iStockPileLeft + CardWidth() + gap;
}

void clsStock::AnimatePickup(int card, bool faceUp, int fromX) {
    if (!HasGame() || !Game().Eng || !Game().Animate) return;
    const clsEngRummy& eng = *Game().Eng;
    if (eng.m_flgNewGame || eng.m_flgPlayout || eng.m_flgPlayoutGame || eng.m_flgReplayToRound) return;
    int seat = Game().Indicator ? Game().Indicator->GetPosition() : 0;
    Game().Animate->MoveCard(card, faceUp, fromX, m_iStockPileTop, seat, std::to_string(seat) + "Pickup>");
}
