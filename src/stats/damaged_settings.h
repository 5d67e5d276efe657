#pragma once
// What a damaged settings file cost, in words that say only what is so, and which
// statistics can be trusted. Standard library only.
#include <string>
#include <string_view>
#include <vector>

// The suffixes of the "Statistics" keys (after the player's name) that hold counts,
// sums and records: each must read as a whole number.
const std::vector<std::string>& CountingStatisticSuffixes();
// Whether a "Statistics" key holds a count (a name followed by one of the suffixes).
bool IsCountingStatistic(std::string_view key);
// A whole number as it may stand in the file: an optional sign and 1 to 18 digits.
bool IsWholeNumberText(std::string_view value);

struct SettingsDamage {
    struct Line {
        std::string section, text;
    };
    std::vector<Line> setAside;   // unreadable lines, a cut-off last line, values that are no number
    bool cutShort = false;        // the file stops before its end
    int linesBeforeCut = 0;       // its last whole line then
    bool empty = false;           // nothing at all could be read
    bool strangeEncoding = false; // read through another encoding, nothing lost
    std::string badCopy;          // where the file as it was is kept (empty: no copy)
};

// The message for the person; empty when there was no damage.
std::string DamagedSettingsMessage(const SettingsDamage& damage);
