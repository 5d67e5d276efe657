// The character windows' forms without a window: the opponents window, the
// details, the character editor and the replacement for one seat.
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "ai/details_form.h"
#include "ai/edit_pers_form.h"
#include "core/clsEngRummy.h"
#include "core/host_services.h"
#include "addons/plugin_manager.h"
#include "addons/search_path.h"
#include "core/seats.h"
#include "options/clsOptsDlg.h"
#include "options/game_file.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/persons_form.h"
#include "table/player_selection_form.h"
#include "table/table_menus.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Opponents : ::testing::Test {
    HeadlessGame g;
    clsBot* bot;
    clsPlayer* player;
    Opponents() {
        Game().CreateAll();
        bot = Game().Bot.get();
        player = Game().Player.get();
        SetMyOfflineName("Ann");
        Game().Eng->m_strGameState = "Pickup";
        Players(4);
    }
    // 2, 3 or 4 players (four each for himself).
    void Players(int n) {
        Game().Scorecard->SetPlayerConfigOption(n == 2 ? 0 : n == 3 ? 1 : 3);
        player->SetNotPlayingFlags();
        Game().Table->setAIPlayers(0, 1, 2);   // Pella West, Rook East, Nadia North
    }
    std::vector<std::string>& Messages() { return g.host->messages; }
    std::string LastMessage() { return Messages().empty() ? std::string() : Messages().back(); }
    // Runs the opponents window with the person's actions.
    void InPersons(std::function<void(PersonsForm&)> act, int replaceSeat = NOBODY) {
        g.host->personsDialog = std::move(act);
        ChooseOpponents(replaceSeat);
        g.host->personsDialog = nullptr;
    }
};

}  // namespace

TEST_F(Opponents, TwoPlayersAFaceClickReplacesTheOneOpponent) {
    Players(2);
    ASSERT_EQ(player->GetName(NORTH), "Nadia");
    InPersons([&](PersonsForm& f) {
        EXPECT_EQ(f.NumberOfPlayers(), 2);
        EXPECT_EQ(f.SeatName(NORTH), "Nadia");
        EXPECT_EQ(f.SeatCaption(WEST), "West");   // not playing: nothing chosen there
        f.ClickFace(7);
        EXPECT_EQ(f.SeatName(NORTH), "Gusto");
        f.ClickFace(5);
        EXPECT_EQ(f.SeatName(NORTH), "Lumi");
        EXPECT_EQ(f.SeatName(WEST), "");
        f.OK();
    });
    EXPECT_TRUE(Messages().empty() || LastMessage().find("must first click") == std::string::npos);
    EXPECT_EQ(player->GetName(NORTH), "Lumi");
    EXPECT_EQ(player->GetStyle(NORTH), 5);
    EXPECT_EQ(player->GetName(WEST), "Pella");   // the seat out of the game keeps what it had
}

TEST_F(Opponents, FullSeatsAskForOneToBeEmptiedAndOKWithAnEmptySeatStaysOpen) {
    Players(4);
    InPersons([&](PersonsForm& f) {
        f.ClickFace(4);
        EXPECT_EQ(LastMessage(), "If you wish to play with Tad, you must first click below to empty one of the 3 player seats.");
        f.ClickSeat(NORTH);
        EXPECT_EQ(f.SeatCaption(NORTH), "North");
        f.OK();
        EXPECT_EQ(LastMessage(), "Sorry, you must select 3 players first or press Cancel to restore your old player settings.");
        EXPECT_FALSE(f.done);
        f.ClickFace(4);   // the first empty seat takes it
        EXPECT_EQ(f.SeatName(NORTH), "Tad");
        f.Cancel();
    });
    EXPECT_EQ(player->GetName(NORTH), "Nadia");   // cancel restores
    Players(3);
    InPersons([&](PersonsForm& f) {
        f.ClickSeat(WEST);
        f.OK();
        EXPECT_EQ(LastMessage(), "Sorry, you must select 2 players first or press Cancel to restore your old player settings.");
        EXPECT_FALSE(f.done);
    });
    EXPECT_EQ(player->GetName(WEST), "Pella");
}

