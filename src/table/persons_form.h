#pragma once
// What the opponents window ("Select the computer personalities to play
// with...") shows and does: the character categories, eight faces of the one
// chosen, the West, North and East seats being filled, and OK, Cancel, Reset and
// Help. The window draws this and hands every click and key here; OK seats the
// characters, works out the difficulty again and has the hand played again.
#include <array>
#include <string>
#include <vector>

class PersonsForm {
public:
    static constexpr int kFaces = 8;
    static constexpr const char* kFreeCharacters = "Players - Free Characters";
    static constexpr const char* kDetailsLine = "Right-click for player details.";

    std::string caption = "Select the computer personalities to play with...";
    std::vector<std::string> categories;   // the characters' categories, then kFreeCharacters
    int category = 0;
    std::vector<std::string> available;    // the available character names
    // The working names of West, North and East ("" = not chosen yet), and
    // whether the seat plays in this game.
    std::array<std::string, 3> working;
    std::array<bool, 3> seatPlays{};
    bool happy = false;
    bool showDetailsLine = false;
    bool done = false;
    int result = 0;   // -1 after OK

    // replaceSeat 1..3 empties that seat at once; categoryName (the list's tag)
    // is the category to show, else the applied skin's, else the first.
    void Open(int replaceSeat = -2, const std::string& categoryName = {});

    // Face i (0..7) of the category shown: its character ("" for none) and its
    // picture file (a full path, the happy face when those show; "" for none).
    std::string FaceName(int face) const;
    std::string FaceFile(int face) const;
    // A seat (WEST, NORTH, EAST): the character chosen ("" for none), its face file.
    std::string SeatName(int seat) const;
    std::string SeatFaceFile(int seat) const;
    // What the seat's picture says: the character, or the seat word when empty.
    std::string SeatCaption(int seat) const;
    int NumberOfPlayers() const;

    void SelectCategory(int index);
    void ClickFace(int face);
    // A right click on a face (or Shift and its digit): the details, while the
    // details line shows.
    void ShowFaceDetails(int face);
    void ClickSeat(int seat);
    void ToggleHappy();
    // A key: '1'..'8' (with shift: details), 'H', 13 Enter, 27 Escape. True when it was one.
    bool Key(int key, bool shift);
    void OK();
    void Cancel();
    void Reset();
    void Help();

private:
    void Refill();
    std::array<std::string, 3> m_saved;
};

// Opens the opponents window (the table's "Change &players...", the options
// menu, a seat's details, the add-on manager after installing characters).
void ChooseOpponents(int replaceSeat = -2, const std::string& category = {});
// A seat's character's details; the opponents window when asked for there.
void ShowSeatDetails(int seat);
