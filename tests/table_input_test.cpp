// The table's input without a window: clicks, drags and keys turned into the
// engine's flags, the typed codes, the difficulty levels, the menus' states and
// the prompt.
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/games.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_menus.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixture for tests that drive the table as a player would. It builds a game without a window,
// creates every game object, resets the options and marks the seats not playing. It then keeps raw
// pointers to the objects the tests use. The pointers borrow from the objects held by Game() and
// stay valid while g lives; the fixture never frees them.
struct TableInput : ::testing::Test {
    // Declared before the pointers, so it is built before the constructor body runs. Tests script
    // answers through g.host and read back the messages, sounds, prompts and status texts it
    // records.
    HeadlessGame g;
    clsTable* table;
    clsHand* hand;
    clsEngRummy* eng;
    clsPlayer* player;
    clsScorecard* pad;

    TableInput() {
        Game().CreateAll();
        // Options are reset before any test changes them, so settings left by one test do not leak
        // into the next.
        Game().Opts->ResetOptions("");
        Game().Player->SetNotPlayingFlags();
        table = Game().Table.get();
        hand = Game().Hand.get();
        eng = Game().Eng.get();
        player = Game().Player.get();
        pad = Game().Scorecard.get();
        // With no delay, engine loops such as HumanDiscard run without pausing. The demo-mode test
        // also depends on this starting value, because it checks that the delay becomes 2 seconds.
        eng->m_sngDelaySecs = 0;
    }
    // South holds these cards and is to discard.
    void Discarding(std::initializer_list<const char*> cards) {
        // The hand is cleared before South's cards are added, so the hand holds exactly the listed
        // cards, in that order.
        hand->ClearCards();
        for (const char* c : cards) hand->AddCard(SOUTH, TextToCard(c));
        eng->m_strGameState = "DiscardOrMeld";
        // The turn indicator goes to South because hover and clicks only act on the seat whose
        // turn it is; the hover test turns it to North to show this.
        Game().Indicator->SetPosition(SOUTH);
        // The layout runs after the cards are dealt, so the fan positions match the number of
        // cards South now holds.
        Layout();
        // Clears the selection so that the next click in a test is the only choice the engine
        // would see.
        table->Input().m_flgNotSelected = true;
        table->Input().m_iSelected = NO_CARD;
    }
    // Fixes the table at 1024 by 744, so every coordinate helper below gives the same numbers on
    // each run. SizeFaces and Stock Resize then recompute the seat and pile positions from that
    // size. Call it before CardX, CardY or any click that aims at a card.
    void Layout() {
        table->m_iTableWidth = 1024;
        table->m_iTableHeight = 744;
        player->SizeFaces();
        Game().Stock->Resize();
    }
    int Top() const { return player->GetCardsTop(SOUTH); }
    // Gap between the left edges of the first two fan cards, which is how much of each overlapped
    // card shows. For example, cards at x 300 and 320 give a step of 20, so CardX(k) hits the k-th
    // card 10 pixels past its left edge.
    int Step() const { return player->GetFanCardX(SOUTH, 1) - player->GetCardsLeft(SOUTH); }
    // The middle of the visible strip of the k-th card from the left.
    int CardX(int k) const { return player->GetFanCardX(SOUTH, k) + Step() / 2; }
    // Vertical middle of a card that has not been raised: the fan's top plus half of the scaled
    // card height.
    int CardY() const { return Top() + Game().Deck->ScaledCardY() / 2; }
    // Press and release at the same point with no wait between them, so the table treats it as a
    // click and never as a drag or a carry.
    void Click(int button, int x, int y) {
        table->picView_MouseDown(button, 0, x, y);
        table->picView_MouseUp(button, 0, x, y);
    }
    // Feeds each character as a keyboard would. KeyDown and KeyUp get the upper-case code, and
    // KeyPress gets the character as typed. This is why the typed buffer later reads in upper
    // case, for example "GRUMBLEW".
    void Type(std::string_view text) {
        for (char c : text) {
            int code = std::toupper(static_cast<unsigned char>(c));
            table->frmView_KeyDown(code, 0);
            table->frmView_KeyPress(c);
            table->frmView_KeyUp(code, 0);
        }
    }
    // Maps a position counted from the left of the fan to the hand's slot. Tests compare slots
    // through SlotOfVisualIndex because slot order and screen order can differ.
    int CardAt(int k) const { return hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(k)); }
};

// ---- Typed codes. ----

TEST(TypedKeys, PrefixesAreKeptAndOtherTextIsCutToItsLastKey) {
    // Each case gives the text typed, the prefix kept for later keys, and the full code
    // recognized, if any. For example, "grumblewx" is no prefix of a code, so only its last key
    // "x" is kept. "GrumbleWisp" completes a code in lower case and keeps nothing.
    struct Case {
        const char* typed;
        const char* kept;
        const char* completed;
    } cases[] = {
        {"grumblew", "grumblew", ""},  {"grumblewx", "x", ""},           {"GrumbleWisp", "", "grumblewisp"},
        {"dork", "dork", ""},          {"zq", "q", ""},                  {"pinwheel", "", "pinwheel"},
        {"ploughm", "ploughm", ""},    {"cobblestunes", "", "cobblestunes"}, {"p", "p", ""},
    };
    // MatchTypedKeys returns the kept prefix and writes the completed code through its second
    // argument; an empty string means nothing was completed.
    for (const Case& c : cases) {
        std::string completed;
        EXPECT_EQ(clsTable::MatchTypedKeys(c.typed, completed), c.kept) << c.typed;
        EXPECT_EQ(completed, c.completed) << c.typed;
    }
    // Only the full code counts as a cheat code; a prefix of it is rejected.
    EXPECT_TRUE(clsTable::IsCheatCode("HARVOXEN"));
    EXPECT_FALSE(clsTable::IsCheatCode("harvox"));
}

