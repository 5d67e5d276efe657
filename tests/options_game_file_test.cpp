// Saved games: a game written mid-hand comes back at the same turn, loading to a
// round replays silently, and damaged files are refused without touching the game.
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/games.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "options/game_file_text.h"
#include "rules/score_windows.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "stats/profile.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kAutosave = "SaveGame\\Gin\\Guest.txt";

// Everything of a running hand that a resumed game must show again.
std::string Snapshot() {
    GameObjects& g = Game();
    std::ostringstream s;
    s << "state " << g.Eng->m_strGameState << " turn " << g.Eng->GetRummyTurn() << " seat " << g.Indicator->GetPosition()
      << "\ndealer " << g.Player->GetDealer() << " hand# " << g.Scorecard->GetHandNumInGame() << " knock "
      << g.Scorecard->GetKnockLimit() << " deal# " << GetDealSeed() << " boxes " << g.Scorecard->GetBoxesWon(NORTH) << "\n";
    for (int seat : {SOUTH, WEST, NORTH, EAST}) s << SeatName(seat) << ": " << g.Hand->GetCardsString(seat) << " score " << g.Scorecard->GetScore(seat) << "\n";
    s << "stock " << g.Stock->GetStockCount() << " top " << CardToText(g.Stock->GetStockCard(g.Stock->GetStockCount()))
      << " pile " << g.Stock->GetDiscardCount() << " top " << CardToText(g.Stock->GetDiscard(g.Stock->GetDiscardCount()))
      << "\nEndPts " << g.Opts->GetOpt("EndPts") << " SortAlgo " << g.Opts->GetOpt("SortAlgo") << "\n"
      << g.Board->GetPlayHistory();
    return s.str();
}

// Starts a two-player game whose scores and options differ from a fresh game's.
void PrepareGame(HeadlessHost& host) {
    BuildCardTables();
    Game().CreateAll();
    SetMyOfflineName("Guest");
    Game().Opts->ResetOptions("");
    Game().Player->SetNotPlayingFlags();
    Game().Eng->m_sngDelaySecs = 0;
    Game().Table->m_flgCutDeck = false;
    SeedRandom(777);
    (void)host;
}

// Plays South by script until its n-th discard wait, then runs `at` there.
struct PlayUntilDiscard {
    int target;
    std::function<void()> at;
    PersonScript person;
    int discardWaits = 0;
    bool done = false;
    void operator()() {
        if (!done && Game().Eng->m_strGameState == "DiscardOrMeld" && Game().Hand->GetPassSelectCount() == 0 &&
            ++discardWaits == target) {
            done = true;
            at();
            return;
        }
        person();
    }
};

struct GameFile : ::testing::Test {
    HeadlessGame g;
    GameFile() { PrepareGame(*g.host); }

    // Plays into a hand with non-default scores and options and stops at South's
    // `discards`-th discard wait, returning the snapshot taken there.
    std::string PlayAndSave(int discards, const std::string& file = kAutosave) {
        std::string snap;
        Game().Opts->SetOpt("EndPts", "150");
        Game().Opts->SetOpt("SortAlgo", "H");
        Game().Eng->m_flgFirstGame = false;
        bool scored = false;
        PlayUntilDiscard play{discards, [&] {
                                  snap = Snapshot();
                                  EXPECT_TRUE(SaveGameFile(file));
                                  Game().Eng->m_flgNewGame = true;
                              }};
        g.host->human = [&] {
            if (!scored && Game().Eng->m_strGameState == "PickupOrPass") {
                // A game under way: the third hand, with scores on the pad.
                scored = true;
                clsScorecard& s = *Game().Scorecard;
                s.SetScore(SOUTH, 35);
                s.SetScore(NORTH, 62);
                s.SetOldScore1(" S: 35");
                s.SetOldScore2(" N: 62");
                s.SetHandNumInGame(3);
                s.SetBoxesWon(NORTH, 2);
            }
            play();
        };
        NewGame();
        return snap;
    }
};

