#pragma once
// The deck: the shuffle and the deal, the ceremonial cut, the dealing
// animation and the choice of deck-back and card-face pictures.
#include "core/host.h"

#include <optional>
#include <string>
#include <vector>

class clsDeck {
public:
    int m_iCardX = 71;
    int m_iCardY = 96;
    float m_sngCardXPercent = 0.25f;
    float m_sngCardYPercent = 0.25f;
    float m_sngScaleFactor = 1.0f;
    bool m_flgShuffling = false;
    bool m_flgCuttingDeck = false;
    int m_iLastDeckIndex = 51;
    bool m_flgPickerBusy = false;

    // Shuffles with the deal generator (0 continues its sequence) and deals one hand.
    void ShuffleCards(int seed);
    void CutDeck();
    void DrawCut(int delay);
    int GetCutOverlap() const;

    // Pictures.
    std::string PickRandom() const;
    void prompt();
    void CardsPrompt();
    // The pictures of a folder ("Decks", "Tables"...): the program's own first, then
    // those of the installed plug-ins; a name already listed is not listed again.
    std::vector<PictureChoice> ListPictures(const std::string& folder) const;

    int ScaledCardX() const { return static_cast<int>(m_iCardX * m_sngScaleFactor); }
    int ScaledCardY() const { return static_cast<int>(m_iCardY * m_sngScaleFactor); }

    // What the table paints during the cut and the dealing animation.
    int m_iCutCardsShown = 0;
    void GetCutCardPosition(int i, int& x, int& y) const;
    // The stretch of the table the spread of the cut covers, left to right.
    void GetCutSpan(int& left, int& right) const;
    struct FlyingCard {
        int seat;
        int offset;   // pixels to the right of the seat's card position
    };
    std::vector<FlyingCard> m_dealCards;
    bool m_flgAnimating = false;

private:
    void AnimateDeal();
    // Offers the pictures of a folder; the file name chosen, or none.
    std::optional<std::string> ChoosePictureName(const std::string& folder, const std::string& status,
                                                 const std::string& title);
};
