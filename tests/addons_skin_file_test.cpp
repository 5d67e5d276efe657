// The skin settings file: written and read back the same, comments anywhere,
// a missing entry shifting the rest, the version in the title.
#include "addons/skin_file.h"

#include <gtest/gtest.h>

namespace {

std::array<std::string, kSkinEntries> Sample() {
    std::array<std::string, kSkinEntries> e;
    e[0] = "HARBOUR skin version 7 built using Crestmark Gin 1.4 on December 13, 2026 17:00";
    for (int i = 1; i < kSkinEntries; ++i) e[static_cast<size_t>(i)] = "value" + std::to_string(i + 1) + ".gif";
    e[1] = "Captain";
    e[24] = "!Music";
    e[26] = "-Applause";
    e[30] = "";   // written as <default>
    return e;
}

std::vector<std::string> Labels() {
    std::vector<std::string> l;
    for (int i = 0; i < 18; ++i) l.push_back("Slot " + std::to_string(i));
    return l;
}

TEST(SkinFile, WrittenAndReadBackTheSame) {
    const auto e = Sample();
    const std::string text = WriteSkinFile(e, Labels(), "https://gin.example.org/skins.html");
    const std::vector<std::string> back = ReadSkinEntries(text);
    ASSERT_EQ(back.size(), static_cast<size_t>(kSkinEntries));
    for (int i = 0; i < kSkinEntries; ++i) {
        const std::string want = e[static_cast<size_t>(i)].empty() ? "<default>" : e[static_cast<size_t>(i)];
        EXPECT_EQ(back[static_cast<size_t>(i)], want) << "entry " << i + 1;
    }
    // Each value in a field of 24 characters, then " ;" and its comment.
    EXPECT_NE(text.find("value10.gif" + std::string(24 - 11, ' ') + " ;filename of picture frame that goes behind player faces\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(";WAV file for Slot 17 sound."), std::string::npos);
    EXPECT_EQ(text.find("Verovo"), std::string::npos);
    EXPECT_EQ(SkinVersionOf(back[0]), kSkinVersion);
}

TEST(SkinFile, CommentsBlanksAndShortLinesAnywhereAreSkipped) {
    const std::string text =
        "; made by hand\r\n\r\nTITLE skin version 7\r\n;\r\nx\r\n  Pella ; first robot\r\n\tRook;\r\n";
    const auto back = ReadSkinEntries(text);
    EXPECT_EQ(back, (std::vector<std::string>{"TITLE skin version 7", "Pella", "Rook"}));
}

TEST(SkinFile, AMissingEntryShiftsTheRestAndDoneEndsTheFile) {
    std::string text;
    for (int i = 1; i <= kSkinEntries; ++i) {
        if (i == 5) continue;
        text += (i == kSkinMusic ? std::string("<done>") : "v" + std::to_string(i)) + " ;c\n";
    }
    const auto back = ReadSkinEntries(text);
    EXPECT_EQ(back[4], "v6");
    // The 24th value read is the music entry's place; the shifted "<done>" arrives as the 24th, not the 25th.
    EXPECT_EQ(back[23], "<done>");
    std::string done = "T skin version 7\n";
    for (int i = 2; i < kSkinMusic; ++i) done += "v" + std::to_string(i) + "\n";
    done += "<done>\nafter\nmore\n";
    EXPECT_EQ(ReadSkinEntries(done).size(), static_cast<size_t>(kSkinMusic));
}

TEST(SkinFile, VersionsInTitles) {
    EXPECT_EQ(SkinVersionOf("HARBOUR skin version 7 built using"), 7);
    EXPECT_EQ(SkinVersionOf("OLD skin version 12"), 12);
    EXPECT_EQ(SkinVersionOf("old v6 skin"), 6);
    EXPECT_EQ(SkinVersionOf("OLD SKIN VERSION 5"), 0);   // neither "ersion " nor a "v"
    EXPECT_EQ(SkinVersionOf(""), 0);
}

}  // namespace
