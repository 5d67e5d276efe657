#pragma once
// What the three small information windows show: the play history of the hand
// with the player's record under it, the summary of the rules in force, and the
// last move. They only read the game; the windows (frmHistory, frmGameInfo,
// frmLast) lay this out.
#include "core/clsBoard.h"

#include <functional>
#include <string>
#include <vector>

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

// "Passed Cards": what each seat let go by in the hand. A seat passes the card on
// top of the discard pile when it declines the upcard, and whenever it draws from
// the stock while a card lies on the pile; the same card passed twice in a row by
// one seat (declined, then the forced draw) counts once.
struct PassedCard {
    int card = -2;
    bool atOffer = false;   // declined when the upcard was offered
};
struct PassedCardsRow {
    int seat = -2;
    std::string name;
    std::vector<PassedCard> cards;   // in the order passed
};
struct PassedCardsView {
    std::string title = "Passed Cards";
    std::vector<PassedCardsRow> rows;   // every seat that moved, in the order it first moved
    std::string note;                   // what the window says when nobody has moved yet
};
// From a play history (CR LF lines as the board writes them) and the hand's upcard.
PassedCardsView PassedCardsFrom(const std::string& history, int upcard, const std::function<std::string(int seat)>& nameOf);
// The running hand's.
PassedCardsView BuildPassedCards();
