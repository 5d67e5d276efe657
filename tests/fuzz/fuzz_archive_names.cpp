// Entry names of add-on archives as arbitrary bytes: whatever is allowed must
// stay inside the folder it is unpacked into.
#include "addons/archive_names.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (!RefuseEntryName(name).empty()) return 0;
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) __builtin_trap();
    // No segment may climb out.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) __builtin_trap();
        start = end + 1;
    }
    (void)FoldedEntryName(name);
    return 0;
}
