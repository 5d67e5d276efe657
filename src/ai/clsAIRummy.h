#pragma once
// The computer player's decisions.
#include <string>

class clsAIRummy {
public:
    // -4 to draw from the stock, or the discard-pile position to take.
    int ChoosePickup(int seat);
    // The slot of the card to discard.
    int ChooseDiscard(int seat);
    // 2 to knock (or go gin) with the chosen discard, anything else to play on.
    int ChooseMood(int seat);
    // In layoff mode: the card a seat lays off and the table meld it goes onto
    // ("8H;5H,6H,7H"), or "" when it has nothing to lay off.
    std::string ChooseMelds(int seat, bool layoffMode);
    // Works out a hint for the person (and with makeMove, makes that move).
    void PlayHint(bool makeMove) {}

private:
    int m_iChosenDiscard = -2;
};
