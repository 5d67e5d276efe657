#pragma once
// The computer characters' reactions: spoken taunts from "Taunts\<name><n>.wav"
// or, failing that, a text from the taunt file in a balloon under the face.
// Numbers: 2 lost, 3 won, 11 knock, 12 gin, 13 pass.
#include <string>

// The balloon text of a taunt; "" when there is none.
std::string GetTauntText(int seat, int number, const std::string& name);
// Splits a balloon text longer than 25 characters at its last blank within them.
std::string BreakTauntText(const std::string& text);
// After every turn: the seat that may react is South, or a random playing seat.
void TauntAfterTurn();
