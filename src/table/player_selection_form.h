#pragma once
// What the replacement window ("Choose replacement for ... position") shows and
// does: the characters in three skill groups (from the descriptions of the taunt
// text file, and the applied skin's eight), the one selected with its face,
// description and levels, and OK, Cancel and Help.
#include <array>
#include <string>
#include <vector>

struct SelectionEntry {
    std::string name;
    int slot = -2;             // the description's slot digit, -2 without one
    std::string description;   // as shown
};

class PlayerSelectionForm {
public:
    explicit PlayerSelectionForm(int seat);

    int seat = -2;
    std::string caption;
    std::array<std::vector<SelectionEntry>, 3> groups;   // Beginner, Intermediate, Expert
    std::string selected;
    std::string faceFile;                  // the selected character's face (full path), "" for none
    std::string description;
    bool levelsVisible = false;
    std::array<std::string, 4> levelLines;
    bool done = false;
    int result = 0;   // -1 after OK

    void Fill();
    void Select(int group, int index);
    void Select(const std::string& name);
    void OK();
    void Cancel();
    void Help();

private:
    const SelectionEntry* Find(const std::string& name) const;
};

// Opens the replacement window for a computer seat (the seat menu's "&Change Player...").
void ChooseReplacement(int seat);
// The text of the descriptions: the program folder's taunt text file, else the applied skin's.
std::string CharacterDescriptionsText();