// A second run of the program on the same folders.
struct NextRun {
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    NextRun(HeadlessGame& first) {
        first.scope.reset();
        host = std::make_unique<HeadlessHost>(first.home(), fs::path(), first.settingsFile());
        scope = std::make_unique<GameScope>(*host);
        PrepareGame(*host);
    }
    // The first wait of the first game after start-up, as a snapshot.
    std::string ResumeFirstGame() {
        std::string snap;
        Game().Eng->m_flgFirstGame = true;
        host->human = [&] {
            if (snap.empty()) snap = Snapshot();
            Game().Eng->m_flgNewGame = true;
        };
        NewGame();
        return snap;
    }
};

}  // namespace

TEST(GameFileRestart, AGameSavedMidHandContinuesAtTheSameTurnAfterARestart) {
    struct Case { int discards; int config; bool dealLast; };
    for (Case c : {Case{1, 0, false}, Case{3, 0, false}, Case{2, 3, false}, Case{2, 0, true}}) {
        const int discards = c.discards;
        SCOPED_TRACE(std::to_string(discards) + " discards, configuration " + std::to_string(c.config));
        std::string saved;
        HeadlessGame run;
        PrepareGame(*run.host);
        if (c.config == 3) Game().Opts->SetOpt("NumPlay", "4vs");
        if (c.dealLast) Game().Opts->SetOpt("DealLast", "Y");
        Game().Opts->SetOpt("EndPts", "150");
        Game().Opts->SetOpt("SortAlgo", "H");
        Game().Eng->m_flgFirstGame = false;
        bool scored = false;
        PlayUntilDiscard play{discards, [&] {
                                  saved = Snapshot();
                                  EXPECT_TRUE(SaveGameFile(kAutosave));
                                  Game().Eng->m_flgNewGame = true;
                              }};
        run.host->human = [&] {
            if (!scored && Game().Eng->m_strGameState == "PickupOrPass") {
                scored = true;
                clsScorecard& s = *Game().Scorecard;
                s.SetScore(SOUTH, 35);
                s.SetScore(NORTH, 62);
                s.SetOldScore1(" S: 35");
                s.SetOldScore2(" N: 62");
                s.SetHandNumInGame(3);
                s.SetBoxesWon(NORTH, 2);
            }
            play();
        };
        NewGame();
        ASSERT_FALSE(saved.empty());
        // Four seats hold cards in the four-player game, two in the other.
        EXPECT_EQ(saved.find("West:  score") == std::string::npos, c.config == 3) << saved;
        std::string file = ReadFile(run.home() / "SaveGame" / "Gin" / "Guest.txt");
        EXPECT_EQ(file.find("Dealt Discard: ??") != std::string::npos, c.dealLast);
        EXPECT_EQ(file.find("\r\n00 ") != std::string::npos || file.find(" 00 South") != std::string::npos ||
                      file.find("\n00 ") != std::string::npos,
                  c.dealLast)
            << file;
        NextRun next(run);
        std::string resumed = next.ResumeFirstGame();
        EXPECT_EQ(resumed, saved);
        EXPECT_EQ(next.host->humanWaits, 1);   // the replay asked nothing of the person
    }
}

