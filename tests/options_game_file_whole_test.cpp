// A game file is read only when it is whole: every cut of one is refused or reads
// as the whole file. The statistics of a hand and of a game are counted once,
// wherever around the count and the save the program stops.
#include "support/game_file_play.h"

#include "core/headless_host.h"

#include <iostream>

namespace {

fs::path AutosavePath(HeadlessGame& g) { return g.home() / "SaveGame" / "Gin" / "Guest.txt"; }

template <typename T>
std::string List(const T& items) {
    std::string s;
    for (const auto& i : items) s += std::to_string(i) + " ";
    return s + "\n";
}

// Everything the reader takes from a file, to compare a cut file's reading with the whole one's.
std::string Dump(const gamefile::GameFileData& d) {
    std::ostringstream s;
    s << "gin " << d.hasGinMarker << " upcard " << d.upcard << " preset " << d.presetName << " seed " << d.seed
      << " finished " << d.handFinished << " over " << d.gameOver << " dealer " << d.dealer << " hand# " << d.handNumber
      << "\nplaying " << List(d.playing) << "current " << List(d.hasCurrent) << "stock " << List(d.stock);
    for (int seat = 0; seat < 4; ++seat)
        s << "dealt " << List(d.dealt[static_cast<size_t>(seat)]) << "holds " << List(d.current[static_cast<size_t>(seat)]);
    for (const auto& m : d.history) s << m.turn << " " << m.seat << " " << m.text << "\n";
    s << "before " << List(d.scoresBefore) << "after " << List(d.scoresAfter) << "boxes " << List(d.boxes)
      << "out " << List(d.disqualified);
    for (const auto& p : d.handPoints) s << "points " << List(p);
    s << "options " << d.options << " whole " << d.optionsWhole << " online " << d.customOnline << "\nkey " << d.countKey;
    return s.str();
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

std::string WithoutEndLine(const std::string& text) {
    size_t end = text.find(std::string(gamefile::kEndLine));
    if (end == std::string::npos) return text;
    size_t start = text.rfind('\n', end);
    return text.substr(0, start + 1);
}

}  // namespace

TEST_F(GameFile, EveryCutOfAGameFileIsRefusedOrReadsAsTheWholeFile) {
    PlayAndSave(2, "SaveGame\\Gin\\good.txt");
    const std::string written = ReadFile(g.home() / "SaveGame" / "Gin" / "good.txt");
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    const fs::path goldenPath = (dataDir ? fs::path(dataDir) : fs::path(__FILE__).parent_path() / "data") / "game_file_golden.txt";
    // The pinned file stands in a placeholder for the diagnostic line that closes its options.
    const std::string golden = gamefile::WithFreshCheck(
        ReplaceAll(ReplaceAll(ReadFile(goldenPath), "<diagnostic>", "Guest: 71 games, Linux, 15890 MB, 0msAT800, 1280x1024x32"),
                   "<check>", std::string(gamefile::kCheckPrefix) + "00000000 *-"));
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a game saved in the middle of a hand", written},
        {"the same with LF line ends", ReplaceAll(written, "\r\n", "\n")},
        {"a file written before the end line existed", WithoutEndLine(written)},
        {"the pinned game file", golden},
        {"the pinned game file without its end line", WithoutEndLine(golden)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const gamefile::ParseResult whole = gamefile::ParseGameFile(c.text);
        ASSERT_TRUE(whole.ok) << whole.error;
        const std::string expected = Dump(whole.data);
        size_t accepted = 0, firstAccepted = c.text.size();
        for (size_t n = 0; n < c.text.size(); ++n) {
            const gamefile::ParseResult cut = gamefile::ParseGameFile(std::string_view(c.text).substr(0, n));
            if (!cut.ok) {
                EXPECT_FALSE(cut.error.empty()) << n;
                continue;
            }
            ++accepted;
            firstAccepted = std::min(firstAccepted, n);
            ASSERT_EQ(Dump(cut.data), expected) << "cut after " << n << " bytes:\n" << c.text.substr(0, n);
        }
        // Only cuts past the options block read at all: the end line or the diagnostic line is what they lack.
        EXPECT_GT(firstAccepted, c.text.find("msAT"));
        EXPECT_LT(accepted, 120u);
    }
}

TEST_F(GameFile, ACutAutosaveIsRefusedWithAMessageAndKeptAside) {
    // Cut inside the options block: the end score would read as 1 instead of 150.
    PlayAndSave(2);
    const std::string text = ReadFile(AutosavePath(g));
    const size_t endPts = text.find("EndPts:150");
    ASSERT_NE(endPts, std::string::npos);
    const std::string cut = text.substr(0, endPts + 8);
    WriteFile(AutosavePath(g), cut);

    NextRun next(g);
    next.ResumeFirstGame();
    ASSERT_FALSE(next.host->messages.empty());
    EXPECT_NE(next.host->messages.front().find("cut short"), std::string::npos) << next.host->messages.front();
    EXPECT_NE(next.host->messages.front().find("Guest.txt.bad"), std::string::npos) << next.host->messages.front();
    EXPECT_EQ(ReadFile(AutosavePath(g).string() + ".bad"), cut);
    EXPECT_NE(Game().Opts->GetOpt("EndPts"), "1");
}

namespace {

// The files on disk at one moment of a run: the autosave and the settings.
struct DiskState {
    std::string autosave, settings;
};

long Stat(const std::string& key) { return SettingNumber("Statistics", "Guest-" + key); }

}  // namespace

TEST(GameFileStatistics, AHandAndAGameAreCountedOnceWhereverTheProgramStops) {
    // One hand that ends the game (the end score is 1), stopped at each moment
    // around the counting and the saving; the next run goes on from the disk.
    enum class Then { PlaysTheHandAgain, StartsANewGame };
    struct Case {
        const char* stop;
        std::function<DiskState(const DiskState& lastMove, const DiskState& handEnd, const DiskState& gameEnd)> disk;
        Then then;
    };
    const std::vector<Case> cases = {
        {"before the hand is counted", [](auto& move, auto&, auto&) { return move; }, Then::PlaysTheHandAgain},
        {"after the hand is counted, before it is saved",
         [](auto& move, auto& hand, auto&) { return DiskState{move.autosave, hand.settings}; }, Then::PlaysTheHandAgain},
        {"after the game is counted, before it is saved",
         [](auto&, auto& hand, auto& game) { return DiskState{hand.autosave, game.settings}; }, Then::StartsANewGame},
        {"after the game is saved", [](auto&, auto&, auto& game) { return game; }, Then::StartsANewGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        HeadlessGame g;
        PrepareGame(*g.host);
        Game().Opts->SetOpt("EndPts", "1");
        Game().Eng->m_flgFirstGame = false;
        auto now = [&] { return DiskState{ReadFile(AutosavePath(g)), ReadFile(g.settingsFile())}; };
        DiskState lastMove, handEnd, gameEnd;
        g.host->afterMove = [&](std::string_view what, int) {
            if (what == "endhand") handEnd = now();
            else if (what != "gameover" && fs::exists(AutosavePath(g))) lastMove = now();
        };
        g.host->windowShown = [&](std::string_view what) {
            if (what == "winner") gameEnd = now();
        };
        PersonScript person;
        g.host->human = [&] {
            if (Game().Eng->m_strGameState == "NewHand" || !gameEnd.settings.empty()) Game().Eng->m_flgNewGame = true;
            person();
        };
        NewGame();
        ASSERT_FALSE(gameEnd.settings.empty()) << "the first hand did not end the game";
        ASSERT_FALSE(lastMove.autosave.empty());
        EXPECT_EQ(Stat("Hands"), 1);
        EXPECT_EQ(Stat("Games"), 1);
        // Saved at the going out, before the scoring: the file still shows the hand in play.
        const gamefile::ParseResult goingOut = gamefile::ParseGameFile(lastMove.autosave);
        ASSERT_TRUE(goingOut.ok) << goingOut.error;
        EXPECT_FALSE(goingOut.data.handFinished);

        // The program stops there: the disk holds what was written up to that moment.
        g.scope.reset();
        const DiskState disk = c.disk(lastMove, handEnd, gameEnd);
        WriteFile(AutosavePath(g), disk.autosave);
        WriteFile(g.settingsFile(), disk.settings);
        NextRun next(g);
        bool replayedEnd = false;
        int firstHand = -1, firstScore = -1;
        PersonScript again;
        next.host->windowShown = [&](std::string_view what) {
            if (what == "winner") replayedEnd = true;
        };
        next.host->human = [&] {
            if (firstHand < 0) {
                firstHand = Game().Scorecard->GetHandNumInGame();
                firstScore = Game().Scorecard->GetScore(SOUTH) + Game().Scorecard->GetScore(NORTH);
            }
            if (replayedEnd || (c.then == Then::StartsANewGame)) Game().Eng->m_flgNewGame = true;
            again();
        };
        Game().Eng->m_flgFirstGame = true;
        NewGame();
        // A game found over hands the table a new one, as the game loop does.
        if (firstHand < 0 && Game().Eng->m_flgNewGame) NewGame();
        if (c.then == Then::PlaysTheHandAgain) {
            EXPECT_TRUE(replayedEnd);
        } else {
            EXPECT_FALSE(replayedEnd);
            EXPECT_EQ(firstHand, 1);
            EXPECT_EQ(firstScore, 0);
        }
        EXPECT_EQ(Stat("Hands"), 1);
        EXPECT_EQ(Stat("Games"), 1);
        EXPECT_EQ(Stat("Wins") + Stat("Losses"), 1);
    }
}

// One byte of a saved game changed anywhere, in each of several ways (a bit flipped,
// a letter's case, a digit stepped): the reader refuses the file, or its check says
// it was changed, or it reads as the very same game. Never a different game unsaid.
TEST_F(GameFile, EveryChangedByteIsRefusedCaughtByTheCheckOrHarmless) {
    PlayAndSave(2, "SaveGame\\Gin\\good.txt");
    const std::string written = ReadFile(g.home() / "SaveGame" / "Gin" / "good.txt");
    const gamefile::ParseResult whole = gamefile::ParseGameFile(written);
    ASSERT_TRUE(whole.ok) << whole.error;
    ASSERT_EQ(whole.data.check, gamefile::Check::Good);
    const std::string wholeGame = Dump(whole.data);
    const std::function<char(char)> changes[] = {
        [](char c) { return static_cast<char>(c ^ 0x01); },
        [](char c) { return static_cast<char>(c ^ 0x20); },   // a letter's case, a space to a NUL
        [](char c) { return static_cast<char>(c ^ 0x80); },
        [](char c) { return c >= '0' && c < '9' ? static_cast<char>(c + 1) : c == '9' ? '0' : static_cast<char>(c ^ 0x04); },
    };
    int refused = 0, caught = 0, same = 0, anotherGame = 0;
    for (size_t at = 0; at < written.size(); ++at) {
        for (const auto& change : changes) {
            std::string text = written;
            text[at] = change(text[at]);
            const gamefile::ParseResult r = gamefile::ParseGameFile(text);
            if (!r.ok) {
                ++refused;
            } else if (r.data.check == gamefile::Check::Bad) {
                ++caught;
                anotherGame += Dump(r.data) != wholeGame;
            } else {
                ASSERT_EQ(Dump(r.data), wholeGame) << "byte " << at << " ('" << written[at] << "' to '" << text[at]
                                                   << "') gave another game with no word of it:\n"
                                                   << text;
                ++same;
            }
        }
    }
    // Most changes land in the game itself and are told; only blanks at line ends,
    // the end line and the like may pass.
    std::cout << written.size() << " bytes, " << 4 * written.size() << " changes: " << refused << " refused, " << caught
              << " caught by the check (" << anotherGame << " of them another game that reads whole), " << same
              << " the same game\n";
    // Without the check those would be played as the saved game.
    EXPECT_GT(anotherGame, 0);
    EXPECT_GT(caught, refused / 2);
    EXPECT_LT(same, static_cast<int>(written.size()) / 2);
}

TEST_F(GameFile, TheCheckLineIsWrittenAndAFileWithoutOneReadsAsBefore) {
    PlayAndSave(2, "SaveGame\\Gin\\good.txt");
    const std::string written = ReadFile(g.home() / "SaveGame" / "Gin" / "good.txt");
    // Just above the end line, centred like the others.
    const size_t end = written.find(std::string(gamefile::kEndLine));
    const size_t checkAt = written.find(std::string(gamefile::kCheckPrefix));
    ASSERT_NE(checkAt, std::string::npos);
    EXPECT_EQ(written.find("\r\n", checkAt), written.rfind("\r\n", end));
    EXPECT_EQ(gamefile::CheckText(written), gamefile::Check::Good);
    // Mail programs: LF line ends, blanks at line ends stripped, the file pasted as a web page.
    std::string lf = ReplaceAll(written, "\r\n", "\n");
    EXPECT_EQ(gamefile::CheckText(lf), gamefile::Check::Good);
    EXPECT_EQ(gamefile::CheckText(ReplaceAll(lf, " \n", "\n")), gamefile::Check::Good);
    EXPECT_EQ(gamefile::CheckText("<html><body>" + ReplaceAll(lf, "\n", "<br>") + "</body></html>"), gamefile::Check::Good);
    // Wrapped in a bug report's header, the game still checks.
    EXPECT_EQ(gamefile::CheckText("To report a bug, please email this file\r\n-----\r\n" + written), gamefile::Check::Good);
    // Without its check line (a file from before the check) it reads exactly as with it.
    const size_t lineStart = written.rfind("\r\n", checkAt) + 2;
    std::string old = written;
    old.erase(lineStart, written.find("\r\n", checkAt) + 2 - lineStart);
    const gamefile::ParseResult r = gamefile::ParseGameFile(old);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.check, gamefile::Check::None);
    EXPECT_EQ(Dump(r.data), Dump(gamefile::ParseGameFile(written).data));
    // The check made again for a file the game changed in place matches; an untouched one is kept as it is.
    std::string edited = written;
    edited.replace(edited.find("EndPts:150"), 10, "EndPts:250");
    EXPECT_EQ(gamefile::CheckText(edited), gamefile::Check::Bad);
    EXPECT_EQ(gamefile::CheckText(gamefile::WithFreshCheck(edited)), gamefile::Check::Good);
    EXPECT_EQ(gamefile::WithFreshCheck(written), written);
    EXPECT_EQ(gamefile::WithFreshCheck(old), old);
}

// A saved game changed after it was written ("North" made "NorTh" in its history):
// the person is asked. No keeps the file aside and deals afresh; yes plays it as it
// reads; from the menu, no leaves the running game alone.
TEST_F(GameFile, AChangedAutosaveIsPlayedOnlyWhenThePersonSaysSo) {
    const std::string atSave = PlayAndSave(2);
    std::string text = ReadFile(AutosavePath(g));
    const size_t north = text.find(" North ", text.find("PLAY HISTORY"));
    ASSERT_NE(north, std::string::npos);
    text.replace(north + 4, 1, "T");
    WriteFile(AutosavePath(g), text);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        WriteFile(AutosavePath(g), text);
        fs::remove(AutosavePath(g).string() + ".bad");
        NextRun next(g);
        next.host->yesNoAnswers.push_back(yes);
        const std::string resumed = next.ResumeFirstGame();
        const auto& m = next.host->messages;
        ASSERT_FALSE(m.empty());
        EXPECT_NE(m.front().find("was changed after the game wrote it"), std::string::npos) << m.front();
        EXPECT_NE(m.front().find("Guest.txt"), std::string::npos) << m.front();
        EXPECT_EQ(fs::exists(AutosavePath(g).string() + ".bad"), !yes);
        if (!yes) {
            EXPECT_EQ(resumed.rfind("state PickupOrPass", 0), 0u) << resumed;   // a hand dealt afresh
        } else {
            // Played as it reads now, which the person accepted; nothing else is said.
            EXPECT_EQ(m.size(), 1u);
            EXPECT_NE(resumed.find("01 South Pass"), std::string::npos) << resumed;
        }
    }
    // From the menu a no loads nothing.
    WriteFile(g.home() / "changed.txt", text);
    NextRun next(g);
    next.host->yesNoAnswers.push_back(false);
    EXPECT_FALSE(LoadGameFile((g.home() / "changed.txt").string(), true, true));
    ASSERT_EQ(next.host->messages.size(), 1u);
    EXPECT_NE(next.host->messages[0].find("changed.txt was changed after the game wrote it"), std::string::npos);
    (void)atSave;
}
