// Saved games: the exact text written, damaged files refused without touching
// the game, the dialogs, the options block, the bug report and the printout.
#include "support/game_file_play.h"
#include "core/text_util.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"

#include <deque>
#include <unistd.h>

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
    // Two hands scored: South won 35, then North 62.
    score.ResetScore();
    score.ResetScoreHistory();
    score.SetHandNumInGame(1);
    score.AddScore(SOUTH, 35, true);
    score.SetHandNumInGame(2);
    score.AddScore(NORTH, 62, true);
    score.SetEndScoreHistory();
    score.SetOldScore1(" S: 35");
    score.SetOldScore2(" N: 62");
    score.SetHandNumInGame(3);
    score.SetBoxesWon(NORTH, 2);
    Game().Opts->SetOpt("EndPts", "150");
    // The key the hand's statistics will be counted under is random; this one is pinned.
    score.m_strCountKey = "00c0ffee00c0ffee";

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
        // The check covers the diagnostic line too; it is checked below instead.
        if (line.find(std::string(gamefile::kCheckPrefix)) != std::string::npos) line = "<check>\r";
        pinned += line + "\n";
    }
    EXPECT_TRUE(sawDiagnostic);
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    fs::path golden = (dataDir ? fs::path(dataDir) : fs::path(__FILE__).parent_path() / "data") / "game_file_golden.txt";
    ASSERT_TRUE(fs::exists(golden) || std::getenv("UPDATE_GOLDEN")) << golden;
    if (std::getenv("UPDATE_GOLDEN")) WriteFile(golden, pinned);
    EXPECT_EQ(pinned, ReadFile(golden));
    // Every line ends in CR LF and one more ends the file.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);

    // What was written reads back whole.
    gamefile::ParseResult r = gamefile::ParseGameFile(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.check, gamefile::Check::Good);
    EXPECT_EQ(r.data.seed, 1234567);
    EXPECT_EQ(r.data.dealer, NORTH);
    EXPECT_EQ(r.data.handNumber, 3);
    EXPECT_EQ(r.data.scoresBefore[SOUTH], 35);
    EXPECT_EQ(r.data.scoresBefore[NORTH], 62);
    EXPECT_EQ(r.data.boxes[NORTH], 2);
    ASSERT_EQ(r.data.handPoints.size(), 3u);
    EXPECT_EQ(r.data.handPoints[1][SOUTH], 35);
    EXPECT_EQ(r.data.handPoints[2][NORTH], 62);
    EXPECT_EQ(r.data.upcard, deck[20]);
    EXPECT_EQ(r.data.stock.size(), 31u);
    EXPECT_EQ(r.data.history.size(), 4u);
    EXPECT_NE(r.data.options.find("EndPts:150"), std::string::npos);
    EXPECT_EQ(r.data.countKey, "00c0ffee00c0ffee");
    EXPECT_TRUE(r.data.hasEndLine);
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
        // At the start of a line: a title whose clock reads ":01 " holds the same text.
        {"moves out of order", replaceFirst(good, "\n01 ", "\n07 ")},
        {"a bad seat in the history", replaceFirst(good, "North Pass", "Nobody Pass")},
        {"a dealer that is no seat", replaceFirst(good, "[", "[7")},
        {"an empty file", ""},
        {"hand points out of order", replaceFirst(good, "Hand Points: 0:", "Hand Points: 4:")},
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
    // The window placement goes with every save while the window is on the screen.
    g.host->windowVisible = true;
    EXPECT_TRUE(SaveGameFile("SaveGame\\Gin\\shown.txt"));
    EXPECT_EQ(g.host->Settings().Get("Size", "Maximized", ""), "True");
}

