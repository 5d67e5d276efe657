// Player profiles: names that could reach outside the program folder or into
// another player's keys, the profile window's steps, and two people taking turns
// at one computer, each keeping their own game, statistics and profile.
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/games.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "stats/profile_form.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Profiles : ::testing::Test {
    HeadlessGame g;
    clsSeatState* seats = nullptr;
    Profiles() {
        Game().CreateAll();
        seats = Game().Seats();
        SetMyOfflineName("Guest");
    }
    std::string Stored(const std::string& section, const std::string& key) {
        return g.host->Settings().Find(section, key).value_or("<missing>");
    }
    // Every file under the temporary folder, as paths relative to it.
    std::set<std::string> Files() {
        std::set<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(g.dir.path()))
            if (e.is_regular_file()) files.insert(fs::relative(e.path(), g.dir.path()).generic_string());
        return files;
    }
};

// A picture file outside the program folder, as a person's own photo would be.
fs::path OwnPicture(const fs::path& dir, const char* name) {
    fs::create_directories(dir);
    const fs::path p = dir / name;
    WriteFile(p, "GIF89a picture bytes");
    return p;
}

}  // namespace

TEST_F(Profiles, HostileNamesStayInsideTheProgramFolderAndTheirOwnKeys) {
    // Vic's profile, statistics and autosave must survive every name below.
    ASSERT_TRUE(ChangeName("Guest", "Vic"));
    seats->SetInfo(0, "Vic's own");
    seats->SaveProfileInfo();
    SaveSetting("Statistics", "Vic-Wins", "7");
    ASSERT_TRUE(ChangeName("Vic", "Keeper"));
    WriteFile(g.home() / "SaveGame" / "Gin" / "Vic.txt", "Vic's game");
    Game().Eng->m_strGameState = "Pickup";
    const fs::path photo = OwnPicture(g.dir.path() / "photos", "me.gif");

    const std::string hostile[] = {
        "../Ann",   "..\\..\\evil", "/etc/passwd", "\\\\server\\x", "Ann/..",     ".hidden",
        "..",       "a\x01\x1f b",   "Ann\r\nx=1",  "Ann]\n[Statistics", "Vic-Info", "Vic\t-Wins",
        "C:\\Ann",  "Ann*?<>|\"",   "Ann\x7f",     "../Vic.txt",
    };
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        const std::set<std::string> before = Files();
        if (!ChangeName(GetMyOfflineName(), name)) continue;
        const std::string me = GetMyOfflineName();
        EXPECT_EQ(me, clsSeatState::MakeNameSafe(me));   // every name above is ASCII
        EXPECT_FALSE(me.empty());
        EXPECT_NE(me.front(), '.');
        seats->SetInfo(0, "intruder");
        seats->SaveProfileInfo();
        ASSERT_TRUE(CopyCustomPortrait(photo.string(), me));
        ASSERT_TRUE(SaveGameFile(seats->m_strAutoSaveFn));
        for (const std::string& f : Files()) {
            if (before.count(f)) continue;
            const bool inGin = f.rfind("Gin/", 0) == 0;
            const bool inFaces = f.rfind("Common Files/Faces/", 0) == 0;
            const bool inConfig = f.rfind("config/", 0) == 0;
            EXPECT_TRUE(inGin || inFaces || inConfig) << f;
            EXPECT_EQ(f.find(".."), std::string::npos) << f;
        }
        // Deleting the newcomer's profile removes nothing of Vic's.
        ASSERT_TRUE(ChangeName(me, "Keeper"));
        DeleteProfileAndGame(me);
        EXPECT_EQ(Stored("Profile", "Vic-Info"), "Vic's own");
        EXPECT_EQ(Stored("Statistics", "Vic-Wins"), "7");
        EXPECT_EQ(ReadFile(g.home() / "SaveGame" / "Gin" / "Vic.txt"), "Vic's game");
    }
    // The name list shows Vic once and never a name cut out of another's keys.
    ASSERT_TRUE(ChangeName("Keeper", "Vic-Info"));
    seats->SaveProfileInfo();
    const std::vector<std::string> names = StoredProfileNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Vic"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Vic-Info"), 1);
    for (const std::string& n : names) EXPECT_EQ(n, clsSeatState::MakeNameSafe(n)) << n;
}