TEST_F(GameFile, TheResumedHandPlaysOnToItsEnd) {
    std::string saved = PlayAndSave(2);
    ASSERT_FALSE(saved.empty());
    NextRun next(g);
    Game().Eng->m_flgFirstGame = true;
    PersonScript person;
    next.host->human = [&] { person(); };
    next.host->windowShown = [&](std::string_view what) {
        if (what == "score") Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    EXPECT_EQ(next.host->scoreWindows, 1);
    // Points are added to the scores the saved game had, not to a fresh game's.
    EXPECT_GE(Game().Scorecard->GetScore(SOUTH) + Game().Scorecard->GetScore(NORTH), 35 + 62);
}

TEST_F(GameFile, GoldenText) {
    // A fixed deal: South is dealt the first ten cards of the deck order, North the
    // next ten, the upcard and the stock follow; North dealt, four moves were made.
    clsHand& hand = *Game().Hand;
    clsStock& stock = *Game().Stock;
    Game().Player->SetDealer(NORTH);
    Game().Player->SetPosition(NORTH, "Lumi");
    const int deck[] = {51, 12, 25, 38, 11, 24, 37, 50, 10, 23, 36, 49, 9, 22, 35, 48, 8, 21, 34, 47,
                        7, 20, 33, 46, 6, 19, 32, 45, 5, 18, 31, 44, 4, 17, 30, 43, 3, 16, 29, 42,
                        2, 15, 28, 41, 1, 14, 27, 40, 0, 13, 26, 39};
    for (int k = 0; k < 10; ++k) {
        hand.SetCardDealt(SOUTH, k, deck[k]);
        hand.SetCardDealt(NORTH, k, deck[10 + k]);
    }
    stock.SetOriginalDiscard(deck[20]);
    for (int k = 21; k < 52; ++k) stock.AddStockCard(deck[k]);
    // South passed, North passed, South drew and threw, North drew.
    Game().Board->NewHistory("01 South Pass (DW: 55)\r\n02 North Pass (DW: 50)\r\n03 South Draw " +
                             CardToText(deck[51]) + " Discard " + CardToText(deck[51]) + "  (DW: 55)\r\n04 North Draw " +
                             CardToText(deck[50]));
    stock.PickUpStock();
    stock.PutDiscard(deck[51]);
    stock.PickUpStock();
    hand.AddCard(NORTH, deck[50]);
    Game().Eng->m_strGameState = "DiscardOrMeld";
    SetDealSeed(1234567);
    clsScorecard& score = *Game().Scorecard;
    score.SetScore(SOUTH, 35);
    score.SetScore(NORTH, 62);
    score.SetOldScore1(" S: 35");
    score.SetOldScore2(" N: 62");
    score.SetHandNumInGame(3);
    score.SetBoxesWon(NORTH, 2);
    Game().Opts->SetOpt("EndPts", "150");

    std::string text = GameFileText(kAutosave, "2026-12-13 01:02:03");
    // The diagnostic line names this machine's memory; its place and form are checked instead.
    std::istringstream in(text);
    std::string line, pinned;
    bool sawDiagnostic = false;
    while (std::getline(in, line)) {
        if (line.find("msAT") != std::string::npos) {
            EXPECT_NE(line.find("Guest: "), std::string::npos) << line;
            line = "<diagnostic>\r";
            sawDiagnostic = true;
        }
        pinned += line + "\n";
    }
    EXPECT_TRUE(sawDiagnostic);
    fs::path golden = fs::path(__FILE__).parent_path() / "data" / "game_file_golden.txt";
    if (std::getenv("UPDATE_GOLDEN")) WriteFile(golden, pinned);
    EXPECT_EQ(pinned, ReadFile(golden));
    // Every line ends in CR LF and one more ends the file.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);

    // What was written reads back whole.
    gamefile::ParseResult r = gamefile::ParseGameFile(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.seed, 1234567);
    EXPECT_EQ(r.data.dealer, NORTH);
    EXPECT_EQ(r.data.handNumber, 3);
    EXPECT_EQ(r.data.scoresBefore[SOUTH], 35);
    EXPECT_EQ(r.data.scoresBefore[NORTH], 62);
    EXPECT_EQ(r.data.boxes[NORTH], 2);
    EXPECT_EQ(r.data.upcard, deck[20]);
    EXPECT_EQ(r.data.stock.size(), 31u);
    EXPECT_EQ(r.data.history.size(), 4u);
    EXPECT_NE(r.data.options.find("EndPts:150"), std::string::npos);
}

TEST_F(GameFile, LoadingToARoundReplaysSilentlyToThatTurn) {
    PlayAndSave(4, "SaveGame\\Gin\\round.txt");
    std::string text = ReadFile(g.home() / "SaveGame" / "Gin" / "round.txt");
    gamefile::ParseResult file = gamefile::ParseGameFile(text);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_GE(file.data.history.size(), 5u);

    for (int round : {500, 4}) {
        SCOPED_TRACE(round);
        // A fresh hand is under way when the person loads the file from the menu.
        Game().Eng->m_flgFirstGame = false;
        bool loaded = false;
        size_t soundsAtLoad = 0;
        int wait = 0;
        std::string history;
        int turnAtWait = -1;
        PersonScript person;
        g.host->human = [&] {
            ++wait;
            if (!loaded) {
                loaded = true;
                soundsAtLoad = g.host->sounds.size();
                g.host->fileAnswers.push_back((g.home() / "SaveGame" / "Gin" / "round.txt").string());
                ASSERT_TRUE(LoadGameFile("", true, true, round));
                return;
            }
            turnAtWait = Game().Eng->GetRummyTurn();
            history = Game().Board->GetPlayHistory();
            Game().Eng->m_flgNewGame = true;
        };
        NewGame();
        EXPECT_EQ(wait, 2);   // the replay itself never waited for the person
        if (round == 500) {
            // Every recorded move was made again, without a sound.
            EXPECT_EQ(g.host->sounds.size(), soundsAtLoad);
            EXPECT_EQ(history, file.data.HistoryText().substr(0, file.data.HistoryText().size() - 2));
            EXPECT_EQ(turnAtWait, file.data.history.back().turn);
        } else {
            // The moves up to the round were taken from the file, the rest is new play.
            std::string kept;
            for (const auto& m : file.data.history)
                if (m.turn < round) kept += m.text + "\r\n";
            EXPECT_EQ(history.substr(0, kept.size()), kept);
            EXPECT_GE(turnAtWait, round);
        }
    }
}

TEST_F(GameFile, DamagedFilesAreRefusedAndChangeNothing) {
    PlayAndSave(2, "SaveGame\\Gin\\good.txt");
    const std::string good = ReadFile(g.home() / "SaveGame" / "Gin" / "good.txt");
    ASSERT_TRUE(gamefile::ParseGameFile(good).ok);
    auto replaceFirst = [](std::string s, const std::string& from, const std::string& to) {
        size_t at = s.find(from);
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    gamefile::ParseResult parsed = gamefile::ParseGameFile(good);
    const std::string firstStock = CardToText(parsed.data.stock.front());
    const std::string southCard = CardToText(parsed.data.dealt[SOUTH].front());
    const std::string topOfStock = CardToText(parsed.data.stock.back());
    // South's spades: the last suit label of the diagram.
    std::string thirtyCards = good;
    thirtyCards.insert(good.rfind("S) ", good.find("Dealt Discard")) + 3, "A K Q J T 9 8 7 6 5 4 3 2 A K Q J T 9 8 ");
    ASSERT_NE(thirtyCards, good);
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the scores", good.substr(0, good.find("SCORE BEFORE"))},
        {"wrong markers", replaceFirst(replaceFirst(good, "Stock1:", "Stack1:"), "PLAY HISTORY", "PLAY HISTRY")},
        {"an impossible card", replaceFirst(good, " " + firstStock, " 1Z")},
        {"a duplicated card", replaceFirst(good, "Stock1:   " + firstStock, "Stock1:   " + southCard)},
        {"a hand of thirty cards", thirtyCards},
        {"a line of megabytes", good + std::string(3 << 20, 'x')},
        {"a long line", replaceFirst(good, "Stock2:", "Stock2:" + std::string(5000, ' '))},
        {"binary junk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0 GIN", 14) + good},
        {"an impossible move", replaceFirst(good, "Draw " + topOfStock, "Draw " + southCard)},
        {"moves out of order", replaceFirst(good, "01 ", "07 ")},
        {"a bad seat in the history", replaceFirst(good, "North Pass", "Nobody Pass")},
        {"a dealer that is no seat", replaceFirst(good, "[", "[7")},
        {"an empty file", ""},
        {"rules that deal more cards", replaceFirst(good, "NumDeal:10", "NumDeal:7")},
        {"rules that deal no upcard", replaceFirst(good, "DealLast:N", "DealLast:Y")},
    };
    Game().Eng->m_flgNewGame = false;
    const std::string before = Snapshot() + Game().Opts->GetOptsString("", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(gamefile::ParseGameFile(c.text).ok);
        WriteFile(g.home() / "SaveGame" / "Gin" / "bad.txt", c.text);
        g.host->messages.clear();
        EXPECT_FALSE(LoadGameFile("SaveGame\\Gin\\bad.txt", true, true));
        ASSERT_FALSE(g.host->messages.empty());
        EXPECT_EQ(g.host->messages.back().rfind("Unable to load saved game.", 0), 0u) << g.host->messages.back();
        EXPECT_EQ(Snapshot() + Game().Opts->GetOptsString("", false), before);
        EXPECT_FALSE(Game().Eng->IsRestartPending());
    }
}

