#pragma once
// Every seat's cards: the cards held now, cards set aside for a moment, the
// hands as dealt, the local player's selected card, the result of each seat's
// meld search, the sort order and the keyboard highlight.
#include "rules/clsTupperware.h"
#include "rules/meld_cards.h"

#include <array>
#include <cstdint>
#include <string>

class clsHand {
public:
    static constexpr int MAX_CARDS = 17;
    using Slots = std::array<int16_t, MAX_CARDS>;

    clsHand();

    bool AddCard(int pos, int card);
    void RemoveCard(int pos, int card);
    void SetCard(int pos, int index, int card);
    int GetCard(int pos, int index) const;
    void ClearCards();
    int CountCards(int pos) const;
    bool HasCard(int pos, int suit, int rank) const;
    bool HasCardValue(int pos, int card) const;
    int HasCardValueCount(int pos, int card) const;
    bool CardExists(int pos, int index) const;
    int Card2Index(int pos, int card) const;
    int WhoHasCardValue(int card) const;
    int SuitCount(int pos, int suit) const;
    // SuitCount of each of the four suits, in one look at the hand.
    std::array<int, 4> SuitCounts(int pos) const;
    void HideCard(int pos, int index);
    void UnHideCard(int pos, int index);
    void UnHideAllCards(int pos);
    int IsCardHidden(int pos, int card) const;
    // The card set aside from a slot (-2 when none is).
    int GetHiddenCard(int pos, int index) const;
    void SaveDealtHands();
    void RestoreCards(bool flag = false);
    void SetCardDealt(int pos, int index, int card);
    int GetCardDealt(int pos, int index) const;

    std::string GetCardsString(int pos) const;
    std::string GetMeldString(int pos) const;
    std::string GetDeadwoodString(int pos) const;
    void SetMeldString(const std::string& meldString, int pos);
    clsTupperware GetAllMelds(int pos) const;
    clsTupperware GetOptMelds(int pos) const;
    clsTupperware GetOptDeadwood(int pos) const;
    int GetDeadwoodPoints(int pos) const;

    void CalcMelds(int pos, bool flgExcludePassCard);
    bool IsMeldable(int pos, int card, bool flgInHand) const;
    // The last meld search of a seat as card codes (no texts built). It stands for
    // the seat's melds while OptMeldsFromSearch says so; SetMeldString replaces them.
    const MeldSearchLean& MeldsFound(int pos) const;
    bool OptMeldsFromSearch(int pos) const;
    // What IsMeldable reads of the seat's cards, for a decision that asks about many cards.
    MeldPartners PartnersOf(int pos) const;

    void SortHands();
    void SortHandRummy(int pos);
    void SetSortHandAlgo(int n);
    int GetSortHandAlgo() const { return m_iSortSuit; }

    // The local player's selection.
    void TogglePassCard(int card);
    void SetPassSelectionString(const std::string& text);
    std::string GetPassSelectionString() const;
    void UpdatePassSelectionString();
    void SetPassSelections(int i, int card);
    int GetPassSelections(int i) const;
    int GetPassSelectCount() const { return m_iPassSelectCount; }
    void ResetPassCards();
    void SetCardPopup(int card);
    int GetCardPopup() const;
    bool GetPopupStatus(int card) const;

    int GetVisibleCardIdx(int pos, int card) const;
    bool KeyUp(int keyCode, bool shift);
    void MoveHighLight(int step);
    void SwapHumanHandWith(int pos);

    // The slots of one seat as they stand (for the meld search and the drawing).
    const Slots& SlotsOf(int pos) const;

    int m_iHighLight = -2;
    int m_iSortSuit = 2;
    bool m_flgViewCards = false;
    bool m_flgViewPartnersCards = false;
    bool m_flgXRay = false;
    std::string m_strPassSelection;

private:
    static bool IsSeat(int pos) { return pos >= 0 && pos <= 3; }
    static bool IsSlot(int index) { return index >= 0 && index < MAX_CARDS; }
    int SortKey(int card, int mode, bool acesHigh) const;
    void SortSlots(int pos, int lo, int hi, int mode);
    // The texts of a seat's last search, built the first time something asks for them.
    void BuildMeldTexts(int pos) const;
    // The end of the sort by melds: the cards in neither list, then the new slot order.
    void FinishSmartSort(int pos, std::array<int16_t, MAX_CARDS>& order, int n, int meldCards, int count);

    std::array<Slots, 4> m_iCards;
    std::array<Slots, 4> m_iHiddenCards;
    std::array<Slots, 4> m_iDealtCards;
    Slots m_iPassSelections;
    int m_iPassSelectCount = 0;
    // Each seat's last search: its input and its answer as card codes. The engine and
    // the computer players search many times a move and read card codes only, so the
    // texts below are filled from the same search when first asked for.
    std::array<std::array<int, MAX_CARDS>, 4> m_searchSlots{};
    std::array<AcesMode, 4> m_searchAces{};
    std::array<MeldSearchLean, 4> m_found{};
    mutable std::array<bool, 4> m_textsBuilt{true, true, true, true};
    std::array<bool, 4> m_optFromSearch{true, true, true, true};
    mutable std::array<clsTupperware, 4> m_AllMelds;
    mutable std::array<clsTupperware, 4> m_OptMelds;
    mutable std::array<clsTupperware, 4> m_OptDeadwood;
    std::array<int, 4> m_iDeadwoodPoints{};
};
