#pragma once
// Games and hands: the loop that plays hands until the scoring names a winner.
#include <string>

void NewGame();
void NewHand();
void EndHand();
void GameOver(int winner, int ourScore, int theirScore, const std::string& reason);
void ResetPlayoutFlags();
// Sizes the faces, the piles and the message log to the window again, titles it
// afresh (the lesson and the difficulty show in the caption) and redraws.
void LayOutTable();
// The main window where the person left it (after the start-up picture's time), shown.
void PlaceWindowFromSettings();

// The dealer of the coming hand (the same dealer again after the stock ran out).
int ChooseDealer();

struct EndOfGameResult {
    int winPos = -2;          // the seat that has won, -2 while the game goes on
    bool wouldEnd = false;    // the game would normally end now
    std::string reason;       // "handlimit" or "scorelimit"
    int ours = 0, theirs = 0;
    std::string message;      // the explanation shown when a tie keeps the game going
};
EndOfGameResult EvaluateEndOfGame();

// Stores the main window's placement for the next start (every saved game does).
void RememberWindowPlacement();
// The running game in the autosave file (a game file); false when it could not be written.
bool SaveAutosave(const std::string& name);
// Brings the autosave up to the position on the table, so that a crash, a power cut
// or a logout loses at most the move in progress. Whole-game playouts, the
// demonstration, autoplay, silent replays and the tutorial leave it alone.
void KeepAutosaveCurrent();
// Restores the running game from the autosave; false when the file is unusable.
bool LoadAutosave(const std::string& name);
// Loads the saved game start-up was asked to open, once, as the menu's Load does.
void OpenRequestedGameFile();
