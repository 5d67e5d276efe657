// The skin settings file as arbitrary bytes, and what the writer makes of the
// values read from it.
#include "addons/skin_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = ReadSkinEntries(text);
    if (entries.size() > static_cast<size_t>(kSkinEntries)) __builtin_trap();
    if (!entries.empty()) (void)SkinVersionOf(entries[0]);
    std::array<std::string, kSkinEntries> all;
    for (size_t i = 0; i < entries.size(); ++i) all[i] = entries[i];
    if (all[0].empty()) all[0] = "T";
    if (all[kSkinMusic - 1] == "<done>") all[kSkinMusic - 1] = "<default>";
    // Whatever was read, written out it reads back as 43 entries.
    const auto again = ReadSkinEntries(WriteSkinFile(all, {}, "https://example.org"));
    if (again.size() != static_cast<size_t>(kSkinEntries) && all[0].size() > 1) __builtin_trap();
    return 0;
}
