/*
 * Decides which entry names from an add-on archive may be written, and gives a key for spotting
 * names that would collide. RefuseEntryName checks the whole name first, then each segment between
 * slashes or backslashes.
 */
#include "addons/archive_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Only the text before the first dot is compared, upper-cased: "Com3.log" gives "COM3", a device,
// while "COM0" and "COM10" are not devices.
bool IsDeviceName(std::string_view segment) {
    // "nul.txt" names the device as well.
    const std::string base = Upper(segment.substr(0, segment.find('.')));
    static constexpr std::array<const char*, 4> plain{"CON", "PRN", "AUX", "NUL"};
    if (std::find(plain.begin(), plain.end(), base) != plain.end()) return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string RefuseEntryName(std::string_view name) {
    if (name.empty()) return "an entry without a name";
    if (name.size() > 1024) return "an entry name longer than any folder allows";
    if (name.front() == '/' || name.front() == '\\') return "an absolute path: " + std::string(name);
    if (name.size() >= 2 && name[1] == ':') return "a drive letter: " + std::string(name);
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':')
            return "a character no file name may hold: " + std::string(name);
    size_t start = 0;
    // Running until start passes the end gives a last, empty segment after a trailing slash, and
    // that segment is skipped; "a/../b" is refused at its second segment.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment == "..") return "a path that leaves its folder: " + std::string(name);
        if (!segment.empty() && IsDeviceName(segment)) return "a device name: " + std::string(name);
        start = end + 1;
    }
    return {};
}

std::string FoldedEntryName(std::string_view name) {
    std::string out;
    // Backslashes become slashes, ASCII letters become lower case and trailing slashes go, so
    // "Dir\Sub\" and "dir/sub" share the key "dir/sub".
    for (char c : name) out += c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}
