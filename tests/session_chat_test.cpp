// The message log and the chat panel's rules, without a window: a recording
// host stands in for the game, and text is measured at 7 pixels a character.
#include "core/game_objects.h"
#include "core/runtime.h"
#include "session/clsChat.h"
#include "session/clsEmote.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingChatHost : ChatHost {
    int step = 0;
    bool promptAsksForEnter = false;
    std::vector<std::string> sounds, opened, help, emotes, codes;
    std::string clipboard;
    int continued = 0, redraws = 0, pauses = 0;
    int TutorialStep() const override { return step; }
    bool PromptAsksForEnter() const override { return promptAsksForEnter; }
    std::string PlayerName() const override { return "Ada"; }
    std::string ProgramTitle() const override { return "Crestmark Gin"; }
    std::string Today() const override { return "2026-12-13"; }
    ChatRgb RatingColor(std::string_view rating) const override { return rating == "Expert" ? ChatRgb{1, 2, 3} : ChatRgb{9, 9, 9}; }
    void Redraw() override { ++redraws; }
    void Pause(int) override { ++pauses; }
    bool PlayChatSound(const std::string& name) override {
        sounds.push_back(name);
        return true;
    }
    void OpenAddress(const std::string& a) override { opened.push_back(a); }
    void ShowHelp(const std::string& t) override { help.push_back(t); }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& t) override { clipboard = t; }
    void ContinueLesson() override { ++continued; }
    void TypedCode(const std::string& t) override { codes.push_back(t); }
    void Emote(const std::string& t) override { emotes.push_back(t); }
    std::string CompleteMacro(const std::string& start) override { return start == "/wa" ? "/wave" : ""; }
};

struct Chat : ::testing::Test {
    RecordingChatHost host;
    clsChat chat;
    // A panel of 5 lines (under a top margin of 8 and over a bottom one of 4) whose
    // text is 40 characters wide.
    Chat() {
        chat.SetHost(&host);
        chat.SetFont([](std::string_view s) { return static_cast<int>(s.size()) * 7; }, 10);
        chat.Resize(100, 400, 40 * 7 + 48, 62);
        chat.m_flgIsVisible = true;
    }
    std::vector<std::string> Lines() const { return chat.LinesInOrder(); }
    // The log's lines run together: the messages as added, when each ends in a blank.
    std::string Text() const {
        std::string text;
        for (const std::string& line : Lines()) text += line;
        return text;
    }
    // The text of the panel's rows as shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (const clsChat::ViewLine& line : chat.GetView().lines) {
            std::string text;
            for (const clsChat::Segment& s : line.segments) text += s.text;
            rows.push_back(text);
        }
        return rows;
    }
    void Type(const std::string& text) {
        for (char c : text) chat.OnKeyUp(static_cast<unsigned char>(c), 0, ChatKeySource::Character);
    }
    void Key(int key, int shift = 0) { chat.OnKeyUp(key, shift, ChatKeySource::KeyUp); }
    const clsChat::Segment* SegmentWith(const std::string& text) const {
        static clsChat::View view;
        view = chat.GetView();
        for (const clsChat::ViewLine& line : view.lines)
            for (const clsChat::Segment& s : line.segments)
                if (s.text == text) return &s;
        return nullptr;
    }
    void ClickOn(const std::string& text) {
        const clsChat::Segment* s = SegmentWith(text);
        ASSERT_NE(s, nullptr) << text;
        int y = 0;
        for (const clsChat::ViewLine& line : chat.GetView().lines)
            for (const clsChat::Segment& seg : line.segments)
                if (seg.text == text) y = line.y;
        chat.Click(s->x + 1, y + 1);
    }
};

std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("word") + std::to_string(i % 10);
    return text;
}

}  // namespace