// A game saved while the window is not on the screen (not yet placed at start-up,
// or hidden by the shutdown) leaves the stored place alone.
TEST_F(GameFile, AHiddenWindowKeepsTheStoredPlace) {
    Game().Eng->m_strGameState = "StartupDone";
    SettingsStore& settings = g.host->Settings();
    const std::pair<const char*, const char*> stored[] = {
        {"Left", "40"}, {"Top", "30"}, {"Width", "700"}, {"Height", "500"}, {"Maximized", "False"}};
    for (auto [key, value] : stored) settings.Set("Size", key, value);
    g.host->PlaceMainWindow(0, 0, 1024, 768, false);
    g.host->windowVisible = false;
    ASSERT_TRUE(SaveGameFile("SaveGame\\Gin\\hidden.txt"));
    for (auto [key, value] : stored) EXPECT_EQ(settings.Get("Size", key), value) << key;
    g.host->windowVisible = true;
    ASSERT_TRUE(SaveGameFile("SaveGame\\Gin\\shown.txt"));
    EXPECT_EQ(settings.Get("Size", "Width"), "1024");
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
    // A diagnostic line too long to be centred starts without a blank, like an option line.
    SetMyOfflineName("Guestlonger1");
    Game().Player->m_strAutoSaveFn = kAutosave;
    SaveSetting("", "GamesCompleted", "1234567890");
    ASSERT_TRUE(SaveGameFile(kAutosave));
    const std::string saved = ReadFile(g.home() / "SaveGame" / "Gin" / "Guest.txt");
    ASSERT_NE(saved.find("SortAlgo:H"), std::string::npos);
    ASSERT_NE(saved.find("\nGuestlonger1: "), std::string::npos) << saved;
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
    // The block still ends at the diagnostic line, and the file at its end line.
    EXPECT_TRUE(r.data.optionsWhole);
    EXPECT_TRUE(r.data.hasEndLine);
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) {
        size_t start = text.rfind("\r\n", p - 1);
        start = start == std::string::npos ? 0 : start + 2;
        if (text.substr(start, p - start).find("msAT") == std::string::npos) EXPECT_LE(p - start, 70u);
    }
}

// Slots and music forced off by a session without an output are not the person's
// choice: a game file written then must not switch them off for later sessions.
TEST_F(GameFile, ASessionWithoutSoundLeavesTheSlotsOutOfTheFile) {
    struct Case { int waveDevices, midiDevices; bool slotsWritten, musicWritten; };
    for (Case c : {Case{1, 1, true, true}, Case{0, 1, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.waveDevices) + " wave, " + std::to_string(c.midiDevices) + " MIDI outputs");
        g.host->Recording().waveDevices = c.waveDevices;
        g.host->Recording().midiDevices = c.midiDevices;
        Game().Opts->SetOpt("s5", "Ding");
        Game().Opts->SetOpt("Music", "!Music");
        ASSERT_NE(GetSoundForm(), nullptr);
        Game().DX->LoadSoundBuffers(false);
        ASSERT_TRUE(SaveGameFile(kAutosave));
        gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(g.home() / "SaveGame" / "Gin" / "Guest.txt"));
        ASSERT_TRUE(r.ok) << r.error;
        // The slot differs from its default either way (chosen, or unticked by a failed load).
        ASSERT_NE(Game().Opts->GetOpt("s5"), Game().Opts->GetDefaultValue("s5"));
        EXPECT_EQ(r.data.options.find(",s5:") != std::string::npos, c.slotsWritten) << r.data.options;
        EXPECT_EQ(r.data.options.find("Music:") != std::string::npos, c.musicWritten) << r.data.options;
    }
}

