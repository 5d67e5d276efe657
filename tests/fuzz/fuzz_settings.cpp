// The settings file reader: whatever it reads, even from a damaged text, it must
// write back as a text that reads whole and the same.
#include "platform/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsStore store;
    store.ParseText(std::string(reinterpret_cast<const char*>(data), size));
    std::string once = store.ToText();
    SettingsStore again;
    if (!again.ParseText(once) || again.ToText() != once) std::abort();
    return 0;
}