TEST_F(Chat, TheRingKeepsTheLastFiveHundredLines) {
    for (int i = 0; i < 510; ++i) chat.AddChat("line " + std::to_string(i));
    EXPECT_EQ(chat.GetHistoryLines(), 500);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line 509");
    EXPECT_EQ(chat.GetHistoryLine(chat.m_iLastMsg), "line 509");
    // The newest lines are in view.
    EXPECT_EQ(Shown().back(), "line 509");
    // The export runs from the oldest line, also with the ring gone round.
    const std::string text = chat.HistoryText("Crestmark Gin", "2026-12-13");
    EXPECT_EQ(text.rfind("    -= CRESTMARK GIN CHAT HISTORY  FROM 2026-12-13 =-\r\n" + std::string(65, '-') + "\r\nline 10\r\nline 11\r\n", 0), 0u);
    EXPECT_NE(text.find("line 509\r\n" + std::string(65, '-')), std::string::npos);
}

// The newest line stands whole inside the panel, with the entry open or not, at
// every height of the panel and every size of its text.
TEST_F(Chat, TheNewestLineIsNeverCutOffAtTheBottom) {
    for (int i = 0; i < 30; ++i) chat.AddChat("line " + std::to_string(i));
    for (const int lineHeight : {10, 13, 17, 22}) {
        for (const int height : {62, 75, 101, 130}) {
            chat.SetFont([](std::string_view s) { return static_cast<int>(s.size()) * 7; }, lineHeight);
            chat.Resize(0, 0, 40 * 7 + 48, height);
            for (const bool entering : {false, true}) {
                if (entering) Type("hello");
                const clsChat::View view = chat.GetView();
                const std::string at = std::to_string(height) + " high, lines of " + std::to_string(lineHeight);
                ASSERT_FALSE(view.lines.empty()) << at;
                EXPECT_EQ(view.lines.back().segments.front().text, "line 29") << at;
                EXPECT_LE(view.lines.back().y + lineHeight, height) << at;
                if (entering) EXPECT_LE(view.entryY + lineHeight, height) << at;
                // The panel is ruled for exactly the rows it shows.
                EXPECT_EQ(view.rows, chat.m_iTextLines) << at;
                EXPECT_LE(view.firstLineY + view.rows * view.lineHeight, height) << at;
                if (entering) Key(clsChat::kEscape);
            }
        }
    }
}

// A long message is wrapped to the panel: every line but the first carries the
// message on, every line but the last ends in a blank, nothing is lost.
TEST_F(Chat, ALongMessageWrapsIntoContinuations) {
    const std::string message = Words(100);   // 600 characters
    ASSERT_EQ(message.size(), 599u);
    chat.AddChat(message);
    const std::vector<std::string> lines = Lines();
    ASSERT_GT(lines.size(), 10u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size() * 7, static_cast<size_t>(chat.TextWidth()) + 7) << lines[i];
        if (i + 1 < lines.size()) EXPECT_EQ(lines[i].back(), ' ') << i;
        EXPECT_EQ(chat.IsContinuation((chat.m_iLastMsg - static_cast<int>(lines.size()) + 1 + static_cast<int>(i) + 500) % 500), i > 0) << i;
        joined += lines[i];
    }
    EXPECT_EQ(joined, message);
}

// A word too long for the panel is cut inside; a wider panel joins it again
// without a blank in the middle.
TEST_F(Chat, AResizeWrapsTheWholeLogAgain) {
    const std::string word(60, 'x');
    chat.AddChat("short one");
    chat.AddChat(word + " tail");
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[1], std::string(40, 'x') + " ");   // as many letters as fit, and the added blank
    chat.Resize(0, 0, 100 * 7 + 48, 50);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"short one", word + " tail"}));
    chat.Resize(0, 0, 30 * 7 + 48, 50);
    chat.Resize(0, 0, 100 * 7 + 48, 50);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"short one", word + " tail"}));
}

TEST_F(Chat, ASoundTagIsPlayedOnlyWhenEmoteSoundsAreOnAndNeverShown) {
    for (bool on : {true, false}) {
        host.sounds.clear();
        chat.m_flgPlayEmoteSounds = on;
        chat.AddChat("Well played![/Applause]");
        EXPECT_EQ(Lines().back(), "Well played!");
        EXPECT_EQ(host.sounds, on ? std::vector<std::string>{"Applause"} : std::vector<std::string>{});
    }
}

