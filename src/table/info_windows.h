#pragma once
// What the three small information windows show: the play history of the hand
// with the player's record under it, the summary of the rules in force, and the
// last move. They only read the game; the windows (frmHistory, frmGameInfo,
// frmLast) lay this out.
#include "core/clsBoard.h"

#include <string>

// The last `maxLines` lines of a CR LF text (all of it when it is shorter),
// always ending with CR LF.
std::string LastHistoryLines(const std::string& history, int maxLines = 40);

struct HistoryWindowText {
    std::string caption = "Play History";
    std::string history;   // the last 40 lines of the hand's play history
    std::string result;    // "Won W out of T games."
};
HistoryWindowText BuildHistoryWindow();

// The rules in force, as the "Current Game Variation Summary" shows them.
std::string GameInfoText();
// The board's account of the last move, for the "Last Play" window.
LastPlayInfo LastPlayText();