TEST_F(Profiles, TheNameFilterAndItsRefusals) {
    struct Case { const char* typed; const char* kept; };
    for (Case c : {Case{"Ann!", "Ann"}, Case{"Zo\xc3\xab", "Zo"}, Case{"Abcdefghijklmno", "Abcdefghijkl"},
                   Case{"a/b\\c..d", "abcd"}, Case{"Mary-Ann_B", "Mary-Ann_B"}})
        EXPECT_EQ(FilterPlayerName(c.typed), c.kept) << c.typed;
    EXPECT_FALSE(ChangeName("Guest", "7even"));
    EXPECT_EQ(g.host->messages.back(), "Sorry, your nickname cannot start with a number.");
    EXPECT_EQ(GetMyOfflineName(), "Guest");
    ASSERT_TRUE(ChangeName("Guest", "BullShiTT"));
    EXPECT_EQ(seats->GetName(0), "Lover");
}

TEST_F(Profiles, ANewNameGetsTheNewProfileAndTheStoredOneComesBack) {
    Game().Opts->SetOpt("KnockLim", "5");
    ASSERT_TRUE(ChangeName("Guest", "Newcomer"));
    EXPECT_EQ(seats->GetFrom(0), "Somewhere out there");
    EXPECT_EQ(seats->GetInfo(0), "");
    EXPECT_EQ(seats->GetVariation(), 305);
    EXPECT_EQ(Game().Scorecard->GetKnockLimit(), 10);   // the standard rules apply at once
    EXPECT_EQ(seats->GetRating(0), "Unrated");
    // What is stored comes back as it was.
    SaveSetting("Profile", "Old-Picture", "8");
    SaveSetting("Profile", "Old-From", "Robotland");
    SaveSetting("Profile", "Old-Info", "chess, gin");
    SaveSetting("Profile", "Old-Rating", "Master 2nd Class");
    SaveSetting("Profile", "Old-Description", "Pinging host...");
    SaveSetting("Profile", "Old-PicName", "<custom>");
    SaveSetting("Network", "Old-GameType", "2");
    ASSERT_TRUE(ChangeName("Newcomer", "Old"));
    EXPECT_EQ(seats->GetFrom(0), "");
    EXPECT_EQ(seats->GetInfo(0), "chess, gin");
    EXPECT_EQ(seats->GetPicture(0), 8);
    EXPECT_EQ(seats->GetRating(0), "Master 2nd Class");
    EXPECT_EQ(seats->GetDescription(), "");
    EXPECT_EQ(Stored("Network", "Old-GameType"), "0");
    EXPECT_EQ(seats->GetFaceName(0), "Old");   // the person's own portrait is filed under their name
    EXPECT_EQ(Stored("Player options", "South"), "Old");
}

TEST_F(Profiles, ComputerSeatsRatingsInfoAndRobots) {
    seats->SetNotPlayingFlags();
    seats->SetStyle(NORTH, 2);
    Game().Bot->SetSkill(2, 2);
    Game().Bot->SetMemory(2, 0);
    Game().Bot->SetPredict(2, 2);
    Game().Bot->SetAggress(2, 1);
    EXPECT_EQ(seats->GetRating(NORTH), "Professional bot (1500)");
    Game().Bot->SetSkill(2, 1);
    EXPECT_EQ(seats->GetRating(NORTH), "Provisional bot (1000)");
    Game().Bot->SetSkill(2, 0);
    EXPECT_EQ(seats->GetRating(NORTH), "Novice bot (500)");
    EXPECT_EQ(seats->GetInfo(NORTH), "Memory: Forgetful\r\nPredictability: Repeatable\r\nAggressiveness: Average");
    EXPECT_TRUE(seats->IsRobot(NORTH));
    EXPECT_FALSE(seats->IsRobot(WEST));   // not playing in the two-player game
    EXPECT_FALSE(seats->IsRobot(SOUTH));
}