TEST_F(Chat, TheFilterReplacesListedWordsInAnyCase) {
    chat.m_strProfanity = "blast;drat;";
    chat.AddChat("BLAST it, Drat and blast");
    EXPECT_EQ(Lines().back(), "love it, love and love");
    chat.m_flgFilterProfanity = false;
    chat.AddChat("blast");
    EXPECT_EQ(Lines().back(), "blast");
}

// What the person types: an emote adds nothing, ":" is an action, anything else
// is said under their name.
TEST_F(Chat, TypedMessagesAreSentByEnter) {
    struct Case {
        const char* typed;
        const char* logged;   // "" when nothing is added
    };
    for (const Case c : {Case{"/wave", ""}, Case{":waves", "Ada waves"}, Case{"hello there", "[Ada] hello there"}}) {
        const int before = chat.GetHistoryLines();
        Type(c.typed);
        EXPECT_TRUE(chat.m_flgEnteringText) << c.typed;
        Key(clsChat::kEnter);
        EXPECT_FALSE(chat.m_flgEnteringText) << c.typed;
        if (*c.logged) {
            EXPECT_EQ(Lines().back(), c.logged);
        } else {
            EXPECT_EQ(chat.GetHistoryLines(), before) << c.typed;
        }
    }
    EXPECT_EQ(host.emotes, std::vector<std::string>{"/wave"});
    EXPECT_EQ(host.codes.size(), 3u);   // each was offered to the table's codes first
}

TEST_F(Chat, TheEntryEditsAtItsCaret) {
    Type("helo");
    Key(clsChat::kLeft);
    Type("l");
    EXPECT_EQ(chat.m_strCurrentMsg, "hello");
    Key(clsChat::kHome);
    Key(clsChat::kDelete);
    Key(clsChat::kEnd);
    chat.OnKeyUp(clsChat::kBackspace, 0, ChatKeySource::Character);
    EXPECT_EQ(chat.m_strCurrentMsg, "ell");
    // Escape closes the entry without sending.
    Key(clsChat::kEscape);
    EXPECT_FALSE(chat.m_flgEnteringText);
    EXPECT_EQ(chat.GetHistoryLines(), 0);
    // Tab completes an emote's name.
    Type("/wa");
    EXPECT_FALSE(chat.OnKeyUp(clsChat::kTab, 0, ChatKeySource::Character));
    EXPECT_EQ(chat.m_strCurrentMsg, "/wave");
    // The entry shows on the panel's last row with the caret at its end.
    const clsChat::View view = chat.GetView();
    EXPECT_TRUE(view.entering);
    EXPECT_EQ(view.entryText, "/wave");
    EXPECT_EQ(view.caretAt, 5);
}

TEST_F(Chat, TheClipboardKeys) {
    chat.AddChat("first");
    chat.AddChat("second");
    host.clipboard = "pasted line\r\nnot this";
    Key('V', clsChat::kCtrl);
    EXPECT_TRUE(chat.m_flgEnteringText);
    EXPECT_EQ(chat.m_strCurrentMsg, "pasted line");
    Key('C', clsChat::kCtrl);
    EXPECT_EQ(host.clipboard, "pasted line");
    Key(clsChat::kEscape);
    Key('X', clsChat::kCtrl);
    EXPECT_NE(host.clipboard.find("CRESTMARK GIN CHAT HISTORY  FROM 2026-12-13"), std::string::npos);
    EXPECT_NE(host.clipboard.find("first\r\nsecond\r\n"), std::string::npos);
    EXPECT_EQ(Text(), "firstsecondContents of chatcard placed on system clipboard.");
    Key(clsChat::kDelete, clsChat::kShift);
    EXPECT_NE(host.clipboard.find("first\r\nsecond\r\n"), std::string::npos);
    EXPECT_EQ(Text(), "[Contents of chatcard cleared to system clipboard]");
}

