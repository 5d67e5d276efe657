#pragma once
// The pictures the table is dressed in: one value naming the deck back, the card
// faces, the felt, the seat frame, the score pad and the pie. The table owns it;
// the options, the choosers and a loaded game write its names, and the picture
// loading reads them from here alone. Names are files relative to their folders
// ("Decks\", "Cards\", "Tables\", "Images\"), kept as the options store them.

#include <string>

struct TableTheme {
    // The deck back chosen; "Random.gif" picks one of the backs each hand.
    std::string m_strDeckFname = "Classic.gif";
    // The back actually shown this hand when the choice is random; empty otherwise.
    std::string m_strDeckPicture;
    // The card faces.
    std::string m_strPicCardFrontFname = "Classic.gif";
    // The felt the table is painted on.
    std::string m_strPicTableFname = "Vegas Green.jpg";
    // The frame around each seat's portrait.
    std::string m_strPicFrameFname = "BrassFrame.gif";
    // The pie thrown across the table and its splat.
    std::string m_strPicPieFlyFname = "PieFly.gif";
    std::string m_strPicPieSplatFname = "PieSplat.gif";
    // The score pad's background.
    std::string m_strPicTrickCrdFname = "Notepad.gif";

    // The back to draw: this hand's random pick when there is one, else the choice.
    const std::string& BackShown() const { return m_strDeckPicture.empty() ? m_strDeckFname : m_strDeckPicture; }

    bool operator==(const TableTheme&) const = default;
};
