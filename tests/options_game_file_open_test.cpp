// A saved game opened from outside the game ("crestgin FILE", "Open with", a second
// copy handing its file to the running one) is loaded exactly as the menu's Load
// loads it: the same checks, the same messages, the same game afterwards.
#include "support/game_file_play.h"

#include "core/headless_host.h"
#include "core/startup_state.h"

namespace {

enum class Way { CommandLine, MenuLoad, SecondCopy };

const char* WayName(Way w) {
    switch (w) {
        case Way::CommandLine: return "named on the command line";
        case Way::MenuLoad: return "the menu's Load";
        case Way::SecondCopy: return "handed over by a second copy";
    }
    return "?";
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

std::string GoldenGameFile() {
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    const fs::path path = (dataDir ? fs::path(dataDir) : fs::path(__FILE__).parent_path() / "data") / "game_file_golden.txt";
    // The pinned file stands placeholders for the lines that differ between machines; its check is made again.
    const std::string text = ReplaceAll(ReadFile(path), "<diagnostic>", "Guest: 71 games, Linux, 15890 MB, 0msAT800, 1280x1024x32");
    return gamefile::WithFreshCheck(ReplaceAll(text, "<check>", std::string(gamefile::kCheckPrefix) + "00000000 *-"));
}

struct Opened {
    std::vector<std::string> messages;   // what the person was told and asked once the file was opened
    std::string before;                  // the game where the file was opened (for the command line: without it)
    std::string after;                   // the game at the person's next wait
    std::string history;                 // the play history there
    std::string scores;                  // South's and North's scores there, "S/N"
};

// The first wait of a fresh game started without a file.
std::string FirstWaitWithoutFile() {
    HeadlessGame g;
    PrepareGame(*g.host);
    Game().Eng->m_flgFirstGame = true;
    std::string snap;
    g.host->human = [&] {
        snap = Snapshot();
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    return snap;
}

// A fresh game, the file opened one way, and the person's next wait.
Opened Open(Way way, const std::string& text, std::deque<bool> answers) {
    Opened out;
    // The same game started without the file is what a refused file leaves.
    if (way == Way::CommandLine) out.before = FirstWaitWithoutFile();
    HeadlessGame g;
    PrepareGame(*g.host);
    const fs::path file = g.dir.path() / "Downloads" / "from a friend.txt";
    WriteFile(file, text);
    if (way == Way::CommandLine) Startup().GameFileToOpen = file.string();
    Game().Eng->m_flgFirstGame = true;
    g.host->yesNoAnswers = std::move(answers);
    size_t told = g.host->messages.size();
    bool opened = way == Way::CommandLine;
    PersonScript person;
    g.host->human = [&] {
        // The menu's Load works while a hand is being played.
        if (!opened && !Game().Eng->IsInPlay()) return person();
        if (!opened) {
            opened = true;
            out.before = Snapshot();
            told = g.host->messages.size();
            if (way == Way::MenuLoad) {
                g.host->fileAnswers.push_back(file.string());
                MenuLoadGame();
            } else {
                MenuOpenGameFile(file.string());
            }
            return;
        }
        out.after = Snapshot();
        out.history = Game().Board->GetPlayHistory();
        out.scores = std::to_string(Game().Scorecard->GetScore(SOUTH)) + "/" + std::to_string(Game().Scorecard->GetScore(NORTH));
        Game().Eng->m_flgNewGame = true;
    };
    NewGame();
    // Each run has its own folder; the file is the same.
    for (size_t i = told; i < g.host->messages.size(); ++i)
        out.messages.push_back(ReplaceAll(g.host->messages[i], g.dir.path().string(), "<folder>"));
    EXPECT_TRUE(Startup().GameFileToOpen.empty());
    return out;
}

}  // namespace

TEST(GameFileOpen, EveryWayOfOpeningAFileLoadsItAsTheMenuDoes) {
    const std::string golden = GoldenGameFile();
    const gamefile::ParseResult parsed = gamefile::ParseGameFile(golden);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const size_t endPts = golden.find("EndPts:150");
    ASSERT_NE(endPts, std::string::npos);

    struct Case {
        const char* what;
        std::string text;
        std::deque<bool> answers;   // to the questions, in turn
        bool loaded;
        std::vector<std::string> told;   // the start of each message, in turn
    };
    const std::string refused = "Unable to load saved game.";
    const std::string foreign = "does not appear to be a valid Gin hand";
    const std::string restored = "Player's hands have been successfully restored.";
    const std::vector<Case> cases = {
        {"a whole saved game", golden, {true}, true, {restored}},
        {"a saved game cut short in its options", golden.substr(0, endPts + 8), {}, false, {refused}},
        {"a saved game whose stock lost a card", gamefile::WithFreshCheck(ReplaceAll(golden, " 2S\r\n", "\r\n")), {}, false, {refused}},
        {"a shopping list, tried anyway", "milk\r\nbread\r\n", {true}, false, {foreign, refused}},
        {"a shopping list, not tried", "milk\r\nbread\r\n", {false}, false, {foreign}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> menuMessages;
        for (Way way : {Way::MenuLoad, Way::CommandLine, Way::SecondCopy}) {
            SCOPED_TRACE(WayName(way));
            const Opened o = Open(way, c.text, c.answers);
            ASSERT_FALSE(o.after.empty());
            ASSERT_EQ(o.messages.size(), c.told.size()) << (o.messages.empty() ? "" : o.messages.front());
            for (size_t i = 0; i < c.told.size(); ++i)
                EXPECT_NE(o.messages[i].find(c.told[i]), std::string::npos) << o.messages[i];
            // Word for word what the menu's Load says.
            if (way == Way::MenuLoad) menuMessages = o.messages;
            else EXPECT_EQ(o.messages, menuMessages);
            if (c.loaded) {
                // The file's hand replayed: North goes down two moves after the file's
                // last one, for 18 over the file's 35 to 62, and the game goes on at hand 4.
                EXPECT_EQ(o.scores, "35/80") << o.after;
                EXPECT_NE(o.after.find(" hand# 4 "), std::string::npos) << o.after;
            } else {
                // Refused, nothing of the running game changed.
                EXPECT_EQ(o.after, o.before);
            }
        }
    }
}
