// The options menu without a window: a script stands in for the person at the
// dialog, the way the window hands clicks and keys to it.
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "options/game_file.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "session/online_service.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace {

struct Menu : ::testing::Test {
    HeadlessGame g;
    clsOptsDlg* dlg = nullptr;
    clsOpts* opts = nullptr;
    Menu() {
        Game().CreateAll();
        Game().Eng->m_strGameState = "Startup";
        opts = Game().Opts.get();
        opts->ResetOptions("");
        dlg = Game().OptsDlg.get();
    }
    // The row whose button says this (without the choice), -1 when none.
    int RowOf(const std::string& label) const {
        for (int i = 0; i < dlg->GetMaxOpts(); ++i) {
            const std::string text = dlg->GetOptionString(i);
            if (text == label || text.rfind(label + ": ", 0) == 0) return i;
        }
        return -1;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (int i = 0; i < dlg->GetMaxOpts(); ++i) rows.push_back(dlg->GetOptionString(i));
        return rows;
    }
};

}  // namespace

TEST_F(Menu, ARowShowsTheOptionInForce) {
    opts->SetOpt("AH", "N");
    std::vector<std::string> rows;
    g.host->optsDialog = [&](clsOptsDlg&) { rows = Shown(); };
    dlg->ItemClickedAction("&Practice...");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Auto hint?: No"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Playout"), rows.end());
    ASSERT_FALSE(g.host->optsDialogTitles.empty());
    EXPECT_EQ(g.host->optsDialogTitles.back(), "Practice Menu");
}

// A change made in a dialog and confirmed with OK reaches the running game; the
// same change left with Cancel does not.
TEST_F(Menu, OkAppliesAndCancelLeavesTheOptionsAsTheyWere) {
    for (bool ok : {true, false}) {
        opts->SetOpt("AH", "Y");
        g.host->optsDialog = [&](clsOptsDlg& d) {
            const int row = RowOf("Auto hint?");
            ASSERT_GE(row, 0);
            d.ActivateRow(row);
            EXPECT_EQ(d.GetOptionString(row), "Auto hint?: No");
            ok ? d.ClickOk() : d.ClickCancel();
        };
        dlg->ItemClickedAction("Player Preferences...");
        EXPECT_EQ(opts->GetOpt("AH"), ok ? "N" : "Y") << (ok ? "OK" : "Cancel");
        EXPECT_TRUE(dlg->CaptionStack().empty());
        EXPECT_FALSE(dlg->IsMenuActive());
    }
}

// The rules change as soon as a row changes; OK keeps them and asks for a new
// deal; Back out of the nested dialog, and Cancel, put the rules back.
TEST_F(Menu, GameRulesApplyAtOnceAndBackRestoresThem) {
    struct Case {
        const char* how;
        bool nested;
        bool ok;
    };
    for (const Case c : {Case{"OK", false, true}, Case{"Cancel", false, false}, Case{"Back from settings", true, false}}) {
        opts->ResetOptions("");
        Game().Eng->m_flgRedealHand = false;
        const std::string before = opts->GetOpt("EndPts");
        std::string during;
        g.host->optsDialog = [&](clsOptsDlg& d) {
            if (d.Title() == "Settings Menu") {
                d.ActivateRow(RowOf("Game Rules..."));
                return;
            }
            ASSERT_EQ(d.Title(), "Game Rules");
            EXPECT_EQ(d.State().hasBackButton, c.nested);
            d.ActivateRow(RowOf("Game End"));
            during = opts->GetOpt("EndPts");
            c.ok ? d.ClickOk() : d.ClickCancel();
        };
        dlg->ItemClickedAction(c.nested ? "Settings" : "Game Rules...");
        EXPECT_EQ(before, "100") << c.how;
        EXPECT_EQ(during, "150") << c.how;
        EXPECT_EQ(opts->GetOpt("EndPts"), c.ok ? "150" : "100") << c.how;
        EXPECT_EQ(Game().Eng->m_flgRedealHand, c.ok) << c.how;
        EXPECT_TRUE(dlg->CaptionStack().empty()) << c.how;
    }
}