// The view follows new lines while it is near the end; scrolled back, it stays.
TEST_F(Chat, ScrollingAndFollowingTheNewestLine) {
    for (int i = 0; i < 20; ++i) chat.AddChat("line " + std::to_string(i));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"line 15", "line 16", "line 17", "line 18", "line 19"}));
    Key(clsChat::kPageUp);   // four lines
    EXPECT_EQ(Shown().front(), "line 11");
    Key(clsChat::kUp);
    chat.AddChat("line 20");
    EXPECT_EQ(Shown().front(), "line 10") << "five lines back, a new line leaves the view alone";
    chat.MouseWheel(-240);
    EXPECT_EQ(Shown().front(), "line 12");
    Key(clsChat::kPageDown);
    Key(clsChat::kDown);
    EXPECT_EQ(Shown().back(), "line 20");
    EXPECT_TRUE(chat.IsAtEnd());
    for (int i = 0; i < 30; ++i) Key(clsChat::kUp);
    EXPECT_EQ(Shown().front(), "line 0");
    // The right-hand strip scrolls: its lower half down a line.
    chat.Click(chat.GetWidth() - 5, chat.GetHeight() - 5);
    EXPECT_EQ(Shown().front(), "line 1");
}

TEST_F(Chat, LineColours) {
    struct Case {
        const char* line;
        int step;
        long setting;
        ChatRgb colour;
    };
    const Case cases[] = {
        {"Rating: Expert", 0, -2, {1, 2, 3}},
        {"Rating: Novice", 0, -2, {9, 9, 9}},
        {"FINISHED: South wins", 0, -2, {128, 0, 0}},
        {"[Ada] hi", 0, -2, {0, 0, 128}},
        {"<notice>", 0, -2, {0, 0, 128}},
        {"(Rook) Hmph.", 0, -2, {128, 0, 0}},
        {"plain words", 0, -2, {0, 128, 0}},
        {"plain words", 3, -2, {0, 0, 128}},
        {"[Ada] hi", 0, 255 + 256 * 16, {255, 16, 0}},
    };
    for (const Case& c : cases) {
        host.step = c.step;
        chat.m_lChatColor = c.setting;
        chat.AddChat(c.line);
        EXPECT_EQ(chat.LineColor(chat.m_iLastMsg), c.colour) << c.line;
    }
    // A continuation keeps the colour of its first line.
    host.step = 0;
    chat.m_lChatColor = -2;
    chat.AddChat("(Rook) " + Words(20));
    EXPECT_TRUE(chat.IsContinuation(chat.m_iLastMsg));
    EXPECT_EQ(chat.LineColor(chat.m_iLastMsg), (ChatRgb{128, 0, 0}));
}

