#include "addons/plugin_listing.h"

#include "addons/archive_names.h"
#include "core/text_util.h"

namespace {

constexpr size_t kMaxNameLength = 100;

}  // namespace

bool IsPlainAddonName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    if (name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
        if (c == '/' || c == '\\' || c == ':') return false;
        // Characters no Windows file name may hold; an add-on moved between systems keeps working.
        if (c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') return false;
    }
    // Windows drops trailing dots and blanks, and a leading dot hides the folder here.
    if (name.front() == '.' || name.front() == ' ' || name.back() == '.' || name.back() == ' ') return false;
    // The device names of Windows (CON, NUL, COM1...) are not files anywhere.
    return RefuseEntryName(name).empty();
}

std::vector<std::string> ReadListing(std::string_view text) {
    std::vector<std::string> names, folded;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string name = Trim(text.substr(start, end - start));
        start = end + 1;
        if (!IsPlainAddonName(name)) continue;
        const std::string key = ToLowerAscii(name);
        bool seen = false;
        for (const std::string& f : folded) seen = seen || f == key;
        if (seen) continue;
        folded.push_back(key);
        names.push_back(name);
    }
    return names;
}

PluginListing SplitListing(std::string_view text) {
    PluginListing out;
    for (std::string& name : ReadListing(text))
        (name.find("Music -") != std::string::npos ? out.music : out.plugins).push_back(std::move(name));
    return out;
}