TEST_F(TableInput, TypingGrumblewispPutsSouthOnePointShortOfTheEnd) {
    // With an end score of 100, the code leaves South at 99, one point short. The score stays 0
    // until the last key arrives.
    pad->SetGameEndScore(100);
    Type("grumblew");
    EXPECT_EQ(table->m_strTypedKeys, "GRUMBLEW");
    EXPECT_EQ(pad->GetScore(SOUTH), 0);
    Type("isp");
    EXPECT_EQ(pad->GetScore(SOUTH), 99);
    EXPECT_EQ(table->m_strTypedKeys, "");
    // Eleven keys produce a single recorded sound, so the keystrokes themselves are silent and one
    // click marks the whole code.
    ASSERT_EQ(g.host->soundFiles.size(), 1u);
    EXPECT_EQ(g.host->soundFiles[0], "\\Sounds\\KeyClick.wav");
}

TEST_F(TableInput, CodesSwapSeatsAndHands) {
    // These seats are set by name so the swap can be checked by reading the names back.
    player->SetPosition(WEST, "Orla");
    player->SetPosition(NORTH, "Tad");
    Type("dorkin");
    EXPECT_EQ(player->GetName(WEST), "Tad");
    EXPECT_EQ(player->GetName(NORTH), "Orla");

    // "ploughmo" turns the dealt hands one seat round, silently, and replays the hand.
    hand->ClearCards();
    hand->AddCard(SOUTH, TextToCard("2D"));
    hand->AddCard(WEST, TextToCard("3D"));
    hand->AddCard(NORTH, TextToCard("4D"));
    hand->AddCard(EAST, TextToCard("5D"));
    // Saves the dealt hands, which the code below turns and replays from.
    hand->SaveDealtHands();
    // The sound count is taken before typing, to show that this code adds no sound, unlike the
    // score code above.
    const size_t clicks = g.host->soundFiles.size();
    Type("ploughmo");
    EXPECT_EQ(g.host->soundFiles.size(), clicks);
    // One seat round: South now holds East's 5D and North holds West's 3D. The replay flag is
    // raised so the hand is dealt again from the turned hands.
    EXPECT_TRUE(hand->HasCardValue(SOUTH, TextToCard("5D")));
    EXPECT_TRUE(hand->HasCardValue(NORTH, TextToCard("3D")));
    EXPECT_TRUE(eng->m_flgRebidHand);
}

TEST_F(TableInput, MarigoldfencingAsksEveryPlayingSeatForItsScore) {
    pad->SetScore(SOUTH, 10);
    pad->SetScore(NORTH, 20);
    // Answers are used in order: "57" for South, then an empty answer for North, which leaves
    // North's 20 in place. Exactly two questions are asked, one for each seat in play here.
    g.host->inputAnswers = {"57", ""};
    Type("marigoldfencing");
    ASSERT_EQ(g.host->inputs.size(), 2u);
    EXPECT_EQ(g.host->inputs[0].first, "Enter desired score for " + player->GetName(SOUTH));
    EXPECT_EQ(g.host->inputs[0].second, "Debug cheat");
    EXPECT_EQ(g.host->inputs[1].first, "Enter desired score for " + player->GetName(NORTH));
    EXPECT_EQ(pad->GetScore(SOUTH), 57);
    EXPECT_EQ(pad->GetScore(NORTH), 20);   // an empty answer keeps the score
}

TEST_F(TableInput, DemoModeAsksFirstAndIsRefusedInRatedGames) {
    // The first request is declined, so demo mode stays off and the question text can be checked.
    g.host->yesNoAnswers = {false};
    Type("pinwheel");
    EXPECT_FALSE(eng->m_flgDemoMode);
    // The question names every way out, each of which is tried below.
    EXPECT_EQ(g.host->messages.back(), "Are you absolutely sure you want to enter demo mode?  Once started, a click on "
                                       "the table, Ctrl+P or closing the window stops it.");
    Type("pinwheel");
    EXPECT_TRUE(eng->m_flgDemoMode);
    EXPECT_TRUE(eng->m_flgPlayout);
    // Demo mode sets a 2-second delay and a time limit of 5; the click below restores the limit to
    // 20.
    EXPECT_FLOAT_EQ(eng->m_sngDelaySecs, 2.0f);
    EXPECT_EQ(Game().Network->GetTimeLimit(), 5);
    EXPECT_EQ(g.host->statusTexts.back(), "The computer is in demo mode...");
    // Any click on the table ends it.
    Layout();
    // A click near the table's corner hits no card or control, yet it still ends demo mode.
    Click(1, 5, 5);
    EXPECT_FALSE(eng->m_flgDemoMode);
    EXPECT_FALSE(eng->m_flgPlayout);
    EXPECT_EQ(Game().Network->GetTimeLimit(), 20);
    // Ctrl+P (and the menu's "Computer playout") ends it too.
    Type("pinwheel");
    ASSERT_TRUE(eng->m_flgDemoMode);
    // The playout menu command ends demo mode and switches the playout off along with it.
    RunMenuCommand(menu::Playout, NOBODY);
    EXPECT_FALSE(eng->m_flgDemoMode);
    EXPECT_FALSE(eng->m_flgPlayout);

    // With this game type set, typing the code again leaves demo mode off and shows the refusal
    // message instead.
    Game().Network->SetGameType(3);
    Type("pinwheel");
    EXPECT_FALSE(eng->m_flgDemoMode);
    EXPECT_EQ(g.host->messages.back(), "Sorry, but demo mode is disabled in rated, ladder, and tournament games.");
}

