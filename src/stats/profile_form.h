#pragma once
// What the profile window ("What's your name?") shows and does: the name list and
// box, where the player is from, their info text and portrait, and OK, Cancel,
// Delete and Help. The window lays this out and hands every keystroke and click
// here; the form changes the local seat and the stored profiles.
#include <string>
#include <vector>

// One portrait offered by "Change Face...".
struct PortraitChoice {
    std::string faceName;   // the name under "Faces\" (a character or a generated portrait)
    std::string label;
};

class ProfileForm {
public:
    ProfileForm();

    // Public state of the window.
    int m_iDialogMode = 0;
    std::string m_strStartingTab = "Profile";
    bool m_flgReadOnly = false;
    int m_iPos = -2;
    std::string m_strName;
    bool m_flgChangedCustomPic = false;

    std::string caption = "What's your name?";
    std::vector<std::string> names;   // the name list, the current player first
    std::string nameText;             // the name box
    std::string from;                 // at most kFromLength characters
    std::string info;                 // at most kInfoLength characters
    std::string rating, description;
    int variation = 0;
    int pictureIndex = 7;             // the portrait list's selection; 8 the person's own
    std::string southPicName;         // the face chosen, or "<custom>"
    bool done = false;
    int result = 0;                   // -1 after OK, 0 after Cancel

    static constexpr int kFromLength = 50;
    static constexpr int kInfoLength = 300;

    // Fills the window for its first showing.
    void Fill();
    // The person typed in the name box: what the box keeps (the name filter).
    std::string TypeName(const std::string& typed);
    // A name chosen from the list, or typing finished: loads that player's profile.
    // False (and the box back at the last name taken) when the name is refused.
    bool PickName(const std::string& name);
    void SetFrom(const std::string& text) { from = text.substr(0, kFromLength); }
    void SetInfo(const std::string& text) { info = text.substr(0, kInfoLength); }

    // "Change Face...": the portraits to offer, then the person's choice among them
    // (an index into PortraitChoices, or the last entry plus one for their own picture).
    std::vector<PortraitChoice> PortraitChoices() const;
    void ChangeFace();
    // The face name the portrait shows now.
    std::string FaceName() const;

    void OK();
    void Cancel();
    void Delete();
    void Help();

private:
    void FillProfileFields();
    void ApplyPicture();
    std::string m_lastAccepted;
    bool m_filling = false;
};

// The portraits drawn for people to choose from (besides the characters').
const std::vector<std::string>& GeneratedPortraitNames();
