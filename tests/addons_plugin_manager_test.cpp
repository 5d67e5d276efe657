// The add-on manager without a window and without an online service: the
// installed add-ons, the tabs, the chosen entry, deleting, browsing for an
// archive, and what an installed add-on asks for afterwards.
#include "addons/plugin_folders.h"
#include "addons/plugin_manager.h"
#include "addons/zip_archive.h"
#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host_services.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "session/online_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using Tab = IHost::PluginTab;

namespace {

struct ManagerFixture : ::testing::Test {
    HeadlessGame game;
    fs::path common = game.home().parent_path() / "Common Files";
    fs::path plugins = common / "Plugins", skins = common / "Skins";

    void SetUp() override {
        Game().CreateAll();
        SetOnlineServiceAddress("");
    }

    fs::path Pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path src = game.dir.path() / "src" / name;
        for (const auto& [f, text] : files) WriteFile(src / f, text);
        const fs::path zip = game.dir.path() / "downloads" / (name + ".zip");
        fs::create_directories(zip.parent_path());
        std::string error;
        EXPECT_TRUE(ZipFolder(src.string(), zip.string(), error)) << error;
        return zip;
    }
    // Opens the manager through the host and lets the test act in it.
    void Run(Tab tab, const std::function<void(PluginManager&)>& act) {
        game.host->pluginManagerDialog = act;
        game.host->ShowPluginManager(tab);
    }
    static std::vector<std::pair<std::string, bool>> Rows(const PluginManager& m) {
        std::vector<std::pair<std::string, bool>> rows;
        for (const auto& e : m.entries) rows.emplace_back(e.name, e.ticked);
        return rows;
    }
};

