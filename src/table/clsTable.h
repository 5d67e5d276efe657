#pragma once
// Table input state: what the person has chosen, the difficulty, the turn timer.
#include <cstdint>
#include <string>

class clsTable {
public:
    bool m_flgNotSelected = true;
    int m_iSelected = -2;
    int m_iDraggingCard = -2;
    bool m_flgIgnoreMouseMove = false;
    // Discard the selected card now (double click, drag to the pile, Enter).
    bool m_flgDiscardImmediately = false;
    // Cards shown flying out at the deal, 0 for none.
    int m_iShowDealCards = 1;
    // The size of the table picture in pixels.
    int m_iTableWidth = 1024;
    int m_iTableHeight = 768;
    int m_iDifficultyLevel = 2;
    bool m_flgCustomized = false;
    uint32_t m_timePauseStart = 0;
    std::string m_strErrorReport;
    // The "cut the deck" view option: the person cuts when dealt to.
    bool m_flgCutDeck = true;
    std::string m_strDeckFname = "Classic.gif";
    // The back actually shown: a random pick each hand when the choice is "Random.gif".
    std::string m_strDeckPicture;
    std::string m_strPicCardFrontFname = "Classic.gif";
    std::string m_strPicTableFname = "Vegas Green.jpg";
    std::string m_strPicFrameFname = "BrassFrame.gif";
    std::string m_strPicPieFlyFname = "PieFly.gif";
    std::string m_strPicPieSplatFname = "PieSplat.gif";
    // The score pad's background.
    std::string m_strPicTrickCrdFname = "Notepad.gif";
    // The robot character that coaches the person.
    int m_iHelpStyle = 4;
    bool m_flgAutoHintMode = false;
    bool m_flgViewStatusbar = false;
    bool m_flgViewPrompt = true;

    // A click at (x, y) on South's hand: true when it lies in the hand's rectangle
    // (the card row and the strip above it where a raised card stands); the card
    // hit becomes the choice the engine waits for. A double click, or a click on
    // the card already raised for the discard, asks to discard it at once.
    bool HandClick(int x, int y, bool flgDoubleClick);
    // The slot of South's hand drawn k-th from the left, -2 when none.
    static int SlotOfVisualIndex(int k);

    // The caption word for a difficulty level.
    static std::string DifficultyWord(int level);
};
