// The autosave follows the game move by move, so a game that dies without closing
// comes back at its last move; a refused autosave keeps what can be trusted.
#include "support/game_file_play.h"

#include "core/commands.h"
#include "core/headless_host.h"
#include "platform/atomic_file.h"

namespace {

fs::path AutosavePath(HeadlessGame& g) { return g.home() / "SaveGame" / "Gin" / "Guest.txt"; }

}  // namespace

TEST_F(GameFile, AGameThatDiesMidHandComesBackAtItsLastMove) {
    // No save and no shutdown: the process simply stops at South's second discard.
    std::string atDeath;
    bool scored = false;
    Game().Eng->m_flgFirstGame = false;
    PlayUntilDiscard play{2, [&] {
                              atDeath = Snapshot();
                              Game().Eng->m_flgNewGame = true;
                          }};
    g.host->human = [&] {
        if (!scored && Game().Eng->m_strGameState == "PickupOrPass") {
            scored = true;
            Game().Opts->SetOpt("EndPts", "150");
        }
        play();
    };
    NewGame();
    ASSERT_FALSE(atDeath.empty());
    ASSERT_TRUE(fs::exists(AutosavePath(g)));

    NextRun next(g);
    EXPECT_EQ(next.ResumeFirstGame(), atDeath);
}

TEST_F(GameFile, TheAutosaveFollowsEveryMoveOfTheHand) {
    // After each move the file on disk reads back with that move as its last.
    Game().Eng->m_flgFirstGame = false;
    int checked = 0;
    std::string failure;
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (what == "deal" || what == "endhand" || !failure.empty()) return;
        gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(AutosavePath(g)));
        if (!r.ok) failure = "refused after " + std::string(what) + ": " + r.error;
        else if (r.data.history.empty() || r.data.history.back().seat != seat) failure = "the file lags behind " + std::string(what);
        ++checked;
    };
    PersonScript person;
    g.host->human = [&] {
        if (Game().Eng->GetRummyTurn() >= 12) Game().Eng->m_flgNewGame = true;
        person();
    };
    NewGame();
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_GE(checked, 10);
}

TEST_F(GameFile, AWholeGamePlayoutNeverWritesTheAutosave) {
    Game().Eng->m_flgFirstGame = false;
    Game().Eng->m_flgPlayoutGame = true;
    Game().Eng->m_flgDemoMode = true;   // keeps the playout on to the game's end
    NewGame();
    EXPECT_EQ(Game().Eng->m_strGameState, "GameOver");
    EXPECT_FALSE(fs::exists(AutosavePath(g)));
}

TEST_F(GameFile, ARefusedAutosaveKeepsTheScoreTheCharactersAndTheOptions) {
    // A game saved at South's second discard, then a move of its history made
    // impossible: the hand cannot go on, but the rest of the file is whole.
    PlayAndSave(2);
    const std::string north = Game().Player->GetName(NORTH);
    std::string text = ReadFile(AutosavePath(g));
    const size_t draw = text.find(" Draw ");
    ASSERT_NE(draw, std::string::npos);
    const std::string drawn = text.substr(draw + 6, 2);
    text.replace(draw + 6, 2, drawn == "AS" ? "KS" : "AS");
    const size_t south = text.find("South's Current Hand: ");
    ASSERT_NE(south, std::string::npos);
    // A card South holds is surely not the stock's top card.
    text.replace(draw + 6, 2, text.substr(south + 22, 2));
    // Its check made again: the file is as it was written, and its moves are wrong all the same.
    WriteFile(AutosavePath(g), gamefile::WithFreshCheck(text));

    NextRun next(g);
    const std::string resumed = next.ResumeFirstGame();
    ASSERT_FALSE(next.host->messages.empty());
    EXPECT_NE(next.host->messages.front().find("is not on the stock"), std::string::npos) << next.host->messages.front();
    EXPECT_NE(next.host->messages.front().find("Guest.txt.bad"), std::string::npos) << next.host->messages.front();
    EXPECT_TRUE(fs::exists(AutosavePath(g).string() + ".bad"));
    // The score, the hand number, the opponent and the person's options go on; the hand is dealt again.
    EXPECT_EQ(Game().Scorecard->GetScore(SOUTH), 35);
    EXPECT_EQ(Game().Scorecard->GetScore(NORTH), 62);
    EXPECT_EQ(Game().Scorecard->GetHandNumInGame(), 3);
    EXPECT_EQ(Game().Player->GetName(NORTH), north);
    EXPECT_EQ(Game().Opts->GetOpt("EndPts"), "150");
    EXPECT_EQ(Game().Opts->GetOpt("SortAlgo"), "H");
    EXPECT_EQ(resumed.rfind("state PickupOrPass", 0), 0u) << resumed;
}

