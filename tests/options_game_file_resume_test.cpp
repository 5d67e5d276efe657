// Saved games played on: a game written mid-hand comes back at the same turn after
// a restart, loading to a round replays silently, Rebid/Play and finished hands.
#include "support/game_file_play.h"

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
        saved = PlayAndSaveOn(*run.host, discards);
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

// Many deals, stopped at many turns, with two and four seats: each comes back exactly.
TEST(GameFileRestart, ManyDealsComeBackAtTheirTurn) {
    int resumed = 0;
    for (int seed = 1; seed <= 24; ++seed) {
        const int config = seed % 3 == 0 ? 3 : 0;
        const int discards = 1 + seed % 6;
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessGame run;
        PrepareGame(*run.host);
        SeedRandom(seed * 7919);
        if (config == 3) Game().Opts->SetOpt("NumPlay", "4vs");
        Game().Eng->m_flgFirstGame = false;
        std::string saved;
        PlayUntilDiscard play{discards, [&] {
                                  saved = Snapshot();
                                  EXPECT_TRUE(SaveGameFile(kAutosave));
                                  Game().Eng->m_flgNewGame = true;
                              }};
        // The person throws a different card each time: the one the seed points at.
        int throws = 0;
        play.person.discardSlot = [&] {
            for (int k = 0; k < clsHand::MAX_CARDS; ++k) {
                int slot = (seed + throws + k) % clsHand::MAX_CARDS;
                int c = Game().Hand->GetCard(SOUTH, slot);
                if (c != NO_CARD && c != Game().Stock->m_iLastPickupFromDiscards) {
                    ++throws;
                    return slot;
                }
            }
            return -2;
        };
        play.person.takeUpcard = seed % 2 == 0;
        run.host->human = [&] { play(); };
        run.host->windowShown = [&](std::string_view) { Game().Eng->m_flgNewGame = true; };
        NewGame();
        if (saved.empty()) continue;   // the hand ended before that many discards
        NextRun next(run);
        EXPECT_EQ(next.ResumeFirstGame(), saved);
        ++resumed;
    }
    EXPECT_GE(resumed, 16);
}

