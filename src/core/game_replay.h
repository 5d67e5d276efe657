#pragma once
// "crestgin --replay FILE [--to TURN]": a game file checked as loading it checks
// it, its hand replayed by the engine with no window, and the whole of it printed
// as one JSON object: the deal, each move, and either the end of the hand (each
// hand's melds, deadwood and layoffs, the result lines, the scores) or the
// position where the record (or --to) stops.
#include <iosfwd>
#include <string>
#include <vector>

// 0 when printed; 2 for bad arguments or a file the reader refuses (its message
// on err).
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