// The autoplay test is for those who build the game; stopping it tells how many
// games it played, on the prompt and the status line, and takes the tag off the
// window's title.
TEST_F(TableInput, AutoplayTestEndsWithTheNumberOfGamesItPlayed) {
    // RefreshTable sets the window caption. The caption is saved so the test can check that the
    // autoplay tag is added and later removed.
    RefreshTable();
    const std::string own = g.host->caption;
    ASSERT_EQ(own.rfind("Crestmark Gin v", 0), 0u) << own;
    Type("quillpot");
    EXPECT_FALSE(eng->m_flgPlayout);
    EXPECT_EQ(g.host->messages.back(), "Sorry, but auto-test mode is only available to those with special access.");

    // The autoplay code needs the development-environment flag; without it, the refusal above is
    // shown.
    eng->m_flgInsideDevEnv = true;
    // The counter starts at 40 and grows by 3 before the stop. The report says 3, so it counts the
    // games played since the test began: 43 minus 40.
    SaveSetting("Statistics", "AutoTestGames", "40");
    Type("quillpot");
    ASSERT_TRUE(eng->m_flgPlayoutGame);
    EXPECT_EQ(g.host->caption, own + " - Autoplay test");
    AddToSettingNumber("Statistics", "AutoTestGames", 3);
    RunMenuCommand(menu::Playout, NOBODY);
    EXPECT_FALSE(eng->m_flgPlayout);
    EXPECT_FALSE(eng->m_flgPlayoutGame);
    EXPECT_EQ(g.host->caption, own);
    EXPECT_EQ(g.host->prompts.back(), "Autotested for a total of 3 games.");
    EXPECT_EQ(g.host->statusTexts.back(), "Autotested for a total of 3 games.");
}

TEST_F(TableInput, CodesSleepDuringTheTutorial) {
    // Any nonzero tutorial step puts the codes to sleep: the score stays 0 and no sound is
    // recorded.
    eng->m_iTutorialStep = 3;
    Type("grumblewisp");
    EXPECT_EQ(pad->GetScore(SOUTH), 0);
    EXPECT_TRUE(g.host->soundFiles.empty());
}

// ---- Difficulty. ----

TEST(Difficulty, HandicapFollowsTheLevelAndTheEndScore) {
    // Each case gives level, end score, player configuration and expected handicap. At level 4 the
    // handicap is a fifth of the end score in these cases: 100 gives 20 and 250 gives 50. Level 0
    // gives the same size with the opposite sign, configuration 3 flips the sign, levels 2 and 3
    // give 0, and an end score of 0 gives 0.
    struct Case {
        int level, end, config, handicap;
    } cases[] = {{4, 100, 0, 20}, {4, 100, 3, -20}, {0, 100, 0, -20}, {0, 100, 3, 20},
                 {2, 100, 0, 0},  {3, 100, 0, 0},   {4, 250, 0, 50},  {4, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(clsTable::HandicapFor(c.level, c.end, c.config), c.handicap) << c.level << " " << c.end << " " << c.config;
    // The question names the size of the handicap, whatever its sign.
    for (int h : {20, -20})
        EXPECT_NE(clsTable::DifficultyQuestion(4, "Pip", h, false).find("Handicapped by 20 for extra challenge!"), std::string::npos);
    // With the last argument true, the question ends by asking to proceed to the named level.
    EXPECT_EQ(clsTable::DifficultyQuestion(3, "Gusto", 0, true),
              "Change to Gusto for a challenging level of difficulty?  Player will use advanced strategies that may "
              "confuse a recreational player. Proceed to the Challenger level?");
}

// Configuration 0 seats only North, so West and East are left unchecked (nullptr). Configuration 2
// seats three opponents. Each case also gives the coach style and the handicap the level must set.
TEST_F(TableInput, EachLevelSeatsItsCharactersAndReadsBackAsItself) {
    struct Seats {
        int config;
        int level;
        const char* west;
        const char* north;
        const char* east;
        int coach, handicap;
    } cases[] = {
        {0, 0, nullptr, "Pella", nullptr, 4, -20}, {0, 1, nullptr, "Rook", nullptr, 4, 0},
        {0, 2, nullptr, "Tad", nullptr, 4, 0},     {0, 3, nullptr, "Gusto", nullptr, 7, 0},
        {0, 4, nullptr, "Pip", nullptr, 6, 20},    {2, 0, "Pella", "Nadia", "Rook", 4, -20},
        {2, 1, "Pella", "Nadia", "Tad", 4, 0},     {2, 2, "Orla", "Tad", "Nadia", 4, 0},
        {2, 3, "Pip", "Gusto", "Lumi", 7, 0},      {2, 4, "Gusto", "Pip", "Lumi", 6, 20},
    };
    for (const Seats& c : cases) {
        // Each case resets the configuration, the seats and the end score, so no case depends on
        // the case before it.
        pad->SetPlayerConfigOption(c.config);
        player->SetNotPlayingFlags();
        pad->SetGameEndScore(100);
        ASSERT_TRUE(table->setDifficulty(c.level, false));
        if (c.west) {
            EXPECT_EQ(player->GetName(WEST), c.west) << c.config << "/" << c.level;
        }
        EXPECT_EQ(player->GetName(NORTH), c.north) << c.config << "/" << c.level;
        if (c.east) {
            EXPECT_EQ(player->GetName(EAST), c.east) << c.config << "/" << c.level;
        }
        // The help style is set in two places, the table and the shared AI state, and both must
        // agree.
        EXPECT_EQ(table->m_iHelpStyle, c.coach);
        EXPECT_EQ(Game().AIShared->m_iHelpStyle, c.coach);
        EXPECT_EQ(pad->GetHandicapPoints(), c.handicap);
        // The level read back must equal the level that was set, so each seating reads back as its
        // own level.
        EXPECT_EQ(table->m_iDifficultyLevel, c.level) << c.config << "/" << c.level;
    }
}

TEST_F(TableInput, AnAverageOpponentWithoutHandicapReadsAsApprentice) {
    // A named opponent with style 4 and no handicap is judged as level 2.
    player->SetPosition(NORTH, "Tad");   // skill 1, aggression 1
    player->SetStyle(NORTH, 4);
    pad->SetHandicapPoints(0);
    EXPECT_EQ(table->calcDifficulty(), 2);
}

TEST_F(TableInput, TheConfirmationNamesTheOpponentsAndNoKeepsTheTable) {
    pad->SetPlayerConfigOption(2);
    player->SetNotPlayingFlags();
    // Sets level 2 without asking, seating the three opponents whose West must survive the refusal
    // below.
    ASSERT_TRUE(table->setDifficulty(2, false));
    g.host->yesNoAnswers = {false};
    // With confirmation on and a "no" answer, setDifficulty returns false and leaves the seats and
    // the handicap as they were.
    EXPECT_FALSE(table->setDifficulty(4, true));
    ASSERT_FALSE(g.host->messages.empty());
    EXPECT_EQ(g.host->messages.back().rfind("Change to Gusto, Pip, and Lumi for the hardest difficulty? ", 0), 0u)
        << g.host->messages.back();
    EXPECT_EQ(player->GetName(WEST), "Orla");
    EXPECT_EQ(pad->GetHandicapPoints(), 0);

    // In configuration 1 the question names two opponents, joined by "and" rather than a list.
    pad->SetPlayerConfigOption(1);   // three players: West and East
    player->SetNotPlayingFlags();
    g.host->yesNoAnswers = {true};
    EXPECT_TRUE(table->setDifficulty(3, true));
    EXPECT_EQ(g.host->messages.back().rfind("Change to Pip and Lumi for a challenging", 0), 0u) << g.host->messages.back();
    EXPECT_EQ(player->GetName(WEST), "Pip");
}

// The question says what the change does to the score and the hand, and it does just that.
TEST_F(TableInput, TheLevelQuestionSaysWhatBecomesOfTheScore) {
    // Expected question endings: one for a restarted game, one for a replayed hand only, and one
    // that is added when a new handicap must wait for the next game.
    const std::string restarts = "  The game's score starts again and this hand is replayed from its deal.";
    const std::string replayed = "  This hand is replayed from its deal; the game's score stays as it is.";
    const std::string later = "  The handicap counts from the next game.";
    struct Case {
        const char* state;
        int level;
        std::string ending;
        bool scoreRestarts, handReplayed;
    } cases[] = {
        {"PickupOrPass", 3, "Proceed to the Challenger level?" + restarts, true, true},
        {"PickupOrPass", 4, "for extra challenge!" + restarts, true, true},
        {"DiscardOrMeld", 1, "(Novice) level of difficulty?" + replayed, false, true},
        {"Pickup", 4, "for extra challenge!" + replayed + later, false, true},
        {"GameOver", 1, "(Novice) level of difficulty?", false, false},
        {"StartupDone", 0, "Proceed to the Beginner level?" + later, false, false},
    };
    pad->SetGameEndScore(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.level));
        // Each case first returns to level 2 from a quiet state, clears the replay flag and sets
        // the scores to 30 and 45. This way only the state under test decides what the change
        // does.
        eng->m_strGameState = "StartupDone";
        ASSERT_TRUE(table->setDifficulty(2, false));
        eng->m_flgRebidHand = false;
        pad->SetScore(SOUTH, 30);
        pad->SetScore(NORTH, 45);
        eng->m_strGameState = c.state;
        g.host->yesNoAnswers = {true};
        ASSERT_TRUE(table->setDifficulty(c.level, true));
        const std::string& q = g.host->messages.back();
        ASSERT_GE(q.size(), c.ending.size());
        EXPECT_EQ(q.substr(q.size() - c.ending.size()), c.ending) << q;
        // A restarted game starts from the handicap alone. At level 4, h is 20, so South gets 0
        // and North gets 20. At level 3, h is 0, so both start at 0. Otherwise the scores stay at
        // 30 and 45.
        const int handicap = clsTable::HandicapFor(c.level, 100, 0);
        if (c.scoreRestarts) {
            EXPECT_EQ(pad->GetScore(SOUTH), std::max(0, -handicap));
            EXPECT_EQ(pad->GetScore(NORTH), std::max(0, handicap));
        } else {
            EXPECT_EQ(pad->GetScore(SOUTH), 30);
            EXPECT_EQ(pad->GetScore(NORTH), 45);
        }
        EXPECT_EQ(eng->m_flgRebidHand, c.handReplayed);
    }
}