TEST_F(Opponents, OKSeatsTheCharactersWithTheirSlotsAndReplaysTheHand) {
    Players(4);
    Game().Eng->m_strGameState = "DiscardOrMeld";
    Game().Eng->m_flgRebidHand = false;
    const int before = Game().Table->calcDifficulty();
    InPersons([&](PersonsForm& f) {
        for (int seat : {WEST, NORTH, EAST}) f.ClickSeat(seat);
        for (int key : {'8', '7', '6'}) EXPECT_TRUE(f.Key(key, false));   // West, North, East in turn
        f.Key(13, false);
    });
    EXPECT_EQ(player->GetName(WEST), "Gusto");
    EXPECT_EQ(player->GetName(NORTH), "Pip");
    EXPECT_EQ(player->GetName(EAST), "Lumi");
    EXPECT_EQ(player->GetStyle(WEST), 7);
    EXPECT_EQ(player->GetStyle(EAST), 5);
    EXPECT_TRUE(Game().Eng->m_flgRebidHand);
    EXPECT_NE(Game().Table->m_iDifficultyLevel, before);
    EXPECT_EQ(LastMessage(), "Your new player selection(s) have made a significant change in the game's difficulty level.");
    // OK without a change leaves the hand alone.
    Game().Eng->m_flgRebidHand = false;
    InPersons([&](PersonsForm& f) { f.OK(); });
    EXPECT_FALSE(Game().Eng->m_flgRebidHand);
}

TEST_F(Opponents, ATaggedSeatStartsEmptyAndEscapeRestores) {
    InPersons([&](PersonsForm& f) {
        EXPECT_EQ(f.SeatName(EAST), "");
        EXPECT_EQ(f.SeatName(WEST), "Pella");
        f.ClickFace(3);
        EXPECT_EQ(f.SeatName(EAST), "Orla");
        f.Key(27, false);
        EXPECT_TRUE(f.done);
    }, EAST);
    EXPECT_EQ(player->GetName(EAST), "Rook");
}

TEST_F(Opponents, CategoriesHappyFacesAndTheFreeCharactersEntry) {
    InPersons([&](PersonsForm& f) {
        ASSERT_EQ(f.categories, (std::vector<std::string>{"Default Characters", PersonsForm::kFreeCharacters}));
        EXPECT_TRUE(f.showDetailsLine);
        // Free characters come from the add-on manager; what it installs is a category at once.
        g.host->pluginManagerDialog = [&](PluginManager& m) {
            WriteFile(g.home().parent_path() / "Common Files" / "Plugins" / "Players - Cats" / "Pers.txt", "Name0=Tabby\n");
            m.Close();
        };
        f.SelectCategory(1);
        EXPECT_EQ(g.host->pluginManagerTabs, std::vector<IHost::PluginTab>{IHost::PluginTab::Plugins});
        EXPECT_EQ(f.categories,
                  (std::vector<std::string>{"Default Characters", "Players - Cats", PersonsForm::kFreeCharacters}));
        EXPECT_EQ(f.category, 0);
        EXPECT_FALSE(f.happy);
        f.Key('H', false);
        EXPECT_TRUE(f.happy);
        EXPECT_EQ(f.FaceName(2), "Nadia");
        EXPECT_EQ(f.FaceName(8), "");
        f.Cancel();
    });
}

TEST_F(Opponents, ASkinsCharactersFormTheirOwnCategory) {
    WriteFile(g.home() / ".." / "Common Files" / "Skins" / "Harbour" / "Pers.txt",
              "Name0 = Ahab\r\nName1 = Ishmael\r\nName7 = Queequeg\r\n");
    SaveSetting("Skin", "Current", "Harbour");
    InPersons([&](PersonsForm& f) {
        ASSERT_EQ(f.categories.size(), 3u);
        EXPECT_EQ(f.categories[1], "Harbour");
        EXPECT_EQ(f.category, 1);   // the applied skin's characters come first
        EXPECT_FALSE(f.showDetailsLine);
        EXPECT_EQ(f.FaceName(0), "Ahab");
        EXPECT_EQ(f.FaceName(2), "");
        f.ClickSeat(WEST);
        f.ClickFace(7);
        f.ShowFaceDetails(7);   // no details outside the game's own characters
        f.OK();
    });
    EXPECT_EQ(player->GetName(WEST), "Queequeg");
    EXPECT_EQ(player->GetStyle(WEST), 7);
    // Resetting everything asks first while a skin is applied; No keeps the customised names.
    bot->SetName(2, "Nina");
    g.host->yesNoAnswers = {false, true};
    InPersons([&](PersonsForm& f) {
        f.Reset();
        EXPECT_EQ(bot->GetName(2), "Nina");
        f.Reset();
        EXPECT_EQ(bot->GetName(2), "Nadia");
        EXPECT_EQ(LastMessage(), "All personalities have been reset to the original game defaults.");
        f.Cancel();
    });
    EXPECT_EQ(g.host->Settings().Get("Custom players", "Ann-Name2"), "Nadia");
}

