// The add-on server's listing as arbitrary bytes: every name it yields must be
// one plain folder name, kept once, in its group.
#include "addons/plugin_listing.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PluginListing listing = SplitListing(text);
    for (const auto* group : {&listing.plugins, &listing.music})
        for (const std::string& name : *group) {
            if (name.empty() || name.size() > 100) __builtin_trap();
            if (name == "." || name == "..") __builtin_trap();
            for (const char c : name)
                if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) __builtin_trap();
            if ((name.find("Music -") != std::string::npos) != (group == &listing.music)) __builtin_trap();
        }
    if (ReadListing(text).size() != listing.plugins.size() + listing.music.size()) __builtin_trap();
    return 0;
}