TEST_F(GameFile, BugReportAndPrintout) {
    Game().Eng->m_strGameState = "StartupDone";
    g.host->desktop = (g.dir.path() / "Desktop").string();
    fs::create_directories(g.host->desktop);
    ASSERT_TRUE(WriteBugReport(""));
    std::string report = ReadFile(fs::path(g.host->desktop) / "badhand.txt");
    EXPECT_EQ(report.rfind("To report a bug, please send this file to us through ", 0), 0u);
    // The report points at a place that exists, not a made-up mailbox.
    EXPECT_EQ(report.find(".example"), std::string::npos);
    EXPECT_NE(report.find("https://crestmark.github.io/gin"), std::string::npos);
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

// Printing ends in one message that says what really happened.
TEST_F(GameFile, PrintingSaysOneTrueThing) {
    Game().Eng->m_strGameState = "StartupDone";
    const fs::path file = g.home() / "SaveGame" / "Gin" / "printhand.txt";
    const std::string question = "Do you want to print the current hands to the printer?";
    struct Case {
        PrintOutcome outcome;
        std::string message;   // empty: the question only
    } cases[] = {
        {PrintOutcome::Printed, "A summary of the current hands and the play history so far has been sent to the printer."},
        {PrintOutcome::NoPrinter, "There is no printer to print on.  The current hands and the play history so far have "
                                  "been saved as " + file.string() + " instead."},
        {PrintOutcome::Failed, "I am having problems printing.  Is the printer connected and ready?  Aborting print."},
        {PrintOutcome::Cancelled, ""},
    };
    const std::string pdfQuestion = "There is no printer to print on.  Do you want to save the current hands and the "
                                    "play history as a PDF document instead?";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        fs::remove(file);
        g.host->messages.clear();
        g.host->printed.clear();
        g.host->printOutcome = c.outcome;
        // Without a printer the PDF is offered; here the person declines it.
        g.host->yesNoAnswers = {true, false};
        PrintHands();
        ASSERT_EQ(g.host->printed.size(), 1u);
        EXPECT_EQ(fs::path(g.host->printed[0]), file);
        EXPECT_TRUE(fs::exists(file));
        std::vector<std::string> expected = {question};
        if (c.outcome == PrintOutcome::NoPrinter) expected.push_back(pdfQuestion);
        if (!c.message.empty()) expected.push_back(c.message);
        EXPECT_EQ(g.host->messages, expected);
    }
    // No means nothing is written or printed.
    fs::remove(file);
    g.host->printed.clear();
    g.host->yesNoAnswers = {false};
    PrintHands();
    EXPECT_TRUE(g.host->printed.empty());
    EXPECT_FALSE(fs::exists(file));
}

// Without a printer the hands can be kept as a PDF: the file chosen gets it, and
// the message names it; a PDF that could not be written says so and names the
// text file kept instead; a cancelled file dialog keeps the text file.
TEST_F(GameFile, WithoutAPrinterTheHandsCanBeSavedAsAPdf) {
    Game().Eng->m_strGameState = "StartupDone";
    const fs::path text = g.home() / "SaveGame" / "Gin" / "printhand.txt";
    const fs::path pdf = g.dir.path() / "mine" / "Hands";
    struct Case {
        const char* how;
        std::deque<std::string> fileAnswers;
        bool writes;
        std::string pdfAsked;   // "" when no PDF was asked for
        std::string message;
    };
    const Case cases[] = {
        {"saved", {pdf.string()}, true, text.string() + " > " + pdf.string() + ".pdf",
         "There is no printer to print on.  The current hands and the play history so far have been saved as " +
             pdf.string() + ".pdf."},
        {"not written", {pdf.string() + ".pdf"}, false, text.string() + " > " + pdf.string() + ".pdf",
         "The PDF document " + pdf.string() + ".pdf could not be written.  There is no printer to print on.  The current "
         "hands and the play history so far have been saved as " + text.string() + " instead."},
        {"dialog cancelled", {}, true, "",
         "There is no printer to print on.  The current hands and the play history so far have been saved as " +
             text.string() + " instead."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g.host->messages.clear();
        g.host->pdfs.clear();
        g.host->fileDialogs.clear();
        g.host->printOutcome = PrintOutcome::NoPrinter;
        g.host->yesNoAnswers = {true, true};
        g.host->fileAnswers = c.fileAnswers;
        g.host->pdfWrites = c.writes;
        PrintHands();
        ASSERT_FALSE(g.host->fileDialogs.empty());
        EXPECT_EQ(g.host->fileDialogs.back(), "save:" + text.parent_path().string() + "|Hands.pdf|Save as PDF");
        EXPECT_EQ(g.host->pdfs, c.pdfAsked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pdfAsked});
        ASSERT_FALSE(g.host->messages.empty());
        EXPECT_EQ(g.host->messages.back(), c.message);
        EXPECT_TRUE(fs::exists(text));
    }
}