// Back out of a nested dialog shows the caller's rows again; OK there closes the
// whole menu.
TEST_F(Menu, NestedDialogsComeBackToTheirCaller) {
    std::vector<std::string> titles, stacks;
    bool sawSettingsAgain = false;
    int shown = 0;
    g.host->optsDialog = [&](clsOptsDlg& d) {
        ++shown;
        titles.push_back(d.Title());
        stacks.push_back(d.CaptionStack());
        if (d.Title() == "Settings Menu") {
            d.ActivateRow(RowOf("Player Preferences..."));
            // Back in the settings menu: its own rows, and still open.
            sawSettingsAgain = RowOf("Game Rules...") >= 0 && d.State().shown && d.Title() == "Settings Menu";
            d.ClickOk();
        } else {
            d.ClickCancel();
        }
    };
    dlg->ItemClickedAction("Settings...");
    EXPECT_EQ(titles, (std::vector<std::string>{"Settings Menu", "Player Preferences"}));
    EXPECT_EQ(stacks, (std::vector<std::string>{"Settings...", "Settings...^^Player Preferences"}));
    EXPECT_TRUE(sawSettingsAgain);
    EXPECT_TRUE(dlg->CaptionStack().empty());
}

TEST_F(Menu, FocusGoesRoundTheButtonsAndRows) {
    dlg->SetDialogBasedOnGameSettings("Player Preferences");
    const int last = dlg->GetMaxOpts() - 1;
    ASSERT_GT(last, 2);
    EXPECT_EQ(dlg->NextFocus(-3, false), last);   // up from OK: the last row
    EXPECT_EQ(dlg->NextFocus(last, true), -3);    // down from the last row: OK
    EXPECT_EQ(dlg->NextFocus(-3, true), -2);
    EXPECT_EQ(dlg->NextFocus(-1, true), 0);
}

TEST_F(Menu, PracticeOptionsAreRefusedDuringTheTutorial) {
    Game().Eng->m_iTutorialStep = 1;
    opts->SetOpt("CP", "N");
    g.host->optsDialog = [&](clsOptsDlg& d) { d.ActivateRow(0); };
    dlg->ItemClickedAction("Practice");
    EXPECT_EQ(opts->GetOpt("CP"), "N");
    ASSERT_FALSE(g.host->messages.empty());
    EXPECT_NE(g.host->messages.back().find("cannot be enabled during the tutorial"), std::string::npos);
    dlg->ItemClickedAction("Game Rules...");
    EXPECT_NE(g.host->messages.back().find("may not change game rules while in the tutorial"), std::string::npos);
}

// Every command caption does something a person can see: a flag for the game,
// a dialog, a window, a help page or a message, never nothing.
TEST_F(Menu, EveryCommandDoesSomething) {
    struct Case {
        const char* caption;
        std::function<bool()> happened;
    };
    auto message = [&](const char* part) {
        return [this, part] {
            return std::any_of(g.host->messages.begin(), g.host->messages.end(),
                               [&](const std::string& m) { return m.find(part) != std::string::npos; });
        };
    };
    auto help = [&](const char* topic) {
        return [this, topic] { return !g.host->helpTopics.empty() && g.host->helpTopics.back() == topic; };
    };
    auto window = [&](const char* name) {
        return [this, name] { return !g.host->infoWindows.empty() && g.host->infoWindows.back() == name; };
    };
    // The add-on manager, opened on its plug-ins tab.
    auto manager = [this] {
        return !g.host->pluginManagerTabs.empty() && g.host->pluginManagerTabs.back() == IHost::PluginTab::Plugins;
    };
    auto dialog = [&](const char* title) {
        return [this, title] { return !g.host->optsDialogTitles.empty() && g.host->optsDialogTitles.back() == title; };
    };
    const Case cases[] = {
        {"Settings", dialog("Settings Menu")},
        {"History...", dialog("Show Menu")},
        {"Practice...", dialog("Practice Menu")},
        {"Art Settings...", dialog("Art Settings")},
        {"Help Menu", dialog("Help Menu")},
        {"Game Rules...", dialog("Game Rules")},
        {"General Options", dialog("Player Preferences")},
        {"General Game Help", help("Contents")},
        {"Gin Rules", help("Rules")},
        {"Statistics", window("statistics")},
        // Practice options are off below, and the play history is one of them.
        {"Play History", message("Practice Options are currently disabled")},
        {"Last Play", window("last")},
        {"Upcard", window("passed")},
        {"Game Info Summary", window("gameinfo")},
        {"Change Players...", [this] { return !g.host->opponentsRequests.empty(); }},
        {"PlugIn and Skin Manager...", manager},
        {"Change Decks...", [this] {
             const auto& s = g.host->statusTexts;
             return std::find(s.begin(), s.end(), "Select a deck back to use...") != s.end();
         }},
        {"Master", [] { return Game().Table->m_iDifficultyLevel == 4; }},
        {"Novice", [] { return Game().Table->m_iDifficultyLevel == 1; }},
        {"Exit", [this] { return g.host->closeRequests == 1; }},
        {"Professor", [this] { return opts->GetOpt("Hlp") == "7"; }},
        {"Questie", [this] { return opts->GetOpt("Hlp") == "4"; }},
        // The commands that keys, the hint bar and the windows reach by caption.
        {"Show Hint", message("Practice Options are currently disabled")},
        {"Play Hint", message("Practice Options are currently disabled")},
        {"Undo", message("Practice Options are currently disabled")},
        {"Beginner", [] { return Game().Table->m_iDifficultyLevel == 0; }},
        {"Challenger", [] { return Game().Table->m_iDifficultyLevel == 3; }},
        {"Default Size", [this] { return !g.host->windowsOpened.empty() && g.host->windowsOpened.back() == "defaultSize"; }},
        {"Last Hand Scoring", [this] { return g.host->scoreWindows == 1; }},
        {"Sound...", [this] { return !g.host->windowsOpened.empty() && g.host->windowsOpened.back() == "sound"; }},
        {"General...", dialog("Player Preferences")},
        {"Game...", dialog("Game Rules")},
        {"Auto Hint", [] { return Game().Table->m_flgAutoHintMode; }},
        {"Check for a Newer Release", message("No online service is set up")},
    };
    Game().Eng->flgAllowPractice = false;
    for (const Case& c : cases) {
        dlg->ItemClickedAction(c.caption);
        EXPECT_TRUE(c.happened()) << c.caption;
    }
}

