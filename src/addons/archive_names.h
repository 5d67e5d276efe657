#pragma once
// Which names inside an add-on archive may be written to disk. An archive is
// outside input: a name must stay inside the folder it is unpacked into on
// every system the game runs on. Standard library only.
#include <string>
#include <string_view>

// Why an entry of this name may not be written; "" when it may. Refused:
// empty names, absolute paths and drive letters, ".." segments, control
// characters and ":", and the device names of Windows (CON, NUL, COM1...).
std::string RefuseEntryName(std::string_view name);

// The key two names collide under on a system that ignores letter case.
std::string FoldedEntryName(std::string_view name);
