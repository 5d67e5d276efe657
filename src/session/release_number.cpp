/*
 * Reads, builds and prints release numbers. ExtractVersion cuts the version token out of an
 * identifier. VersionToNumber turns "major.minor" into a float in which the minor part counts in
 * hundredths, and FormatRelease prints it with two decimals.
 */
#include "session/release_number.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

bool Digits(std::string_view s) {
    // Allows at most nine digits, so stod always gets a short run of plain digits.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string ExtractVersion(std::string_view identifier) {
    size_t start = identifier.find('/');
    if (start == std::string_view::npos) start = identifier.find(' ');
    if (start == std::string_view::npos) return {};
    std::string_view rest = identifier.substr(start + 1);
    rest = rest.substr(0, rest.find(' '));
    // "VX/7.61a (Linux)" gives "7.61a" after the cut at the blank, and then "7.61" once the
    // trailing letter is dropped.
    if (!rest.empty() && !std::isdigit(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    return std::string(rest);
}

float VersionToNumber(std::string_view release) {
    while (!release.empty() && release.front() == ' ') release.remove_prefix(1);
    while (!release.empty() && release.back() == ' ') release.remove_suffix(1);
    const size_t dot = release.find('.');
    if (dot == std::string_view::npos) return Digits(release) ? static_cast<float>(std::stod(std::string(release))) : 0.0f;
    const std::string_view major = release.substr(0, dot), minor = release.substr(dot + 1);
    // "7." has an empty minor part and gives 7.0; "7.x" or "a.5" gives 0.
    if (!Digits(major) || (!minor.empty() && !Digits(minor))) return 0.0f;
    const double m = std::stod(std::string(major));
    const double n = minor.empty() ? 0.0 : std::stod(std::string(minor));
    // "7.5" gives 7 + 5/100 = 7.05, and "7.61" gives 7 + 61/100 = 7.61.
    return static_cast<float>(m + n / 100.0);
}

std::string ProductIdentifier(std::string_view release, std::string_view system) {
    return "VX/" + std::string(release) + " (" + std::string(system) + ")";
}

std::string FormatRelease(float number) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(number));
    return buf;
}