// The thank-you names the file where it really is: on the desktop when there is
// one, in the program folder otherwise.
TEST_F(GameFile, BugReportSaysWhereTheFileIs) {
    Game().Eng->m_strGameState = "StartupDone";
    const fs::path desktop = g.dir.path() / "Desktop";
    fs::create_directories(desktop);
    for (const fs::path& folder : {g.home(), desktop}) {
        SCOPED_TRACE(folder.string());
        g.host->desktop = folder == desktop ? desktop.string() : std::string();
        g.host->messages.clear();
        ASSERT_TRUE(WriteBugReport(""));
        const fs::path report = folder / "badhand.txt";
        EXPECT_TRUE(fs::exists(report));
        ASSERT_EQ(g.host->messages.size(), 1u);
        EXPECT_NE(g.host->messages[0].find("has been saved as " + report.string() + " and has also been copied"),
                  std::string::npos)
            << g.host->messages[0];
        EXPECT_EQ(g.host->messages[0].find("desktop"), std::string::npos);
        ASSERT_FALSE(g.host->openedDocuments.empty());
        EXPECT_EQ(fs::path(g.host->openedDocuments.back()), report);
    }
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

TEST_F(GameFile, OptionsBlockForCustomNamesAndNoneInTheSuperRebidState) {
    Game().Eng->m_strGameState = "StartupDone";
    Game().Opts->SetOpt("EndPts", "150");
    ASSERT_TRUE(SaveGameFile("SaveGame\\Gin\\My Custom Rules.txt"));
    std::string text = ReadFile(g.home() / "SaveGame" / "Gin" / "My Custom Rules.txt");
    EXPECT_NE(text.find("\r\nCustom Online: *Opts:"), std::string::npos);
    EXPECT_EQ(text.find("msAT"), std::string::npos);
    gamefile::ParseResult r = gamefile::ParseGameFile(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.data.customOnline);
    EXPECT_NE(r.data.options.find("EndPts:150"), std::string::npos);

    Game().Eng->m_flgSuperRebid = true;
    ASSERT_TRUE(SaveGameFile("SaveGame\\Gin\\rebid.txt"));
    text = ReadFile(g.home() / "SaveGame" / "Gin" / "rebid.txt");
    EXPECT_EQ(text.find("*Opts"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_NE(text.rfind("Boxes Won:"), std::string::npos);
}

TEST_F(GameFile, LoadingKeepsThePlayersPictureAndSkin) {
    PlayAndSave(1, "SaveGame\\Gin\\keep.txt");
    g.host->Settings().Set("Skin", "Current", "Walnut");
    g.host->Settings().Set("Profile", "Guest-PicName", "Lumi");
    Game().Eng->m_strGameState = "Pickup";
    ASSERT_TRUE(LoadGameFile("SaveGame\\Gin\\keep.txt", true, true));
    EXPECT_EQ(g.host->Settings().Get("Skin", "Current"), "Walnut");
    EXPECT_EQ(g.host->Settings().Get("Profile", "Guest-PicName"), "Lumi");
    EXPECT_EQ(Game().Opts->GetOpt("EndPts"), "150");   // while the file's options are in force
}

// In "4 vs" the deal goes round every seat, out or not: a game saved while a player
// who is out holds the deal must load again rather than be refused (and lost).
TEST_F(GameFile, AFourPlayerGameDealtByAPlayerWhoIsOutLoads) {
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    const std::string text = ReadFile((dataDir ? fs::path(dataDir) : fs::path(__FILE__).parent_path() / "data") /
                                      "game_file_dealer_out.txt");
    const gamefile::ParseResult r = gamefile::ParseGameFile(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.dealer, NORTH);
    EXPECT_FALSE(r.data.playing[NORTH]);
    EXPECT_TRUE(r.data.playing[EAST]);

    WriteFile(g.home() / "SaveGame" / "Gin" / "dealer-out.txt", text);
    ASSERT_TRUE(LoadGameFile("SaveGame\\Gin\\dealer-out.txt", false, false));
    EXPECT_EQ(Game().Player->GetDealer(), NORTH);
    EXPECT_TRUE(Game().Player->IsNotPlaying(NORTH));
}
