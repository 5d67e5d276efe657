// The start menu without its window: layout, the lit button, keys and pointer,
// the shimmer's timing, and what each title button does to the game.
#include "addons/search_path.h"
#include "core/clsEngRummy.h"
#include "core/game_state.h"
#include "core/host_services.h"
#include "options/clsOpts.h"
#include "core/runtime.h"
#include "core/startup.h"
#include "support/game_file_play.h"
#include "table/start_menu.h"
#include "table/start_menu_actions.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace startmenu;

namespace {

Pictures TitleOnly() {
    Pictures p;
    p.titleArea = {612, 192};
    p.gameName = {402, 64};
    for (int b : {kContinue, kNewGame, kExit}) p.buttons[b] = {180, 44};
    return p;
}

Pictures WithLowerArea() {
    Pictures p = TitleOnly();
    p.buttons[kBanner] = {560, 44};
    for (int b = kPicture1; b <= kPicture3; ++b) p.buttons[b] = {120, 96};
    return p;
}

}  // namespace

TEST(StartMenuLayout, PlacesTheTitleButtonsAndTheLowerArea) {
    const Layout l = LayOut(WithLowerArea(), 6);
    EXPECT_EQ(l.titleArea, (Rect{12, 36, 612, 192}));
    EXPECT_EQ(l.shimmer, (Rect{40, 54, 372, 61}));
    EXPECT_EQ(l.buttons[kContinue], (Rect{422, 56, 180, 44}));
    EXPECT_EQ(l.buttons[kNewGame], (Rect{422, 110, 180, 44}));
    EXPECT_EQ(l.buttons[kExit], (Rect{422, 164, 180, 44}));
    // The game's name reaches to 8 pixels left of the new-game button.
    EXPECT_EQ(l.gameName, (Rect{12, 122, 402, 64}));
    EXPECT_EQ(l.width, 636);
    EXPECT_EQ(l.buttons[kBanner], (Rect{38, 238, 560, 44}));
    // The middle picture centred, the outer ones centred in the space either side.
    EXPECT_EQ(l.buttons[7], (Rect{258, 292, 120, 96}));
    EXPECT_EQ(l.buttons[6], (Rect{69, 292, 120, 96}));
    EXPECT_EQ(l.buttons[8], (Rect{447, 292, 120, 96}));
    EXPECT_EQ(l.height, 388 + 6 + 10);
}

