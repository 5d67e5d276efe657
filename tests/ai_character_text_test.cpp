// The rules a character's new name goes through, the descriptions in the taunt
// text file and the groups they fall into, and the level lines.
#include "ai/character_text.h"
#include "addons/key_value.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The cases show the order of steps: trim, cut to ten characters, then turn the first two blanks
// into "_". "Maximilianus" (12 characters) keeps its first ten.
TEST(CharacterName, TrimsCutsAndJoinsTheFirstTwoBlanks) {
    struct Case {
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {"  Tad  ", "Tad"},
        {"Big Al", "Big_Al"},
        {"a b c d", "a_b_c d"},              // three blanks: only the first two change
        {"Lady Jo May", "Lady_Jo_Ma"},       // cut to ten before the blanks change
        {"Maximilianus", "Maximilian"},
        {"  Ann  Lee ", "Ann__Lee"},          // two blanks side by side are the first two
        {"Zoë Ödön Ü", "Zoë_Ödön_Ü"},         // ten characters, not ten bytes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanCharacterName(c.typed), c.name) << c.typed;
}

// An empty result means accepted. A single inner blank, an apostrophe and a hyphen pass. Refused
// are empty and blank-only names, path steps, slashes, drive colons, wildcards, markup, quotes,
// and the characters = ; , [ ] . # and tab.
TEST(CharacterName, NamesThatWouldReachOtherFilesOrKeysAreRefused) {
    for (const char* good : {"Tad", "Big_Al", "O'Hara", "Jean-Luc", "Zoë", "R2 D2"})
        EXPECT_EQ(CharacterNameRefusal(good), "") << good;
    for (const char* bad : {"", "  ", "..", "../Faces", "a/b", "a\\b", "C:x", "a*b", "Tad?", "<b>", "a|b", "a\"b",
                            "x=y", "a;b", "a,b", "[x]", "a.b", "tab\there", "#tag"})
        EXPECT_NE(CharacterNameRefusal(bad), "") << bad;
}

// Only keys ending in "Bio" whose value starts with a number and a comma become bios. The number
// is the slot and the rest is the text. The taunt line, the commented lines, NoSlotBio and the
// nameless "Bio" are all left out.
TEST(CharacterBios, GroupsBySlotDigitAndSkipsComments) {
    const std::string text =
        "; What the characters say.\r\n"
        "Pella2 = Well played.\r\n"
        "PellaBio = 0,Pella plays at tea.\r\n"
        "RookBio=1,Rook counts.\r\n"
        "; OldBio = 3,a comment line\r\n"
        "Gone ; LostBio = 4,also a comment, the ';' comes first\r\n"
        "NadiaBio = 2,Nadia; dancer, Verovo lover\n"
        "TadBio = 4,Tad plays Verovo and Verovo only.\r\n"
        "LumiBio = 5,Lumi paints.\r\n"
        "GustoBio = 12,Gusto of a plug-in's second eight.\r\n"
        "NoSlotBio = great player\r\n"
        "Bio = 3,no name\r\n";
    const std::vector<CharacterBio> bios = ParseCharacterBios(text);
    struct Want {
        const char* name;
        int slot, group;
    };
    // Six bios in file order. Slots 0 and 1 are in group 0, slots 2 and 4 in group 1, and slots 5
    // and 12 in group 2.
    const Want want[] = {{"Pella", 0, 0}, {"Rook", 1, 0}, {"Nadia", 2, 1}, {"Tad", 4, 1}, {"Lumi", 5, 2}, {"Gusto", 12, 2}};
    ASSERT_EQ(bios.size(), std::size(want));
    for (size_t i = 0; i < bios.size(); ++i) {
        EXPECT_EQ(bios[i].name, want[i].name);
        EXPECT_EQ(bios[i].slot, want[i].slot) << want[i].name;
        EXPECT_EQ(SkillGroupOfSlot(bios[i].slot), want[i].group) << want[i].name;
    }
    EXPECT_EQ(bios[2].text, "Nadia; dancer, Verovo lover");   // a ";" after the key is text
    // DescriptionText shows "Gin" where the stored bio text says "Verovo".
    EXPECT_EQ(DescriptionText(bios[3].text), "Tad plays Gin and Gin only.");
    // A negative slot has no group and gives -1.
    EXPECT_EQ(SkillGroupOfSlot(-2), -1);
}

TEST(CharacterBios, NamesFollowTheRulesOfNamesTypedInTheEditor) {
    // An add-on's file names the characters whose faces and taunt files are then looked for.
    const std::string text =
        "../../FacesBio = 1,climbs out of its folder\r\n"
        "a/bBio = 2,names a folder\r\n"
        "C:\\evilBio = 3,names a drive\r\n"
        "Long John SilverBio = 4,too long and blank\r\n"
        "MarlowBio = 0,Marlow mends nets.\r\n";
    // Names with a parent step, a slash, or a backslash and drive colon are dropped. The long
    // blank-filled name is kept in its cleaned form, as the editor would store it, and then passes
    // the refusal rules.
    const std::vector<CharacterBio> bios = ParseCharacterBios(text);
    ASSERT_EQ(bios.size(), 2u);
    EXPECT_EQ(bios[0].name, CleanCharacterName("Long John Silver"));
    EXPECT_TRUE(CharacterNameRefusal(bios[0].name).empty());
    EXPECT_EQ(bios[1].name, "Marlow");
}

// Reads data/Taunts/Taunts.txt two levels above the folder named by CRESTGIN_TEST_DATA; the test
// fails if that variable is unset.
TEST(CharacterBios, TheGamesOwnFileDescribesEachCharacterAtItsSlotAndKeepsItsTaunts) {
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    ASSERT_NE(dataDir, nullptr);
    const std::string text = ReadFile(std::filesystem::path(dataDir) / ".." / ".." / "data" / "Taunts" / "Taunts.txt");
    const std::vector<CharacterBio> bios = ParseCharacterBios(text);
    const char* names[] = {"Pella", "Rook", "Nadia", "Orla", "Tad", "Lumi", "Pip", "Gusto"};
    // Exactly the eight default characters, each with a slot equal to its place in names.
    ASSERT_EQ(bios.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bios[static_cast<size_t>(i)].name, names[i]);
        EXPECT_EQ(bios[static_cast<size_t>(i)].slot, i);
        EXPECT_GT(bios[static_cast<size_t>(i)].text.size(), 100u) << names[i];
        EXPECT_EQ(bios[static_cast<size_t>(i)].text.find('|'), std::string::npos) << "a | would break the balloon";
        // The taunt reader still finds the taunts around the new keys.
        EXPECT_NE(ReadKeyValueText(text, std::string(names[i]) + "3"), "") << names[i];
        // An absent key reads as an empty string.
        EXPECT_EQ(ReadKeyValueText(text, std::string(names[i]) + "0"), "") << names[i];
    }
}

// The arguments give skill, memory, predictability and aggressiveness in line order; values out of
// range are clamped, so aggressiveness 5 reads as the top level and skill -1 as Beginner.
TEST(LevelLines, NameEachParameterAndClampTheLevel) {
    const auto lines = LevelLines(2, 0, 1, 5);
    EXPECT_EQ(lines[0], "Game Skill: Expert");
    EXPECT_EQ(lines[1], "Memory: Forgetful");
    EXPECT_EQ(lines[2], "Predictability: Average");
    EXPECT_EQ(lines[3], "Aggressiveness: Forceful");
    EXPECT_EQ(LevelLines(-1, 1, 2, 0)[0], "Game Skill: Beginner");
}