// Only a web or mail address is ever opened; any other word is just text.
TEST_F(Chat, LinksOpenOnlyWebAndMailAddresses) {
    struct Case {
        const char* word;
        const char* opened;   // "" when nothing may open
    };
    const Case cases[] = {
        {"https://example.org/gin", "https://example.org/gin"},
        {"www.example.org", "http://www.example.org"},
        {"ada@example.org", "mailto:ada@example.org"},
        {"mailto://ada@example.org", "mailto:ada@example.org"},
        {"ftp://example.org/x", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(clsChat::SafeAddress(c.word), c.opened) << c.word;
    chat.AddChat("see https://example.org/gin, or ftp://example.org/x");
    ClickOn("https://example.org/gin");
    ClickOn("ftp://example.org/x");
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://example.org/gin"});
    EXPECT_FALSE(chat.m_flgEnteringText) << "a click on a link opens no entry";
    // Any other click on the text opens the entry, unless the prompt wants Enter.
    host.promptAsksForEnter = true;
    EXPECT_FALSE(chat.Click(10, 10));
    host.promptAsksForEnter = false;
    EXPECT_TRUE(chat.Click(10, 10));
    EXPECT_TRUE(chat.m_flgEnteringText);
}

// In a lesson, marked and capital words are keywords that open the help, a
// click elsewhere moves the lesson on, and typing does nothing.
TEST_F(Chat, DuringALessonKeywordsOpenTheHelpAndClicksContinue) {
    host.step = 3;
    chat.AddChat("Now <knock/out> TO end; MELD it AND the ACE");
    EXPECT_NE(SegmentWith("knock out"), nullptr);
    for (const char* keyword : {"knock out", "TO", "MELD", "AND"}) {
        const clsChat::Segment* s = SegmentWith(keyword);
        ASSERT_NE(s, nullptr) << keyword;
        EXPECT_TRUE(s->keyword) << keyword;
    }
    // Three capitals starting with a card's name are a card, not a keyword.
    ASSERT_NE(SegmentWith("ACE"), nullptr);
    EXPECT_FALSE(SegmentWith("ACE")->keyword);
    ClickOn("MELD");
    EXPECT_EQ(host.help, std::vector<std::string>{"MELD"});
    chat.Click(chat.GetWidth() / 2, 40);   // below the text
    EXPECT_EQ(host.continued, 1);
    Type("hello");
    EXPECT_FALSE(chat.m_flgEnteringText);
    Key(clsChat::kEnter);
    EXPECT_EQ(host.continued, 2);
    // Outside a lesson the same words are plain.
    host.step = 0;
    EXPECT_EQ(SegmentWith("MELD"), nullptr);
}

TEST_F(Chat, ALessonPageRollsInLineByLine) {
    host.step = 2;
    chat.AddChat(Words(30));
    const int lines = chat.GetHistoryLines();
    ASSERT_GT(lines, 1);
    EXPECT_EQ(host.pauses, lines - 1);
    host.pauses = 0;
    host.step = 1;
    chat.AddChat(Words(30));
    EXPECT_EQ(host.pauses, 0) << "the first page shows at once";
}

TEST(Emote, MacrosComeFromTheMacroFile) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "macros.txt";
    WriteFile(file, "; emotes\r\nwave = waves at <name>\r\nshrug = shrugs\r\nbow = bows to <name>\r\n");
    clsEmote emote;
    EXPECT_EQ(emote.GetMacroFromFile("wave"), "") << "no macro file yet";
    emote.SetMacroFile(file.string());
    struct Case {
        const char* key;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"wave", "", "waves"},           {"wave", "Rook", "waves at Rook"}, {"bow", "", "bows"},
        {"wa*", "", "wave"},             {"waves ", "", "waves"},           {"bowes ", "Pella", "bows to Pella"},
        {"shrug", "Rook", "shrugs"},     {"missing", "", ""},               {"s ", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(emote.GetMacroFromFile(c.key, c.name), c.value) << c.key << "/" << c.name;
}

// The log saved to a file the person names: the saved-games folder proposed,
// ".txt" added to a name without one, the lines from the oldest.
TEST(ChatInTheGame, TheLogIsSavedToTheFileNamed) {
    HeadlessGame g;
    Game().CreateAll();
    AddChatLine("first");
    AddChatLine("second");
    const std::filesystem::path target = g.home() / "mylog";
    g.host->fileAnswers = {target.string()};
    ASSERT_TRUE(SaveChatHistory());
    ASSERT_FALSE(g.host->fileDialogs.empty());
    EXPECT_NE(g.host->fileDialogs.back().find("|ChatHistory.txt|"), std::string::npos) << g.host->fileDialogs.back();
    EXPECT_NE(g.host->fileDialogs.back().find("SaveGame"), std::string::npos) << g.host->fileDialogs.back();
    const std::string text = ReadFile(g.home() / "mylog.txt");
    EXPECT_EQ(text.rfind("    -= CRESTMARK GIN CHAT HISTORY  FROM ", 0), 0u) << text;
    EXPECT_NE(text.find("first\r\nsecond\r\n" + std::string(65, '-')), std::string::npos);
    // Cancelled: nothing written, and false.
    g.host->fileAnswers.clear();
    EXPECT_FALSE(SaveChatHistory());
}
