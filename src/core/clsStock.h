#pragma once
// The face-down stock and the face-up discard pile, with the stock and upcard as
// dealt (to restart a hand), the clicks on the piles and their place on the table.
// Positions in both piles count from 1; the highest position is the top.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/cards.h"
#include "rules/turn_rules.h"

class clsStock {
public:
    static constexpr int CAPACITY = 55;

    clsStock();

    void ClearStock();
    void ClearDiscards(bool clearUpcard);
    void AddStockCard(int card);
    void SetOriginalDiscard(int card);
    int PickUpStock();
    std::string PickUpDiscard(int position);
    void PutDiscard(int card);
    void ResetToOriginal();

    int GetStockCount() const { return m_iStockCount; }
    // Read for every card after every move by the referee: kept inline.
    int GetStockCard(int position) const {
        return position >= 1 && position <= m_iStockCount ? m_iStock[static_cast<size_t>(position)] : NO_CARD;
    }
    int GetOriginalStockCount() const { return m_iDealtCount; }
    int GetOriginalStockCard(int position) const;
    int GetDiscardCount() const { return m_iDiscardCount; }
    // The piles as they lie, stock from position 1 up, discards bottom first.
    std::span<const int16_t> StockCards() const { return {m_iStock.data() + 1, static_cast<size_t>(m_iStockCount)}; }
    std::span<const int16_t> DiscardCards() const { return {m_iDiscards.data() + 1, static_cast<size_t>(m_iDiscardCount)}; }
    int GetDiscard(int position) const {
        return position >= 1 && position <= m_iDiscardCount ? m_iDiscards[static_cast<size_t>(position)] : NO_CARD;
    }
    int GetOriginalDiscard() const { return m_iUpcard; }
    int GetCurrDiscardIdx() const { return m_iCurrDiscardIdx; }
    void SetCurrDiscardIdx(int value) { m_iCurrDiscardIdx = value < 1 ? 1 : value; }
    int IsCardInStock(int card) const;
    int IsCardInDiscard(int card) const;
    bool IsStockRanOut() const { return m_flgStockRanOut; }
    // Kept for a hand that ended without touching the stock (and for tests).
    void SetStockRanOut(bool flag) { m_flgStockRanOut = flag; }

    void SetStockClicked(bool flag) { m_flgStockClicked = flag; }
    bool GetStockClicked() const { return m_flgStockClicked; }
    void SetDiscardClicked(int position) { m_iDiscardClicked = position; }
    int GetDiscardClicked() const { return m_iDiscardClicked; }
    void Click(int button, int x, int y);

    int GetLeft() const { return m_iStockPileLeft; }
    int GetTop() const { return m_iStockPileTop; }
    int GetWidth() const;
    int GetHeight() const;
    void Resize();

    // The old names used by the hand set-up.
    void Clear() {
        ClearStock();
        ClearDiscards(true);
    }

    int m_iHintedPickup = -2;
    int m_iLastPickup = -2;
    int m_iLastPickupFromDiscards = -2;
    std::string m_strLastPickup;
    int m_iStockPileLeft = 0;
    int m_iStockPileTop = 0;
    int m_iDiscardPileLeft = 0;

private:
    void UpdateRanOut() { m_flgStockRanOut = turnrules::StockHasRunOut(m_iStockCount); }
    // Moves a card picture from a pile to the seat whose turn it is.
    void AnimatePickup(int card, bool faceUp, int fromX);
    // Moves a thrown card from the seat's hand to the pile.
    void AnimatePlay(int seat, int card);

    std::array<int16_t, CAPACITY> m_iStock;
    std::array<int16_t, CAPACITY> m_iDealtStock;
    std::array<int16_t, CAPACITY> m_iDiscards;
    int m_iStockCount = 0;
    int m_iDealtCount = 0;
    int m_iDiscardCount = 0;
    int m_iUpcard = -2;
    int m_iCurrDiscardIdx = 1;
    bool m_flgStockRanOut = false;
    bool m_flgStockClicked = false;
    int m_iDiscardClicked = -2;
};