TEST(StartMenuLayout, WithoutTheLowerAreaTheWindowEndsUnderTheTitle) {
    const Layout l = LayOut(TitleOnly(), 6);
    EXPECT_EQ(l.height, 228 + 6 + 10);
    const Menu m(l);
    EXPECT_EQ(m.VisibleButtons(), (std::vector<int>{1, 2, 3}));
    // Missing title pictures still leave their buttons to click.
    const Layout empty = LayOut(Pictures{}, 6);
    EXPECT_EQ(Menu(empty).VisibleButtons(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(empty.buttons[kExit].h, 0);
}

TEST(StartMenuHighlight, ArrowsStepThroughTheShownButtonsAndWrap) {
    struct Case {
        bool lower;
        int from;
        Key key;
        int lit;
    };
    const Case cases[] = {
        {true, 1, Key::Up, 8},    {true, 1, Key::Left, 8},  {true, 8, Key::Down, 1}, {true, 8, Key::Right, 1},
        {true, 3, Key::Down, 5},  {true, 5, Key::Up, 3},    {true, 6, Key::Right, 7}, {true, 2, Key::Left, 1},
        {false, 1, Key::Up, 3},   {false, 3, Key::Down, 1}, {false, 2, Key::Down, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.lower ? " with" : " without") + " the lower area");
        Menu m(LayOut(c.lower ? WithLowerArea() : TitleOnly(), 6));
        m.OnShow();
        m.OnKeyDown(Key::Down);
        // Walk the light to the start button with the pointer, then press the key.
        const Rect r = m.GetLayout().buttons[c.from];
        ASSERT_TRUE(m.OnMouseMove(r.x + 1, r.y + 1) || m.Highlighted() == c.from);
        EXPECT_EQ(m.OnKeyUp(c.key), kNone);
        EXPECT_EQ(m.Highlighted(), c.lit);
    }
}

TEST(StartMenuHighlight, ThePointerLightsOnlyWhenItReallyMoves) {
    Menu m(LayOut(WithLowerArea(), 6));
    m.OnShow();
    EXPECT_EQ(m.Highlighted(), kContinue);
    const Rect pic = m.GetLayout().buttons[7];
    EXPECT_TRUE(m.OnMouseMove(pic.x + 5, pic.y + 5));
    EXPECT_EQ(m.Highlighted(), 7);
    m.OnKeyDown(Key::Right);
    m.OnKeyUp(Key::Right);
    EXPECT_EQ(m.Highlighted(), 8);
    // The same position again (a window shown under a still pointer) changes nothing.
    EXPECT_FALSE(m.OnMouseMove(pic.x + 5, pic.y + 5));
    EXPECT_EQ(m.Highlighted(), 8);
    // Over the background the light stays where it was.
    EXPECT_FALSE(m.OnMouseMove(2, 2));
    EXPECT_EQ(m.Highlighted(), 8);
    m.OnFocusLost();
    EXPECT_EQ(m.Highlighted(), kNone);
    // Down with nothing lit lights the first button, Up the last.
    m.OnKeyUp(Key::Down);
    EXPECT_EQ(m.Highlighted(), kContinue);
    m.OnFocusLost();
    m.OnKeyUp(Key::Up);
    EXPECT_EQ(m.Highlighted(), 8);
}

TEST(StartMenuKeys, EachKeyActsOnlyAfterAKeyWentDownInTheMenu) {
    struct Case {
        Key key;
        bool continueEnabled;
        int chosen;
    };
    const Case cases[] = {
        {Key::Escape, true, kContinue}, {Key::Escape, false, kNone}, {Key::C, true, kContinue},
        {Key::T, true, kContinue},      {Key::N, true, kNewGame},    {Key::Enter, true, kContinue},
        {Key::Other, true, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Menu m(LayOut(WithLowerArea(), 6), c.continueEnabled);
        m.OnShow();
        // The key-up of whatever closed the window before: not the menu's.
        EXPECT_EQ(m.OnKeyUp(c.key), kNone);
        m.OnKeyDown(c.key);
        EXPECT_EQ(m.OnKeyUp(c.key), c.chosen);
        // Showing the menu again forgets the key.
        m.OnShow();
        EXPECT_EQ(m.OnKeyUp(c.key), kNone);
    }
}

TEST(StartMenuKeys, EnterActivatesTheLitButton) {
    Menu m(LayOut(WithLowerArea(), 6));
    m.OnShow();
    m.OnKeyDown(Key::Down);
    m.OnKeyUp(Key::Down);
    m.OnKeyUp(Key::Down);
    EXPECT_EQ(m.OnKeyUp(Key::Enter), kExit);
    m.OnKeyUp(Key::Down);
    EXPECT_EQ(m.OnKeyUp(Key::Enter), kBanner);
    m.OnFocusLost();
    EXPECT_EQ(m.OnKeyUp(Key::Enter), kNone);
    EXPECT_EQ(HelpTopicFor(kBanner), "How to Play");
    EXPECT_EQ(HelpTopicFor(kExit), "");
}

TEST(StartMenuShimmer, FrameNamesCarryTwoDigitsBelowTen) {
    EXPECT_EQ(ShimmerFrameName(1), "\\Images\\frmShimmerTitle_01.gif");
    EXPECT_EQ(ShimmerFrameName(9), "\\Images\\frmShimmerTitle_09.gif");
    EXPECT_EQ(ShimmerFrameName(10), "\\Images\\frmShimmerTitle_10.gif");
    EXPECT_EQ(ShimmerFrameName(12), "\\Images\\frmShimmerTitle_12.gif");
}

TEST(StartMenuShimmer, ThreeFramesOnDiskSweepThenPauseThreeSeconds) {
    HeadlessGame g;
    for (const char* n : {"01", "02", "03", "05"})
        WriteFile(g.home() / "Images" / (std::string("frmShimmerTitle_") + n + ".png"), "picture");
    // The list ends at the first missing number: 05 is never reached.
    const int frames = CountShimmerFrames([](const std::string& name) { return !FindGameFile(name).empty(); });
    ASSERT_EQ(frames, 3);

    ShimmerSchedule s(frames);
    int now = s.Restart();
    EXPECT_EQ(now, 1000);
    std::vector<std::pair<int, int>> shown;  // time, 1-based frame
    for (int i = 0; i < 8; ++i) {
        const ShimmerSchedule::Step step = s.Tick();
        if (step.frame >= 0) shown.emplace_back(now, step.frame + 1);
        now += step.waitMs;
    }
    const std::vector<std::pair<int, int>> expected = {
        {1000, 1}, {1150, 2}, {4300, 1}, {4450, 2}, {7600, 1}, {7750, 2}};
    EXPECT_EQ(shown, expected);
    // Restarting begins the sweep at the first frame again.
    s.Tick();
    EXPECT_EQ(s.Restart(), 1000);
    EXPECT_EQ(s.Tick().frame, 0);
}

TEST(StartMenuShimmer, NoFramesOrOneNeverShowsAFrame) {
    for (int count : {0, 1}) {
        ShimmerSchedule s(count);
        s.Restart();
        for (int i = 0; i < 3; ++i) {
            const ShimmerSchedule::Step step = s.Tick();
            EXPECT_EQ(step.frame, -1);
            EXPECT_EQ(step.waitMs, 3000);
        }
    }
}

// What the title buttons do, with and without an autosaved game, during start-up and after.
struct StartMenuActions : ::testing::Test {
    HeadlessGame g;
    void SetUp() override {
        Game().CreateAll();
        Startup() = StartupState{};
        MainMenuRequest() = MainMenuState{};
        // The lesson starts only where its files are.
        WriteFile(g.home() / "SaveGame" / "G101Hand.txt", "hand");
        WriteFile(g.home() / "SaveGame" / "G101Lessons.txt", "pages");
    }
    void SetAutosave(bool present) {
        const auto file = g.home() / "SaveGame" / "Gin" / "Guest.txt";
        if (present) WriteFile(file, "saved");
        else std::filesystem::remove(file);
    }
    void SetStartingUp(bool startingUp) {
        Game().Eng->m_strGameState = std::string(startingUp ? gamestate::kStartupDone : gamestate::kNewHand);
    }
};

TEST_F(StartMenuActions, TheFirstButtonShowsContinueOnlyWithAnAutosave) {
    SetAutosave(false);
    EXPECT_STREQ(FirstButtonPicture(AutosaveExists()), "\\Images\\butTitleTutorial.gif");
    SetAutosave(true);
    EXPECT_STREQ(FirstButtonPicture(AutosaveExists()), "\\Images\\butTitleContinue.gif");
}

TEST_F(StartMenuActions, EachButtonDuringStartupAndAfterwards) {
    struct Case {
        const char* name;
        int button;
        bool startingUp, autosave;
        bool tutorialRequested, menuNewGame, engineNewGame;
    };
    const Case cases[] = {
        {"continue the saved game at start-up", kContinue, true, true, false, false, false},
        {"tutorial at start-up", kContinue, true, false, true, false, false},
        {"continue the saved game later", kContinue, false, true, false, false, false},
        // Outside start-up the tutorial itself asks for its game.
        {"tutorial later", kContinue, false, false, false, false, true},
        {"new game at start-up", kNewGame, true, true, false, true, false},
        {"new game later", kNewGame, false, true, false, false, true},
        {"lower-area picture", 6, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetAutosave(c.autosave);
        SetStartingUp(c.startingUp);
        Game().Eng->m_flgNewGame = false;
        Game().Eng->m_iTutorialStep = 0;
        EXPECT_EQ(DuringStartup(), c.startingUp);
        CarryOut(c.button);
        EXPECT_EQ(Startup().StartTutorialRequested, c.tutorialRequested);
        EXPECT_EQ(MainMenuRequest().m_flgNewGame, c.menuNewGame);
        const bool engineAsked = Game().Eng->m_flgNewGame || Game().Eng->m_iTutorialStep > 0;
        EXPECT_EQ(engineAsked, c.engineNewGame);
    }
}

TEST_F(StartMenuActions, ExitEndsTheProgramInOrder) {
    SetStartingUp(true);
    EXPECT_THROW(CarryOut(kExit), ProcessEnd);
    EXPECT_EQ(Game().Eng, nullptr);
}

// The start menu's choice as start-up meets it: an autosaved game is continued
// unless a new game was chosen, which then asks for the variation first.
TEST(StartMenuAtStartup, NewGameLeavesTheSavedGameAndAsksForTheVariation) {
    HeadlessGame first;
    std::string saved;
    PlayUntilDiscard play{1, [&] {
                              saved = Snapshot();
                              ShutDown();
                          }};
    first.host->human = [&] { play(); };
    ASSERT_EQ(Main("", "crestgin"), 0);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(std::filesystem::exists(first.home() / "SaveGame" / "Gin" / "Guest.txt"));
    for (const char* n : {"Classic", "Aces", "Simple", "Oklahoma", "Boxes"})
        WriteFile(first.home() / "Images" / (std::string("VX_Opt") + n + ".gif"), "picture");

    struct Case {
        const char* name;
        int button;
        bool resumed;
    };
    for (const Case& c : {Case{"nothing chosen", kNone, true}, Case{"continue", kContinue, true},
                          Case{"new game", kNewGame, false}}) {
        SCOPED_TRACE(c.name);
        first.scope.reset();
        HeadlessHost host(first.home(), std::filesystem::path(), first.settingsFile());
        GameScope scope(host);
        host.startMenu = [&] { CarryOut(c.button); };
        std::string atFirstWait;
        host.human = [&] {
            atFirstWait = Snapshot();
            // Leave the autosave as it was for the next case.
            Game().Eng->m_flgShuttingDown = true;
            ShutDown();
        };
        host.pictureAnswer = 0;
        EXPECT_EQ(Main("", "crestgin"), 0);
        EXPECT_EQ(host.startMenus, 1);
        EXPECT_EQ(atFirstWait == saved, c.resumed);
        EXPECT_EQ(host.offeredPictures.empty(), c.resumed);
        EXPECT_FALSE(MainMenuRequest().m_flgNewGame);
    }
}

// A new game chosen on the start menu leaves the saved hands, not the person's
// options: the preferences of the saved game (its rules give way to the variation
// the new game asks for), South's picture and the applied skin are those of the new
// game, and the autosave written afterwards carries them, not the defaults.
TEST(StartMenuAtStartup, NewGameKeepsTheSavedOptionsPictureAndSkin) {
    HeadlessGame first;
    PlayUntilDiscard play{1, [&] {
                              Game().Opts->SetOptsString("SortAlgo:H,HL:N");
                              ShutDown();
                          }};
    first.host->human = [&] { play(); };
    ASSERT_EQ(Main("", "crestgin"), 0);
    const std::filesystem::path autosave = first.home() / "SaveGame" / "Gin" / "Guest.txt";
    ASSERT_NE(ReadFile(autosave).find("SortAlgo:H"), std::string::npos);
    for (const char* n : {"Classic", "Aces", "Simple", "Oklahoma", "Boxes"})
        WriteFile(first.home() / "Images" / (std::string("VX_Opt") + n + ".gif"), "picture");

    first.scope.reset();
    HeadlessHost host(first.home(), std::filesystem::path(), first.settingsFile());
    GameScope scope(host);
    SaveSetting("Profile", "Guest-PicName", "Nadia");
    SaveSetting("Skin", "Current", "Harbour");
    host.startMenu = [&] { CarryOut(kNewGame); };
    host.pictureAnswer = 0;
    std::string sort, popUp, picture, skin;
    host.human = [&] {
        sort = Game().Opts->GetOpt("SortAlgo");
        popUp = Game().Opts->GetOpt("HL");
        picture = GetSetting("Profile", "Guest-PicName", "");
        skin = GetSetting("Skin", "Current", "");
        ShutDown();
    };
    EXPECT_EQ(Main("", "crestgin"), 0);
    EXPECT_EQ(host.offeredPictures.empty(), false);   // the new game was asked for
    EXPECT_EQ(sort, "H");
    EXPECT_EQ(popUp, "N");
    EXPECT_EQ(picture, "Nadia");
    EXPECT_EQ(skin, "Harbour");
    // What is saved over the player's is theirs.
    const std::string after = ReadFile(autosave);
    EXPECT_NE(after.find("SortAlgo:H"), std::string::npos);
    EXPECT_NE(after.find("HL:N"), std::string::npos);
}
