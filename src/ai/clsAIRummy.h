#pragma once
// The computer player's decisions.
#include <string>

class clsAIRummy {
public:
    // In layoff mode: the card a seat lays off and the table meld it goes onto
    // ("8H;5H,6H,7H"), or "" when it has nothing to lay off.
    std::string ChooseMelds(int seat, bool layoffMode);
};