TEST_F(GameFile, ADamagedAutosaveStartsANewGameAndIsKeptAside) {
    WriteFile(g.home() / "SaveGame" / "Gin" / "Guest.txt", "-* GIN 1.4 *-\r\nStock1: 7H 7H\r\n");
    Game().Eng->m_flgFirstGame = true;
    std::string state;
    g.host->human = [&] {
        state = Game().Eng->m_strGameState;
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    EXPECT_EQ(state, "PickupOrPass");   // a fresh hand was dealt and offered
    EXPECT_TRUE(fs::exists(g.home() / "SaveGame" / "Gin" / "Guest.txt.bad"));
    const auto& st = g.host->statusTexts;
    EXPECT_NE(std::find(st.begin(), st.end(), "Savegame is corrupted, starting a new game..."), st.end());
}

TEST_F(GameFile, LineEndsAndPastedPagesReadLikeTheFile) {
    PlayAndSave(2, "SaveGame\\Gin\\plain.txt");
    const std::string crlf = ReadFile(g.home() / "SaveGame" / "Gin" / "plain.txt");
    gamefile::ParseResult base = gamefile::ParseGameFile(crlf);
    ASSERT_TRUE(base.ok) << base.error;
    std::string lf, html = "<html><body>";
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            lf += '\n';
            html += "<br>";
            ++i;
        } else {
            lf += crlf[i];
            html += crlf[i] == ' ' ? std::string("&nbsp;") : std::string(1, crlf[i]);
        }
    }
    html += "</body></html>";
    for (const std::string& text : {lf, html}) {
        gamefile::ParseResult r = gamefile::ParseGameFile(text);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.data.dealt, base.data.dealt);
        EXPECT_EQ(r.data.stock, base.data.stock);
        EXPECT_EQ(r.data.HistoryText(), base.data.HistoryText());
        EXPECT_EQ(r.data.scoresBefore, base.data.scoresBefore);
        EXPECT_EQ(r.data.options, base.data.options);
    }
}