TEST_F(Opponents, DetailsShowTheLevelsAndOfferTheOpponentsWindowOnlyFromTheTable) {
    bool changeShown = true;
    std::string caption;
    g.host->detailsDialog = [&](DetailsForm& d) {
        caption = d.caption;
        changeShown = d.showChangePlayers;
        EXPECT_EQ(d.lines[0], "Game Skill: Expert");
        EXPECT_EQ(d.lines[1], "Memory: Card counter");
        EXPECT_EQ(d.lines[3], "Aggressiveness: Shy");
        d.Close();
    };
    InPersons([&](PersonsForm& f) {
        f.Key('6', true);   // Shift and the digit: Lumi's details
        f.Cancel();
    });
    EXPECT_EQ(caption, "Details on Lumi's playing style");
    EXPECT_FALSE(changeShown);
    // From the table's seat menu the details can lead on to the opponents window.
    int personsShown = 0;
    g.host->personsDialog = [&](PersonsForm& f) {
        ++personsShown;
        f.Cancel();
    };
    g.host->detailsDialog = [&](DetailsForm& d) {
        caption = d.caption;
        EXPECT_TRUE(d.showChangePlayers);
        EXPECT_EQ(d.lines[0], "Game Skill: Beginner");
        d.ChangePlayers();
    };
    RunMenuCommand(menu::ViewDetails, EAST);
    EXPECT_EQ(caption, "Details on Rook's playing style");
    EXPECT_EQ(personsShown, 1);
    EXPECT_EQ(PlayerDetailsText(EAST),
              "Game Skill: Beginner\nMemory: Card counter\nPredictability: Repeatable\nAggressiveness: Average");
}

TEST_F(Opponents, TheEditorRenamesAndTheTauntsAndPicturesFollow) {
    // Pella's voice and texts, and a picture of the person's own.
    WriteFile(g.home() / "Taunts" / "Pella2.wav", "RIFF-two");
    WriteFile(g.home() / "Taunts" / "Pella3.wav", "RIFF-three");
    WriteFile(g.home() / "Taunts" / "Zed3.wav", "RIFF-zed");
    WriteFile(g.home() / "Taunts" / "Taunts.txt", "Pella2 = Well played.\r\nPella3 = Tidy!\r\nZed3 = Mine.\r\n");
    TempDir pictures;
    WriteFile(pictures.path() / "me.png", "png-face");
    WriteFile(pictures.path() / "me-happy.jpeg", "jpeg-face");
    EditPersForm form(0, "Pella");
    EXPECT_EQ(form.caption, "Edit Pella's playing style");
    EXPECT_TRUE(form.nameEnabled);
    form.ChoosePicture();   // a built-in character keeps the game's face
    EXPECT_EQ(LastMessage(), "You cannot customize the picture of the built-in players.  Change their name first if you "
                             "want to customize their picture.");
    form.SetNameText("  Zed Q R S ");
    g.host->pictureFileAnswers = {(pictures.path() / "me.png").string(), (pictures.path() / "me-happy.jpeg").string()};
    form.ChoosePicture();
    EXPECT_EQ(g.host->faceFileTitles.size(), 2u);
    EXPECT_TRUE(form.pictureChosen);
    form.SetLevel(0, 2);
    form.SetLevel(3, 0);
    form.OK();
    EXPECT_TRUE(form.done);
    EXPECT_EQ(bot->GetName(0), "Zed_Q_R S");   // three blanks: only the first two became "_"
    EXPECT_EQ(bot->GetSkill(0), 2);
    EXPECT_EQ(bot->GetAggress(0), 0);
    EXPECT_EQ(player->GetName(WEST), "Zed_Q_R S");   // the seat playing the slot follows the name
    EXPECT_EQ(ReadFile(g.home() / "Faces" / "Custom" / "Zed_Q_R S.png"), "png-face");
    EXPECT_EQ(ReadFile(g.home() / "Faces" / "Custom" / "Happy" / "Zed_Q_R S.jpg"), "jpeg-face");
    // The table asks for a seat's faces by their names under "Faces\" and finds the custom ones.
    EXPECT_EQ(fs::path(FindGameFile("Faces\\Zed_Q_R S.gif")).filename(), "Zed_Q_R S.png");
    EXPECT_EQ(fs::path(FindGameFile("Faces\\Happy\\Zed_Q_R S.gif")).filename(), "Zed_Q_R S.jpg");
    EXPECT_EQ(ReadFile(g.home() / "Taunts" / "Zed_Q_R S2.wav"), "RIFF-two");
    EXPECT_EQ(ReadFile(g.home() / "Taunts" / "Zed_Q_R S3.wav"), "RIFF-three");
    const std::string texts = ReadFile(g.home() / "Taunts" / "Taunts.txt");
    EXPECT_NE(texts.find("Zed_Q_R S2 = Well played.\r\n"), std::string::npos);
    EXPECT_NE(texts.find("Zed_Q_R S3 = Tidy!\r\n"), std::string::npos);
    EXPECT_EQ(LastMessage(), "Zed_Q_R S's name, picture, and play personality have been saved for future games.");
    EXPECT_EQ(g.host->Settings().Get("Custom players", "Ann-Name0"), "Zed_Q_R S");
    EXPECT_EQ(g.host->Settings().Get("Custom players", "Ann-Skill0"), "2");
    EXPECT_EQ(g.host->Settings().Get("Player options", "Customized"), "-1");
}

