#pragma once
// The table's message log and the chat panel that shows it.
//
// The log keeps the last 500 lines, already wrapped to the panel's width; a
// line that carries on the message of the line before is flagged, so a resize
// can join the messages again and wrap them anew. Everything the panel does
// with the world (sounds, links, the clipboard, the help, the lesson going on,
// pauses while a lesson page rolls in) goes through a ChatHost, so the log and
// its rules stand alone: the game hands it the real one, a test its own.
// Standard library only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ChatRgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const ChatRgb&) const = default;
};

// What the panel asks of the game around it.
class ChatHost {
public:
    virtual ~ChatHost() = default;
    // The lesson page shown last, 0 when no lesson runs.
    virtual int TutorialStep() const { return 0; }
    virtual bool IsStartingUp() const { return false; }
    // The prompt line asks the person to press Enter: a click on the log is theirs.
    virtual bool PromptAsksForEnter() const { return false; }
    virtual std::string PlayerName() const { return "Guest"; }
    // The program's title and today's date, for the head of an exported log.
    virtual std::string ProgramTitle() const { return "Gin"; }
    virtual std::string Today() const { return {}; }
    virtual ChatRgb RatingColor(std::string_view rating) const { return {0, 128, 0}; }
    virtual void Redraw() {}
    virtual void Pause(int ms) {}
    // The sound a message's tag names; false when there is no such sound.
    virtual bool PlayChatSound(const std::string& name) { return false; }
    // Only http(s) and mailto addresses ever get here.
    virtual void OpenAddress(const std::string& address) {}
    virtual void ShowHelp(const std::string& topic) {}
    virtual std::string ClipboardText() { return {}; }
    virtual void SetClipboardText(const std::string& text) {}
    // The lesson waits for the person; a click or a key on the log moves it on.
    virtual void ContinueLesson() {}
    // Typed text that may be one of the table's secret codes.
    virtual void TypedCode(const std::string& text) {}
    // A "/" command typed in the log, for the emote processor.
    virtual void Emote(const std::string& text) {}
    virtual void StartScrollRepeat() {}
    // The first macro name that begins with the text ("/wa" -> "/wave"), or "".
    virtual std::string CompleteMacro(const std::string& start) { return {}; }
};

// How a key reaches the panel: a typed character, or a key's code going down or up.
enum class ChatKeySource { Character, KeyDown, KeyUp };

class clsChat {
public:
    static constexpr int kRingSize = 500;
    static constexpr int kMaxPart = 250;

    // Key codes of the table (letters as their capitals).
    enum Key {
        kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
        kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46, kF1 = 112
    };
    enum Shift { kShift = 1, kCtrl = 2, kAlt = 4 };

    clsChat();
    void SetHost(ChatHost* host) { m_host = host ? host : &m_quiet; }

    // ---- The log. ----
    void AddChat(std::string message);
    void Clear();
    // Empties the log and closes the entry; the panel's geometry stays.
    void Reinitialize();
    int GetHistoryLines() const { return m_count; }
    // The stored lines by ring index (0 .. kRingSize - 1).
    const std::string& GetHistoryLine(int index) const;
    void SetHistory(int index, std::string text);
    bool IsContinuation(int index) const;
    // The stored lines from the oldest to the newest.
    std::vector<std::string> LinesInOrder() const;
    // The log as exported to a file or the clipboard.
    std::string HistoryText(std::string_view title, std::string_view date) const;

    // ---- Geometry. ----
    // The width of a text in the panel's font, in pixels; and one line's height.
    using Measure = std::function<int(std::string_view)>;
    void SetFont(Measure measure, int lineHeight);
    // Places the panel (table pixels) and wraps the whole log to its width anew.
    void Resize(int left, int top, int width, int height, double scale = 1.0);
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int TextWidth() const { return m_textWidth; }
    int LineHeight() const { return m_lineHeight; }
    bool Contains(int x, int y) const {
        return m_flgIsVisible && x >= m_left && x < m_left + m_width && y >= m_top && y < m_top + m_height;
    }

    // ---- Scrolling. ----
    void ScrollBy(int lines);
    void ScrollToEnd();
    bool IsAtEnd() const;
    void MouseWheel(int delta) { ScrollBy(-delta / 120); }

    // ---- The person. ----
    // Panel-relative; (-1, -1) toggles the entry from the keyboard, (-2, -2)
    // repeats the last click (the scroll strip held down). True when consumed.
    bool Click(int x, int y);
    // True over a link (the hand pointer).
    bool MouseMove(int x, int y) const;
    // False for Tab and for F1 (they belong to the window), true otherwise.
    bool OnKeyUp(int key, int shift, ChatKeySource source);
    void ToggleEntry();
    void CloseEntry() { m_flgEnteringText = false; }

    // ---- What the panel shows. ----
    struct Segment {
        std::string text;
        int x = 0, width = 0;
        bool link = false;      // underlined and blue; a click opens it
        bool keyword = false;   // a lesson's keyword; a click opens the help
        std::string target;     // the address or help word
    };
    struct ViewLine {
        int y = 0;
        ChatRgb color;
        std::vector<Segment> segments;
    };
    struct View {
        bool visible = false;
        int left = 0, top = 0, width = 0, height = 0, stripWidth = 0;
        std::vector<ViewLine> lines;
        bool entering = false;
        int entryY = 0;
        // The rows the panel holds, the first one's top and their height: the paper is ruled under each.
        int rows = 0, firstLineY = 0, lineHeight = 0;
        std::string entryText;   // the part of the entered text in view, caret marked by caretAt
        int caretAt = 0;         // bytes into entryText
    };
    View GetView() const;
    ChatRgb LineColor(int index) const;
    // An address a click may open: http(s) and mailto only, else "".
    static std::string SafeAddress(std::string_view word);

    // ---- State, by the names the rest of the game uses. ----
    int m_iLastMsg = -1;
    int m_iTopMsg = 0;
    int m_iTextLines = 0;
    std::string m_strCurrentMsg;
    int m_iCaret = 0;
    bool m_flgEnteringText = false;
    bool m_flgIsVisible = false;
    long m_lChatColor = -2;
    bool m_flgFilterProfanity = true;
    bool m_flgPlayEmoteSounds = true;
    std::string m_strProfanity;   // entries each ending in ";"
    bool m_flgConfigured = false; // the game has set the host, colour and word list

private:
    void AddPart(std::string text, char flag);
    void Store(std::string text, char flag);
    void ScrollBy(int lines, bool byPerson);
    void Paste();
    std::string Filtered(std::string text) const;
    int Oldest() const { return m_count < kRingSize ? 0 : (m_iLastMsg + 1) % kRingSize; }
    int TopPos() const;
    void SetTopPos(int pos);
    int MaxTopPos() const { return m_count > m_iTextLines ? m_count - m_iTextLines : 0; }
    int Width(std::string_view text) const { return m_measure ? m_measure(text) : static_cast<int>(text.size()) * 7; }
    void Send();
    void Rewrap();
    std::vector<Segment> Segments(const std::string& line, int x) const;
    const Segment* SegmentAt(int x, int y) const;
    int Units(int n) const { return static_cast<int>(n * m_scale); }
    void InsertText(const std::string& text);

    ChatHost m_quiet;
    ChatHost* m_host = &m_quiet;
    std::vector<std::string> m_lines;
    std::vector<char> m_continued;
    int m_count = 0;
    bool m_rewrapping = false;
    Measure m_measure;
    int m_lineHeight = 14;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0, m_textWidth = 0;
    double m_scale = 1.0;
    int m_lastClickX = 0, m_lastClickY = 0;
    mutable View m_hitView;
};
