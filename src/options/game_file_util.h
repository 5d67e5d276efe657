#pragma once
// Small text helpers shared by the game-file writer, reader and checks.
#include "core/text_util.h"
#include "options/game_file_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace gamefile::detail {

inline const char* const kSeatNames[4] = {"South", "West", "North", "East"};
inline constexpr char kRanks[] = "23456789TJQKA";
inline constexpr char kSuits[] = "DCHS";
// Suit lines of a seat block, top to bottom: spades, hearts, clubs, diamonds.
inline constexpr int kSuitOrder[4] = {3, 2, 1, 0};
inline const char* const kSuitLabels[4] = {"S)", "H)", "C)", "D)"};

inline int RankOf(char c) {
    const char* p = std::char_traits<char>::find(kRanks, 13, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return p ? static_cast<int>(p - kRanks) : -1;
}

// A card's two-letter text ("7H"); -2 for anything that is not one of the 52 cards.
inline int CardFromText(std::string_view t) {
    if (t.size() != 2) return -2;
    int rank = RankOf(t[0]);
    const char* s = std::char_traits<char>::find(kSuits, 4, static_cast<char>(std::toupper(static_cast<unsigned char>(t[1]))));
    if (rank < 0 || !s) return -2;
    return static_cast<int>(s - kSuits) * 13 + rank;
}

inline std::string TrimText(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(a, b - a + 1));
}

// Columns a text takes on a fixed-pitch line: UTF-8 continuation bytes take none.
inline size_t Columns(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

inline std::string Spaces(long n) { return std::string(static_cast<size_t>(std::max(0L, n)), ' '); }

inline std::string PadLeft(const std::string& s, size_t width) { return Spaces(static_cast<long>(width) - static_cast<long>(Columns(s))) + s; }

inline size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0) { return ToLowerAscii(hay).find(ToLowerAscii(needle), from); }

// The leading number of a text (blanks, a sign, digits); false when there are no digits.
inline bool LeadingInt(std::string_view s, long long& out) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    size_t start = i;
    long long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < 12) v = v * 10 + (s[i++] - '0');
    if (i == start) return false;
    out = neg ? -v : v;
    return true;
}

inline int SeatFromName(std::string_view name) {
    for (int s = 0; s < 4; ++s)
        if (EqualsNoCase(name, kSeatNames[s])) return s;
    return -2;
}

// Replays the history on the dealt cards: every move must be possible where it
// stands. The hands afterwards are left in `hands`; false with the reason otherwise.
bool CheckHistory(const GameFileData& d, std::array<std::multiset<int>, 4>& hands, std::string& error);

}  // namespace gamefile::detail
