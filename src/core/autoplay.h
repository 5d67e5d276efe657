#pragma once
// Computer against computer with no window and no pacing, checking after every
// move that the cards, the hands and the scores are in order.
#include <iosfwd>
#include <string>
#include <vector>

// args: "--autoplay N [--seed S] [--players 2|4] [--deal 5|7|10] [--south|--west|--north|--east NAME]"; the deal is 10
// cards each for two players and 7 for four unless given. Prints one line per game and a
// JSON summary last; 0 when every game kept every rule, 1 on a breach, 2 on bad arguments
// (an unknown character's name among them).
int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
