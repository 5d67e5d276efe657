/*
 * Checks the text helpers: lenient number reading, trimming, ASCII-only case handling and
 * replacement. Each table row is run through every helper it names, and the row's text is printed
 * with any failure.
 */
#include "core/text_util.h"

#include <gtest/gtest.h>

TEST(TextUtil, NumbersAreReadLeniently) {
    struct Case {
        const char* text;
        double leading;
        long whole;
        int option;
    };
    // LeadingNumber reads leading blanks, a sign touching the digits and a fraction, and gives 0
    // otherwise. ToNumber drops the fraction. ToOptionNumber rounds half away from zero and clamps
    // to -32768..32767, so 99999 gives 32767.
    const Case cases[] = {
        {"42", 42, 42, 42},
        {"  -7 apples", -7, -7, -7},
        {"\t+3.75", 3.75, 3, 4},
        {"2.5", 2.5, 2, 3},
        {"-2.5", -2.5, -2, -3},   // rounds away from zero
        {".5", 0.5, 0, 1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"- 5", 0, 0, 0},         // the sign must touch the digits
        {"99999", 99999, 99999, 32767},
        {"-99999", -99999, -99999, -32768},
        {"12345678901234567890", 1234567890, 1234567890, 32767},   // digits past a billion are dropped
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.leading) << c.text;
        EXPECT_EQ(ToNumber(c.text), c.whole) << c.text;
        EXPECT_EQ(ToOptionNumber(c.text), c.option) << c.text;
    }
}

TEST(TextUtil, TrimTakesWhiteSpaceFromBothEnds) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim("x"), "x");
}

// Only A-Z and a-z are folded; all other bytes must match exactly.
TEST(TextUtil, CaseIsIgnoredForAsciiLettersOnly) {
    EXPECT_TRUE(ContainsNoCase("Do you CONCEDE?", "concede"));
    EXPECT_FALSE(ContainsNoCase("concede", "conceded"));
    EXPECT_TRUE(EqualsNoCase("Player Options", "player OPTIONS"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualsNoCase("\xC3\x84", "\xC3\xA4"));   // Ä and ä differ beyond ASCII
    EXPECT_EQ(ToLowerAscii("MiXeD 1-Z\xC3\x84"), "mixed 1-z\xC3\x84");
}

TEST(TextUtil, ReplaceAllNeverLooksAgainAtWhatItPutIn) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // Searching resumes after each inserted piece, so "aaa" with a replaced by aa gives six a's
    // instead of growing forever.
    const Case cases[] = {
        {"a|b|c", "|", "\r\n", "a\r\nb\r\nc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abab", "ab", "", ""},
        {"<GAME> and <GAME>", "<GAME>", "Gin", "Gin and Gin"},
        {"same", "", "x", "same"},   // nothing to look for: unchanged
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " / " << c.from;
    }
}