TEST_F(Profiles, TheWindowPicksDeletesAndCancels) {
    ASSERT_TRUE(ChangeName("Guest", "Ann"));
    SaveSetting("Profile", "Bo-Picture", "3");
    SaveSetting("Profile", "Bo-Info", "Bo's info");
    SaveSetting("Statistics", "Bo-Wins", "2");
    WriteFile(g.home() / "SaveGame" / "Gin" / "Bo.txt", "game");
    ProfileForm form;
    form.Fill();
    ASSERT_GE(form.names.size(), 2u);
    EXPECT_EQ(form.names[0], "Ann");
    // Choosing Bo shows Bo's profile at once; Cancel brings Ann's back.
    ASSERT_TRUE(form.PickName("Bo"));
    EXPECT_EQ(form.info, "Bo's info");
    EXPECT_EQ(form.caption, "Player profile information for Bo");
    EXPECT_FALSE(form.PickName("2Bo"));
    EXPECT_EQ(form.nameText, "Bo");
    form.Cancel();
    EXPECT_EQ(form.result, 0);
    EXPECT_EQ(seats->GetInfo(0), "");
    EXPECT_EQ(GetMyOfflineName(), "Ann");

    ProfileForm other;
    other.Fill();
    other.nameText = "Ann";
    other.Delete();
    EXPECT_NE(g.host->messages.back().find("you cannot delete the current, active player"), std::string::npos);
    ASSERT_TRUE(other.PickName("Bo"));
    g.host->yesNoAnswers.push_back(false);
    other.Delete();
    EXPECT_EQ(Stored("Statistics", "Bo-Wins"), "2");
    other.Delete();
    EXPECT_EQ(Stored("Statistics", "Bo-Wins"), "<missing>");
    EXPECT_EQ(Stored("Profile", "Bo-Info"), "<missing>");
    EXPECT_FALSE(fs::exists(g.home() / "SaveGame" / "Gin" / "Bo.txt"));
    EXPECT_EQ(other.nameText, "Ann");
    EXPECT_EQ(std::count(other.names.begin(), other.names.end(), "Bo"), 0);
}

TEST_F(Profiles, ChangeFaceCopiesTheOwnPictureAndOkKeepsOnlyWhatIsChosen) {
    ASSERT_TRUE(ChangeName("Guest", "Ann"));
    const fs::path dir = g.dir.path() / "photos";
    const fs::path photo = OwnPicture(dir, "me.jpg");
    WriteFile(dir / "me150.jpg", "large");
    ProfileForm form;
    form.Fill();
    form.nameText.clear();
    form.ChangeFace();
    EXPECT_EQ(g.host->messages.back(), "Please enter your player name before selecting a picture");
    form.nameText = "Ann";
    const std::string faceBefore = seats->GetFaceName(0);
    g.host->pictureAnswer = static_cast<int>(form.PortraitChoices().size());   // "My own picture..."
    g.host->pictureFileAnswers.push_back(photo.string());
    form.ChangeFace();
    const fs::path faces = g.dir.path() / "Common Files" / "Faces";
    EXPECT_TRUE(fs::exists(faces / "Ann.jpg"));
    EXPECT_TRUE(fs::exists(faces / "Happy" / "Ann.jpg"));
    EXPECT_EQ(ReadFile(faces / "Ann150.jpg"), "large");
    EXPECT_TRUE(form.m_flgChangedCustomPic);
    // The window shows the new face; South's at the table waits for OK.
    EXPECT_EQ(form.FaceName(), "Ann");
    EXPECT_EQ(seats->GetFaceName(0), faceBefore);
    EXPECT_EQ(CustomPortraitFile("Ann"), "..\\Common Files\\Faces\\Ann.jpg");
    // A generated portrait instead: OK drops the plain copy, the smiling one stays.
    g.host->pictureAnswer = 2;
    form.ChangeFace();
    EXPECT_EQ(form.southPicName, GeneratedPortraitNames()[2]);
    form.OK();
    EXPECT_EQ(form.result, -1);
    EXPECT_FALSE(fs::exists(faces / "Ann.jpg"));
    EXPECT_TRUE(fs::exists(faces / "Happy" / "Ann.jpg"));
    EXPECT_EQ(Stored("Profile", "Ann-PicName"), GeneratedPortraitNames()[2]);
    EXPECT_EQ(seats->GetFaceName(0), GeneratedPortraitNames()[2]);
}

