// The table background chooser without a window: what it offers and what a choice sets.
#include "core/clsDeck.h"
#include "core/host.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "table/clsTable.h"
#include "table/table_background.h"
#include "table/table_menus.h"

#include <algorithm>
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct Background : ::testing::Test {
    HeadlessGame g;
    Background() {
        Game().CreateAll();
        WriteFile(g.home() / "Tables" / "Blue.gif", "gif");
        WriteFile(g.home() / "Tables" / "Blue150.gif", "gif");
        WriteFile(g.home() / "Tables" / "Walnut.jpg", "jpg");
        WriteFile(g.home() / "Tables" / "Free" / "Sand.gif", "gif");
        WriteFile(g.home() / "Tables" / "notes.txt", "not a picture");
    }
    std::vector<std::string> Offered() const {
        std::vector<std::string> files;
        for (const PictureChoice& c : g.host->offeredPictures) files.push_back(c.file);
        return files;
    }
};

}  // namespace

TEST_F(Background, OffersTheFeltsAndKeepsTheOneChosen) {
    ShowPrompt("Your turn");
    g.host->pictureAnswer = 1;
    ASSERT_TRUE(ChooseTableBackground());
    // The pictures of the folder and of its Free folder; no 150% twins, no other files.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"\\Tables\\Blue.gif", "\\Tables\\Walnut.jpg", "\\Tables\\Free\\Sand.gif"}));
    EXPECT_TRUE(g.host->offeredPictures[2].shadowed);
    EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, "Walnut.jpg");
    // The prompt line says again what it said before.
    EXPECT_EQ(CurrentPrompt(), "Your turn");
    // A free one keeps its folder in the name, as the option "Table" stores it.
    g.host->pictureAnswer = 2;
    ASSERT_TRUE(ChooseTableBackground());
    EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, "Free\\Sand.gif");
    EXPECT_EQ(Game().Opts->GetOpt("Table"), "Free\\Sand.gif");
}

TEST_F(Background, InstalledPlugInsAddTheirFeltsAfterTheGamesOwn) {
    const auto plugins = g.dir.path() / "Common Files" / "Plugins";
    WriteFile(plugins / "Tables - Zinc" / "Tables" / "Zinc.png", "png");
    WriteFile(plugins / "Tables - Zinc" / "Tables" / "Zinc150.png", "png");
    WriteFile(plugins / "Tables - Amber" / "tables" / "Amber.gif", "gif");
    // A plug-in's felt of a name the game already offers is offered once.
    WriteFile(plugins / "Tables - Amber" / "tables" / "Walnut.jpg", "jpg");
    WriteFile(plugins / "Decks - Only Backs" / "Decks" / "Rope.png", "png");
    g.host->pictureAnswer = 4;
    ASSERT_TRUE(ChooseTableBackground());
    EXPECT_EQ(Offered(), (std::vector<std::string>{"\\Tables\\Blue.gif", "\\Tables\\Walnut.jpg", "\\Tables\\Free\\Sand.gif",
                                                   "\\Tables\\Amber.gif", "\\Tables\\Zinc.png"}));
    EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, "Zinc.png");
}

TEST_F(Background, CancelAndBadAnswersChangeNothing) {
    const std::string before = Game().Table->m_theme.m_strPicTableFname;
    for (int answer : {-1, 3, 99}) {
        g.host->pictureAnswer = answer;
        EXPECT_FALSE(ChooseTableBackground()) << answer;
        EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, before) << answer;
    }
}

TEST_F(Background, TheTablesMenuItemRunsTheChooser) {
    std::vector<MenuItem> items = BuildTableMenu();
    auto it = std::find_if(items.begin(), items.end(), [](const MenuItem& m) { return m.id == menu::ChangeTables; });
    ASSERT_NE(it, items.end());
    EXPECT_TRUE(it->enabled);
    g.host->pictureAnswer = 1;
    RunMenuCommand(menu::ChangeTables, 0);
    EXPECT_EQ(Game().Opts->GetOpt("Table"), "Walnut.jpg");
}