TEST_F(GameFile, AFileWithoutTheGameMarkerIsLoadedOnlyWhenThePersonSaysSo) {
    PlayAndSave(1, "SaveGame\\Gin\\plain.txt");
    std::string text = ReadFile(g.home() / "SaveGame" / "Gin" / "plain.txt");
    for (size_t p; (p = text.find(" GIN")) != std::string::npos;) text.replace(p, 4, " RUM");
    WriteFile(g.home() / "SaveGame" / "Gin" / "other.txt", text);
    for (bool yes : {false, true}) {
        g.host->yesNoAnswers = {yes};
        g.host->messages.clear();
        EXPECT_EQ(LoadGameFile("SaveGame\\Gin\\other.txt", true, true), yes);
        ASSERT_FALSE(g.host->messages.empty());
        EXPECT_NE(g.host->messages.front().find("does not appear to be a valid Gin hand."), std::string::npos);
    }
}

TEST_F(GameFile, SavingNamesReadOnlyFilesAndDialogs) {
    Game().Eng->m_strGameState = "StartupDone";
    // A name without an extension gets ".txt".
    EXPECT_TRUE(SaveGameFile("SaveGame\\Gin\\mine"));
    EXPECT_TRUE(fs::exists(g.home() / "SaveGame" / "Gin" / "mine.txt"));
    // A read-only file is reported and left alone.
    fs::path ro = g.home() / "SaveGame" / "Gin" / "ro.txt";
    WriteFile(ro, "keep me");
    fs::permissions(ro, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    g.host->messages.clear();
    EXPECT_FALSE(SaveGameFile("SaveGame\\Gin\\ro.txt"));
    EXPECT_EQ(ReadFile(ro), "keep me");
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0], "Sorry, SaveGame\\Gin\\ro.txt is read-only so we are unable to save your game!");
    // A name chosen in the dialog is confirmed; a cancelled dialog writes nothing.
    fs::path chosen = g.dir.path() / "elsewhere" / "game";
    g.host->fileAnswers = {chosen.string()};
    g.host->messages.clear();
    EXPECT_TRUE(SaveGameFile(""));
    EXPECT_TRUE(fs::exists(chosen.string() + ".txt"));
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0], "Table hands and play history successfully saved to " + chosen.string() + ".txt.");
    EXPECT_FALSE(SaveGameFile(""));
    // The window placement goes with every save.
    EXPECT_EQ(g.host->Settings().Get("Size", "Maximized", ""), "True");
}

