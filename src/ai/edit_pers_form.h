#pragma once
// What the character editor shows and does: one personality slot's name, its
// face and happy face, and its four levels. OK renames the character (its taunt
// sounds and texts follow it), copies the chosen pictures into the program
// folder's custom faces and saves the personalities; Reset puts the slot's
// defaults in; Cancel leaves the slot as it was.
#include <array>
#include <string>

class EditPersForm {
public:
    // shownName: the character shown (the slot's name, or a seat's player name).
    EditPersForm(int slot, std::string shownName);

    int slot = 0;
    std::string caption;
    std::string nameText;        // the name field
    // The name and picture fields take input only when the character shown is
    // the slot's own (not a skin's or plug-in's character playing with it).
    bool nameEnabled = true;
    std::string pictureFile;     // full path of the face shown, "" when none
    std::string happyFile;       // full path of the happy face, "" when none
    bool pictureChosen = false;  // the pictures were chosen here
    std::array<int, 4> levels{}; // skill, memory, predictability, aggressiveness
    bool focusPicture = false;   // the picture field is to take the focus
    bool done = false;
    int result = 0;              // -1 after OK

    // What the picture field says: a face of the game's own as the game names it
    // ("Faces\Nadia.png"), wherever the game's folders lie; a picture the person
    // chose as the file they chose.
    std::string PictureFieldText() const;
    void SetNameText(const std::string& typed) { nameText = typed; }
    void SetLevel(int parameter, int value);
    // Clicking the picture or its field: the two file choosers, or the refusal.
    void ChoosePicture();
    void OK();
    void Cancel();
    void Reset();

private:
    void FillFromSlot();
    std::string m_shownName;
    std::string m_openName;                 // the slot's name when the window opened
    std::array<int, 4> m_openLevels{};
};

// Opens the editor for a slot, the character shown being shownName.
void EditCharacter(int slot, const std::string& shownName);

// A renamed character's taunt sounds ("Taunts\" + name + 0..3 + ".wav") and
// taunt texts copied to the new name where it has none; returns how many were.
int CopyCharacterTaunts(const std::string& oldName, const std::string& newName);