// New Game (the menu and Ctrl+N) asks before a game with a score behind it is dropped.
TEST_F(TableInput, NewGameAsksOnceAHandHasBeenScored) {
    const std::string question = "Start a new game?  The current game's score will be lost.";
    eng->m_strGameState = "DiscardOrMeld";
    // In hand 1 nothing has been scored yet, so a new game starts without a question; in hand 3
    // the question is asked.
    pad->SetHandNumInGame(1);
    RunMenuCommand(menu::NewGame, NOBODY);
    EXPECT_TRUE(eng->m_flgNewGame);
    EXPECT_TRUE(g.host->messages.empty());

    eng->m_flgNewGame = false;
    pad->SetHandNumInGame(3);
    // The menu's request gets "no" and the command's request gets "yes"; the same question is
    // recorded both times.
    g.host->yesNoAnswers = {false, true};
    RunMenuCommand(menu::NewGame, NOBODY);
    EXPECT_FALSE(eng->m_flgNewGame);
    CmdNewGame();
    EXPECT_TRUE(eng->m_flgNewGame);
    EXPECT_EQ(g.host->messages, (std::vector<std::string>{question, question}));

    // Leaving the tutorial asks nothing.
    eng->m_flgNewGame = false;
    // Inside the tutorial, a new game resets the step to 0 and asks nothing.
    eng->m_iTutorialStep = 2;
    g.host->messages.clear();
    CmdNewGame();
    EXPECT_TRUE(eng->m_flgNewGame);
    EXPECT_EQ(eng->m_iTutorialStep, 0);
    EXPECT_TRUE(g.host->messages.empty());
}

TEST_F(TableInput, ThePromptFollowsAChangedOpponent) {
    ASSERT_TRUE(table->setDifficulty(2, false));
    // A shown prompt that names North's opponent is rewritten when a level change seats a new
    // opponent.
    ShowPrompt("It is Tad's turn");
    ASSERT_TRUE(table->setDifficulty(4, false));
    EXPECT_EQ(CurrentPrompt(), "It is Pip's turn");
}

TEST_F(TableInput, RandomPlayersSeatsThreeDifferentCharacters) {
    // A fixed seed makes the twenty seatings the same on every run. Each seating must use three
    // different names, and North must be a known person.
    SeedRandom(7);
    for (int i = 0; i < 20; ++i) {
        table->SeatRandomPlayers();
        std::string w = player->GetName(WEST), n = player->GetName(NORTH), e = player->GetName(EAST);
        EXPECT_NE(w, n);
        EXPECT_NE(w, e);
        EXPECT_NE(n, e);
        EXPECT_GE(Game().Bot->FindPerson(n), 0);
    }
}

