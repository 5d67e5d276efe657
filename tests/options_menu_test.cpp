// The options menu without a window: a script stands in for the person at the
// dialog, the way the window hands clicks and keys to it.
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        {"Play History", window("history")},
        {"Last Play", window("last")},
        {"Upcard", window("last")},
        {"Game Info Summary", window("gameinfo")},
        {"Change Players...", message("Choosing opponents")},
        {"PlugIn and Skin Manager...", message("add-on manager")},
        {"Change Decks...", [this] {
             const auto& s = g.host->statusTexts;
             return std::find(s.begin(), s.end(), "Select a deck back to use...") != s.end();
         }},
        {"Master", [] { return Game().Table->m_iDifficultyLevel == 4; }},
        {"Novice", [] { return Game().Table->m_iDifficultyLevel == 1; }},
        {"Exit", [this] { return g.host->closeRequests == 1; }},
        {"Professor", [this] { return opts->GetOpt("Hlp") == "7"; }},
        {"Questie", [this] { return opts->GetOpt("Hlp") == "4"; }},
    };
    for (const Case& c : cases) {
        dlg->ItemClickedAction(c.caption);
        EXPECT_TRUE(c.happened()) << c.caption;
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