namespace {

// What a person sees after a command: something recorded by the host.
bool Has(const std::vector<std::string>& list, const std::string& part) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
}

}  // namespace

// Every command row of every menu, reached as a person reaches it: the menu
// opens, the row is activated, and something the person can see happens. A row
// added to a menu without a case here fails the last check.
TEST_F(Menu, EveryMenuRowDoesSomethingWhenChosenInItsMenu) {
    clsEngRummy& eng = *Game().Eng;
    const std::filesystem::path images = g.home() / "Images";
    std::filesystem::create_directories(images);
    for (const char* name : {"butCoachQuestie", "butCoachCoach"}) WriteFile(images / (std::string(name) + ".gif"), "GIF89a");
    g.host->fileAnswers.clear();

    struct Case {
        const char* menu;   // the caption that opens the menu
        const char* row;    // the row's label in it
        std::function<bool()> happened;
        int picture = -1;   // the picture chosen in a picture menu the row opens
    };
    auto message = [&](const char* part) { return [this, part] { return Has(g.host->messages, part); }; };
    auto prompt = [&](const char* part) { return [this, part] { return Has(g.host->prompts, part); }; };
    auto status = [&](const char* part) { return [this, part] { return Has(g.host->statusTexts, part); }; };
    auto window = [&](const char* name) { return [this, name] { return Has(g.host->windowsOpened, name); }; };
    auto manager = [this] {
        return !g.host->pluginManagerTabs.empty() && g.host->pluginManagerTabs.back() == IHost::PluginTab::Plugins;
    };
    auto info = [&](const char* name) { return [this, name] { return Has(g.host->infoWindows, name); }; };
    auto help = [&](const char* topic) {
        return [this, topic] { return !g.host->helpTopics.empty() && g.host->helpTopics.back() == topic; };
    };
    auto dialog = [&](const char* title) { return [this, title] { return Has(g.host->optsDialogTitles, title); }; };
    const std::string about = [] {
        std::string t = kTitle;
        t.erase(std::remove(t.begin(), t.end(), ':'), t.end());
        return "About " + t + "...";
    }();
    const Case cases[] = {
        {"Settings", "Player Preferences...", dialog("Player Preferences")},
        {"Settings", "Change Players...", [this] { return !g.host->opponentsRequests.empty(); }},
        {"Settings", "Game Rules...", dialog("Game Rules")},
        {"Settings", "Art Settings...", dialog("Art Settings")},
        {"Settings", "Sound Settings...", window("sound")},
        {"Settings", "Reset to Defaults", prompt("All options restored to system defaults.")},
        {"History...", "Statistics", info("statistics")},
        {"History...", "Play History", info("history")},
        {"History...", "Score History", window("scoreHistory")},
        {"History...", "Print Hands", [this] { return !g.host->printed.empty(); }},
        {"History...", "Save Game...", [this] { return Has(g.host->fileDialogs, "save:"); }},
        // Between hands too a saved game is asked for.
        {"History...", "Load Game...", [this] { return Has(g.host->fileDialogs, "open:"); }},
        {"Practice...", "Playout", [&] { return eng.m_flgPlayout; }},
        {"Practice...", "Redeal Hand", [&] { return eng.m_flgRedealHand; }},
        {"Practice...", "Replay Hand", [&] { return eng.m_flgRebidHand; }},
        {"Practice...", "Gin Tutorial", message("the tutorial files are missing")},
        {"Practice...", "Gin Rules", help("Rules")},
        {"Practice...", "Coach to suggest hints...", [this] { return opts->GetOpt("Hlp") == "7"; }, 1},
        {"Art Settings...", "Change Decks...", status("Select a deck back to use...")},
        {"Art Settings...", "Change Card Faces...", status("Select a set of card faces to use...")},
        {"Art Settings...", "Change Tables...", window("tables")},
        {"Art Settings...", "PlugIn and Skin Manager...", manager},
        {"Help Menu", "Gin Tutorial", message("the tutorial files are missing")},
        {"Help Menu", "General Game Help", help("Contents")},
        {"Help Menu", "Gin Rules", help("Rules")},
        {"Help Menu", "Report a Bug or Bad Play...", message("Thank you for helping us improve")},
        // With no online service set up, both say so in the one line.
        {"Help Menu", "Free Gin Tips Newsletter...", message(kNoOnlineService)},
        {"Help Menu", "Check for a Newer Release", message(kNoOnlineService)},
        {"Help Menu", about.c_str(), help("About")},
    };
    std::map<std::string, std::set<std::string>> tested;
    for (const Case& c : cases) {
        eng.flgAllowPractice = true;
        eng.m_flgPlayout = eng.m_flgRedealHand = eng.m_flgRebidHand = false;
        opts->SetOpt("Hlp", "4");
        g.host->messages.clear();
        g.host->prompts.clear();
        g.host->statusTexts.clear();
        g.host->windowsOpened.clear();
        g.host->infoWindows.clear();
        g.host->optsDialogTitles.clear();
        g.host->pictureAnswer = c.picture;
        std::string menuTitle;
        bool reached = false;
        g.host->optsDialog = [&](clsOptsDlg& d) {
            if (!menuTitle.empty()) return;   // a dialog the row opened: left, so cancelled
            menuTitle = d.Title();
            const int row = RowOf(c.row);
            ASSERT_GE(row, 0) << c.row << " is not in " << menuTitle;
            ASSERT_FALSE(d.IsChoiceRow(row)) << c.row;
            reached = true;
            d.ActivateRow(row);
        };
        dlg->ItemClickedAction(c.menu);
        g.host->pictureAnswer = -1;
        EXPECT_TRUE(reached) << c.menu << " > " << c.row;
        EXPECT_TRUE(c.happened()) << c.menu << " > " << c.row;
        EXPECT_TRUE(dlg->CaptionStack().empty()) << c.menu << " > " << c.row;
        tested[c.menu].insert(c.row);
    }
    for (const auto& [menu, rows] : tested) {
        dlg->SetDialogBasedOnGameSettings(MenuTextFor(menu));
        for (int i = 0; i < dlg->GetMaxOpts(); ++i) {
            if (dlg->IsChoiceRow(i)) continue;
            EXPECT_EQ(rows.count(dlg->GetOptionString(i)), 1u) << "no case for " << menu << " > " << dlg->GetOptionString(i);
        }
    }
}

