// Release numbers: the identifier's token and the hundredths reading.
#include "session/release_number.h"

#include <gtest/gtest.h>

// A trailing letter after the digits is dropped ("7.61b" gives "7.61"), and text with no number
// gives an empty string.
TEST(ReleaseNumber, TheIdentifiersTokenIsTheRelease) {
    EXPECT_EQ(ExtractVersion("VX/7.61 (Linux)"), "7.61");
    EXPECT_EQ(ExtractVersion("VX/7.61b (Linux)"), "7.61");
    EXPECT_EQ(ExtractVersion("Release 7.5"), "7.5");
    EXPECT_EQ(ExtractVersion("nothing"), "");
}

TEST(ReleaseNumber, TheMinorPartCountsInHundredths) {
    struct Case {
        const char* text;
        float number;
    } cases[] = {{"7.61", 7.61f}, {"7.5", 7.05f}, {"7.05", 7.05f}, {"8", 8.0f}, {"8.", 8.0f}, {" 7.41 ", 7.41f},
                 {"", 0.0f},      {"x.5", 0.0f},  {"7.x", 0.0f},   {"7.5.1", 0.0f}};
    // The minor part counts in hundredths: "7.5" gives 7 + 5/100 = 7.05, not 7.50. Malformed text
    // such as "x.5", "7.x" or "7.5.1" gives 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VersionToNumber(c.text), c.number) << c.text;
    // 7.5 online is older than 7.41 installed.
    EXPECT_LT(VersionToNumber("7.5"), VersionToNumber("7.41"));
    EXPECT_EQ(FormatRelease(VersionToNumber("7.5")), "7.05");
}