TEST_F(GameFile, AFailedWriteKeepsThePreviousSave) {
    Game().Eng->m_strGameState = "StartupDone";
    fs::path folder = g.home() / "SaveGame" / "Gin";
    WriteFile(folder / "Guest.txt", "previous save");
    // The new text goes beside the old file first; a folder in its way makes that fail
    // the way a full disk would.
    fs::create_directories(folder / ("Guest.txt.tmp-" + std::to_string(::getpid())));
    EXPECT_FALSE(SaveGameFile(kAutosave));
    EXPECT_EQ(ReadFile(folder / "Guest.txt"), "previous save");
    const auto& p = g.host->prompts;
    EXPECT_NE(std::find(p.begin(), p.end(), "Unable to save game, is game directory writeable?"), p.end());
}

TEST_F(GameFile, AutosaveOptionsKeepTheStoredRulesAndDropDefaults) {
    Game().Eng->m_strGameState = "StartupDone";
    Game().Player->m_strAutoSaveFn = kAutosave;
    Game().Opts->SetOpt("EndPts", "150");
    Game().Opts->SetOpt("SortAlgo", "H");
    ASSERT_TRUE(SaveGameFile(kAutosave));
    ASSERT_NE(ReadFile(g.home() / "SaveGame" / "Gin" / "Guest.txt").find("SortAlgo:H"), std::string::npos);
    // The rules change in the running game; a preference goes back to its default.
    Game().Opts->SetOpt("EndPts", "100");
    Game().Opts->SetOpt("SortAlgo", Game().Opts->GetDefaultValue("SortAlgo"));
    Game().Opts->SetOpt("CutDeck", "Y");
    SaveAutosaveOptions();
    std::string text = ReadFile(g.home() / "SaveGame" / "Gin" / "Guest.txt");
    gamefile::ParseResult r = gamefile::ParseGameFile(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.data.options.find("EndPts:150"), std::string::npos) << r.data.options;   // the stored rule
    EXPECT_EQ(r.data.options.find("SortAlgo:"), std::string::npos) << r.data.options;    // a default, dropped
    EXPECT_EQ(r.data.options.find("CutDeck:N"), std::string::npos) << r.data.options;    // the stored one is gone
    EXPECT_NE(r.data.options.find("BotsEnd:False,"), std::string::npos) << r.data.options;
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) {
        size_t start = text.rfind("\r\n", p - 1);
        EXPECT_LE(p - (start == std::string::npos ? 0 : start + 2), 70u);
    }
}

