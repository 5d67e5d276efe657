// "crestgin --replay FILE [--to TURN]" run as the real program: the pinned game
// file replays to the pinned JSON, a hand that was played to its end replays to
// the end the game itself scored, and damaged files are refused with the game
// file reader's own message.
#include "ai/clsAIRummy.h"
#include "core/json_text.h"
#include "support/game_file_play.h"

#include <gtest/gtest.h>

#include <map>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    int code = -1;
    std::string out, err;
};

ProgramRun Replay(const TempDir& dir, const std::vector<std::string>& args) {
    const fs::path outFile = dir.path() / "out.txt", errFile = dir.path() / "err.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::setenv("TMPDIR", dir.path().c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(CRESTGIN_BIN), const_cast<char*>("--replay")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CRESTGIN_BIN, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ProgramRun r;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
}

fs::path DataFile(const char* name) {
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    return (dataDir ? fs::path(dataDir) : fs::path(__FILE__).parent_path() / "data") / name;
}

// The pinned game file, with the line that closes its options as the game writes it.
std::string GoldenGame() {
    std::string text = ReadFile(DataFile("game_file_golden.txt"));
    const size_t at = text.find("<diagnostic>");
    if (at != std::string::npos) text.replace(at, 12, "Guest: 71 games, Linux, 15890 MB, 0msAT800, 1280x1024x32");
    // The check is made again for this diagnostic line.
    const size_t check = text.find("<check>");
    if (check != std::string::npos) text.replace(check, 7, std::string(gamefile::kCheckPrefix) + "00000000 *-");
    return gamefile::WithFreshCheck(text);
}

JsonValue Parse(const std::string& text) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(ParseJson(text, v, error)) << error << "\n" << text;
    return v;
}

std::string Cards(const JsonValue* list) {
    std::string s;
    if (list)
        for (const JsonValue& c : list->items) s += (s.empty() ? "" : ",") + c.text;
    return s;
}

}  // namespace

