// The FTP control connection's replies as arbitrary bytes.
#include "addons/http_wire.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const FtpReply r = ScanFtpReply(text);
    // A passive reply must carry a host and a port between 0 and 65535.
    if (r.passive && (r.passivePort < 0 || r.passivePort > 65535 || r.passiveHost.empty())) __builtin_trap();
    // The password is the input's first line; with no newline it is the whole input. Whatever it
    // holds, the PASS line must come out masked.
    const std::string masked = MaskFtpPassword("USER a\nPASS " + text.substr(0, text.find('\n')) + "\ntype i\n");
    if (masked.find("PASS ********") == std::string::npos) __builtin_trap();
    return 0;
}