// A face chosen in the profile window reaches South's seat with OK only; Cancel
// leaves South as it was.
TEST_F(Profiles, AFaceChosenReachesTheTableOnlyWithOk) {
    ASSERT_TRUE(ChangeName("Guest", "Ann"));
    for (bool ok : {false, true}) {
        const std::string before = seats->GetFaceName(0);
        const int facesChanged = g.host->facesChanged;
        ProfileForm form;
        form.Fill();
        const int pick = before == GeneratedPortraitNames()[3] ? 4 : 3;
        g.host->pictureAnswer = pick;
        form.ChangeFace();
        ASSERT_EQ(form.FaceName(), GeneratedPortraitNames()[static_cast<size_t>(pick)]);
        EXPECT_EQ(seats->GetFaceName(0), before) << "before " << (ok ? "OK" : "Cancel");
        EXPECT_EQ(g.host->facesChanged, facesChanged) << "the table's faces were reloaded before " << (ok ? "OK" : "Cancel");
        ok ? form.OK() : form.Cancel();
        EXPECT_EQ(seats->GetFaceName(0), ok ? form.FaceName() : before) << (ok ? "OK" : "Cancel");
    }
}

// A new player's face is none of the characters', so it never doubles an opponent's.
TEST_F(Profiles, ANewPlayersFaceIsNoCharactersFace) {
    ASSERT_TRUE(ChangeName("Guest", "Newcomer"));
    const std::string face = seats->GetFaceName(0);
    for (int slot = 0; slot < clsBot::NUM_SLOTS; ++slot) {
        EXPECT_NE(face, clsBot::GetOriginalName(slot));
        seats->SetPosition(NORTH, clsBot::GetOriginalName(slot));
        seats->SetStyle(NORTH, slot);
        EXPECT_NE(seats->GetFaceName(0), seats->GetFaceName(NORTH));
    }
}