// The game menu's pictures lead to the menus and commands they show.
TEST_F(Menu, EveryGameMenuPictureDoesSomething) {
    const std::filesystem::path images = g.home() / "Images";
    std::filesystem::create_directories(images);
    const char* names[] = {"NewGame", "Practice", "Settings", "History", "Help", "Exit"};
    for (const char* name : names) WriteFile(images / (std::string("butGameMenu") + name + ".gif"), "GIF89a");
    struct Case {
        int picture;
        std::function<bool()> happened;
    };
    auto dialog = [&](const char* title) { return [this, title] { return Has(g.host->optsDialogTitles, title); }; };
    const Case cases[] = {
        {0, [] { return Game().Eng->m_flgNewGame; }},
        {1, dialog("Practice Menu")},
        {2, dialog("Settings Menu")},
        {3, dialog("Show Menu")},
        {4, dialog("Help Menu")},
        {5, [this] { return g.host->closeRequests == 1; }},
    };
    for (const Case& c : cases) {
        Game().Eng->m_flgNewGame = false;
        g.host->optsDialogTitles.clear();
        g.host->pictureAnswer = c.picture;
        // The menu comes back after a dialog the picture opened; then it is closed.
        g.host->optsDialog = [&](clsOptsDlg&) { g.host->pictureAnswer = -1; };
        dlg->ItemClickedAction("Game Menu");
        g.host->pictureAnswer = -1;
        EXPECT_TRUE(c.happened()) << names[c.picture];
        EXPECT_TRUE(dlg->CaptionStack().empty()) << names[c.picture];
    }
}