TEST_F(ManagerFixture, InstalledAddOnsAreListedByTabAndTicked) {
    WriteFile(plugins / "Players - Cats" / "Pers.txt", "Name0=Tom\n");
    WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
    WriteFile(plugins / "Music - Jazz" / "Music" / "a.mid", "mid");
    WriteFile(skins / "Skin - Brass.zip", "zip");
    WriteFile(skins / "Skin - Oak.zip", "zip");
    SaveSetting("Skin", "Current", "Skin - Oak");

    EXPECT_EQ(GetInstalledPlugins(false), "Decks - Birds,Players - Cats");
    EXPECT_EQ(GetInstalledPlugins(true), "Music - Jazz");
    EXPECT_EQ(GetAllPlayerPlugins(), "Players - Cats");
    EXPECT_NE(Game().Bot->GetBotCategories().find(",Players - Cats,"), std::string::npos) << Game().Bot->GetBotCategories();

    bool ran = false;
    Run(Tab::Plugins, [&](PluginManager& m) {
        ran = true;
        EXPECT_EQ(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Decks - Birds", true}, {"Players - Cats", true}}));
        EXPECT_EQ(m.selected, 0);
        EXPECT_EQ(m.nameLabel, "Decks - Birds");
        EXPECT_FALSE(m.exportVisible);
        m.SelectTab(Tab::Music);
        EXPECT_EQ(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Music - Jazz", true}}));
        m.SelectTab(Tab::Skins);
        EXPECT_EQ(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Skin - Brass", true}, {"Skin - Oak", true}}));
        // The applied skin is the one chosen.
        EXPECT_EQ(m.selected, 1);
        EXPECT_TRUE(m.exportVisible);
    });
    EXPECT_TRUE(ran);
    // Without a service nothing is fetched and nothing complains.
    EXPECT_TRUE(game.host->messages.empty());
}

TEST_F(ManagerFixture, TabsFollowTheClickPositionAndAnEmptyTabSaysSo) {
    struct Case {
        int x;
        Tab tab;
        const char* picture;
        const char* caption;
        const char* empty;
    };
    const std::vector<Case> cases = {
        {0, Tab::Plugins, "\\Images\\frmPluginsTab1.gif", "Select a plugin to use:", "plugin"},
        {125, Tab::Plugins, "\\Images\\frmPluginsTab1.gif", "Select a plugin to use:", "plugin"},
        {126, Tab::Skins, "\\Images\\frmPluginsTab2.gif", "Select a skin to use:", "skin"},
        {255, Tab::Skins, "\\Images\\frmPluginsTab2.gif", "Select a skin to use:", "skin"},
        {256, Tab::Music, "\\Images\\frmPluginsTab3.gif", "Select a music plugin to use:", "music"},
        {479, Tab::Music, "\\Images\\frmPluginsTab3.gif", "Select a music plugin to use:", "music"},
    };
    Run(Tab::Skins, [&](PluginManager& m) {
        for (const Case& c : cases) {
            m.ClickTab(c.x);
            EXPECT_EQ(m.tab, c.tab) << c.x;
            EXPECT_EQ(m.tabPicture, c.picture) << c.x;
            EXPECT_EQ(m.listCaption, c.caption) << c.x;
            EXPECT_EQ(m.exportVisible, c.tab == Tab::Skins) << c.x;
            EXPECT_EQ(m.selected, -1);
            EXPECT_EQ(m.description, std::string("You have no ") + c.empty +
                                         " currently selected.  Please select one from the list above to manage it.");
            EXPECT_EQ(m.nameLabel, "");
            EXPECT_EQ(m.authorLabel, "");
        }
        // Nothing to act on in an empty list.
        m.Apply();
        m.Delete();
    });
    EXPECT_TRUE(game.host->messages.empty());
    EXPECT_EQ(game.host->pluginManagerTabs, std::vector<Tab>{Tab::Skins});
}

TEST_F(ManagerFixture, SelectingShowsTheDescriptionOrNA) {
    WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
    WriteFile(plugins / "Decks - Birds.txt", "Desc = Feathered backs|for every deck\nAuthor = Wren\nUpdated = 2026-05-01\n");
    WriteFile(plugins / "Decks - Birds.png", "preview");
    WriteFile(plugins / "Tables - Oak" / "Tables" / "Oak.png", "png");
    Run(Tab::Plugins, [&](PluginManager& m) {
        m.Select(0);
        EXPECT_EQ(m.nameLabel, "Decks - Birds");
        EXPECT_EQ(m.authorLabel, "Author: Wren");
        EXPECT_EQ(m.updatedLabel, "Updated: 2026-05-01");
        EXPECT_NE(m.description.find("Feathered backs"), std::string::npos) << m.description;
        EXPECT_EQ(m.previewFile, (plugins / "Decks - Birds.png").string());
        m.Select(1);
        EXPECT_EQ(m.nameLabel, "Tables - Oak");
        EXPECT_EQ(m.authorLabel, "Author: N/A");
        EXPECT_EQ(m.updatedLabel, "Updated: N/A");
        EXPECT_EQ(m.previewFile, "");
    });
}

TEST_F(ManagerFixture, DeletingAPlugInAsksRemovesItAndResetsItsOptions) {
    struct Case {
        std::string name;
        bool yes;
        bool tableReset, musicReset;
    };
    const std::vector<Case> cases = {
        {"Art - Felt", false, false, false},
        {"Art - Felt", true, true, false},
        {"Sounds - Bells", true, false, true},
        {"Decks - Birds", true, true, false},
        {"Tables - Oak", true, true, false},
        {"Utility - Clock", true, true, true},   // a kind the name does not tell: every option
    };
    // Only a table that exists can be chosen.
    WriteFile(game.home() / "Tables" / "Oak.jpg", "jpg");
    WriteFile(game.home() / "Tables" / "Vegas Green.jpg", "jpg");
    for (const Case& c : cases) {
        WriteFile(plugins / c.name / "file.txt", "x");
        WriteFile(plugins / (c.name + ".zip"), "zip");
        WriteFile(plugins / (c.name + ".txt"), "Author = A\n");
        Game().Opts->SetOpt("Table", "Oak.jpg");
        Game().Opts->SetOpt("Music", "Tunes");
        game.host->yesNoAnswers = {c.yes};
        game.host->messages.clear();
        Run(Tab::Plugins, [&](PluginManager& m) {
            ASSERT_EQ(m.entries.size(), 1u);
            m.SetTicked(0, false);
            EXPECT_EQ(m.entries.empty(), c.yes) << c.name;
        });
        EXPECT_EQ(fs::exists(plugins / c.name), !c.yes) << c.name;
        EXPECT_EQ(fs::exists(plugins / (c.name + ".zip")), !c.yes) << c.name;
        EXPECT_EQ(fs::exists(plugins / (c.name + ".txt")), !c.yes) << c.name;
        EXPECT_EQ(Game().Opts->GetOpt("Table") != "Oak.jpg", c.tableReset) << c.name;
        EXPECT_EQ(Game().Opts->GetOpt("Music") != "Tunes", c.musicReset) << c.name;
        // The question only.
        EXPECT_EQ(game.host->messages.size(), 1u) << c.name;
        fs::remove_all(plugins);
    }
}

TEST_F(ManagerFixture, AFileThatStaysIsReported) {
    // An archive's place taken by a folder with content: the delete cannot remove it.
    WriteFile(plugins / "Decks - Birds" / "file.txt", "x");
    WriteFile(plugins / "Decks - Birds.zip" / "inside.txt", "stays");
    Run(Tab::Plugins, [&](PluginManager& m) { m.Delete(); });
    ASSERT_EQ(game.host->messages.size(), 2u);   // the question, then this
    EXPECT_EQ(game.host->messages[1], "Could not delete " + (plugins / "Decks - Birds.zip").string() +
                                          ".  Most likely the file was locked or in use.  To correct this, exit and "
                                          "restart your game and then delete it again.");
    EXPECT_FALSE(fs::exists(plugins / "Decks - Birds"));
}

TEST_F(ManagerFixture, DeletingTheAppliedSkinGoesBackToTheGamesOwnLook) {
    WriteFile(skins / "Skin - Brass.zip", "zip");
    WriteFile(skins / "Skin - Brass.txt", "Author = A\n");
    WriteFile(skins / "Skin - Brass" / "Skins" / "Skin - Brass.thm", "thm");
    SaveSetting("Skin", "Current", "Skin - Brass");
    SaveSetting("Game options", "Startup", "Brass.jpg");
    game.host->yesNoAnswers = {true};
    Run(Tab::Skins, [&](PluginManager& m) {
        m.Delete();
        EXPECT_TRUE(m.entries.empty());
    });
    EXPECT_EQ(game.host->yesNoAnswers.size(), 0u);
    EXPECT_FALSE(fs::exists(skins / "Skin - Brass.zip"));
    EXPECT_FALSE(fs::exists(skins / "Skin - Brass"));
    EXPECT_FALSE(fs::exists(skins / "Skin - Brass.txt"));
    EXPECT_EQ(GetSetting("Skin", "Current"), "<none>");
    EXPECT_EQ(GetSetting("Game options", "Startup"), "VXStartup.jpg");
}

// Deleting the applied skin gives the opponent back its own name at its seat,
// and card faces from a pack still installed stay chosen.
TEST_F(ManagerFixture, DeletingTheAppliedSkinKeepsTheOpponentAndTheInstalledFaces) {
    WriteFile(skins / "Skin - Brass.zip", "zip");
    WriteFile(skins / "Skin - Brass" / "Skins" / "Skin - Brass.thm", "thm");
    WriteFile(skins / "Skin - Brass" / "Cards" / "BrassFaces.gif", "GIF89a");
    std::string pers;
    for (int i = 0; i < 8; ++i) pers += "Name" + std::to_string(i) + "=Brass" + std::to_string(i) + "\r\n";
    WriteFile(skins / "Skin - Brass" / "Pers.txt", pers);
    WriteFile(plugins / "Cards - Big" / "Cards" / "Big.gif", "GIF89a");
    SaveSetting("Skin", "Current", "Skin - Brass");
    clsSeatState& seats = *Game().Seats();
    Game().Bot->MarkNamesStale();
    ASSERT_EQ(Game().Bot->GetSkinnedName(7), "Brass7");
    seats.SetStyle(NORTH, 7);
    seats.SetPosition(NORTH, "Brass7");   // Gusto, as the skin calls him
    ASSERT_EQ(Game().Opts->SetOpt("Cards", "Big.gif"), "Big.gif");
    game.host->yesNoAnswers = {true};
    Run(Tab::Skins, [&](PluginManager& m) { m.Delete(); });
    EXPECT_EQ(GetSetting("Skin", "Current"), "<none>");
    EXPECT_EQ(seats.GetName(NORTH), "Gusto");
    EXPECT_EQ(seats.GetStyle(NORTH), 7);
    EXPECT_EQ(Game().Opts->GetOpt("Cards"), "Big.gif");
}

TEST_F(ManagerFixture, BrowsedArchivesGoWhereTheirNameSaysAndAskForTheirWindow) {
    struct Case {
        std::string name;
        fs::path installed;
        Tab tab;
    };
    const std::vector<Case> cases = {
        {"Skin - Harbour", skins / "Skin - Harbour.zip", Tab::Skins},
        {"Decks - Cats", plugins / "Decks - Cats" / "Decks" / "Cats.png", Tab::Plugins},
        {"Players - Dogs", plugins / "Players - Dogs" / "Pers.txt", Tab::Plugins},
        {"Tables - Oak", plugins / "Tables - Oak" / "Tables" / "Oak.png", Tab::Plugins},
        {"Music - Harp", plugins / "Music - Harp" / "Music" / "harp.mid", Tab::Music},
        // Card faces are often called a deck: the faces' chooser opens, not the deck backs'.
        {"Cards - Big Deck", plugins / "Cards - Big Deck" / "Cards" / "Big.png", Tab::Plugins},
    };
    for (const Case& c : cases) {
        const fs::path zip = Pack(c.name, {{"Skins/" + c.name + ".thm", "thm"},
                                           {"Decks/Cats.png", "png"},
                                           {"Cards/Big.png", "png"},
                                           {"Pers.txt", "Name0=Rex\n"},
                                           {"Tables/Oak.png", "png"},
                                           {"Music/harp.mid", "mid"}});
        game.host->fileAnswers = {zip.string()};
        game.host->opponentsRequests.clear();
        game.host->windowsOpened.clear();
        game.host->statusTexts.clear();
        bool closedByApply = false;
        Run(Tab::Plugins, [&](PluginManager& m) {
            m.Browse();
            closedByApply = m.closed;
            if (!m.closed) {
                EXPECT_EQ(m.tab, c.tab) << c.name;
                EXPECT_EQ(m.nameLabel, c.name);
            }
        });
        EXPECT_TRUE(fs::exists(c.installed)) << c.name;
        EXPECT_EQ(game.host->fileDialogs.back(), "open:" + skins.string() + "|Load skin from") << c.name;
        if (c.name == "Skin - Harbour") {
            EXPECT_EQ(GetSetting("Skin", "Current"), c.name);
        }
        const std::vector<std::string> opponents =
            c.name == "Players - Dogs" ? std::vector<std::string>{c.name} : std::vector<std::string>{};
        EXPECT_EQ(game.host->opponentsRequests, opponents) << c.name;
        const bool tables = std::find(game.host->windowsOpened.begin(), game.host->windowsOpened.end(), "tables") !=
                            game.host->windowsOpened.end();
        EXPECT_EQ(tables, c.name == "Tables - Oak") << c.name;
        const bool decks = std::find(game.host->statusTexts.begin(), game.host->statusTexts.end(),
                                     "Select a deck back to use...") != game.host->statusTexts.end();
        EXPECT_EQ(decks, c.name == "Decks - Cats") << c.name;
        const bool faces = std::find(game.host->statusTexts.begin(), game.host->statusTexts.end(),
                                     "Select a set of card faces to use...") != game.host->statusTexts.end();
        EXPECT_EQ(faces, c.name == "Cards - Big Deck") << c.name;
        EXPECT_EQ(closedByApply, c.name == "Players - Dogs" || c.name == "Tables - Oak" || c.name == "Decks - Cats" ||
                                     c.name == "Cards - Big Deck")
            << c.name;
    }
    // Music from a music plug-in plays from its folder.
    EXPECT_EQ(GetSetting("Sounds", "Music"), "..\\Common Files\\Plugins\\Music - Harp\\Music\\");
    EXPECT_EQ(Game().Opts->GetOpt("Music"), "..\\Common Files\\Plugins\\Music - Harp\\Music\\");
    EXPECT_TRUE(Game().Opts->m_flgMusicOn);
}

TEST_F(ManagerFixture, AProgramInsideAnAddOnIsReportedAndNeverStarted) {
    const fs::path zip = Pack("Utility - Tools", {{"setup.exe", "MZ"}, {"readme.txt", "hi"}});
    game.host->fileAnswers = {zip.string()};
    Run(Tab::Plugins, [&](PluginManager& m) { m.Browse(); });
    EXPECT_TRUE(fs::exists(plugins / "Utility - Tools" / "setup.exe"));
    EXPECT_TRUE(game.host->started.empty());
    bool reported = false;
    for (const std::string& msg : game.host->messages) reported = reported || msg.find("holds a program") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(ManagerFixture, NoChangesDuringTheTutorialAndEnterOrEscapeClose) {
    WriteFile(plugins / "Decks - Birds" / "file.txt", "x");
    Game().Eng->m_iTutorialStep = 1;
    for (int key : {13, 27}) {
        Run(Tab::Plugins, [&](PluginManager& m) {
            m.Apply();
            EXPECT_FALSE(m.Key('A'));
            EXPECT_FALSE(m.closed);
            EXPECT_TRUE(m.Key(key));
            EXPECT_TRUE(m.closed);
        });
    }
    EXPECT_EQ(game.host->messages,
              std::vector<std::string>(2, "Sorry, but you cannot change your skin while playing the tutorial."));
}

}  // namespace
