#pragma once
// What the hand-score, winner and score-history windows show and what their
// buttons do to the game. The windows themselves (frmScore, frmWinner,
// frmScoreHistory) only lay this out and call in here.
#include <string>
#include <vector>

// "Scoring results for hand #" and the hand whose result the window shows (the one
// scored last, also when opened again during a later hand).
std::string ScoreWindowCaption();
// The result lines of the last hand that are not empty, in order.
std::vector<std::string> ScoreWindowLines();
// "Rebid/Play" may be pressed: practice is allowed and no tutorial runs.
bool IsRebidAllowed();
// Showing the window ends a computer playout of the hand (except in the demonstration).
void OnScoreWindowShown();
// After Continue (or Cancel): a running tutorial ends and a new game is asked for.
void OnScoreWindowContinued();
// Plays the hand just scored again: the autosave is written afresh and the game
// restarts from it. False when the autosave could not be written (read-only).
bool RebidPlayFromScoreWindow();
// The hand's play history as the board keeps it, one entry per line.
std::string PlayHistoryText();

// False (after telling the person why) while no hand has been scored yet.
bool ScoreHistoryAvailable();
// The fixed-pitch table of the game's scores hand by hand.
std::string ScoreHistoryText();