// ---- The mouse. ----

TEST_F(TableInput, AClickOnTheHandWhileDrawingIsNoChoice) {
    // The engine's draw wait: a click on a card neither ends the wait nor picks anything.
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    // In both draw states the click leaves the selection empty and raises no card, so the engine's
    // wait goes on.
    for (const char* state : {"Pickup", "PickupOrPass"}) {
        eng->m_strGameState = state;
        table->Input().m_flgNotSelected = true;
        Click(1, CardX(2), CardY());
        EXPECT_TRUE(table->Input().m_flgNotSelected) << state;
        EXPECT_EQ(table->Input().m_iSelected, NO_CARD) << state;
        EXPECT_EQ(hand->GetPassSelectCount(), 0) << state;
    }
    // Discarding, the same click chooses the card.
    eng->m_strGameState = "DiscardOrMeld";
    Click(1, CardX(2), CardY());
    EXPECT_FALSE(table->Input().m_flgNotSelected);
    EXPECT_EQ(table->Input().m_iSelected, clsTable::SlotOfVisualIndex(2));
}

// With a card raised, the status line names the clicks that throw it, and each does;
// a click on the felt lowers the card instead.
TEST_F(TableInput, TheDiscardStatusSaysWhatThrowsTheRaisedCard) {
    // No meld and plenty of deadwood: the knocker stays off.
    Discarding({"2D", "5C", "9H", "JS", "KD", "7S", "QC", "3H", "8D", "TS", "AS"});
    // Puts a card on the discard pile, so the pile is there to be clicked.
    Game().Stock->PutDiscard(TextToCard("6D"));
    const clsPlayer& p = *player;
    // A felt point: halfway between the right edge of West's frame and East's face, 8 pixels above
    // the stock.
    const struct { int x, y; } felt{(p.GetFaceX(WEST) + p.GetFrameWidth() + p.GetFaceX(EAST)) / 2, Game().Stock->GetTop() - 8};
    // 8 pixels above the fan's top, the only card there is a raised one, so a click there hits
    // only it.
    const int raisedY = Top() - 8;   // the strip above the row that only the raised card reaches
    std::vector<std::string> seen;
    int waits = 0;
    int thrown = NO_CARD;
    // Called each time the engine waits for the human. It first records the current status text,
    // then acts according to the number of the wait.
    g.host->human = [&] {
        ++waits;
        seen.push_back(g.host->statusTexts.empty() ? "" : g.host->statusTexts.back());
        switch (waits) {
            case 1: Click(1, CardX(2), CardY()); break;   // raise a card
            case 2: Click(1, felt.x, felt.y); break;       // the felt lowers it
            case 3:
                EXPECT_EQ(hand->GetPassSelectCount(), 0);
                Click(1, CardX(4), CardY());
                break;
            case 4:
                thrown = hand->GetPassSelections(0);
                Click(1, CardX(4) - Step() / 2 + 4, raisedY);   // the raised card again
                break;
            // Ends the engine's loop through the new-game flag, so a failure cannot make the test
            // wait forever.
            default: ADD_FAILURE() << "the raised card was not thrown"; eng->m_flgNewGame = true; break;
        }
    };
    // Exactly four waits. seen[0] is the status before any click, seen[1] after the first raise,
    // seen[2] after the felt lowered it, and seen[3] after the second raise.
    eng->HumanDiscard(SOUTH);
    ASSERT_EQ(waits, 4);
    const std::string says = "You must discard: Click the card again, or the discard pile, to discard";
    EXPECT_EQ(seen[1], says);
    EXPECT_EQ(seen[3], says);
    EXPECT_NE(seen[2], says);   // lowered: nothing is raised to throw
    EXPECT_EQ(Game().Stock->GetDiscard(Game().Stock->GetDiscardCount()), thrown);
    // South held eleven cards, so ten remain after the throw, and the top of the discard pile is
    // the card that was raised.
    EXPECT_EQ(hand->CountCards(SOUTH), 10);
}

TEST_F(TableInput, AClickOnTheHandDuringARealDrawMakesNoErrorSound) {
    // A real dealt game, with South dealing, no cut and a fixed seed, so the same game is played
    // on every run.
    eng->m_flgFirstGame = false;
    table->m_flgCutDeck = false;
    player->SetDealer(SOUTH);
    SeedRandom(20261212);
    PersonScript person;
    int handClicks = 0;
    // The computer always draws from the stock, and the game is ended once the rummy turn reaches
    // 12.
    g.host->decide = [&](std::string_view what, int seat) -> std::optional<int> {
        if (eng->GetRummyTurn() >= 12) eng->m_flgNewGame = true;
        return what == "pickup" ? std::optional<int>(PICK_STOCK) : std::nullopt;
    };
    bool clickedThisWait = false;
    // During each draw wait, the first call clicks a hand card and returns, leaving the wait open.
    // The next call resets the flag and lets the scripted person draw.
    g.host->human = [&] {
        const bool drawing = eng->m_strGameState == "Pickup";
        if (drawing && !clickedThisWait) {
            Layout();
            Click(1, CardX(1), CardY());
            ++handClicks;
            clickedThisWait = true;
            return;   // the wait must go on
        }
        if (drawing) clickedThisWait = false;
        person();
    };
    NewGame();
    ASSERT_GE(handClicks, 2);
    // The test counts sound 9 as the error sound and expects none, and the status line must never
    // have been highlighted.
    EXPECT_EQ(std::count(g.host->sounds.begin(), g.host->sounds.end(), 9), 0);
    EXPECT_TRUE(g.host->highlightedStatus.empty());
}

