// The picture chooser without its window: the frame the arrow keys move, the
// keys that choose, and Browse and Download as the deck and felt choosers see them.
#include "addons/picture_chooser.h"
#include "core/clsDeck.h"
#include "core/runtime.h"
#include "table/clsTable.h"
#include "table/table_background.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<PictureChoice> Pictures(int n) {
    std::vector<PictureChoice> list;
    for (int i = 0; i < n; ++i) list.push_back({"\\Decks\\P" + std::to_string(i) + ".gif", "P" + std::to_string(i)});
    return list;
}

}  // namespace

// Seven pictures in rows of three:   0 1 2 / 3 4 5 / 6
TEST(PictureChooser, ArrowsMoveTheFrameAndWrapAtBothEnds) {
    using A = SelectForm::Arrow;
    struct Case {
        int from;
        A arrow;
        int to;
    } cases[] = {
        {-1, A::Right, 0}, {-1, A::Down, 0}, {-1, A::Left, 6}, {-1, A::Up, 6},   // the first press shows the frame
        {0, A::Right, 1},  {6, A::Right, 0}, {0, A::Left, 6},  {4, A::Left, 3},
        {1, A::Down, 4},   {4, A::Down, 1},  {3, A::Down, 6},  {6, A::Down, 0},   // below the last row: back to the top
        {4, A::Up, 1},     {1, A::Up, 4},    {0, A::Up, 6},    {2, A::Up, 5},     // above the top: the column's lowest
    };
    for (const Case& c : cases) {
        SelectForm form("Decks", Pictures(7), "Decks");
        form.SetColumns(3);
        form.HighlightCell(c.from);
        form.MoveHighlight(c.arrow);
        EXPECT_EQ(form.Highlight(), c.to) << "from " << c.from << " arrow " << static_cast<int>(c.arrow);
        EXPECT_FALSE(form.Done());
    }
}

TEST(PictureChooser, DigitsEnterAndCancelEndIt) {
    struct Case {
        std::function<void(SelectForm&)> act;
        bool done;
        int index;
    } cases[] = {
        {[](SelectForm& f) { f.DigitKey('1'); }, true, 0},
        {[](SelectForm& f) { f.DigitKey('9'); }, true, 8},
        {[](SelectForm& f) { f.DigitKey('0'); }, true, 9},    // the tenth picture
        {[](SelectForm& f) { f.DigitKey('x'); }, false, -1},
        {[](SelectForm& f) { f.Choose(12); }, false, -1},       // past the list: nothing happens
        {[](SelectForm& f) { f.ChooseHighlighted(); }, false, -1},   // Enter with no frame yet
        {[](SelectForm& f) { f.HighlightCell(4); f.ChooseHighlighted(); }, true, 4},
        {[](SelectForm& f) { f.HighlightCell(4); f.Cancel(); }, true, -1},
        {[](SelectForm& f) { f.Cancel(); f.Choose(2); }, true, -1},  // a choice after the end is too late
    };
    int n = 0;
    for (const Case& c : cases) {
        SelectForm form("Decks", Pictures(12));
        c.act(form);
        EXPECT_EQ(form.Done(), c.done) << n;
        EXPECT_EQ(form.Result().index, c.index) << n;
        ++n;
    }
    // With fewer pictures a digit past them chooses nothing.
    SelectForm few("Decks", Pictures(3));
    few.DigitKey('5');
    EXPECT_FALSE(few.Done());
}

struct ChooserGame : ::testing::Test {
    HeadlessGame g;
    fs::path source;
    ChooserGame() {
        Game().CreateAll();
        WriteFile(g.home() / "Decks" / "Blue.gif", "gif");
        WriteFile(g.home() / "Tables" / "Walnut.jpg", "jpg");
        source = g.home().parent_path() / "Pictures" / "My Cat.png";
        WriteFile(source, "png");
    }
    fs::path Common(const std::string& rel) const { return g.home().parent_path() / "Common Files" / rel; }
};

