// The key = value reader over arbitrary bytes, with every kind of key.
#include "addons/key_value.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"Desc", "desc", "Notes", "skill*", "\"", "=", "START BLOCK"}) (void)ReadKeyValueText(text, key);
    // The first line used as a key too, so keys the fuzzer invents get read.
    (void)ReadKeyValueText(text, text.substr(0, text.find('\n')).substr(0, 40));
    return 0;
}
