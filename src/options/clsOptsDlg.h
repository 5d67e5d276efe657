#pragma once
// The options menu: the rows of the option dialog on screen, the dialogs nested
// in one another, and every command of the game's menus by its caption. The
// window (or a test's script) only shows the rows and hands the person's clicks
// and keys back here; what they do is decided in this class.
//
// One dialog window serves a dialog and every dialog opened from it: a nested
// dialog replaces the rows on screen, and the caller's rows come back from its
// caption when it returns.

#include "core/host.h"

#include <functional>
#include <string>
#include <vector>

class clsOptsDlg {
public:
    // Open only while the dialog applies its rows: a network client may change
    // the general and view settings only then.
    bool m_flgOkToSet = false;

    // ---- Rows. ----
    void SetDialogBasedOnGameSettings(const std::string& strGameOpts);
    void SetGameBasedOnDialogSettings();
    int GetMaxOpts() const { return static_cast<int>(m_rows.size()); }
    const std::string& Row(int i) const;
    std::string GetChoice(int iOptIndex, int iChoiceIndex, bool flgValue) const;
    int GetChoiceIndex(int iOptIndex) const;
    int CountChoices(int iOptIndex) const;
    void SetChoice(int iOptIndex, int iChoiceIndex);
    bool HasSeparator(int idx) const;
    std::string GetOptionNames(int idx) const;
    std::string GetOptionString(int idx) const;
    int GetWebDing(int idx) const;
    bool IsChoiceRow(int idx) const;
    void ClickedOptionButton(int iRow, bool flgForward);
    // The caption the dialog shows (the title of an in-game menu text).
    const std::string& Title() const { return m_title; }
    bool IsStarMenu() const { return m_star; }

    // ---- The caption stack ("^^"-joined, innermost last). ----
    void PushCaption(const std::string& caption);
    std::string PopCaption();
    std::string PeekCaption() const;
    const std::string& CaptionStack() const { return m_captions; }
    int Depth() const;

    // ---- Showing dialogs. ----
    // Fills the rows from the caption, shows the dialog and applies the changes;
    // true when it was left with Back.
    bool ShowOptsDialog(const std::string& strCaption, bool flgLock = false);
    // The command named by the caption ("&" ignored); true when the person went
    // back out of a nested dialog and the calling menu is to be shown again.
    bool ItemClickedAction(std::string strItem, int iButton = 0);
    bool IsMenuActive() const { return m_menuActive; }
    // "Reset to defaults": every option, the custom presets, the skin, the custom
    // faces and the remembered folders go back to how a new installation has them.
    // Statistics and the person's name are kept; installed add-ons go only when the
    // person says so, since they can be fetched again. False when the person
    // declined at the first question.
    bool ResetToDefaults();

    // ---- Picture menus. ----
    // One picture per item (the files matching the pattern along the search
    // path, in the order named); the chosen item's name, "" when cancelled or
    // while another picture menu is up.
    std::string PromptMenu(const std::string& strCaption, const std::string& strDir, const std::string& strOrder,
                           const std::string& strChop);
    struct MenuPicture {
        PictureChoice picture;
        std::string name;   // the file name less the pattern's start and the chop word
    };
    // The pictures of a picture menu in their order, as many as the order names.
    std::vector<MenuPicture> MenuPictures(const std::string& strDir, const std::string& strOrder,
                                          const std::string& strChop) const;
    void ShowGameMenu();
    // The variation of the next game; false when the person cancelled.
    bool PromptGameVariation();
    void PromptCoach();
    bool IsPictureMenuBusy() const { return m_pictureBusy; }

    // ---- What the dialog window hands back. ----
    // A click on a row, Enter on it, or Left/Right (backwards).
    void ActivateRow(int row, bool forward = true);
    // An item of a row's drop-down list chosen (1-based choice; for the preset
    // line the index into PresetItems()).
    void PickFromList(int row, int item);
    // The drop-down list of a row: its items and the one now selected (0-based);
    // empty for a row that opens none.
    std::vector<std::string> ListItems(int row, int* current = nullptr) const;
    void ClickOk();
    void ClickCancel();
    void ClickHelp();

    // ---- The dialog's state, for the window. ----
    struct DialogState {
        bool done = false;
        bool okClicked = false;
        bool backClicked = false;
        bool optionsChanged = false;
        bool hasBackButton = false;
        bool shown = false;          // the window is up
        int focus = -3;              // -3 OK, -2 Cancel, -1 Help, 0.. a row
        int generation = 0;          // grows each time the rows are built anew
    };
    const DialogState& State() const { return m_state; }
    DialogState& MutableState() { return m_state; }
    // Resets the flags for a fresh show of the rows.
    void InitForm(bool flgHasBackButton);
    // The focus moves through OK, Cancel, Help, row 0, row 1...; up from OK to
    // the last row, down from the last row to OK.
    int NextFocus(int from, bool down) const;

private:
    bool IsGameRules() const;
    bool IsPracticeMenu() const;
    bool IsPresetRow(int row) const;
    void ApplyRowsNow();
    // A nested dialog opened from a picture menu goes with OK or Back.
    bool CallerIsPictureMenu() const;
    // Rules that match no preset are named and kept as a custom variation.
    void SaveCustomVariation();
    void HideDialog();

    std::vector<std::string> m_rows;
    bool m_star = false;
    std::string m_definition;
    std::string m_title;
    std::string m_captions;
    bool m_menuActive = false;
    bool m_pictureBusy = false;
    DialogState m_state;
    // Whether the dialog ShowOptsDialog last showed was left with OK; the caller's
    // rows coming back start a fresh state, so this outlives it.
    bool m_flgLastOk = false;
};

// The in-game menu text of a menu caption ("Settings", "Practice"...), as the
// running game has it now; "" for a caption that names no menu text.
std::string MenuTextFor(const std::string& caption);
