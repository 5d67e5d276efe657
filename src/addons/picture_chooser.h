#pragma once
// The picture chooser's state, apart from its window: which picture the mouse
// or the arrow keys point at, and what the person chose. A click, Enter and
// the digit keys all end up in Choose, so the window and a test drive the
// same code. Browse copies a picture of the person's own into the common
// folder of its kind, where every later chooser of that kind finds it.
#include "core/host.h"

#include <string>
#include <vector>

// What the chooser ended with.
struct PictureChoiceResult {
    int index = -1;           // the chosen picture; -1 when cancelled or another way out was taken
    std::string customFile;   // Browse: the copied picture's file name in the kind's common folder
    bool download = false;    // Download: the caller opens the add-on manager once its chooser is gone
};

class SelectForm {
public:
    // tag: the kind of picture ("Decks", "Cards", "Tables") and the name of its
    // folder below "Common Files"; without one there is nothing to browse or download.
    SelectForm(std::string caption, std::vector<PictureChoice> choices, std::string tag = {});

    const std::string& Caption() const { return m_caption; }
    const std::vector<PictureChoice>& Choices() const { return m_choices; }
    const std::string& Tag() const { return m_tag; }
    bool CanBrowse() const { return !m_tag.empty(); }
    int Count() const { return static_cast<int>(m_choices.size()); }
    int Highlight() const { return m_highlight; }
    bool Done() const { return m_done; }
    const PictureChoiceResult& Result() const { return m_result; }

    // The grid's width in cells, set by the window from its layout; the arrow
    // keys move by rows with it.
    void SetColumns(int columns);
    int Columns() const { return m_columns; }

    void HighlightCell(int index);   // the mouse over a cell
    enum class Arrow { Left, Right, Up, Down };
    void MoveHighlight(Arrow arrow); // wraps at both ends
    void Choose(int index);          // a click; ignored outside the list
    void ChooseHighlighted();        // Enter
    // '1'..'9' choose the first to ninth picture, '0' the tenth. False for other keys.
    bool DigitKey(char key);
    void Cancel();                   // Escape, Cancel, closing the window
    void Browse();
    void Download();
    void Help();

private:
    void Finish();

    std::string m_caption;
    std::vector<PictureChoice> m_choices;
    std::string m_tag;
    int m_columns = 1;
    int m_highlight = -1;
    bool m_done = false;
    PictureChoiceResult m_result;
};

// The picture kinds a chooser may copy a browsed picture into.
bool IsPictureKindFolder(const std::string& tag);

// Copies a picture of the person's own into "..\Common Files\" + tag; the name
// it has there, or "" when it is not a picture the game shows or cannot be copied.
std::string CopyCustomPicture(const std::string& sourceFile, const std::string& tag);

// Shows the chooser for pictures of one kind, with Browse and Download.
PictureChoiceResult ChooseInstallablePicture(const std::string& title, const std::vector<PictureChoice>& choices,
                                             const std::string& tag);