TEST_F(ChooserGame, BrowseCopiesThePictureAndTheDeckUsesIt) {
    g.host->pictureFileAnswers = {source.string()};
    g.host->selectDialog = [](SelectForm& f) {
        EXPECT_TRUE(f.CanBrowse());
        f.Browse();
    };
    Game().Deck->prompt();
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, "My Cat.png");
    EXPECT_EQ(ReadFile(Common("Decks/My Cat.png")), "png");
    // From then on it is offered with the others.
    g.host->selectDialog = [](SelectForm& f) { f.Cancel(); };
    Game().Deck->prompt();
    bool offered = false;
    for (const PictureChoice& c : g.host->offeredPictures) offered = offered || c.file == "\\Decks\\My Cat.png";
    EXPECT_TRUE(offered);
}

TEST_F(ChooserGame, BrowseForAFeltGoesIntoTheTablesFolder) {
    g.host->pictureFileAnswers = {source.string()};
    g.host->selectDialog = [](SelectForm& f) { f.Browse(); };
    ASSERT_TRUE(ChooseTableBackground());
    EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, "My Cat.png");
    EXPECT_TRUE(fs::exists(Common("Tables/My Cat.png")));
}

TEST_F(ChooserGame, BrowseRefusesWhatIsNoPictureAndKeepsTheChooserOpen) {
    const fs::path text = g.home().parent_path() / "notes.txt";
    WriteFile(text, "hello");
    const std::string before = Game().Table->m_theme.m_strDeckFname;
    bool stillOpen = false;
    g.host->pictureFileAnswers = {text.string(), (g.home() / "missing.gif").string()};
    g.host->selectDialog = [&](SelectForm& f) {
        f.Browse();
        f.Browse();
        stillOpen = !f.Done();
        f.Cancel();
    };
    Game().Deck->prompt();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, before);
    EXPECT_EQ(g.host->messages, (std::vector<std::string>{"That picture could not be copied.", "That picture could not be copied."}));
    EXPECT_FALSE(fs::exists(Common("Decks/notes.txt")));
}

// A name from the person's disk becomes a file name in the game's folder: only its last part counts.
TEST_F(ChooserGame, TheCopiedNameIsAPlainFileName) {
    const fs::path odd = g.home().parent_path() / "Pictures" / "a|b*c.gif";
    WriteFile(odd, "gif");
    EXPECT_EQ(CopyCustomPicture(odd.string(), "Decks"), "a_b_c.gif");
    EXPECT_EQ(CopyCustomPicture(source.string(), "..\\Gin"), "");
    EXPECT_EQ(CopyCustomPicture(source.string(), ""), "");
}

TEST_F(ChooserGame, DownloadOpensTheManagerOnceTheChooserIsGone) {
    bool chooserBusy = true;
    g.host->selectDialog = [](SelectForm& f) { f.Download(); };
    const std::string before = Game().Table->m_theme.m_strDeckFname;
    Game().Deck->prompt();
    EXPECT_EQ(g.host->pluginManagerTabs, (std::vector<IHost::PluginTab>{IHost::PluginTab::Plugins}));
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, before);
    // The deck chooser is free again, so the manager's follow-up can open it.
    g.host->selectDialog = [&](SelectForm& f) {
        chooserBusy = false;
        f.Cancel();
    };
    Game().Deck->prompt();
    EXPECT_FALSE(chooserBusy);

    g.host->selectDialog = [](SelectForm& f) { f.Download(); };
    ChooseTableBackground();
    EXPECT_EQ(g.host->pluginManagerTabs.size(), 2u);
}

// Menus of pictures (the game menu's buttons) have nothing to browse or download.
TEST(PictureChooser, WithoutAKindThereIsNoBrowseOrDownload) {
    SelectForm form("Game Menu", Pictures(3));
    EXPECT_FALSE(form.CanBrowse());
    form.Download();
    form.Browse();
    EXPECT_FALSE(form.Done());
    EXPECT_FALSE(SelectForm("x", Pictures(1), "Faces").CanBrowse());
}

TEST_F(ChooserGame, HelpOpensThePicturesPageAndLeavesTheChooserOpen) {
    SelectForm form("Decks", Pictures(2), "Decks");
    form.Help();
    EXPECT_EQ(g.host->helpTopics, (std::vector<std::string>{"Pictures"}));
    EXPECT_FALSE(form.Done());
}