TEST_F(TableInput, AFastDoubleClickThrowsTheCardItNames) {
    // The double click (or a card carried to the pile) arrives before the engine has
    // raised the card of the first press: the card named is the one thrown.
    eng->m_flgFirstGame = false;
    table->m_flgCutDeck = false;
    player->SetDealer(SOUTH);
    SeedRandom(20261212);
    PersonScript person;
    int thrown = NO_CARD;
    g.host->decide = [&](std::string_view what, int) -> std::optional<int> {
        // Once a card has been thrown, the next decision ends the game.
        if (thrown != NO_CARD) eng->m_flgNewGame = true;
        return what == "pickup" ? std::optional<int>(PICK_STOCK) : std::nullopt;
    };
    g.host->human = [&] {
        // Acts only at the first discard wait with nothing raised and no card taken from the
        // discard pile this turn. It names the leftmost card and asks for an immediate throw, as a
        // fast double click would.
        if (eng->m_strGameState == "DiscardOrMeld" && thrown == NO_CARD && hand->GetPassSelectCount() == 0 &&
            Game().Stock->m_iLastPickupFromDiscards == NO_CARD) {
            const int slot = clsTable::SlotOfVisualIndex(1);
            thrown = hand->GetCard(SOUTH, slot);
            table->Input().m_iSelected = slot;
            table->Input().m_flgDiscardImmediately = true;
            table->Input().m_flgNotSelected = false;
            return;
        }
        person();
    };
    NewGame();
    ASSERT_NE(thrown, NO_CARD);
    // The play history must show the named card as the one discarded.
    EXPECT_NE(Game().Board->GetPlayHistory().find("Discard " + CardToText(thrown)), std::string::npos)
        << Game().Board->GetPlayHistory();
    EXPECT_EQ(std::count(g.host->sounds.begin(), g.host->sounds.end(), 9), 0);
}

TEST_F(TableInput, TheFeltLowersTheRaisedCardAndTheKnockerKnocks) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    hand->TogglePassCard(CardAt(1));
    Game().AIShared->m_flgHinting = true;
    // A felt point: x 512 is the middle of the 1024-pixel table, and y is 60 pixels above the
    // midpoint between North's frame bottom and South's fan top.
    const int midX = 512, midY = (player->GetFaceY(NORTH) + player->GetFrameHeight() + Top()) / 2 - 60;
    // The prompt area is set to nothing, so the prompt cannot catch the felt click.
    Game().Indicator->SetPromptRect(0, 0, 0, 0);
    Click(1, midX, midY);
    EXPECT_EQ(hand->GetPassSelectCount(), 0);
    EXPECT_FALSE(Game().AIShared->m_flgHinting);
    // The engine's wait ends with "no card" so that it prompts afresh.
    EXPECT_FALSE(table->Input().m_flgNotSelected);
    // The wait ends with -1 rather than a card, so the engine prompts again instead of throwing.
    EXPECT_EQ(table->Input().m_iSelected, -1);

    table->Input().m_flgNotSelected = true;
    // The click lands 5 pixels inside the knocker's top-left corner.
    Click(1, pad->GetKnockerLeft() + 5, pad->GetKnockerTop() + 5);
    EXPECT_TRUE(pad->IsKnockerClicked());
    EXPECT_FALSE(table->Input().m_flgNotSelected);
}

TEST_F(TableInput, ACardCarriedToTheDiscardPileIsThrown) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    const clsStock& stock = *Game().Stock;
    // A point 20 pixels inside the discard pile's top-left corner.
    const int pileX = stock.m_iDiscardPileLeft + 20, pileY = stock.GetTop() + 20;
    table->picView_MouseDown(1, 0, CardX(3), CardY());
    const int slot = table->Input().m_iSelected;
    EXPECT_EQ(slot, clsTable::SlotOfVisualIndex(3));
    // Stands in for the engine having seen the press and gone back to waiting, as it would between
    // the press and the carry.
    table->Input().m_flgNotSelected = true;   // the engine has seen the press and waits again
    // Moves that come within about 10 ms of the last one are ignored (see the hover test), so time
    // is let pass before moving.
    g.host->WaitMs(100);
    EXPECT_TRUE(table->picView_MouseMove(1, (CardX(3) + pileX) / 2, (CardY() + pileY) / 2));
    EXPECT_TRUE(table->m_flgCarrying);
    // Releasing over the pile asks for an immediate throw of the carried card's slot.
    table->picView_MouseUp(1, 0, pileX, pileY);
    EXPECT_TRUE(table->Input().m_flgDiscardImmediately);
    EXPECT_EQ(table->Input().m_iSelected, slot);
    EXPECT_FALSE(table->Input().m_flgNotSelected);

    // Dropped on the felt instead, nothing is thrown.
    table->Input().m_flgDiscardImmediately = false;
    table->picView_MouseDown(1, 0, CardX(1), CardY());
    table->Input().m_flgNotSelected = true;
    g.host->WaitMs(100);
    // A drop 200 pixels above the fan is on the felt, so nothing is thrown and the selection stays
    // empty.
    table->picView_MouseMove(1, CardX(1), CardY() - 200);
    table->picView_MouseUp(1, 0, CardX(1), CardY() - 200);
    EXPECT_FALSE(table->Input().m_flgDiscardImmediately);
    EXPECT_TRUE(table->Input().m_flgNotSelected);
}

TEST_F(TableInput, ManualSortDragsACardToAnotherPlace) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    // With sort algorithm 6, a press on a card starts a drag instead of choosing the card.
    hand->SetSortHandAlgo(6);
    const int first = CardAt(0);
    table->picView_MouseDown(1, 0, CardX(0), CardY());
    EXPECT_EQ(table->m_iDraggingCard, clsTable::SlotOfVisualIndex(0));
    EXPECT_TRUE(table->Input().m_flgNotSelected);   // a drag is no choice
    g.host->WaitMs(100);
    EXPECT_TRUE(table->picView_MouseMove(1, CardX(3), CardY()));
    table->picView_MouseUp(1, 0, CardX(3), CardY());
    // Moving the first card (2D) to place 3 leaves 5C,9H,JS,2D,AS, so 5C comes first and the count
    // stays 5.
    EXPECT_EQ(CardAt(3), first);
    EXPECT_EQ(CardAt(0), TextToCard("5C"));
    EXPECT_EQ(hand->CountCards(SOUTH), 5);
    EXPECT_EQ(table->m_iDraggingCard, NO_CARD);
    EXPECT_TRUE(table->Input().m_flgNotSelected);

    // A press and release without moving is an ordinary click.
    table->picView_MouseDown(1, 0, CardX(2), CardY());
    table->picView_MouseUp(1, 0, CardX(2), CardY());
    EXPECT_FALSE(table->Input().m_flgNotSelected);
    EXPECT_EQ(table->Input().m_iSelected, clsTable::SlotOfVisualIndex(2));
}