TEST_F(GameFile, BugReportAndPrintout) {
    Game().Eng->m_strGameState = "StartupDone";
    g.host->desktop = (g.dir.path() / "Desktop").string();
    fs::create_directories(g.host->desktop);
    ASSERT_TRUE(WriteBugReport(""));
    std::string report = ReadFile(fs::path(g.host->desktop) / "badhand.txt");
    EXPECT_EQ(report.rfind("To report a bug, please email this file to ", 0), 0u);
    EXPECT_NE(report.find("\r\n" + std::string(65, '-') + "\r\nBUG REPORT: <**PLEASE INSERT"), std::string::npos);
    EXPECT_TRUE(gamefile::ParseGameFile(report).ok);
    EXPECT_EQ(g.host->clipboard, report);
    ASSERT_EQ(g.host->openedDocuments.size(), 1u);

    g.host->yesNoAnswers = {true};
    PrintHands();
    ASSERT_EQ(g.host->printed.size(), 1u);
    EXPECT_EQ(fs::path(g.host->printed[0]), g.home() / "SaveGame" / "Gin" / "printhand.txt");
    EXPECT_EQ(g.host->messages.back(), "A summary of the current hands and the play history so far has been sent to the printer.");
}

TEST(GameFileText, CentringAndWrapping) {
    EXPECT_EQ(gamefile::CentredLine(""), std::string(33, ' ') + ".");
    EXPECT_EQ(gamefile::CentredLine("  abcd  "), std::string(31, ' ') + "abcd");
    EXPECT_EQ(gamefile::CentredLine(std::string(70, 'x')), std::string(70, 'x'));
    EXPECT_EQ(gamefile::CentredLine(std::string(66, 'x')), std::string(33, 'x') + std::string(33, 'x'));
    // Entries join with TABs; a line breaks after the entry that took it past 60.
    std::string e = std::string(25, 'a');
    EXPECT_EQ(gamefile::WrapHistory(e + "\r\n" + e + "\r\n" + e + "\r\n" + e), e + "\t" + e + "\t" + e + "\r\n" + e);
    auto lines = gamefile::CutOptionLines("*Opts:," + std::string(30, 'k') + ":1," + std::string(30, 'm') + ":2,Z:3,");
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 65u);
        EXPECT_EQ(l.back(), ',');
    }
}

TEST(GameFileText, SuitLineStopsAtTheDoubleSpace) {
    std::array<gamefile::DiagramSeat, 4> seats;
    seats[SOUTH] = {true, "Guest", {MakeCard(2, 3), MakeCard(7, 3), MakeCard(11, 3)}};
    seats[NORTH] = {true, "Lumi", {}};
    std::vector<std::string> d = gamefile::HandDiagram(seats);
    ASSERT_EQ(d.size(), 18u);
    EXPECT_NE(d[14].find("S) K 9 4  "), std::string::npos) << d[14];
    EXPECT_EQ(Trim(d[6]), "");   // West and East do not play: a line of blanks
}

TEST(GameFileRestart, ThroughTheRealStartUpAndShutdown) {
    HeadlessGame first;
    std::string saved;
    bool scored = false;
    PlayUntilDiscard play{2, [&] {
                              saved = Snapshot();
                              ShutDown();   // the person closes the window here
                          }};
    first.host->human = [&] {
        if (!scored && Game().Eng->m_strGameState == "PickupOrPass") {
            scored = true;
            Game().Opts->SetOpt("EndPts", "150");
            clsScorecard& s = *Game().Scorecard;
            s.SetScore(SOUTH, 12);
            s.SetScore(NORTH, 48);
            s.SetOldScore1(" S: 12");
            s.SetOldScore2(" N: 48");
            s.SetHandNumInGame(2);
        }
        play();
    };
    EXPECT_EQ(Main("", "crestgin"), 0);
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(fs::exists(first.home() / "SaveGame" / "Gin" / "Guest.txt"));

    first.scope.reset();
    HeadlessHost host(first.home(), fs::path(), first.settingsFile());
    GameScope scope(host);
    std::string resumed;
    host.human = [&] {
        resumed = Snapshot();
        ShutDown();
    };
    EXPECT_EQ(Main("", "crestgin"), 0);
    EXPECT_EQ(resumed, saved);
    EXPECT_EQ(host.humanWaits, 1);
}