TEST_F(Opponents, TheEditorRefusesUnsafeNamesAndItsResetAndCancelTouchOneSlot) {
    bot->SetName(3, "Olga");
    bot->SetSkill(3, 2);
    bot->SetName(5, "Lulu");
    bot->SetMemory(5, 0);
    EditPersForm form(3, "Olga");
    for (const char* bad : {"../Olga", "a\\b", "x:y", ".."}) {
        form.SetNameText(bad);
        form.OK();
        EXPECT_FALSE(form.done) << bad;
        EXPECT_EQ(bot->GetName(3), "Olga");
    }
    form.SetNameText("Lulu");   // another character's name
    form.OK();
    EXPECT_FALSE(form.done);
    form.Reset();
    EXPECT_EQ(form.nameText, "Orla");
    EXPECT_EQ(form.levels[0], 1);
    EXPECT_EQ(bot->GetName(3), "Orla");
    // The other seven slots are as they were.
    EXPECT_EQ(bot->GetName(5), "Lulu");
    EXPECT_EQ(bot->GetMemory(5), 0);
    for (int i : {0, 1, 2, 4, 6, 7}) EXPECT_EQ(bot->GetName(i), clsBot::GetOriginalName(i));
    // Cancel after the reset puts the slot back as the window found it.
    form.Cancel();
    EXPECT_EQ(bot->GetName(3), "Olga");
    EXPECT_EQ(bot->GetSkill(3), 2);
    // A reset that is kept with OK.
    EditPersForm again(3, "Olga");
    again.Reset();
    again.OK();
    EXPECT_EQ(bot->GetName(3), "Orla");
    EXPECT_EQ(bot->GetName(5), "Lulu");
}

TEST_F(Opponents, TheEditorOfASkinCharacterKeepsTheSlotsNameAndFace) {
    EditPersForm form(2, "Ahab");
    EXPECT_FALSE(form.nameEnabled);
    EXPECT_EQ(form.caption, "Edit Ahab's playing style");
    form.SetNameText("Changed");
    form.ChoosePicture();
    EXPECT_TRUE(g.host->faceFileTitles.empty());
    form.SetLevel(1, 0);
    form.OK();
    EXPECT_EQ(bot->GetName(2), "Nadia");
    EXPECT_EQ(bot->GetMemory(2), 0);
}