// The game menu shows a picture per entry in its own order, skips an entry
// whose picture is missing, and runs the entry chosen.
TEST_F(Menu, TheGameMenuShowsItsPicturesInOrder) {
    const std::filesystem::path images = g.home() / "Images";
    std::filesystem::create_directories(images);
    for (const char* name : {"Help", "NewGame", "Settings", "Practice", "History"})
        WriteFile(images / (std::string("butGameMenu") + name + ".gif"), "GIF89a");
    g.host->pictureAnswer = 4;   // the fifth: Help
    std::vector<std::string> stacks;
    g.host->optsDialog = [&](clsOptsDlg& d) {
        stacks.push_back(d.CaptionStack());
        g.host->pictureAnswer = -1;   // Back out of the help menu, then close the game menu
    };
    dlg->ItemClickedAction("Game Menu");
    EXPECT_EQ(stacks, (std::vector<std::string>{"GameMenu^^Help"}));
    std::vector<std::string> offered;
    for (const PictureChoice& c : g.host->offeredPictures) offered.push_back(c.file);
    EXPECT_EQ(offered, (std::vector<std::string>{"\\Images\\butGameMenuNewGame.gif", "\\Images\\butGameMenuPractice.gif",
                                                 "\\Images\\butGameMenuSettings.gif", "\\Images\\butGameMenuHistory.gif",
                                                 "\\Images\\butGameMenuHelp.gif"}));
    ASSERT_FALSE(g.host->optsDialogTitles.empty());
    EXPECT_EQ(g.host->optsDialogTitles.back(), "Help Menu");
    EXPECT_TRUE(dlg->CaptionStack().empty());
}

