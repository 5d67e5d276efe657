/*
 * Stateless helpers for leniently reading leading numbers, trimming, counting and cutting UTF-8 by
 * characters, ASCII-case-free comparison and substring replacement. LeadingNumber feeds ToNumber
 * and ToOptionNumber, CharacterBytes serves both UTF-8 functions, and ToLowerAscii underlies
 * ContainsNoCase.
 */
#include "core/text_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // Only one sign right after the blanks is taken, and a text of just a sign reads as 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double number = 0;
    // From the tenth digit the value passes 1e9, so "12345678901" reads as 1234567890.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (number > 1e9) continue;   // huge numbers saturate instead of overflowing
        number = number * 10 + (text[i] - '0');
    }
    // The fraction is still added after digits were dropped, and ".5" reads as 0.5.
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
            number += (text[i] - '0') * scale;
    }
    return negative ? -number : number;
}

// The cast drops the fraction toward zero, so "-2.7" gives -2.
long ToNumber(std::string_view text) { return static_cast<long>(LeadingNumber(text)); }

int ToOptionNumber(std::string_view text) {
    // std::round takes halves away from zero, so "2.5" gives 3, and "40000" is then clamped to
    // 32767.
    double rounded = std::round(LeadingNumber(text));
    return static_cast<int>(std::clamp(rounded, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

namespace {
// Bytes of the character starting at text[i]; 1 for a byte that starts none.
size_t CharacterBytes(std::string_view text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A lead byte 110xxxxx expects one continuation byte, 1110xxxx two and 11110xxx three, while
    // continuation or invalid bytes count alone.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    for (size_t k = 1; k <= extra; ++k)
        if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 2) return 1;
    return extra + 1;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string CutToCharacters(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += CharacterBytes(text, i);
    return std::string(text.substr(0, i));
}

size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) i += CharacterBytes(text, i);
    return n;
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
    // An empty needle is found at position 0, so it always matches.
    return ToLowerAscii(haystack).find(ToLowerAscii(needle)) != std::string::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string ToLowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = LowerAscii(c);
    return r;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // Searching resumes past the inserted text, so replacing "a" with "aa" ends, and "aaa" with
    // "aa" replaced by "b" gives "ba".
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}
