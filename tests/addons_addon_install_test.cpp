// Installing add-on archives: plug-ins unpack into their own folder, skins are
// kept with their settings file checked, and a refused archive changes nothing.
#include "addons/addon_install.h"
#include "addons/zip_archive.h"
#include "core/command_line.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct InstallFixture : ::testing::Test {
    HeadlessGame game;
    fs::path common = game.home().parent_path() / "Common Files";
    fs::path Pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path src = game.home().parent_path() / "src" / name;
        for (const auto& [f, text] : files) WriteFile(src / f, text);
        const fs::path zip = game.home().parent_path() / (name + ".zip");
        std::string error;
        EXPECT_TRUE(ZipFolder(src.string(), zip.string(), error)) << error;
        return zip;
    }
};

TEST_F(InstallFixture, APlugInUnpacksIntoItsOwnFolderAndItsProgramIsOnlyReported) {
    const fs::path zip = Pack("Art - Red Decks", {{"Decks/Red.gif", "red"}, {"setup.exe", "MZ"}});
    std::string message;
    ASSERT_TRUE(InstallAddonArchive(zip.string(), message)) << message;
    EXPECT_EQ(ReadFile(common / "Plugins" / "Art - Red Decks" / "Decks" / "Red.gif"), "red");
    EXPECT_NE(message.find("holds a program, which the game never runs"), std::string::npos) << message;
}

TEST_F(InstallFixture, ASkinIsKeptOnlyWithItsSettingsFile) {
    const fs::path good = Pack("Skin - Harbour", {{"Skins/Skin - Harbour.thm", "Version=1"}, {"Tables/Harbour.png", "felt"}});
    std::string message;
    ASSERT_TRUE(InstallAddonArchive(good.string(), message)) << message;
    EXPECT_TRUE(fs::exists(common / "Skins" / "Skin - Harbour.zip"));

    const fs::path bad = Pack("Skin - Empty", {{"Tables/Empty.png", "felt"}});
    EXPECT_FALSE(InstallAddonArchive(bad.string(), message));
    EXPECT_NE(message.find(".thm"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(common / "Skins" / "Skin - Empty.zip"));
    // The check leaves nothing beside the skins.
    for (auto& e : fs::directory_iterator(common / "Skins")) EXPECT_EQ(e.path().filename(), "Skin - Harbour.zip");
}

TEST_F(InstallFixture, RefusedArchivesChangeNothing) {
    WriteFile(common / "Plugins" / "Music - Old" / "tune.mid", "old");
    const fs::path notZip = game.home().parent_path() / "Music - Old.zip";
    WriteFile(notZip, "plain text");
    std::string message;
    EXPECT_FALSE(InstallAddonArchive(notZip.string(), message));
    EXPECT_NE(message.find("refused"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(common / "Plugins" / "Music - Old" / "tune.mid"), "old");
    for (const std::string& path : {std::string("/nonexistent.zip"), (game.home() / "x.txt").string()}) {
        EXPECT_FALSE(InstallAddonArchive(path, message)) << path;
    }
}

TEST(InstallCommandLine, TheSwitchTakesOneArchive) {
    CommandLineRequest r = ParseArguments({"--install-addon", "/tmp/Skin - A.zip"});
    EXPECT_EQ(r.mode, RunMode::InstallAddon);
    ASSERT_EQ(r.toolArgs.size(), 1u);
    EXPECT_EQ(r.toolArgs[0], "/tmp/Skin - A.zip");
    EXPECT_EQ(ParseArguments({"--install-addon"}).mode, RunMode::Bad);
    EXPECT_EQ(ParseArguments({"--install-addon", "a.zip", "--melds", "7C"}).mode, RunMode::Bad);
}

}  // namespace