TEST_F(GameFile, LoadToRoundAsksForTheTurnFromTheMenu) {
    PlayAndSave(4, "SaveGame\\Gin\\round.txt");
    Game().Eng->m_flgFirstGame = false;
    Game().Eng->flgConfirmPractice = true;
    bool asked = false;
    std::string history;
    g.host->human = [&] {
        if (!asked) {
            asked = true;
            g.host->yesNoAnswers = {true};
            g.host->inputAnswers = {"3"};
            g.host->fileAnswers = {(g.home() / "SaveGame" / "Gin" / "round.txt").string()};
            MenuLoadGame(true);
            return;
        }
        history = Game().Board->GetPlayHistory();
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    const auto& m = g.host->messages;
    EXPECT_NE(std::find(m.begin(), m.end(), "Are you sure you want to reload the hand to a specific round?"), m.end());
    EXPECT_NE(std::find(m.begin(), m.end(), "Replay the saved hand up to which turn?"), m.end());
    gamefile::ParseResult file = gamefile::ParseGameFile(ReadFile(g.home() / "SaveGame" / "Gin" / "round.txt"));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(history.rfind(file.data.history[0].text + "\r\n" + file.data.history[1].text, 0), 0u) << history;
}

TEST_F(GameFile, TheScoringHistoryOfEarlierHandsSurvivesARestart) {
    Game().Eng->m_flgFirstGame = false;
    PersonScript person;
    std::string table;
    g.host->human = [&] {
        if (Game().Scorecard->GetHandNumInGame() == 3 && table.empty()) {
            table = ScoreHistoryText();
            EXPECT_TRUE(SaveGameFile(kAutosave));
            Game().Eng->m_flgNewGame = true;
            return;
        }
        person();
    };
    NewGame();
    ASSERT_FALSE(table.empty());
    ASSERT_NE(table.find("Hand #2"), std::string::npos) << table;
    NextRun next(g);
    std::string again;
    Game().Eng->m_flgFirstGame = true;
    next.host->human = [&] {
        again = ScoreHistoryText();
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    EXPECT_EQ(again, table);
}

// A hand played again with Rebid/Play counts once in the scoring history: the
// abandoned deal's points go, so the rows still add up to the score.
TEST_F(GameFile, AHandPlayedAgainCountsOnceInTheScoringHistory) {
    Game().Eng->m_flgFirstGame = false;
    Game().Player->m_strAutoSaveFn = kAutosave;
    PersonScript person;
    int scoreWindows = 0;
    int abandonedPoints = 0;
    std::array<int, 4> rowsSum{}, scores{};
    bool checked = false;
    constexpr int kReplayed = 3;
    g.host->windowShown = [&](std::string_view what) {
        if (what != "score") return;
        if (++scoreWindows != kReplayed) return;
        for (int s : {SOUTH, NORTH})
            abandonedPoints += std::abs(std::stoi(Game().Scorecard->GetScoreHistory(s, kReplayed)));
        EXPECT_TRUE(RebidPlayFromScoreWindow());
    };
    g.host->human = [&] {
        if (scoreWindows == kReplayed + 1 && !checked) {
            checked = true;
            const clsScorecard& score = *Game().Scorecard;
            for (int s : {SOUTH, NORTH}) {
                for (int h = 0; h < score.GetHandNumInGame(); ++h) rowsSum[s] += std::stoi(score.GetScoreHistory(s, h));
                scores[s] = score.GetScore(s);
            }
            Game().Eng->m_flgNewGame = true;
            return;
        }
        person();
    };
    NewGame();   // hands 1 to 3, the third scored, then Rebid/Play
    ASSERT_EQ(scoreWindows, kReplayed) << "the game ended before its third hand";
    ASSERT_GT(abandonedPoints, 0) << "the abandoned deal must score for the test to tell";
    Game().Eng->m_flgFirstGame = false;
    NewGame();   // the third deal played again to its score, then the next hand begins
    ASSERT_TRUE(checked);
    EXPECT_EQ(rowsSum[SOUTH], scores[SOUTH]);
    EXPECT_EQ(rowsSum[NORTH], scores[NORTH]);
}

// The menu's Load, in a hand or between hands: the hands come back and the person
// is asked whether the file's score and place in the hand come too. Yes replays the
// file's hand to its last move on its scores; No deals the file's hands again on the
// running game's score.
TEST_F(GameFile, LoadingFromTheMenuAsksWhetherTheGameStateComesToo) {
    const std::string question =
        "Player's hands have been successfully restored.  The game state has also been saved (score, dealer, "
        "options, etc).  Do you wish to also restore the game state to a round of play?";
    PlayAndSave(4, "SaveGame\\Gin\\round.txt");
    const fs::path file = g.home() / "SaveGame" / "Gin" / "round.txt";
    const gamefile::ParseResult saved = gamefile::ParseGameFile(ReadFile(file));
    ASSERT_TRUE(saved.ok) << saved.error;
    auto sorted = [](std::vector<int> v) {
        v.erase(std::remove(v.begin(), v.end(), NO_CARD), v.end());
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Case {
        const char* what;
        bool betweenHands;
        bool wholeGame;
    };
    for (const Case c : {Case{"in a hand, yes", false, true}, Case{"in a hand, no", false, false},
                         Case{"between hands, yes", true, true}, Case{"between hands, no", true, false}}) {
        SCOPED_TRACE(c.what);
        Game().Eng->m_flgFirstGame = false;
        Game().Eng->m_flgInsideDevEnv = false;
        Game().Scorecard->ResetScore();
        bool loaded = false;
        int asked = 0;
        std::string history, scoresBefore, scoresAfter;
        std::vector<int> south;
        auto load = [&] {
            loaded = true;
            scoresBefore = std::to_string(Game().Scorecard->GetScore(SOUTH)) + "/" + std::to_string(Game().Scorecard->GetScore(NORTH));
            const size_t told = g.host->messages.size();
            g.host->yesNoAnswers = {c.wholeGame};
            g.host->fileAnswers = {file.string()};
            MenuLoadGame();
            asked = static_cast<int>(std::count(g.host->messages.begin() + static_cast<long>(told), g.host->messages.end(), question));
        };
        PersonScript person;
        g.host->human = [&] {
            if (!loaded && !c.betweenHands) return load();
            if (!loaded) return person();
            history = Game().Board->GetPlayHistory();
            scoresAfter = std::to_string(Game().Scorecard->GetScore(SOUTH)) + "/" + std::to_string(Game().Scorecard->GetScore(NORTH));
            for (int i = 0; i < clsHand::MAX_CARDS; ++i) south.push_back(Game().Hand->GetCard(SOUTH, i));
            Game().Eng->m_flgNewGame = true;
        };
        g.host->windowShown = [&](std::string_view what) {
            if (what == "score" && !loaded && c.betweenHands) load();
        };
        NewGame();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(asked, 1);
        ASSERT_FALSE(scoresAfter.empty()) << "the game never came back to the person";
        if (c.wholeGame) {
            // The file's scores, and its hand played on to its last move.
            EXPECT_EQ(scoresAfter, "35/62");
            auto moves = [](std::string h) {
                // The move under way when the file was written has no line end yet.
                while (h.size() >= 2 && h.compare(h.size() - 2, 2, "\r\n") == 0) h.resize(h.size() - 2);
                return h;
            };
            EXPECT_EQ(moves(history), moves(saved.data.HistoryText()));
        } else {
            // The running game's scores; the file's hands as they were dealt.
            EXPECT_EQ(scoresAfter, scoresBefore);
            EXPECT_EQ(sorted(south), sorted(saved.data.dealt[SOUTH]));
            EXPECT_EQ(history.find(saved.data.history.back().text), std::string::npos) << history;
        }
    }
}