TEST_F(GameFile, ARefusedRebidFromTheScoreWindowDealsAFreshHandInsteadOfAnEmptyTable) {
    // Rebid/Play writes the game and plays it again from the file; should the file
    // not read back, the table must still get a dealt hand to play.
    Game().Eng->m_flgFirstGame = false;
    int waits = 0;
    int southCards = -1;
    g.host->human = [&] {
        if (++waits == 1) {
            ASSERT_TRUE(RebidPlayFromScoreWindow());
            std::string text = ReadFile(AutosavePath(g));
            text.replace(text.find("PLAY HISTORY"), 12, "PLAY HISTOR");
            WriteFile(AutosavePath(g), text);
            return;
        }
        southCards = Game().Hand->CountCards(SOUTH);
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();   // ends at the Rebid/Play
    ASSERT_TRUE(Game().Eng->m_flgSuperRebid);
    NewGame();   // the game loop's next round: the file is refused
    EXPECT_EQ(southCards, 10);
    EXPECT_TRUE(fs::exists(AutosavePath(g).string() + ".bad"));
}

TEST(GameFileRestart, AClosePlayingOutAWholeGameStopsAtOnceAndSaves) {
    // "runnerbloom": the computer plays the whole game for the person, with no waits.
    // The window still hears a close between moves, and the close ends the playout
    // there and keeps the game.
    HeadlessGame first;
    bool asked = false, closed = false;
    int movesAfterClose = 0;
    first.host->human = [&] {
        if (!asked) {
            asked = true;
            first.host->yesNoAnswers.push_back(true);
            CmdPlayoutGame();
        }
        PersonScript{}();
    };
    int playoutMoves = 0;
    first.host->events = [&] {
        // The close comes in the middle of the playout, a few moves after it began.
        if (!closed && playoutMoves >= 6) {
            closed = true;
            ShutDown();
        }
    };
    first.host->afterMove = [&](std::string_view, int) {
        movesAfterClose += closed;
        playoutMoves += HasGame() && Game().Eng && Game().Eng->m_flgPlayoutGame;
    };
    EXPECT_EQ(Main("", "crestgin"), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(movesAfterClose, 0);
    const fs::path autosave = first.home() / "SaveGame" / "Gin" / "Guest.txt";
    ASSERT_TRUE(fs::exists(autosave));
    const gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(autosave));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.data.gameOver);
}

namespace {

// What a resumed game is made of: the deal, the moves, the scores and the options.
std::string SavedGame(const fs::path& file) {
    const gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(file));
    if (!r.ok) return "refused: " + r.error;
    std::ostringstream s;
    for (const auto& seat : r.data.dealt) {
        for (int c : seat) s << c << ' ';
        s << "| ";
    }
    s << "\n" << r.data.HistoryText() << "scores";
    for (int v : r.data.scoresBefore) s << ' ' << v;
    s << "\n" << r.data.options;
    return s.str();
}

}  // namespace