TEST_F(Opponents, TheReplacementWindowGroupsTheDescribedCharactersAndSeatsTheChoice) {
    WriteFile(g.home() / "Taunts" / "Taunts.txt",
              "PellaBio = 0,Pella sips tea.\r\n"
              "; RookBio = 1,commented out\r\n"
              "TadBio = 4,Tad plays Verovo on the porch.\r\n"
              "GustoBio = 7,Gusto bows.\r\n"
              "DrifterBio = 3,A stranger nobody knows.\r\n");
    PlayerSelectionForm f(EAST);
    EXPECT_EQ(f.caption, "Choose replacement for Rook at East position");
    ASSERT_EQ(f.groups[0].size(), 1u);
    EXPECT_EQ(f.groups[0][0].name, "Pella");
    ASSERT_EQ(f.groups[1].size(), 2u);
    EXPECT_EQ(f.groups[1][0].name, "Tad");
    EXPECT_EQ(f.groups[1][1].name, "Drifter");
    ASSERT_EQ(f.groups[2].size(), 1u);
    f.Select(1, 0);
    EXPECT_EQ(f.description, "Tad plays Gin on the porch.");
    EXPECT_TRUE(f.levelsVisible);
    EXPECT_EQ(f.levelLines[1], "Memory: Card counter");
    f.Select("Drifter");   // known only by its description: the slot it names
    EXPECT_TRUE(f.levelsVisible);
    EXPECT_EQ(f.levelLines[0], "Game Skill: Average");
    f.Select(2, 0);
    f.OK();
    EXPECT_EQ(player->GetName(EAST), "Gusto");
    EXPECT_EQ(player->GetStyle(EAST), 7);
    // The seat menu opens it for its seat.
    int shown = 0;
    g.host->playerSelectionDialog = [&](PlayerSelectionForm& s) {
        ++shown;
        EXPECT_EQ(s.caption, "Choose replacement for Nadia at North position");
        s.Select("Pella");
        s.Cancel();
    };
    const std::vector<MenuItem> items = BuildSeatMenu(NORTH);
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[0].enabled);
    RunMenuCommand(menu::ChangePlayer, NORTH);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(player->GetName(NORTH), "Nadia");
}

TEST_F(Opponents, ASkinsCharactersJoinTheReplacementGroupsByTheirSlots) {
    WriteFile(g.home() / ".." / "Common Files" / "Skins" / "Harbour" / "Pers.txt", "Name1 = Ishmael\r\nName6 = Starbuck\r\n");
    SaveSetting("Skin", "Current", "Harbour");
    WriteFile(g.home() / "Taunts" / "Taunts.txt", "PellaBio = 0,Pella sips tea.\r\n");
    PlayerSelectionForm f(WEST);
    ASSERT_EQ(f.groups[0].size(), 2u);
    EXPECT_EQ(f.groups[0][1].name, "Ishmael");
    ASSERT_EQ(f.groups[2].size(), 1u);
    EXPECT_EQ(f.groups[2][0].name, "Starbuck");
    f.Select("Starbuck");
    EXPECT_TRUE(f.levelsVisible);   // no description, but a character of that name
    EXPECT_EQ(f.levelLines[0], "Game Skill: Expert");
}

// A character pack's stories come with it: its characters join the groups by their slots and play with them.
TEST_F(Opponents, ACharacterPacksStoriesJoinTheReplacementGroups) {
    WriteFile(g.home() / ".." / "Common Files" / "Plugins" / "Players - Harbour" / "Pers.txt",
              "Name0 = Marlow\r\nName1 = Wren\r\nName2 = Bosun\r\nName3 = Calla\r\nName4 = Ezra\r\nName5 = Nell\r\n"
              "Name6 = Signe\r\nName7 = Otto\r\n"
              "MarlowBio = 0,Marlow mends nets between hands.\r\nSigneBio = 6,Signe never forgets a discard.\r\n");
    WriteFile(g.home() / "Taunts" / "Taunts.txt", "PellaBio = 0,Pella sips tea.\r\n");
    PlayerSelectionForm f(WEST);
    ASSERT_EQ(f.groups[0].size(), 2u);
    EXPECT_EQ(f.groups[0][1].name, "Marlow");
    ASSERT_EQ(f.groups[2].size(), 1u);
    f.Select("Signe");
    EXPECT_EQ(f.description, "Signe never forgets a discard.");
    EXPECT_TRUE(f.levelsVisible);
    EXPECT_EQ(f.levelLines[0], "Game Skill: Expert");
    f.OK();
    EXPECT_EQ(player->GetName(WEST), "Signe");
    EXPECT_EQ(Game().Bot->GetPers(WEST), 6);   // she plays as the slot her story names
}

