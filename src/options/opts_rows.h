#pragma once
// The rows of the game's option dialogs, as text. A row is either a choice row,
// backtick-separated "label`key`caption`value`caption`value...`n" with n the
// selected choice (1-based, one digit: a row offers at most nine choices), or a
// command row, a single token naming the command. An empty value means the
// caption is the value; a caption beginning with "^" is a disabled choice.
//
// A label may start with "|" (a gap above the row) and with a glyph of the
// symbol font in square brackets ("[97]" is the check mark, "[97,12]" gives a
// size too), in either order. In-game menu texts begin with "*": the title,
// then entries, a choice entry written "label{key|caption|value|...|n}".
// Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace optsrows {

// "Auto hint?{AH|Yes|Y|No|N|1}" -> "Auto hint?`AH`Yes`Y`No`N`1"; a "|" before
// the "{" stays (it is the separator mark). A command entry is returned as it is.
std::string ConvertMenuEntry(std::string_view entry);

struct MenuText {
    std::string title;
    std::vector<std::string> rows;   // converted, at most kMaxRows
};
inline constexpr int kMaxRows = 16;
// An in-game menu text ("*Title`entry`entry..."); a text without the "*" gives
// no title and no rows.
MenuText ParseMenuText(std::string_view text);

// The backtick-separated tokens of a row.
std::vector<std::string> Tokens(std::string_view row);

bool IsChoiceRow(std::string_view row);
// Choices + 1 for a choice row, 0 for a command row.
int CountChoices(std::string_view row);
// The selected number of a choice row (its last token), 0 for a command row.
int SelectedIndex(std::string_view row);
// k >= 1: caption k, or value k with `value` (the caption when the value is
// empty); -1 the selected caption; -2 the selected value; 0 the label, or the
// key with `value`. The "|" and glyph marks are taken off the front. "" when
// there is no such choice.
std::string GetChoice(std::string_view row, int k, bool value);
// The row with the text after its last backtick replaced by the number.
std::string SetChoice(std::string_view row, int k);
bool HasSeparator(std::string_view row);
// Every caption, each followed by a backtick.
std::string GetOptionNames(std::string_view row);
// What the row's button says: "label: selected caption", or the label.
std::string GetOptionString(std::string_view row);
// The symbol-font glyph the label asks for, -2 when none.
int GetWebDing(std::string_view row);
// The number that one click selects: forwards 1, 2, ..., n, 1; backwards
// 1, n, n-1, ... The current number is read from the row's last character.
int NextChoice(std::string_view row, bool forward);
// The first choice whose caption or value equals the value; 1 when none does.
int ChoiceForValue(std::string_view row, std::string_view value);
// A row whose display shows a disabled caption (": ^").
bool ShowsDisabledChoice(std::string_view row);

}  // namespace optsrows