TEST(GameFileRestart, ACloseAtAnyMomentOfStartUpEndsTheProgramAndKeepsTheSavedGame) {
    // A game saved at South's second discard; then the program starts again and is
    // closed (a stop signal, the close box) at each moment start-up lets events in,
    // one moment a run, up to the first wait for the person: the saved game stays
    // whole, and the next start finds every move of it.
    HeadlessGame prepared;
    prepared.scope.reset();
    const fs::path home = prepared.home(), settings = prepared.settingsFile();
    const fs::path autosave = home / "SaveGame" / "Gin" / "Tester.txt";
    StoreUnattendedStart(settings, "Tester");
    {
        HeadlessHost host(home, fs::path(), settings);
        GameScope scope(host);
        PlayUntilDiscard play{2, [] { ShutDown(); }};
        host.human = [&] { play(); };
        EXPECT_EQ(Main("", "crestgin"), 0);
    }
    const std::string saved = SavedGame(autosave);
    ASSERT_EQ(saved.find("refused"), std::string::npos) << saved;
    ASSERT_NE(saved.find(" Draw "), std::string::npos) << saved;

    int closedAtWait = 0;
    for (int moment = 1; closedAtWait == 0 && moment < 400; ++moment) {
        SCOPED_TRACE("closed at event round " + std::to_string(moment));
        HeadlessHost host(home, fs::path(), settings);
        GameScope scope(host);
        int rounds = 0;
        bool closed = false;
        host.events = [&] {
            if (closed || ++rounds != moment) return;
            closed = true;
            if (host.humanWaits > 0) closedAtWait = moment;
            ShutDown();
        };
        // Reaching the person without a close: the moments are all tried.
        host.human = [&] { closedAtWait = closed ? closedAtWait : moment; ShutDown(); };
        EXPECT_EQ(Main("", "crestgin"), 0);
        EXPECT_EQ(SavedGame(autosave), saved);
        EXPECT_FALSE(fs::exists(autosave.string() + ".bad"));
    }
    EXPECT_GT(closedAtWait, 5);
    SetMyOfflineName("Guest");
}

TEST_F(GameFile, AFullDiskKeepsItsNoteUpUntilTheGameIsSavedAgain) {
    // The disk fills up after South's first discard and has room again at the fourth:
    // the note goes up at the first move that cannot be kept, stays through every
    // status text and move after it, and goes with the first move written whole.
    Game().Eng->m_flgFirstGame = false;
    const fs::path folder = AutosavePath(g).parent_path();
    struct Seen {
        int discard;
        bool noted;
        std::string lastMoveOnDisk;
    };
    std::vector<Seen> seen;
    int discards = 0;
    size_t movesWhileNoted = 0;
    g.host->afterMove = [&](std::string_view what, int) {
        if (what == "deal" || what == "endhand") return;
        if (!g.host->saveWarning.empty()) ++movesWhileNoted;
    };
    PersonScript person;
    g.host->human = [&] {
        clsEngRummy& eng = *Game().Eng;
        if (eng.m_strGameState == "DiscardOrMeld" && Game().Hand->GetPassSelectCount() == 0) {
            ++discards;
            const gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(AutosavePath(g)));
            seen.push_back({discards, !g.host->saveWarning.empty(), r.ok ? r.data.HistoryText() : "refused"});
            if (discards == 1) SetFullDiskFolderForTests(folder);
            if (discards == 4) SetFullDiskFolderForTests({});
            if (discards == 6) eng.m_flgNewGame = true;
        }
        person();
    };
    NewGame();
    SetFullDiskFolderForTests({});
    ASSERT_EQ(seen.size(), 6u);
    // At the waits of the 2nd to 4th discard the moves since the 1st are not on the disk.
    for (const Seen& s : seen) {
        SCOPED_TRACE("discard " + std::to_string(s.discard));
        EXPECT_EQ(s.noted, s.discard >= 2 && s.discard <= 4);
    }
    EXPECT_EQ(seen[1].lastMoveOnDisk, seen[3].lastMoveOnDisk);
    EXPECT_NE(seen[4].lastMoveOnDisk, seen[3].lastMoveOnDisk);
    EXPECT_EQ(g.host->saveWarnings, 1);
    EXPECT_GT(movesWhileNoted, 3u);
    EXPECT_NE(std::find(g.host->highlightedStatus.begin(), g.host->highlightedStatus.end(),
                        "Unable to save game, is game directory writeable?"),
              g.host->highlightedStatus.end());
}
