#pragma once
// `crestgin --melds "7C 7S 6H 7H 8H" [--aces N|Y|B]`: the meld finder from the
// command line, without a window.

#include <ostream>
#include <string>
#include <vector>

// args: the program's arguments after its name. Prints the chosen melds, the
// deadwood and its points to `out` and returns 0; on a bad argument prints the
// reason to `err` and returns 2.
int RunMeldsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
