#pragma once
// What the details window shows and does: a character's name, face and four
// levels; a click on the face opens the character editor, and "Change
// &players..." asks for the opponents window.
#include <array>
#include <string>

class DetailsForm {
public:
    // tag: a seat 1..3, or -(slot + 1) for a personality slot.
    explicit DetailsForm(int tag);

    int m_iTag = -2;
    int slot = 0;                      // the personality whose levels show
    std::string name;
    std::string caption;
    std::array<std::string, 4> lines;  // "Game Skill: Expert" and the others
    std::string faceFile;              // full path of the face, "" when none
    // "Change &players..." shows only while the opponents window is not open.
    bool showChangePlayers = true;
    bool changePlayersAsked = false;
    bool done = false;

    // Reads the character again (after the editor, say).
    void Fill();
    // The face: the character editor for this character's slot.
    void ClickPicture();
    void ChangePlayers();
    void Close();
    // The slot the editor opens for: a slot tag's own, a seat's character's.
    int EditorSlot() const;
};

// Shows a character's details (a seat 1..3, or -(slot + 1)); true when the
// person asked there for the opponents window.
bool ShowCharacterDetails(int tag);
// The details of a seat's character as text lines joined by line ends.
std::string PlayerDetailsText(int seat);

// The opponents window says here while it is open.
bool IsOpponentsWindowOpen();
void SetOpponentsWindowOpen(bool open);