// Two people share the computer: Ann plays, Bo takes over in the middle of Ann's
// hand, then Ann comes back. Each keeps their own game, statistics and profile.
TEST_F(Profiles, TwoPlayersSwitchMidGameAndKeepTheirOwnGamesStatisticsAndProfiles) {
    BuildCardTables();
    Game().Opts->ResetOptions("");
    seats->SetNotPlayingFlags();
    Game().Eng->m_sngDelaySecs = 0;
    Game().Eng->m_flgFirstGame = false;
    Game().Table->m_flgCutDeck = false;
    SeedRandom(4242);
    ASSERT_TRUE(ChangeName("Guest", "Ann"));
    seats->SetFrom(0, "Annville");
    seats->SaveProfileInfo();

    // Who should change to whom at the next wait of the person, with which profile.
    struct Switch { std::string to, from; };
    std::vector<Switch> switches;
    int scored = 0;
    PersonScript person;
    int waits = 0;
    std::string annAtSwitch, annScoreAtSwitch;
    bool finished = false;
    g.host->profileDialog = [&](ProfileForm& form) {
        const Switch s = switches.front();
        switches.erase(switches.begin());
        form.PickName(s.to);
        form.SetFrom(s.from);
        form.OK();
    };
    g.host->windowShown = [&](std::string_view w) {
        if (w == "score") ++scored;
    };
    g.host->human = [&] {
        ++waits;
        const std::string state = Game().Eng->m_strGameState;
        // Ann has finished one hand and is in the middle of her second: Bo sits down.
        if (GetMyOfflineName() == "Ann" && scored == 1 && state == "DiscardOrMeld" && annAtSwitch.empty()) {
            annAtSwitch = "taken";
            annScoreAtSwitch = std::to_string(Game().Scorecard->GetScore(SOUTH)) + "/" +
                               std::to_string(Game().Scorecard->GetScore(NORTH));
            switches.push_back({"Bo", "Bo's town"});
            seats->ChangeProfile();
            return;
        }
        // Bo plays a hand of his own game, then Ann comes back to hers.
        if (GetMyOfflineName() == "Bo" && scored == 2 && state == "DiscardOrMeld") {
            switches.push_back({"Ann", "Annville"});
            seats->ChangeProfile();
            return;
        }
        if (GetMyOfflineName() == "Ann" && scored == 2 && !annAtSwitch.empty()) {
            // Ann's game is back with the scores she had.
            EXPECT_EQ(std::to_string(Game().Scorecard->GetScore(SOUTH)) + "/" +
                          std::to_string(Game().Scorecard->GetScore(NORTH)),
                      annScoreAtSwitch);
            finished = true;
            Game().Eng->m_flgNewGame = true;
            return;
        }
        if (waits > 4000) {
            ADD_FAILURE() << "the games never reached the switches";
            finished = true;
            Game().Eng->m_flgNewGame = true;
            return;
        }
        person();
    };
    // Game after game, as the program runs them.
    for (int games = 0; games < 6 && !finished; ++games) NewGame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(g.host->profileDialogs, 2);
    EXPECT_EQ(GetMyOfflineName(), "Ann");
    // Each autosave holds its own player's game.
    const std::string annGame = ReadFile(g.home() / "SaveGame" / "Gin" / "Ann.txt");
    const std::string boGame = ReadFile(g.home() / "SaveGame" / "Gin" / "Bo.txt");
    EXPECT_NE(annGame.find("Ann"), std::string::npos);
    EXPECT_NE(boGame.find("Bo"), std::string::npos);
    EXPECT_EQ(boGame.find("Ann"), std::string::npos);
    // Ann played a whole hand and part of another, Bo one hand: counted apart.
    EXPECT_EQ(Stored("Statistics", "Ann-Hands"), "1");
    EXPECT_EQ(Stored("Statistics", "Bo-Hands"), "1");
    EXPECT_EQ(Stored("Profile", "Ann-From"), "Annville");
    EXPECT_EQ(Stored("Profile", "Bo-From"), "Bo's town");
    EXPECT_EQ(seats->GetFrom(0), "Annville");
}

TEST_F(Profiles, DeletingAProfileLeavesNoCountOfItBehind) {
    SettingsStore& store = g.host->Settings();
    for (const char* who : {"Ann", "[1]Ann", "Bob"}) {
        store.Set("Profile", std::string(who) + "-Info", "about");
        store.Set("Profile", std::string(who) + "-Rating", "1500");
        for (const std::string& suffix : StatisticKeySuffixes()) store.Set("Statistics", who + suffix, "3");
    }
    DeleteProfileAndGame("Ann");
    for (const char* who : {"Ann", "[1]Ann"}) {
        EXPECT_EQ(Stored("Profile", std::string(who) + "-Info"), "<missing>") << who;
        EXPECT_EQ(Stored("Profile", std::string(who) + "-Rating"), "<missing>") << who;
        // The assisted-games count too: a new player of the same name starts clean.
        for (const std::string& suffix : StatisticKeySuffixes())
            EXPECT_EQ(Stored("Statistics", who + suffix), "<missing>") << who << suffix;
    }
    EXPECT_EQ(Stored("Statistics", "Bob-Assisted"), "3");
    EXPECT_EQ(Stored("Profile", "Bob-Rating"), "1500");
}