// Reset to Defaults puts the options, the skin, the custom presets, the custom
// faces and the remembered folders back; installed add-ons go only when the
// person agrees; statistics stay. Declining the first question changes nothing.
TEST_F(Menu, ResetToDefaultsPutsEverythingBackButStatistics) {
    namespace fs = std::filesystem;
    const fs::path common = g.home().parent_path() / "Common Files";
    for (bool agree : {false, true}) {
        WriteFile(common / "Plugins" / "Decks" / "Mine.gif", "GIF89a");
        WriteFile(common / "Skins" / "Current" / "Skin.txt", "x");
        WriteFile(common / "Skins" / "Pirates.zip", "PK");
        WriteFile(g.home() / "Faces" / "Custom" / "Me.gif", "GIF89a");
        SaveSetting("Skin", "Current", "Pirates");
        SaveSetting("Paths", "*.ZIP", "/somewhere");
        SaveSetting("Statistics", "Guest-Games", "12");
        SaveSetting("Player Options", "MenuOnStartup", "N");
        opts->SetOpt("EndPts", "150");
        Game().Eng->m_flgNewGame = false;
        Game().Eng->m_iForcePlayCard = 12;
        g.host->PlaceMainWindow(10, 10, 300, 200, false);
        g.host->windowsOpened.clear();
        g.host->prompts.clear();
        // Sure? - then: remove the plug-ins? yes; remove the skins? no.
        g.host->yesNoAnswers = agree ? std::deque<bool>{true, true, false} : std::deque<bool>{false};
        dlg->ItemClickedAction("Reset to Defaults");
        EXPECT_TRUE(g.host->yesNoAnswers.empty()) << "every question asked, agree=" << agree;
        if (!agree) {
            EXPECT_EQ(opts->GetOpt("EndPts"), "150");
            EXPECT_TRUE(fs::exists(common / "Plugins" / "Decks" / "Mine.gif"));
            EXPECT_TRUE(fs::exists(g.home() / "Faces" / "Custom" / "Me.gif"));
            EXPECT_EQ(GetSetting("Skin", "Current"), "Pirates");
            EXPECT_FALSE(Game().Eng->m_flgNewGame);
            continue;
        }
        EXPECT_EQ(opts->GetOpt("EndPts"), "100");
        EXPECT_FALSE(fs::exists(common / "Plugins"));
        EXPECT_FALSE(fs::exists(common / "Skins" / "Current"));
        EXPECT_TRUE(fs::exists(common / "Skins" / "Pirates.zip")) << "the person said no to the skins";
        EXPECT_FALSE(fs::exists(g.home() / "Faces" / "Custom"));
        EXPECT_EQ(GetSetting("Skin", "Current", "<none>"), "<none>");
        EXPECT_EQ(GetSetting("Paths", "*.ZIP"), "");
        EXPECT_EQ(GetSetting("Player Options", "MenuOnStartup"), "Y");
        EXPECT_EQ(GetSetting("Statistics", "Guest-Games"), "12");
        EXPECT_TRUE(Has(g.host->windowsOpened, "defaultSize"));
        EXPECT_TRUE(Has(g.host->windowsOpened, "pictures"));
        int l = 0, t = 0, w = 0, h = 0;
        bool maximized = false;
        g.host->GetMainWindowPlacement(l, t, w, h, maximized);
        EXPECT_TRUE(maximized);
        EXPECT_TRUE(Has(g.host->prompts, "All options restored to system defaults."));
        EXPECT_TRUE(Game().Eng->m_flgNewGame);
        EXPECT_EQ(Game().Eng->m_iForcePlayCard, -2);
    }
}

// A change confirmed in a menu is written into the options block of the
// autosave at once, so a game resumed later plays by it: first when there is
// no autosave yet (the whole game is written), then into the existing one.
TEST_F(Menu, AChangeMadeInTheMenusReachesTheAutosave) {
    auto optionsBlock = [] {
        const std::filesystem::path file = GameFileFind(AutosaveName());
        if (file.empty()) return std::string();
        const std::string text = ReadFile(file);
        const size_t at = text.find("*Opts:");
        if (at == std::string::npos) return std::string();
        std::string block = text.substr(at, text.find('*', at + 1) - at);
        block.erase(std::remove_if(block.begin(), block.end(), [](char c) { return c == '\r' || c == '\n'; }), block.end());
        return block;
    };
    struct Case {
        const char* caption;
        const char* row;
        const char* written;
    };
    ASSERT_EQ(opts->GetOpt("AH"), "N");
    for (const Case c : {Case{"Game Rules...", "Game End", "EndPts:150"}, Case{"Player Preferences...", "Auto hint?", "AH:Y"}}) {
        g.host->optsDialog = [&](clsOptsDlg& d) {
            const int row = RowOf(c.row);
            ASSERT_GE(row, 0) << c.row;
            d.ActivateRow(row);
            d.ClickOk();
        };
        g.host->inputAnswers = {""};   // no name for the custom rules
        dlg->ItemClickedAction(c.caption);
        EXPECT_NE(optionsBlock().find(c.written), std::string::npos) << c.written << " in " << optionsBlock();
    }
    // The first change is still there after the second rewrote the block.
    EXPECT_NE(optionsBlock().find("EndPts:150"), std::string::npos);
}