TEST(Replay, ThePinnedGameFileReplaysToThePinnedJson) {
    TempDir dir;
    WriteFile(dir.path() / "game.txt", GoldenGame());
    const ProgramRun r = Replay(dir, {(dir.path() / "game.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path pinned = DataFile("replay_golden.json");
    if (std::getenv("UPDATE_GOLDEN")) WriteFile(pinned, r.out);
    EXPECT_EQ(r.out, ReadFile(pinned));
}

TEST(Replay, ToATurnStopsAfterIt) {
    TempDir dir;
    WriteFile(dir.path() / "game.txt", GoldenGame());
    struct Case {
        const char* to;
        int moves;
        const char *turn, *toMove, *phase, *pile;
    };
    // The record: 1 South passes, 2 North passes, 3 South draws the 2S and throws it, 4 North draws the 2H.
    const std::vector<Case> cases = {
        {"1", 1, "2", "North", "upcard", "9D"},
        {"2", 2, "3", "South", "upcard", "9D"},
        {"3", 4, "4", "North", "draw", "9D,2S"},
        {"4", 5, "4", "North", "discard", "9D,2S"},
        {"499", 5, "4", "North", "discard", "9D,2S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const ProgramRun r = Replay(dir, {(dir.path() / "game.txt").string(), "--to", c.to});
        ASSERT_EQ(r.code, 0) << r.err;
        const JsonValue doc = Parse(r.out);
        ASSERT_TRUE(doc.Find("moves") && doc.Find("position"));
        EXPECT_EQ(doc.Find("moves")->items.size(), static_cast<size_t>(c.moves));
        const JsonValue& at = *doc.Find("position");
        EXPECT_EQ(WriteJson(*at.Find("turn")), c.turn);
        EXPECT_EQ(at.Find("to_move")->text, c.toMove);
        EXPECT_EQ(at.Find("phase")->text, c.phase);
        EXPECT_EQ(Cards(at.Find("pile")), c.pile);
    }
    for (const char* bad : {"0", "500", "x", "3.5"}) {
        const ProgramRun r = Replay(dir, {(dir.path() / "game.txt").string(), "--to", bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("--to needs a turn"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(Replay, DamagedFilesAreRefusedWithTheReadersMessage) {
    TempDir dir;
    const std::string golden = GoldenGame();
    std::string twice = golden;
    twice.replace(twice.find("2C 2H 2S"), 8, "2C 2H 2H");
    std::string badMove = golden;
    badMove.replace(badMove.find("04 North Draw 2H"), 16, "04 North Draw 5S");
    struct Case {
        const char* what;
        std::string text, message;
    };
    const std::vector<Case> cases = {
        {"cut inside its options", golden.substr(0, golden.find("EndPts")), "cut short"},
        {"a card twice", twice, gamefile::ParseGameFile(twice).error},
        {"a move the deal does not allow", badMove, gamefile::ParseGameFile(badMove).error},
        {"no game file at all", "hello\n", "not a Gin game file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.message.empty());
        WriteFile(dir.path() / "bad.txt", c.text);
        const ProgramRun r = Replay(dir, {(dir.path() / "bad.txt").string()});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    const ProgramRun missing = Replay(dir, {(dir.path() / "none.txt").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("no such game file"), std::string::npos);
    EXPECT_EQ(Replay(dir, {}).code, 2);
}

// A hand played to its end, by the computer for both seats (whose knock the record
// writes as a discard) and by a person at South who knocks as the coach advises
// (written as a knock), saved once scored: the replay ends it the same way.
TEST(Replay, AFinishedHandEndsAsTheGameScoredIt) {
    struct Case {
        const char* what;
        bool person;
        int seed;
    };
    for (const Case& c : {Case{"computer against computer", false, 5}, Case{"a person at South", true, 9}}) {
        SCOPED_TRACE(c.what);
        HeadlessGame game;
        PrepareGame(*game.host);
        GameObjects& g = Game();
        g.Eng->m_flgFirstGame = false;
        if (!c.person) {
            g.Eng->m_flgPlayoutGame = true;
            g.Eng->m_flgDemoMode = true;
        }
        SeedRandom(c.seed);
        const fs::path file = game.dir.path() / "ended.txt";
        std::vector<std::string> lines;
        std::map<std::string, std::string> hands;
        bool saved = false;
        int waits = 0;
        game.host->human = [&] {
            if (++waits > 5000) g.Eng->m_flgNewGame = true;
            // After both passed, the first seat must draw from the stock whatever the coach thinks.
            if (g.Eng->IsUpcardOffer() && g.Eng->GetRummyTurn() >= 3) g.Stock->SetStockClicked(true);
            else if (g.Eng->IsInPlay()) g.AIRummy->PlayHint(true);
            g.Eng->m_Input.m_flgNotSelected = false;
        };
        game.host->afterMove = [&](std::string_view what, int) {
            if (what != "endhand" || saved || !g.Scorecard->m_flgPlayerHasGoneOut) return;
            if (c.person && g.Indicator->GetPosition() != SOUTH) return;   // the person's own knock
            for (int i = 0; i < clsScorecard::NUM_SCORE_LINES; ++i)
                if (std::string l = g.Scorecard->GetScoreText(i); !l.empty()) lines.push_back(l);
            for (int s : {SOUTH, NORTH}) {
                std::string laid = g.Board->GetLayoffs(s);
                if (laid == "0") laid.clear();
                // The cards a defender laid off follow its own melds as one more group.
                std::string melds = g.Hand->GetMeldString(s);
                if (!laid.empty()) melds = melds.substr(0, melds.rfind(";" + laid));
                hands[SeatName(s)] = melds + " | " + std::to_string(g.Hand->GetDeadwoodPoints(s)) + " | " + laid + " | " +
                                     std::to_string(g.Scorecard->GetScore(s));
            }
            saved = SaveGameFile(file.string());
            g.Eng->m_flgNewGame = true;
        };
        for (int n = 0; n < 20 && !saved; ++n) {
            NewGame();
            g.Eng->m_flgNewGame = false;
        }
        ASSERT_TRUE(saved);
        // The record ends with the knock as the game wrote it.
        const std::string text = ReadFile(file);
        EXPECT_EQ(text.find(" Knock ") != std::string::npos, c.person) << text;

        TempDir dir;
        const ProgramRun r = Replay(dir, {file.string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const JsonValue doc = Parse(r.out);
        const JsonValue* end = doc.Find("end");
        ASSERT_TRUE(end) << r.out;
        std::vector<std::string> replayed;
        for (const JsonValue& l : end->Find("result")->items) replayed.push_back(l.text);
        EXPECT_EQ(replayed, lines);
        for (const char* seat : {"South", "North"}) {
            const JsonValue& h = *end->Find("hands")->Find(seat);
            std::string melds;
            for (const JsonValue& m : h.Find("melds")->items) melds += (melds.empty() ? "" : ";") + Cards(&m);
            EXPECT_EQ(melds + " | " + WriteJson(*h.Find("points")) + " | " + Cards(h.Find("layoffs")) + " | " +
                          WriteJson(*end->Find("scores")->Find(seat)),
                      hands[seat])
                << seat;
        }
        const JsonValue& last = doc.Find("moves")->items.back();
        EXPECT_TRUE(last.Find("move")->text == "knock" || last.Find("move")->text == "gin") << WriteJson(last);
    }
}

// A saved game from a system that wrote names in its own code page: the byte 0xA0
// (a no-break space there) in a name is no UTF-8, yet every line written must be.
TEST(Replay, ANameInTheWindowsCodePageIsWrittenAsValidUtf8) {
    TempDir dir;
    std::string text = GoldenGame();
    for (size_t at; (at = text.find("Lumi")) != std::string::npos;) text.replace(at, 4, "Lu\xA0mi");
    // As that system wrote it, check and all; and the same file changed after it was
    // written, which is replayed as it reads with a word on standard error.
    for (const bool signed_ : {false, true}) {
    WriteFile(dir.path() / "game.txt", signed_ ? gamefile::WithFreshCheck(text) : text);
    const ProgramRun r = Replay(dir, {(dir.path() / "game.txt").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("changed after the game wrote it") == std::string::npos, signed_) << r.err;
    for (size_t i = 0; i < r.out.size();) {
        const unsigned char c = static_cast<unsigned char>(r.out[i]);
        const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        ASSERT_NE(n, 0u) << "a byte that starts no UTF-8 character at " << i;
        ASSERT_LE(i + n, r.out.size());
        for (size_t k = 1; k < n; ++k) ASSERT_EQ(static_cast<unsigned char>(r.out[i + k]) & 0xC0, 0x80) << "at " << i;
        i += n;
    }
    const JsonValue doc = Parse(r.out);
    ASSERT_TRUE(doc.Find("players") && doc.Find("players")->Find("North"));
    EXPECT_EQ(doc.Find("players")->Find("North")->text, "Lu\xC2\xA0mi");
    }
}
