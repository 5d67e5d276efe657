#pragma once
// Loading pictures safely along the search path, and printing text files.
#include <QLabel>
#include <string>

// Shows the picture named (a game file name, or a "factor*path" tag) in the
// target; the 150% variant when allowed and the table is drawn large. A file the
// loader rejects is renamed ".bad" so it is never tried again. True when the
// target shows the picture afterwards.
bool SafeFindLoadPicture(QLabel& target, const std::string& name, bool flgLarge);
// Prints a text file on the default printer in Courier New 12.
void PrintTextFile(const std::string& path);