TEST_F(GameFile, RebidPlayDealsTheScoredHandAgainWithTheScoresBeforeIt) {
    Game().Eng->m_flgFirstGame = false;
    Game().Player->m_strAutoSaveFn = kAutosave;
    PersonScript person;
    std::string dealtBefore, dealtAgain;
    int scoresBefore[2] = {0, 0};
    int waitsAfterRebid = 0;
    bool rebid = false;
    auto dealt = [] {
        std::string d;
        for (int seat : {SOUTH, NORTH})
            for (int k = 0; k < clsHand::MAX_CARDS; ++k) d += CardToText(Game().Hand->GetCardDealt(seat, k));
        return d;
    };
    g.host->human = [&] {
        if (rebid && ++waitsAfterRebid == 1) {
            dealtAgain = dealt();
            EXPECT_EQ(Game().Scorecard->GetScore(SOUTH), scoresBefore[0]);
            EXPECT_EQ(Game().Scorecard->GetScore(NORTH), scoresBefore[1]);
            Game().Eng->m_flgNewGame = true;
            return;
        }
        person();
    };
    g.host->windowShown = [&](std::string_view what) {
        if (what != "score" || rebid) return;
        rebid = true;
        dealtBefore = dealt();
        scoresBefore[0] = Game().Scorecard->GetOldScore(SOUTH);
        scoresBefore[1] = Game().Scorecard->GetOldScore(NORTH);
        EXPECT_TRUE(RebidPlayFromScoreWindow());
    };
    NewGame();   // the hand, its score window and Rebid/Play
    ASSERT_TRUE(rebid);
    Game().Eng->m_flgFirstGame = false;
    NewGame();   // the game the main loop starts next: the same deal again
    EXPECT_EQ(dealtAgain, dealtBefore);
}

TEST_F(GameFile, ChangingThePlayerKeepsTheRunningGameForTheOldName) {
    Game().Eng->m_strGameState = "Pickup";
    Game().Player->m_strAutoSaveFn = kAutosave;
    Game().Scorecard->SetScore(SOUTH, 21);
    ASSERT_TRUE(ChangeName("Guest", "Ann"));
    EXPECT_TRUE(fs::exists(g.home() / "SaveGame" / "Gin" / "Guest.txt"));
    EXPECT_FALSE(fs::exists(g.home() / "SaveGame" / "Gin" / "Ann.txt"));
    EXPECT_EQ(Game().Player->m_strAutoSaveFn, "SaveGame\\Gin\\Ann.txt");
    // Before any game, nothing is written.
    Game().Eng->m_strGameState = "StartupDone";
    ASSERT_TRUE(ChangeName("Ann", "Bo"));
    EXPECT_FALSE(fs::exists(g.home() / "SaveGame" / "Gin" / "Ann.txt"));
}

TEST_F(GameFile, AnAutosaveOfAFinishedHandGoesOnWithTheNextHand) {
    Game().Eng->m_flgFirstGame = false;
    PersonScript person;
    g.host->human = [&] { person(); };
    int hand = 0, south = 0, north = 0;
    g.host->windowShown = [&](std::string_view what) {
        if (what != "score" || hand) return;
        // The program is closed while the hand's result is on show.
        clsScorecard& s = *Game().Scorecard;
        hand = s.GetHandNumInGame();
        south = s.GetScore(SOUTH);
        north = s.GetScore(NORTH);
        EXPECT_TRUE(SaveGameFile(kAutosave));
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    ASSERT_GT(hand, 0);
    NextRun next(g);
    int handAfter = 0, southAfter = -1, northAfter = -1;
    std::string history = "x";
    Game().Eng->m_flgFirstGame = true;
    next.host->human = [&] {
        clsScorecard& s = *Game().Scorecard;
        handAfter = s.GetHandNumInGame();
        southAfter = s.GetScore(SOUTH);
        northAfter = s.GetScore(NORTH);
        history = Game().Board->GetPlayHistory();
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    EXPECT_EQ(handAfter, hand + 1);
    EXPECT_EQ(southAfter, south);
    EXPECT_EQ(northAfter, north);
    EXPECT_EQ(next.host->scoreWindows, 0);   // the finished hand is not played again
    EXPECT_EQ(history.find("Knock"), std::string::npos);
}
