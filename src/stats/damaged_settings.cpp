/*
 * Supports the report of a damaged settings file: it knows which statistics keys are counts,
 * checks whole-number values, and turns a SettingsDamage record into one paragraph of sentences.
 * DamagedSettingsMessage opens with one of three cases: an empty file, a file whose only damage is
 * its encoding, or a cut and set-aside lines. It then always ends with sentences on the game in
 * progress and on the copy of the old file. Keys and sections are compared without regard to
 * letter case.
 */
#include "stats/damaged_settings.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A set-aside line as the person can recognise it: its key, or its first characters.
std::string Shown(const std::string& text) {
    const size_t eq = text.find('=');
    // The key is shown when there is one, while a line with no '=' or starting with one is shown
    // whole. Anything over 40 characters becomes its first 37 plus "...", 40 in all.
    std::string shown = eq == std::string::npos || eq == 0 ? text : text.substr(0, eq);
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return "\"" + shown + "\"";
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

}  // namespace

const std::vector<std::string>& CountingStatisticSuffixes() {
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> s = {"-Hands", "-Games", "-Wins", "-Losses", "-HighScore", "-CumScore",
                                      "-OppCumScore", "-OppNum", "-BestMargin", "-Gins", "-Skunks", "-GamesPlayed",
                                      "-MultiWins", "-MultiLosses", "-WonTo2", "-WonTo3", "-WonTo4", "-LossTo3",
                                      "-AvgScore", "-OppAvgScore", "-Assisted"};
        // One count each way against every personality slot.
        for (int n = 0; n < 8; ++n) {
            // These add "-WonTo0" through "-WonTo7" and "-LostTo0" through "-LostTo7" after the
            // named suffixes.
            s.push_back("-WonTo" + std::to_string(n));
            s.push_back("-LostTo" + std::to_string(n));
        }
        return s;
    }();
    return suffixes;
}

bool IsCountingStatistic(std::string_view key) {
    for (const std::string& suffix : CountingStatisticSuffixes())
        if (key.size() > suffix.size() && SameNoCase(key.substr(key.size() - suffix.size()), suffix)) return true;
    return false;
}

bool IsWholeNumberText(std::string_view value) {
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) value.remove_prefix(1);
    // One leading sign is allowed, and at most 18 digits keep the value inside a signed 64-bit
    // range. "-123" passes, while "+", "" and "1.5" fail.
    return !value.empty() && value.size() <= 18 &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DamagedSettingsMessage(const SettingsDamage& d) {
    const bool anything = !d.setAside.empty() || d.cutShort || d.empty || d.strangeEncoding;
    if (!anything) return {};
    std::string text;
    if (d.empty) {
        text = "Your settings file was empty, so the options start from their defaults and your statistics from zero.";
    } else if (d.strangeEncoding && d.setAside.empty() && !d.cutShort) {
        text = "Your settings file was not saved as UTF-8 text; every setting in it was read and will be written back "
               "as UTF-8.";
    } else {
        if (d.cutShort)
            text = "Your settings file was cut short after line " + std::to_string(d.linesBeforeCut) +
                   ": whatever stood after that line is lost, and those settings start from their defaults again "
                   "(statistics among them from zero).";
        std::vector<std::string> stats, others;
        for (const SettingsDamage::Line& l : d.setAside)
            (SameNoCase(l.section, "Statistics") ? stats : others).push_back(Shown(l.text));
        const size_t n = d.setAside.size();
        if (n > 0) {
            if (!text.empty()) text += "  ";
            text += "Part of your settings file could not be read: " + std::to_string(n) +
                    (n == 1 ? " damaged line was" : " damaged lines were") + " set aside";
            if (!stats.empty())
                text += ", with " + std::string(stats.size() == 1 ? "the statistic " : "the statistics ") + Joined(stats) +
                        (stats.size() == 1 ? ", which starts" : ", which start") + " again from zero";
            text += ".";
        }
        // The closing sentence depends on the cut first, then on whether any statistic was set
        // aside.
        text += d.cutShort ? "  Everything before the cut was read and kept." : stats.empty()
                                                                                 ? "  Everything else was kept, with all your statistics."
                                                                                 : "  Every other setting and statistic was kept.";
    }
    text += "  Your game in progress is kept.";
    // An empty badCopy means no copy of the old file could be written.
    text += d.badCopy.empty() ? std::string("  A copy of the file as it was could not be kept.")
                              : "  The file as it was is kept as " + d.badCopy + ".";
    return text;
}
