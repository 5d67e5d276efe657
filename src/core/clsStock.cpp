#include "core/clsStock.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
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
    // The flight comes before any change, so a save during it finds the card still on the stock.
    AnimatePickup(card, false, m_iStockPileLeft);
    m_iLastPickup = card;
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
    // The flight comes before any change, so a save during it finds the card
    // still on the pile rather than nowhere.
    AnimatePickup(card, true, m_iDiscardPileLeft);
    m_iLastPickupFromDiscards = card;
    m_iLastPickup = card;
    m_iDiscards[m_iDiscardCount] = NO_CARD;
    --m_iDiscardCount;
    RefreshTable();
    if (m_iCurrDiscardIdx > 1) --m_iCurrDiscardIdx;
    m_strLastPickup = CardToText(card);
    return m_strLastPickup;
}

void clsStock::PutDiscard(int card) {
    if (card == NO_CARD || m_iDiscardCount >= CAPACITY - 1) return;
    // The card flies from the hand of the seat to move, when that seat holds it.
    if (HasGame() && Game().Indicator) AnimatePlay(Game().Indicator->GetPosition(), card);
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

int clsStock::GetOriginalStockCard(int position) const {
    return position >= 1 && position <= m_iDealtCount ? m_iDealtStock[position] : NO_CARD;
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

namespace {
// Moves are shown in a game played before the person's eyes only: never in a
// playout, a silent replay or while a new game is pending.
bool MovesAreShown() {
    if (!HasGame() || !Game().Eng || !Game().Animate || !Game().Animate->MayStart()) return false;
    const clsEngRummy& eng = *Game().Eng;
    return !eng.m_flgNewGame && !eng.IsPlayingOut() && !eng.m_flgReplayToRound;
}
bool IsSeatNumber(int seat) { return seat >= SOUTH && seat <= EAST; }
}  // namespace

void clsStock::AnimatePickup(int card, bool faceUp, int fromX) {
    if (!MovesAreShown() || !Game().Table || !Game().Player) return;
    const int seat = Game().Indicator ? Game().Indicator->GetPosition() : SOUTH;
    if (!IsSeatNumber(seat)) return;
    int x = Game().Player->GetCardsLeft(seat), y = Game().Player->GetCardsTop(seat);
    if (seat == SOUTH) {
        // Into the middle of South's side, above the message log when it is shown.
        x = Game().Table->m_iTableWidth / 2;
        const clsChat* chat = GameChat();
        y = (chat && chat->m_flgIsVisible ? chat->GetTop() : Game().Table->m_iTableHeight) - CardHeight();
    }
    Game().Animate->DoCardAnimation(std::to_string(seat) + "Pickup>", true, 3 * CardWidth(), fromX, m_iStockPileTop, x, y,
                                    faceUp ? card : NO_CARD, 0, 255, false, true);
}

void clsStock::AnimatePlay(int seat, int card) {
    if (!MovesAreShown() || !IsSeatNumber(seat) || !Game().Hand || !Game().Player || !Game().Deck) return;
    clsHand& hand = *Game().Hand;
    if (!hand.HasCardValue(seat, card)) return;
    int x = Game().Player->GetCardsLeft(seat);
    const int y = Game().Player->GetCardsTop(seat);
    int slot = NO_CARD;
    if (seat == SOUTH) {
        const int k = hand.GetVisibleCardIdx(SOUTH, card);
        x += static_cast<int>(std::lround(k * CardWidth() * static_cast<double>(Game().Deck->m_sngCardXPercent)));
        // The card's place in the fan stays empty while it flies.
        slot = hand.Card2Index(SOUTH, card);
        hand.HideCard(SOUTH, slot);
        RefreshTable();
    }
    const clsHand* held = &hand;
    Game().Animate->DoCardAnimation(std::to_string(seat) + ">Play", true, 3 * CardWidth(), x, y, m_iDiscardPileLeft, m_iStockPileTop,
                                    card, 0, 255, true, true);
    if (slot != NO_CARD && HasGame() && Game().Hand.get() == held) Game().Hand->UnHideCard(SOUTH, slot);
}
