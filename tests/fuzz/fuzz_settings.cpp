// The settings file reader: whatever it accepts it must write back and read again the same.
#include "platform/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsStore store;
    if (!store.ParseText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    std::string once = store.ToText();
    SettingsStore again;
    if (!again.ParseText(once) || again.ToText() != once) std::abort();
    return 0;
}
