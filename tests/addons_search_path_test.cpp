#include "addons/key_value.h"
#include "addons/search_path.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct SearchPath : ::testing::Test {
    HeadlessGame g;
    fs::path root() { return g.dir.path(); }
    fs::path common() { return root() / "Common Files"; }
    void Put(const fs::path& p, const std::string& text) { WriteFile(p, text); }
    void Skin(const std::string& name) { g.host->Settings().Set("Skin", "Current", name); }
};

}  // namespace

TEST_F(SearchPath, SkinThenPluginsThenTheProgramFolder) {
    Put(g.home() / "Tables" / "Blue.gif", "own");
    Put(common() / "Skins" / "SkinNight" / "Tables" / "blue.GIF", "skin");
    Put(common() / "Plugins" / "B Tables" / "Tables" / "Blue.gif", "plugin B");
    Put(common() / "Plugins" / "A Tables" / "Tables" / "Blue.gif", "plugin A");
    Skin("SkinNight");
    EXPECT_EQ(ReadFile(FindGameFile("\\Tables\\Blue.gif")), "skin");
    Skin("<none>");
    EXPECT_EQ(ReadFile(FindGameFile("\\Tables\\Blue.gif")), "plugin A");   // the first plug-in folder wins
    fs::remove_all(common() / "Plugins");
    EXPECT_EQ(ReadFile(FindGameFile("Tables\\Blue.gif")), "own");
    Skin("<default>");
    EXPECT_EQ(ReadFile(FindGameFile("tables\\BLUE.gif")), "own");
    EXPECT_EQ(FindGameFile("Tables\\Green.gif"), "");
}

TEST_F(SearchPath, CommonFilesAndOurOwnPngArt) {
    Put(common() / "Images" / "Logo.png", "png");
    EXPECT_EQ(ReadFile(FindGameFile("..\\Common Files\\Images\\Logo.gif")), "png");
    EXPECT_EQ(ReadFile(FindGameFile("Images\\Logo.gif")), "png");   // Common Files is on the path
    // The program folder comes before Common Files.
    EXPECT_EQ(ReadFile(FindGameFile("Images\\BrassFrame.gif")), "picture");
}

TEST_F(SearchPath, AHostileSkinNameStaysInTheSkinFolder) {
    Put(root() / "secret.txt", "x");
    Skin("..\\..");
    EXPECT_TRUE(AppliedSkinFolder().empty());
    for (const fs::path& p : GetSearchPath()) EXPECT_EQ(p.string().find(".."), std::string::npos) << p;
}

TEST_F(SearchPath, FaceFilesPreferTheExtensionOrderOverFolderOrder) {
    Put(g.home() / "Faces" / "Custom" / "Mona.jpg", "custom jpg");
    Put(g.home() / "Faces" / "Mona.gif", "own gif");
    EXPECT_EQ(ReadFile(FindFaceFile("Mona")), "own gif");
    EXPECT_EQ(ReadFile(FindFaceFile("Mona.jpg")), "custom jpg");
    Put(common() / "Plugins" / "Faces - More" / "Faces" / "Rex.bmp", "plugin");
    EXPECT_EQ(ReadFile(FindFaceFile("Rex")), "plugin");
    Put(g.home() / "Faces" / "Online" / "Zed.gif", "online");
    EXPECT_EQ(ReadFile(FindFaceFile("Zed")), "online");
    EXPECT_EQ(ReadFile(FindGameFile("\\Faces\\Zed.gif")), "online");
    EXPECT_EQ(FindFaceFile("Nobody"), "");
}

TEST(KeyValue, Forms) {
    const std::string text =
        "Desc=A deck of cats\r\n"
        "author = Ann|Bob\r\n"
        "Updated =2026\r\n"
        "\"Quote\" \"said <GAME> and <LGAME>\" trailing\r\n"
        "Notes=START BLOCK\r\nline one\r\nline two\r\nNotes=END BLOCK\r\n"
        "Missing=\n"
        "Skill-Lola=3\n";
    struct Case { const char* key; const char* value; };
    const Case cases[] = {
        {"desc", "A deck of cats"}, {"AUTHOR", "Ann\r\nBob"}, {"Updated", "2026"}, {"Quote", "said Gin and gin"},
        {"Notes", "line one\r\nline two"}, {"Missing", ""}, {"Nope", ""}, {"skill*", "Skill-Lola"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadKeyValueText(text, c.key), c.value) << c.key;
}

// Odd input gives the reader's ordinary answer: nothing where no line holds the
// key, and the value where one does, however the rest of the text is broken.
TEST(KeyValue, OddInputNeverBreaksIt) {
    struct Case {
        std::string text;
        const char* exact;    // the value of "key"
        const char* prefix;   // the first name starting with "k"
    };
    const Case cases[] = {
        {std::string("\0\0=\0", 4), "", ""},
        {"=====", "", ""},
        {"key", "", ""},                          // a name without "=" has no value
        {"\"key", "", ""},                        // an unclosed quote is no quoted key
        {"\"key\" \"open", "open", ""},            // an unclosed value runs to the end of the line
        {"key=START BLOCK", "", "key"},           // a block that never starts holds nothing
        {std::string(100000, 'x'), "", ""},
        {"\xff\xfe=\x01", "", ""},
        {"\xff\xfe=\x01\nkey=found\n", "found", "key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadKeyValueText(c.text, "key"), c.exact) << c.text.substr(0, 20);
        EXPECT_EQ(ReadKeyValueText(c.text, "k*"), c.prefix) << c.text.substr(0, 20);
    }
    EXPECT_EQ(ReadKeyValueText("key=START BLOCK\nonly", "key"), "only");   // no end line: to the end of the file
}

TEST_F(SearchPath, ReadsAFileFoundAlongThePath) {
    Put(g.home() / "Pers.txt", "Name1=Lola\n");
    EXPECT_EQ(ReadKeyValue("Pers.txt", "name1"), "Lola");
    EXPECT_EQ(ReadKeyValue((g.home() / "Pers.txt").string(), "Name1"), "Lola");
    EXPECT_EQ(ReadKeyValue("Missing.txt", "Name1"), "");
}
