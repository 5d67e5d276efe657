// What the person is told about a damaged settings file: only what is so, above
// all whether the statistics were kept.
#include "stats/damaged_settings.h"

#include <gtest/gtest.h>

TEST(DamagedSettings, CountsMustBeWholeNumbers) {
    // Accepted: an optional sign and decimal digits only, with 18 digits passing while 19 fail.
    // Letters, blanks, a decimal point, a lone sign, hex and non-ASCII bytes all fail.
    const std::pair<const char*, bool> values[] = {
        {"0", true},   {"71", true},     {"-1", true},  {"+5", true},  {"123456789012345678", true},
        {"", false},   {"4O", false},    {"12 points", false}, {"1.5", false}, {"-", false},
        {"1234567890123456789", false},  {"0x10", false}, {"\xEF\xBC\x91", false},
    };
    for (const auto& [value, whole] : values) EXPECT_EQ(IsWholeNumberText(value), whole) << value;
    // A counting key needs a name before the hyphen, and that name may itself contain hyphens. The
    // suffix is matched whatever its case, and Rating and the Counted suffixes are not counts.
    const std::pair<const char*, bool> keys[] = {
        {"Ann-Games", true}, {"ann-wins", true}, {"Jo-Lee-LostTo7", true}, {"Ann-Assisted", true},
        {"Ann-CountedHand", false}, {"Ann-CountedGame", false}, {"-Games", false}, {"Ann-Rating", false},
    };
    for (const auto& [key, counting] : keys) EXPECT_EQ(IsCountingStatistic(key), counting) << key;
}

TEST(DamagedSettings, TheMessageSaysOnlyWhatIsSo) {
    using Line = SettingsDamage::Line;
    struct Case {
        const char* what;
        SettingsDamage damage;
        std::vector<std::string> says, neverSays;
    };
    const std::string kept = "with all your statistics";
    // Each damage lists the set-aside (section, line) pairs, then whether the file was cut, the
    // last line read before the cut, whether it was empty, whether it had another encoding, and
    // the kept copy's path, empty when none was made.
    const std::vector<Case> cases = {
        {"nothing wrong", {}, {}, {}},
        {"a junk line outside the statistics",
         {{{"Size", "oops"}}, false, 0, false, false, "/cfg/settings.ini.bad"},
         {"1 damaged line was set aside", kept, "kept as /cfg/settings.ini.bad", "game in progress is kept"},
         {"the statistic", "zero"}},
        {"a statistics line cut in the middle",
         {{{"Statistics", "Ann-Hands=12"}}, true, 14, false, false, "/c.bad"},
         {"cut short after line 14", "the statistic \"Ann-Hands\", which starts again from zero", "before the cut was read"},
         {kept, "Every other"}},
        {"a cut between two lines", {{}, true, 9, false, false, "/c.bad"}, {"cut short after line 9", "statistics among them"}, {kept}},
        {"values that are no numbers",
         {{{"Statistics", "Ann-Wins=4O"}, {"statistics", "Ann-HighScore=12 points"}, {"Profile", "\x01junk"}}, false, 0, false, false, "/c.bad"},
         {"3 damaged lines were set aside", "the statistics \"Ann-Wins\" and \"Ann-HighScore\", which start again from zero",
          "Every other setting and statistic was kept"},
         {kept, "cut short"}},
        {"an empty file", {{}, false, 0, true, false, "/c.bad"}, {"empty", "statistics from zero"}, {kept}},
        {"another encoding", {{}, false, 0, false, true, "/c.bad"}, {"every setting in it was read"}, {"zero", "set aside"}},
        {"no copy kept", {{{"Size", "oops"}}, false, 0, false, false, ""}, {"could not be kept"}, {"kept as"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = DamagedSettingsMessage(c.damage);
        // The message is empty only when nothing is wrong.
        EXPECT_EQ(text.empty(), c.says.empty()) << text;
        for (const std::string& s : c.says) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
        // neverSays keeps the text from claiming that statistics survived, or were lost, when the
        // case says otherwise.
        for (const std::string& s : c.neverSays) EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
    }
}