TEST_F(TableInput, HoverHighlightsTheCardUnderThePointer) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    eng->m_flgHighlight = true;
    g.host->WaitMs(100);
    EXPECT_TRUE(table->picView_MouseMove(0, CardX(2), CardY()));
    EXPECT_EQ(hand->m_iHighLight, clsTable::SlotOfVisualIndex(2));
    // A move only 10 ms after the last one returns false and keeps the old highlight.
    g.host->WaitMs(10);   // too soon after the last move: ignored
    EXPECT_FALSE(table->picView_MouseMove(0, CardX(4), CardY()));
    EXPECT_EQ(hand->m_iHighLight, clsTable::SlotOfVisualIndex(2));
    g.host->WaitMs(100);
    // A point off the fan clears the highlight.
    EXPECT_TRUE(table->picView_MouseMove(0, 500, 300));
    EXPECT_EQ(hand->m_iHighLight, NO_CARD);
    // Not South's turn: no highlight.
    Game().Indicator->SetPosition(NORTH);
    g.host->WaitMs(100);
    EXPECT_FALSE(table->picView_MouseMove(0, CardX(2), CardY()));
    EXPECT_EQ(hand->m_iHighLight, NO_CARD);
}

TEST_F(TableInput, ClicksAskForTheRightMenu) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    // Button 2 on a card asks for the hand menu; on the felt it asks for the table menu and
    // records the click's x.
    Click(2, CardX(1), CardY());
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::Hand);
    Click(2, 500, 300);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::Table);
    EXPECT_EQ(table->m_menuRequest.x, 500);
    // North's face opens its seat's menu; in the tutorial a message says no.
    Click(1, player->GetFaceX(NORTH) + 10, player->GetFaceY(NORTH) + 10);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::Seat);
    EXPECT_EQ(table->m_menuRequest.seat, NORTH);
    eng->m_iTutorialStep = 2;
    Click(1, player->GetFaceX(NORTH) + 10, player->GetFaceY(NORTH) + 10);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::None);
    EXPECT_EQ(g.host->messages.back(), "Sorry, you may not change players while in the tutorial.");
    eng->m_iTutorialStep = 0;
    // Escape and Tab ask for the game menu.
    table->frmView_KeyDown(27, 0);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::GameMenu);
}

TEST_F(TableInput, TheHintBarAndTheScorePadTakeTheirClicks) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    // The bar's buttons where the painter puts them, side by side under the pad.
    pad->m_iHintBarHeight = 20;
    // The buttons sit side by side on one row, 700 to 719 high: the menu from x 10, undo from 55
    // and hint from 100, each 40 wide.
    pad->m_iHintBarMenuLeft = 10, pad->m_iHintBarMenuTop = 700, pad->m_iHintBarMenuWidth = 40;
    pad->m_iHintBarUndoLeft = 55, pad->m_iHintBarUndoTop = 700, pad->m_iHintBarUndoWidth = 40;
    pad->m_iHintBarHintLeft = 100, pad->m_iHintBarHintTop = 700, pad->m_iHintBarHintWidth = 40;
    Click(1, 20, 710);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::GameMenu);
    // Undo works only once the user has played, so this flag is set before the undo button is
    // clicked.
    eng->m_iUserHasPlayed = 1;
    Click(1, 60, 710);
    EXPECT_TRUE(eng->m_flgUndoPlay);
    // The point (139,719) is the hint button's last pixel on the right and on the bottom, which is
    // its left or top edge plus its size minus 1.
    Click(1, 139, 719);
    EXPECT_FALSE(Game().AIShared->m_strHintText.empty());
    // The pad away from the knocker: its menu, naming the row's player.
    ASSERT_GT(pad->m_iHeight, 0);
    // The click lands 5 pixels in from the pad's left and 3 pixels above its bottom, away from the
    // knocker. The request names the player of that row.
    Click(1, pad->m_iLeft + 5, pad->m_iTop + pad->m_iHeight - 3);
    EXPECT_EQ(table->m_menuRequest.kind, TableMenu::ScorePad);
    EXPECT_EQ(table->m_menuRequest.detailsName, "Show Details for " + player->GetName(table->m_menuRequest.seat));
    EXPECT_NE(table->m_menuRequest.seat, NOBODY);
}

TEST_F(TableInput, TheHandMenuDiscardsTheCardUnderTheClick) {
    Discarding({"2D", "5C", "9H", "JS", "AS"});
    // The right click records the card under it, and the hand menu's discard command then throws
    // that card.
    Click(2, CardX(4), CardY());
    table->Input().m_flgNotSelected = true;
    RunMenuCommand(menu::DiscardThisCard, NOBODY);
    EXPECT_TRUE(table->Input().m_flgDiscardImmediately);
    EXPECT_EQ(table->Input().m_iSelected, clsTable::SlotOfVisualIndex(4));
    // The sort commands are numbered from Sort0, so Sort0 + 6 picks algorithm 6.
    RunMenuCommand(menu::Sort0 + 6, NOBODY);
    EXPECT_EQ(hand->GetSortHandAlgo(), 6);
}