// A preset chosen on the preset line, stepped or picked from its list, is what
// the game plays after OK, whether the rules were opened by themselves or from
// the settings menu.
TEST_F(Menu, APresetChosenInGameRulesStaysAfterOk) {
    struct Case {
        const char* how;
        bool nested;
        bool picked;
    };
    for (const Case c : {Case{"stepped", false, false}, Case{"stepped from settings", true, false},
                         Case{"picked", false, true}, Case{"picked from settings", true, true}}) {
        opts->ResetOptions("");
        std::string knockDuring;
        g.host->optsDialog = [&](clsOptsDlg& d) {
            if (d.Title() == "Settings Menu") {
                d.ActivateRow(RowOf("Game Rules..."));
                return;
            }
            const int preset = 0;   // the preset line heads the rules
            ASSERT_EQ(d.GetOptionString(preset).rfind("Preset:", 0), 0u) << c.how;
            if (c.picked) {
                const std::vector<std::string> items = d.ListItems(preset);
                const auto at = std::find_if(items.begin(), items.end(),
                                             [](const std::string& s) { return s.rfind("Oklahoma", 0) == 0; });
                ASSERT_NE(at, items.end());
                d.PickFromList(preset, static_cast<int>(at - items.begin()));
            } else {
                for (int guard = 0; guard < 10 && opts->GetCurPresetName() != "Oklahoma"; ++guard) d.ActivateRow(0);
            }
            knockDuring = opts->GetOpt("KnockLim");
            d.ClickOk();
        };
        dlg->ItemClickedAction(c.nested ? "Settings" : "Game Rules...");
        EXPECT_EQ(knockDuring, "Oklahoma") << c.how;
        EXPECT_EQ(opts->GetOpt("KnockLim"), "Oklahoma") << c.how;
        EXPECT_EQ(opts->GetCurPresetName(), "Oklahoma") << c.how;
        EXPECT_TRUE(dlg->CaptionStack().empty()) << c.how;
    }
}

// Rules that match no preset are asked a name for at OK; named or not, they are
// the rules in force afterwards.
TEST_F(Menu, CustomRulesStayAfterOkWhetherNamedOrNot) {
    struct Case {
        const char* how;
        bool nested;
        const char* name;
    };
    for (const Case c : {Case{"named", false, "Foursome"}, Case{"named from settings", true, "Foursome"},
                         Case{"not named", false, ""}, Case{"not named from settings", true, ""}}) {
        opts->ResetOptions("");
        g.host->optsDialog = [&](clsOptsDlg& d) {
            if (d.Title() == "Settings Menu") {
                d.ActivateRow(RowOf("Game Rules..."));
                return;
            }
            const int players = RowOf("Number of Players?");
            ASSERT_GE(players, 0);
            d.ActivateRow(players);
            EXPECT_EQ(d.GetOptionString(players), "Number of Players?: 4 vs") << c.how;
            d.ClickOk();
        };
        g.host->inputAnswers = {c.name};
        dlg->ItemClickedAction(c.nested ? "Settings" : "Game Rules...");
        EXPECT_EQ(opts->GetOpt("NumPlay"), "4vs") << c.how;
        if (*c.name) {
            EXPECT_EQ(opts->GetCurPresetName(), c.name) << c.how;
        }
        EXPECT_TRUE(dlg->CaptionStack().empty()) << c.how;
    }
}

