// The introductory lesson: its pages, its prepared hand played through with the
// coach's move at every step, and the ways it starts and stops.
#include "ai/clsAIRummy.h"
#include "core/cards.h"
#include "core/shown_cards.h"
#include "core/clsEngRummy.h"
#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_state.h"
#include "core/games.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup_state.h"
#include "core/host_services.h"
#include "options/game_file.h"
#include "table/clsPlayer.h"
#include "core/tutorial.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/score_windows.h"
#include "session/clsChat.h"
#include "stats/profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

TEST(LessonPage, IsTheLineAfterThePageNumberOrTheLastLine) {
    struct Case {
        const char* text;
        int page;
        const char* expected;
    };
    const Case cases[] = {
        {"Heading\r\nOne\r\nTwo\r\n", 1, "One"},
        {"Heading\r\nOne\r\nTwo\r\n", 2, "Two"},
        {"Heading\nOne\nTwo", 2, "Two"},
        // Fewer lines than pages: the last line stands for the missing ones.
        {"Heading\r\nOne\r\nTwo", 5, "Two"},
        {"Heading only", 3, "Heading only"},
        {"Heading\r\n\r\nThree", 1, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LessonPageText(c.text, c.page), c.expected) << c.text << " page " << c.page;
}

// The game's own data folder, beside the tests' pinned files in the source tree.
fs::path GameData() {
    const char* dir = std::getenv("CRESTGIN_TEST_DATA");
    return dir ? fs::path(dir).parent_path().parent_path() / "data" : fs::path("data");
}

// "the seven of hearts", as the lesson names a card.
std::string CardWords(int card) {
    static const char* const kRanks[] = {"two", "three", "four", "five", "six", "seven", "eight",
                                         "nine", "ten", "jack", "queen", "king", "ace"};
    static const char* const kSuits[] = {"diamonds", "clubs", "hearts", "spades"};
    if (card < 0 || card > 51) return "no card";
    return std::string(kRanks[card % 13]) + " of " + kSuits[card / 13];
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string WithoutBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

struct Tutorial : ::testing::Test {
    HeadlessGame g;
    clsEngRummy* eng = nullptr;
    clsHand* hand = nullptr;
    clsStock* stock = nullptr;
    std::string lessons;

    Tutorial() {
        const fs::path data = GameData();
        fs::create_directories(g.home() / "SaveGame");
        for (const char* name : {"G101Hand.txt", "G101Lessons.txt"})
            fs::copy_file(data / "SaveGame" / name, g.home() / "SaveGame" / name, fs::copy_options::overwrite_existing);
        lessons = ReadFile(g.home() / "SaveGame" / "G101Lessons.txt");
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        Game().Player->SetNotPlayingFlags();
        SetMyOfflineName("Student");
        eng = Game().Eng.get();
        hand = Game().Hand.get();
        stock = Game().Stock.get();
        eng->m_strGameState = std::string(gamestate::kStartupDone);
        eng->m_sngDelaySecs = 0;
    }

    // The lesson log as one text, the wrapping undone.
    std::string LogText() const {
        std::string text;
        if (const clsChat* chat = GameChat())
            for (const std::string& line : chat->LinesInOrder()) text += line;
        return WithoutBlanks(text);
    }
    bool PageShown(int page) const { return LogText().find(WithoutBlanks(LessonPageText(lessons, page))) != std::string::npos; }
};

// What the coach would do at a step, worked out once when the step begins.
struct Move {
    enum Kind { Stock, Upcard, Discard, Knock } kind = Stock;
    int card = NO_CARD;
};

}  // namespace

TEST_F(Tutorial, IsNotStartedWithoutItsFiles) {
    fs::remove(g.home() / "SaveGame" / "G101Hand.txt");
    StartTutorial();
    EXPECT_EQ(eng->m_iTutorialStep, 0);
    EXPECT_FALSE(eng->m_flgNewGame);
    ASSERT_FALSE(g.host->messages.empty());
    EXPECT_EQ(g.host->messages.back(), "Sorry, the tutorial files are missing.  Please reinstall the game to restore them.");
}

TEST_F(Tutorial, PlaysTheWholeHandWithTheCoachsMoves) {
    StartTutorial();
    ASSERT_EQ(eng->m_iTutorialStep, 1);
    ASSERT_TRUE(eng->m_flgNewGame);
    ASSERT_TRUE(GameChat()->m_flgIsVisible);

    std::map<int, Move> moves;       // the coach's move at each step of the hand
    std::map<int, bool> triedWrong;  // a wrong move was tried once at the step
    std::map<int, std::string> refusal;
    std::vector<int> pagesSeen;
    int scoreWindows = 0;
    bool knocked = false;
    int southScore = -1, northDeadwood = -1;
    std::vector<std::string> logAtTheEnd;
    g.host->windowShown = [&](std::string_view what) {
        if (what != "score") return;
        ++scoreWindows;
        EXPECT_EQ(eng->m_iTutorialStep, 14);
        southScore = Game().Scorecard->GetScore(SOUTH);
        northDeadwood = hand->GetDeadwoodPoints(NORTH);
        logAtTheEnd = GameChat()->LinesInOrder();
        OnScoreWindowContinued();
    };
    size_t statusSeen = 0;
    g.host->human = [&] {
        const int step = eng->m_iTutorialStep;
        if (pagesSeen.empty() || pagesSeen.back() != step) {
            pagesSeen.push_back(step);
            EXPECT_TRUE(PageShown(step)) << "page " << step;
        }
        if (g.host->humanWaits > 5000) {
            ADD_FAILURE() << "the lesson did not move on at step " << step;
            eng->m_flgNewGame = true;
            return;
        }
        // A refusal shown since the last wait belongs to the step's wrong move.
        for (; statusSeen < g.host->statusTexts.size(); ++statusSeen)
            if (g.host->statusTexts[statusSeen].find("as shown in the tutorial") != std::string::npos)
                refusal[step] = g.host->statusTexts[statusSeen];
        if (eng->IsState(gamestate::kNewHand)) {   // an opening page: a click goes on
            eng->m_Input.m_flgNotSelected = false;
            return;
        }
        if (!moves.count(step)) {
            Move m;
            if (eng->IsDrawing()) {
                m.kind = Game().AIRummy->ChoosePickup(SOUTH) == PICK_STOCK ? Move::Stock : Move::Upcard;
                m.card = m.kind == Move::Upcard ? stock->GetDiscard(stock->GetDiscardCount()) : NO_CARD;
            } else {
                const bool knock = Game().AIRummy->ChooseMood(SOUTH) == clsAIRummy::MOOD_GO_OUT;
                m.card = hand->GetCard(SOUTH, Game().AIRummy->ChooseDiscard(SOUTH));
                m.kind = knock ? Move::Knock : Move::Discard;
                hand->ResetPassCards();
            }
            moves[step] = m;
        }
        const Move& m = moves[step];
        if (eng->IsDrawing()) {
            const bool wrong = !triedWrong[step];
            triedWrong[step] = true;
            const bool upcard = (m.kind == Move::Upcard) != wrong;
            if (upcard) stock->SetDiscardClicked(stock->GetDiscardCount());
            else stock->SetStockClicked(true);
        } else if (eng->IsDiscarding()) {
            if (!triedWrong[step]) {
                // Another card than the coach's, or the coach's card without the knock.
                if (hand->GetPassSelectCount() == 0) {
                    int other = NO_CARD;
                    for (int i = 0; i < clsHand::MAX_CARDS && other == NO_CARD; ++i) {
                        const int c = hand->GetCard(SOUTH, i);
                        if (c != NO_CARD && c != m.card && c != stock->m_iLastPickupFromDiscards) other = c;
                    }
                    eng->m_Input.m_iSelected = hand->Card2Index(SOUTH, m.kind == Move::Knock ? m.card : other);
                } else {
                    triedWrong[step] = true;
                    stock->SetDiscardClicked(stock->GetDiscardCount());
                }
            } else if (hand->GetPassSelectCount() == 0) {
                eng->m_Input.m_iSelected = hand->Card2Index(SOUTH, m.card);
            } else if (m.kind == Move::Knock) {
                knocked = true;
                Game().Scorecard->SetKnockerClicked(1);
            } else {
                stock->SetDiscardClicked(stock->GetDiscardCount());
            }
        }
        eng->m_Input.m_flgNotSelected = false;
    };

    NewGame();

    // Every page in turn, each at its own moment of the hand.
    std::vector<int> allPages(14);
    for (int i = 0; i < 14; ++i) allPages[static_cast<size_t>(i)] = i + 1;
    pagesSeen.push_back(14);   // the last page comes with the score, where nobody waits
    EXPECT_EQ(pagesSeen, allPages);
    // What each page asks for is the coach's move, named by its cards.
    ASSERT_EQ(moves.size(), 7u);
    for (const auto& [step, m] : moves) {
        const std::string page = Lower(LessonPageText(lessons, step));
        std::string expected;
        switch (m.kind) {
            case Move::Stock:
                EXPECT_NE(page.find("click the stock"), std::string::npos) << "page " << step;
                expected = step == 7 ? "Sorry, you must pass as shown in the tutorial!"
                                     : "Sorry, you must draw from the stock as shown in the tutorial!";
                break;
            case Move::Upcard:
                EXPECT_NE(page.find("take the " + CardWords(m.card)), std::string::npos) << "page " << step;
                expected = "Sorry, you must pickup the " + CardToShownText(m.card) + " as shown in the tutorial!";
                break;
            case Move::Discard:
                EXPECT_NE(page.find("discard the " + CardWords(m.card)), std::string::npos) << "page " << step;
                expected = "Sorry, you must discard the " + CardToShownText(m.card) + " as shown in the tutorial!";
                break;
            case Move::Knock:
                EXPECT_NE(page.find("click the " + CardWords(m.card)), std::string::npos) << "page " << step;
                EXPECT_NE(page.find("knock"), std::string::npos) << "page " << step;
                expected = "Sorry, you must knock as shown in the tutorial!";
                break;
        }
        EXPECT_EQ(refusal[step], expected) << "step " << step;
    }
    // The closing page tells the result as the score has it.
    const std::string closing = LessonPageText(lessons, 14);
    EXPECT_NE(closing.find("you score the difference: " + std::to_string(southScore) + " points"), std::string::npos);
    EXPECT_NE(closing.find("counts " + std::to_string(northDeadwood)), std::string::npos);
    // Page 1 opens the log; every later page follows a blank line.
    ASSERT_FALSE(logAtTheEnd.empty());
    EXPECT_EQ(logAtTheEnd.front().rfind("Welcome", 0), 0u);
    EXPECT_EQ(std::count(logAtTheEnd.begin(), logAtTheEnd.end(), " "), 13);
    EXPECT_TRUE(knocked);
    EXPECT_EQ(scoreWindows, 1);
    EXPECT_EQ(eng->m_iTutorialStep, 0);
    EXPECT_TRUE(eng->m_flgNewGame);
    EXPECT_TRUE(eng->m_flgFirstGame);
    EXPECT_FALSE(GameChat()->m_flgIsVisible);
}

TEST_F(Tutorial, NewGameDuringTheOpeningPagesEndsItWithoutAQuestion) {
    StartTutorial();
    g.host->human = [&] {
        if (eng->m_iTutorialStep == 3) {
            CmdNewGame();
            return;
        }
        eng->m_Input.m_flgNotSelected = false;
    };
    NewGame();
    EXPECT_EQ(eng->m_iTutorialStep, 0);
    EXPECT_TRUE(eng->m_flgNewGame);
    EXPECT_TRUE(g.host->messages.empty()) << g.host->messages.front();
    EXPECT_FALSE(GameChat()->m_flgIsVisible);
    // No hand of the lesson was played.
    EXPECT_EQ(Game().Board->GetPlayHistory(), "");
}

TEST_F(Tutorial, KeepsTheGameUnderWayInTheAutosave) {
    eng->m_strGameState = std::string(gamestate::kDiscardOrMeld);
    const fs::path autosave = g.home() / "SaveGame" / "Gin" / "Student.txt";
    ASSERT_FALSE(fs::exists(autosave));
    StartTutorial();
    ASSERT_EQ(eng->m_iTutorialStep, 1);
    EXPECT_NE(ReadFile(autosave).find(" GIN"), std::string::npos);
    // The saved game is what the next game after the lesson takes up again.
    StopTutorial();
    EXPECT_TRUE(eng->m_flgFirstGame);
    EXPECT_TRUE(eng->m_flgNewGame);
}

TEST_F(Tutorial, TheCommandStopsTheLessonItStarted) {
    ToggleTutorial();
    EXPECT_EQ(eng->m_iTutorialStep, 1);
    eng->m_flgNewGame = false;
    ToggleTutorial();
    EXPECT_EQ(eng->m_iTutorialStep, 0);
    EXPECT_TRUE(eng->m_flgNewGame);
}

TEST_F(Tutorial, AMissingLessonFileIsReportedAndTheHandGoesOn) {
    StartTutorial();
    fs::remove(g.home() / "SaveGame" / "G101Lessons.txt");
    ShowLessonPage(7);
    ASSERT_FALSE(g.host->messages.empty());
    const std::string& last = g.host->messages.back();
    EXPECT_EQ(last.rfind("The ", 0), 0u);
    EXPECT_NE(last.find("G101Lessons.txt file is missing!"), std::string::npos);
    EXPECT_EQ(eng->m_iTutorialStep, 1);
}

namespace {

// The person's own options before the lesson, against what the lesson file plays with
// ("EndPts:150", "De:0"), and what the first real game after the lesson uses.
struct AfterTheLesson {
    std::string endPoints, delay, preset, skin;
};

AfterTheLesson PlayLessonThenNextGame(HeadlessGame& g, clsEngRummy& eng) {
    Game().Opts->SetOptsString("EndPts:250,De:40");
    SaveSetting("Skin", "Current", "Brass");
    StartTutorial();
    EXPECT_EQ(eng.m_iTutorialStep, 1);
    LoadTutorialHand();
    EXPECT_EQ(Game().Opts->GetOpt("EndPts"), "150");   // the lesson plays with its own
    EXPECT_EQ(Game().Opts->GetOpt("De"), "0");
    OnScoreWindowContinued();
    EXPECT_EQ(eng.m_iTutorialStep, 0);
    AfterTheLesson seen;
    g.host->human = [&] {
        if (seen.endPoints.empty()) {
            seen.endPoints = Game().Opts->GetOpt("EndPts");
            seen.delay = Game().Opts->GetOpt("De");
            seen.preset = Game().Opts->GetCurPresetName();
            seen.skin = GetSetting("Skin", "Current");
        }
        eng.m_flgNewGame = true;
    };
    NewGame();
    return seen;
}

// What the person set before the lesson is what the next game plays with.
void ExpectThePersonsOptions(const AfterTheLesson& seen, const std::string& preset) {
    EXPECT_EQ(seen.endPoints, "250");
    EXPECT_EQ(seen.delay, "40");
    EXPECT_EQ(seen.preset, preset);
    EXPECT_EQ(seen.skin, "Brass");
}

}  // namespace

TEST_F(Tutorial, StartedFromTheStartMenuLeavesThePersonsOptionsToTheNextGame) {
    // The start menu's button during start-up, with no saved game yet. The request
    // is the program's, not the test's: it goes when the test ends.
    struct Request {
        Request() { Startup().StartTutorialRequested = true; }
        ~Request() { Startup().StartTutorialRequested = false; }
    } request;
    Game().Opts->SetOptsString("EndPts:250,De:40");
    const std::string preset = Game().Opts->GetCurPresetName();
    ExpectThePersonsOptions(PlayLessonThenNextGame(g, *eng), preset);
}

TEST_F(Tutorial, StartedDuringAGameLeavesThePersonsOptionsToTheGameTakenUpAgain) {
    eng->m_strGameState = std::string(gamestate::kDiscardOrMeld);
    Game().Opts->SetOptsString("EndPts:250,De:40");
    const std::string preset = Game().Opts->GetCurPresetName();
    ExpectThePersonsOptions(PlayLessonThenNextGame(g, *eng), preset);
}

TEST_F(Tutorial, TheSavedGameKeepsThePersonsOptionsWhenSettingsChangeDuringTheLesson) {
    eng->m_strGameState = std::string(gamestate::kDiscardOrMeld);
    Game().Opts->SetOptsString("EndPts:250,De:40");
    StartTutorial();
    LoadTutorialHand();
    SaveAutosaveOptions();
    const std::string saved = ReadFile(g.home() / "SaveGame" / "Gin" / "Student.txt");
    EXPECT_NE(saved.find("De:40"), std::string::npos);
    EXPECT_EQ(saved.find("De:0,"), std::string::npos);
}