TEST_F(TableInput, MenuItemsFollowTheGame) {
    // Looks only at the top items and their direct submenus, and returns null when the id is not
    // found.
    auto find = [](const std::vector<MenuItem>& items, int id) -> const MenuItem* {
        for (const MenuItem& it : items) {
            if (it.id == id) return &it;
            for (const MenuItem& s : it.sub)
                if (s.id == id) return &s;
        }
        return nullptr;
    };
    eng->m_strGameState = "Pickup";
    Game().Indicator->SetPosition(NORTH);
    eng->m_iUserHasPlayed = 0;
    auto items = BuildTableMenu();
    EXPECT_TRUE(find(items, menu::Hint)->enabled);
    // Play Recommended is hidden while a computer seat has the turn, and Undo stays off until the
    // user has played.
    EXPECT_FALSE(find(items, menu::PlayRecommended)->visible);   // a computer seat has the turn
    EXPECT_FALSE(find(items, menu::UndoPlay)->enabled);
    Game().Indicator->SetPosition(SOUTH);
    eng->m_iUserHasPlayed = 1;
    items = BuildTableMenu();
    EXPECT_TRUE(find(items, menu::PlayRecommended)->visible);
    EXPECT_EQ(find(items, menu::PlayRecommended)->caption, "Play &recommended");
    EXPECT_TRUE(find(items, menu::UndoPlay)->enabled);
    // In the NewHand state the same item is captioned Bid rather than Play.
    eng->m_strGameState = "NewHand";
    EXPECT_EQ(find(BuildTableMenu(), menu::PlayRecommended)->caption, "Bid &recommended");
    // With practice off, both Hint and Redeal are greyed out.
    eng->flgAllowPractice = false;
    items = BuildTableMenu();
    EXPECT_FALSE(find(items, menu::Hint)->enabled);
    EXPECT_FALSE(find(items, menu::RedealHand)->enabled);
    // The level shown is checked; the levels close during the tutorial.
    ASSERT_TRUE(table->setDifficulty(3, false));
    items = BuildDifficultyMenu();
    // The difficulty menu's entries are indexed by level, so entry 3 is checked after level 3 is
    // set.
    EXPECT_TRUE(items[3].checked);
    EXPECT_FALSE(items[2].checked);
    eng->m_iTutorialStep = 1;
    EXPECT_FALSE(BuildDifficultyMenu()[0].enabled);
}

// ---- Commands. ----

TEST_F(TableInput, PracticeCommandsFollowThePracticeOption) {
    // With practice off, Take Back is refused with the message, and Replay and Redeal raise none
    // of their flags.
    eng->flgAllowPractice = false;
    eng->m_iUserHasPlayed = 1;
    CmdTakeBack();
    EXPECT_FALSE(eng->m_flgUndoPlay);
    EXPECT_EQ(g.host->messages.back(),
              "Practice Options are currently disabled. You can enable Practice Options in the Practice Menu.");
    CmdReplayHand();
    CmdRedealHand();
    EXPECT_FALSE(eng->m_flgRebidHand || eng->m_flgRedealHand);
    eng->flgAllowPractice = true;
    eng->m_iTutorialStep = 1;
    CmdTakeBack();
    EXPECT_EQ(g.host->messages.back(), "Sorry, you cannot Undo in the Tutorial.");
    eng->m_iTutorialStep = 0;
    eng->flgConfirmPractice = true;
    // With confirmation on, the first request is declined and the second is accepted, each after
    // the same question.
    g.host->yesNoAnswers = {false, true};
    CmdTakeBack();
    EXPECT_FALSE(eng->m_flgUndoPlay);
    EXPECT_EQ(g.host->messages.back(), "Are you sure you want to take back your previous card play?");
    CmdTakeBack();
    EXPECT_TRUE(eng->m_flgUndoPlay);
    // Playout switches off even when practice has been disallowed meanwhile.
    eng->flgConfirmPractice = false;
    Game().Player->SetHappy(WEST, true);
    Game().Player->SetHappy(SOUTH, true);
    // With confirmation off, CmdPlayout switches the playout on straight away.
    CmdPlayout();
    EXPECT_TRUE(eng->m_flgPlayout);
    // Switching the playout on wipes every smile off the table.
    for (int seat = SOUTH; seat <= EAST; ++seat) EXPECT_FALSE(Game().Player->IsHappy(seat)) << seat;
    eng->flgAllowPractice = false;
    // A second call switches the playout off even with practice now disallowed, and says so on the
    // status line.
    CmdPlayout();
    EXPECT_FALSE(eng->m_flgPlayout);
    EXPECT_EQ(g.host->statusTexts.back(), "Computer playout cancelled...");
}

// ---- Prompt and status line. ----

TEST_F(TableInput, OldBringsBackThePromptBeforeASpecialOne) {
    ShowPrompt("Click stock or discard pile to draw...");
    // While the special prompt is up, ordinary prompts are not shown; they are remembered for when
    // it comes down.
    ShowSpecialPrompt("Pella says hello");
    ShowPrompt("Something else");   // ignored while the special prompt is up
    EXPECT_EQ(CurrentPrompt(), "Pella says hello");
    Layout();
    // The key takes the special prompt down and brings back the prompt that was shown before it.
    table->frmView_KeyDown('X', 0);   // a key takes it down like a click
    EXPECT_EQ(CurrentPrompt(), "Click stock or discard pile to draw...");
    EXPECT_EQ(g.host->prompts.back(), "Click stock or discard pile to draw...");
}

TEST_F(TableInput, WithoutTheBalloonThePromptGoesToTheStatusLine) {
    // With the balloon switched off, each prompt also goes to the status line. There "here" is
    // rewritten as the discard pile, while CurrentPrompt keeps the original wording.
    table->m_flgViewPrompt = false;
    // "here" was the balloon; on the status line it is the discard pile, which throws
    // the raised card the same way (a click on the felt would lower it).
    const std::pair<const char*, const char*> cases[] = {
        {"Click here or press Enter to confirm your discard...",
         "Click the discard pile or press Enter to confirm your discard..."},
        {"Click the scorecard knocker to Knock or here to discard...",
         "Click the scorecard knocker to Knock or the discard pile to discard..."},
        {"Click stock or discard pile to draw...", "Click stock or discard pile to draw..."},
    };
    for (const auto& [prompt, status] : cases) {
        ShowPrompt(prompt);
        EXPECT_EQ(g.host->statusTexts.back(), status);
        EXPECT_EQ(CurrentPrompt(), prompt);
    }
    // A true second argument puts the text on the highlighted status list.
    SetStatusText("Look", true);
    EXPECT_EQ(g.host->highlightedStatus.back(), "Look");
}

}  // namespace