// The Difficulty row of the settings menu changes the level exactly as the
// table's Difficulty menu does: the same characters, coach and handicap, and
// "Random" seats a random table and takes the level it comes to.
TEST_F(Menu, TheDifficultyRowChangesTheLevelLikeTheDifficultyMenu) {
    struct Seen {
        int level, helpStyle, handicap;
        std::string west, north, east;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [] {
        const clsPlayer& p = *Game().Player;
        return Seen{Game().Table->m_iDifficultyLevel, Game().Table->m_iHelpStyle, Game().Scorecard->GetHandicapPoints(),
                    p.GetName(WEST), p.GetName(NORTH), p.GetName(EAST)};
    };
    auto fresh = [&](unsigned seed) {
        opts->ResetOptions("");
        opts->SetOpt("D", "2");
        Game().Table->setDifficulty(2, false);
        SeedRandom(seed);
    };
    struct Case {
        const char* choice;
        int level;
    };
    for (const Case c : {Case{"Beginner", 0}, Case{"Novice", 1}, Case{"Challenger", 3}, Case{"Master", 4}, Case{"Random", -1}}) {
        fresh(7);
        CmdSetDifficulty(c.level);
        const Seen fromTheTable = seen();
        fresh(7);
        g.host->optsDialog = [&](clsOptsDlg& d) {
            const int row = RowOf("Difficulty");
            ASSERT_GE(row, 0);
            const std::vector<std::string> items = d.ListItems(row);
            const auto at = std::find(items.begin(), items.end(), c.choice);
            ASSERT_NE(at, items.end()) << c.choice;
            d.PickFromList(row, static_cast<int>(at - items.begin()));
            d.ClickOk();
        };
        const Seen before = seen();
        dlg->ItemClickedAction("Settings");
        const Seen after = seen();
        if (c.level >= 0) {
            EXPECT_EQ(after, fromTheTable) << c.choice;
            EXPECT_EQ(after.level, c.level) << c.choice;
        } else {
            // Random seats three characters of its own choosing and shows the level
            // they come to, with no handicap.
            EXPECT_NE(std::make_tuple(after.west, after.north, after.east),
                      std::make_tuple(before.west, before.north, before.east));
            EXPECT_NE(after.west, after.north);
            EXPECT_NE(after.north, after.east);
            EXPECT_NE(after.west, after.east);
            EXPECT_EQ(after.handicap, 0);
            EXPECT_EQ(after.level, Game().Table->calcDifficulty());
        }
    }
}

// The Beginner's head start belongs to the level, not to the rules: choosing the
// variation of a new game, or stepping the preset line, keeps it, and the new
// game starts with South ahead by it.
TEST_F(Menu, ChoosingAVariationKeepsTheBeginnersHeadStart) {
    struct Case {
        const char* how;
        int picture;   // -1: the preset line of Game Rules instead
    };
    for (const Case c : {Case{"Classic", 0}, Case{"Aces", 1}, Case{"Simple", 2}, Case{"Oklahoma", 3}, Case{"Boxes", 4},
                         Case{"preset line", -1}}) {
        opts->ResetOptions("");
        ASSERT_TRUE(Game().Table->setDifficulty(0, false));
        ASSERT_EQ(Game().Scorecard->GetHandicapPoints(), -20) << c.how;
        if (c.picture >= 0) {
            // What the variation picker does with the picture chosen.
            opts->SetGameToPreset(c.how);
            EXPECT_EQ(opts->GetCurPresetName(), c.how);
        } else {
            g.host->optsDialog = [&](clsOptsDlg& d) {
                d.ActivateRow(0);
                d.ClickOk();
            };
            dlg->ItemClickedAction("Game Rules...");
        }
        EXPECT_EQ(Game().Scorecard->GetHandicapPoints(), -20) << c.how;
        Game().Scorecard->ResetScore();
        EXPECT_EQ(Game().Scorecard->GetScore(SOUTH), 20) << c.how;
        EXPECT_EQ(Game().Scorecard->GetScore(NORTH), 0) << c.how;
    }
}

// The caption tells the level and the rules of the table as they are after each
// way of changing them, at the next look at the table.
TEST_F(Menu, TheCaptionFollowsTheLevelAndTheRules) {
    struct Case {
        const char* how;
        std::function<void()> change;
        const char* ends;
    };
    const Case cases[] = {
        // What the variation picker does with the picture chosen.
        {"Oklahoma picked for a new game", [&] { opts->SetGameToPreset("Oklahoma"); }, "[Apprentice playing Oklahoma]"},
        {"Simple picked for a new game", [&] { opts->SetGameToPreset("Simple"); }, "[Apprentice playing Simple]"},
        // The level shown is worked out from the seats (tested with the difficulty):
        // a table of beginners is shown as below Apprentice.
        {"a beginner seated from a saved game", [&] { opts->SetOptsString("N:Pella-0(S0M0P0A0)"); }, ""},
        {"a rule changed away from the preset", [&] { opts->SetGameToPreset("Oklahoma"); opts->SetOpt("EndPts", "250"); },
         "[Apprentice playing  Custom]"},
    };
    for (const Case& c : cases) {
        opts->ResetOptions("");
        Game().Eng->m_strGameState = "NewHand";
        Game().Table->setDifficulty(2, false);
        RefreshTable();
        ASSERT_NE(g.host->caption.find("[Apprentice playing Classic]"), std::string::npos) << g.host->caption;
        c.change();
        RefreshTable();
        const std::string& caption = g.host->caption;
        std::string ends = c.ends;
        if (ends.empty()) {
            const int level = Game().Table->calcDifficulty();
            EXPECT_LT(level, 2) << c.how;
            ends = "[" + clsTable::DifficultyWord(level) + "playing Classic]";
        }
        EXPECT_EQ(caption.substr(caption.size() - std::min(caption.size(), ends.size())), ends) << c.how;
    }
}
