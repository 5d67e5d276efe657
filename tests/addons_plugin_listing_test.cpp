// The add-on server's listing: every name becomes a folder on the person's
// disk, so only plain folder names pass, each once.
#include "addons/plugin_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PluginListing, OnlyPlainFolderNamesPass) {
    struct Case {
        std::string name;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"Players - Cats", true},
        {"Skin - Brass Harbour", true},
        {"Music - Jazz Nights", true},
        {std::string(100, 'a'), true},
        {std::string(101, 'a'), false},
        {"", false},
        {"..", false},
        {".", false},
        {"../Skins", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:evil", false},
        {"C:\\Windows", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"bell\x07", false},
        {"CON", false},
        {"com1", false},
        {".hidden", false},
        {"trailing.", false},
        {"what?", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainAddonName(c.name), c.plain) << c.name;
}

TEST(PluginListing, LinesAreTrimmedFilteredDeduplicatedAndSplitByKind) {
    const std::string text =
        "  Players - Cats  \r\n"
        "Music - Jazz\r\n"
        "\r\n"
        "../../etc\n"
        "Decks - Birds\n"
        "players - cats\n"
        "C:\\autoexec\n"
        "Music - Jazz\n"
        "Tables - Oak";   // the last line needs no line end
    EXPECT_EQ(ReadListing(text),
              (std::vector<std::string>{"Players - Cats", "Music - Jazz", "Decks - Birds", "Tables - Oak"}));
    const PluginListing split = SplitListing(text);
    EXPECT_EQ(split.plugins, (std::vector<std::string>{"Players - Cats", "Decks - Birds", "Tables - Oak"}));
    EXPECT_EQ(split.music, (std::vector<std::string>{"Music - Jazz"}));
    EXPECT_TRUE(ReadListing("").empty());
    EXPECT_TRUE(ReadListing("\r\n\n \n").empty());
}