TEST_F(Opponents, TheMenusLeadToTheWindows) {
    bool found = false;
    for (const MenuItem& it : BuildTableMenu())
        if (it.id == menu::ChangePlayers) {
            found = true;
            EXPECT_EQ(it.caption, "Change &players...");
            EXPECT_TRUE(it.enabled);
        }
    EXPECT_TRUE(found);
    int shown = 0;
    InPersons([&](PersonsForm& f) {
        ++shown;
        f.Cancel();
    });
    g.host->personsDialog = [&](PersonsForm& f) {
        ++shown;
        f.Cancel();
    };
    RunMenuCommand(menu::ChangePlayers, 0);
    EXPECT_EQ(shown, 2);
    // The options menu asks the window's host, as the add-on manager will.
    Game().OptsDlg->ItemClickedAction("Change Players...");
    EXPECT_EQ(g.host->opponentsRequests, std::vector<std::string>{""});
    // The lessons keep their own opponents.
    Game().Eng->m_iTutorialStep = 1;
    ChooseOpponents();
    EXPECT_EQ(shown, 2);
    EXPECT_NE(LastMessage().find("tutorial"), std::string::npos);
}

TEST_F(Opponents, ASeatsDetailsEditTheCharacterSittingThereNow) {
    player->GetPicture(EAST);   // the seat's portrait index is remembered from its first character
    Game().Table->setAIPlayers("Pella", "Gusto", "Nadia");
    int editedSlot = -1;
    bool enabled = false;
    g.host->editPersDialog = [&](EditPersForm& e) {
        editedSlot = e.slot;
        enabled = e.nameEnabled;
        e.Cancel();
    };
    g.host->detailsDialog = [&](DetailsForm& d) {
        EXPECT_EQ(d.caption, "Details on Gusto's playing style");
        d.ClickPicture();
        d.Close();
    };
    ShowSeatDetails(EAST);
    EXPECT_EQ(editedSlot, 7);
    EXPECT_TRUE(enabled);
}

// A character renamed in the editor is the new name at every seat it plays, in
// every table of four, and stays so when the saved game is taken up again.
TEST_F(Opponents, ARenamedCharacterKeepsItsNewNameAtItsSeat) {
    struct Case {
        const char* how;
        int config;
        int seat;
    };
    const Case cases[] = {{"each for himself, West", 3, WEST},
                          {"partners, West", 2, WEST},
                          {"each for himself, East", 3, EAST},
                          {"two players, North", 0, NORTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bot->ResetPersonalities(false, -2);
        Game().Scorecard->SetPlayerConfigOption(c.config);
        player->SetNotPlayingFlags();
        Game().Table->setAIPlayers(0, 1, 2);
        Game().Eng->m_strGameState = "DiscardOrMeld";
        const int slot = player->GetStyle(c.seat);
        const std::string old = player->GetName(c.seat);
        ASSERT_TRUE(SaveGameFile(AutosaveName()));
        g.host->editPersDialog = [&](EditPersForm& e) {
            EXPECT_EQ(e.slot, slot);
            e.SetNameText("Renamed");
            e.OK();
        };
        g.host->detailsDialog = [&](DetailsForm& d) {
            d.ClickPicture();
            d.Close();
        };
        ShowSeatDetails(c.seat);
        EXPECT_EQ(bot->GetName(slot), "Renamed");
        EXPECT_EQ(player->GetName(c.seat), "Renamed");
        // The game taken up again from its autosave.
        player->SetPosition(c.seat, old);
        ASSERT_TRUE(LoadGameFile(AutosaveName(), false, false));
        EXPECT_EQ(player->GetName(c.seat), "Renamed");
        bot->SetName(slot, old);
    }
}

// The editor's picture field names a face of the game as the game names it, not
// by the folder the game happens to be installed in.
TEST_F(Opponents, TheEditorsPictureFieldShowsTheGamesOwnName) {
    WriteFile(g.home() / "Faces" / "Nadia.gif", "GIF89a");
    EditPersForm form(2, "Nadia");
    ASSERT_FALSE(form.pictureFile.empty());
    EXPECT_EQ(form.PictureFieldText(), "Faces\\Nadia.gif");
    // A picture the person chose is shown as the file they chose.
    TempDir pictures;
    WriteFile(pictures.path() / "me.gif", "GIF89a");
    form.SetNameText("Nadine");
    g.host->pictureFileAnswers = {(pictures.path() / "me.gif").string()};
    form.ChoosePicture();
    EXPECT_EQ(form.PictureFieldText(), (pictures.path() / "me.gif").string());
}
