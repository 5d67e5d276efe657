// A server's answer as arbitrary bytes, cut into packets where the input says,
// read by the download's response reader, and the address parser on the same bytes.
#include "addons/http_wire.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the packet size, so splits land everywhere.
    const size_t step = 1 + data[0] % 97;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    HttpResponseReader reader(ParseDownloadUrl("http://example.org:8080/dir/file.bin"));
    std::string body;
    for (size_t at = 0; at < text.size(); at += step)
        if (reader.Feed(std::string_view(text).substr(at, step), body) != HttpResponseReader::Outcome::Reading) break;
    if (reader.outcome() == HttpResponseReader::Outcome::Redirect) (void)ParseDownloadUrl(reader.redirect());
    if (body.size() > text.size()) __builtin_trap();   // the body is never larger than what arrived
    (void)HeaderField(text, "Last-Modified");
    (void)ParseHttpDate(text.substr(0, 64));
    const DownloadUrl u = ParseDownloadUrl(text.substr(0, 256));
    if (u.scheme != DownloadUrl::Scheme::None) {
        if (u.host.empty() || u.sent.find('\n') != std::string::npos || u.sent.find('\r') != std::string::npos) __builtin_trap();
        (void)BuildHttpRequest(false, u, "", 10);
        (void)ResolveLocation(u, text.substr(0, 128));
    }
    return 0;
}
