/*
 * Keeps a chat log as a fixed ring of display lines, wrapping each message into lines that fit the
 * panel, and handles the person's typing, scrolling and clicks through a host object that draws,
 * pauses, plays sounds and reaches the clipboard. AddChat strips an emote-sound tag and filters
 * words, then AddPart cuts the text line by line and Store puts each line into the ring with a
 * flag saying how it was cut, so Rewrap can rejoin messages and wrap them again after Resize.
 * Scroll positions are counted from Oldest(), while m_iTopMsg holds a ring index. GetView builds
 * what the panel draws, and SegmentAt rebuilds it to find what lies under the pointer.
 */
#include "session/clsChat.h"

#include "core/text_util.h"

#include <algorithm>
#include <cctype>

namespace {

// Line flags: how a continuation was cut from the message before it.
constexpr char kNew = 0;
constexpr char kAfterBlank = 1;   // cut at a blank, which the line before still ends with
constexpr char kInWord = 2;       // cut inside a word; the blank ending the line before was added

// Returned by reference for an index out of range, so it must outlive any call.
const std::string kNoLine;

// Steps back over UTF-8 continuation bytes (10xxxxxx); in "aé" (61 C3 A9) from 3 it passes A9 and
// returns 1.
size_t PreviousCharStart(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// At or past the end it returns the size, so a caret never moves beyond the text.
size_t NextCharStart(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Two bytes cover codes up to 0x7FF, enough for the keys 32 to 254 passed in; e.g. 233 gives C3
// A9.
std::string Utf8Of(int code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool IsTrailingPunctuation(char c) { return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')'; }

bool IsLinkWord(std::string_view w) {
    if (StartsWithNoCase(w, "http://") || StartsWithNoCase(w, "https://") || StartsWithNoCase(w, "www.") ||
        StartsWithNoCase(w, "ftp://") || StartsWithNoCase(w, "mailto:"))
        return true;
    const size_t at = w.find('@');
    // A bare address needs an @ that is not the first character and a dot somewhere after it.
    return at != std::string_view::npos && at > 0 && w.find('.', at) != std::string_view::npos;
}

bool IsCardName(char rank, char suit) {
    static const std::string_view ranks = "A23456789TJQK", suits = "CDHS";
    return ranks.find(rank) != std::string_view::npos && suits.find(suit) != std::string_view::npos;
}

// A word in capitals that a lesson marks as a keyword. Short words are mostly
// card names and the like; only a few of them are meant.
bool IsCapitalKeyword(std::string_view w) {
    if (w.size() < 2) return false;
    for (char c : w)
        if (!(std::isupper(static_cast<unsigned char>(c)) || c == '-' || c == '\'')) return false;
    if (w.size() >= 4) return true;
    if (w == "TO" || w == "GO" || w == "NO" || w == "IT") return true;
    // A three-letter word counts unless its first two letters name a card, so "THE" is a keyword
    // but "ACE" is not.
    return w.size() == 3 && !IsCardName(w[0], w[1]);
}

}  // namespace

// Both rings have kRingSize slots, and every line starts flagged as a new message.
clsChat::clsChat() : m_lines(kRingSize), m_continued(kRingSize, kNew) {}

// ---- The log ----

void clsChat::AddChat(std::string message) {
    if (message.empty()) return;
    // Only the first "[/" tag is looked at, and everything from it to the end is erased; "hi
    // [/wave]" plays "wave" and logs "hi ". Without a closing bracket the message stays whole.
    const size_t tag = message.find("[/");
    if (tag != std::string::npos) {
        const size_t close = message.find(']', tag + 2);
        if (close != std::string::npos) {
            const std::string name = message.substr(tag + 2, close - tag - 2);
            if (m_flgPlayEmoteSounds && !name.empty()) m_host->PlayChatSound(name);
            message.erase(tag);
        }
    }
    if (m_flgFilterProfanity) message = Filtered(std::move(message));
    // A message that was only a sound tag ends up empty here and is not logged.
    if (message.empty()) return;
    AddPart(std::move(message), false);
    // While Rewrap re-adds the whole log, the one redraw comes from its caller.
    if (!m_rewrapping) m_host->Redraw();
}

std::string clsChat::Filtered(std::string text) const {
    size_t start = 0;
    // m_strProfanity is a list of entries each ended by a semicolon; each is matched without
    // regard to case and replaced by "love", e.g. "darn;" turns "Darn it" into "love it".
    while (start < m_strProfanity.size()) {
        size_t end = m_strProfanity.find(';', start);
        if (end == std::string::npos) break;   // an entry counts only once it is ended
        const std::string word = Trim(m_strProfanity.substr(start, end - start));
        start = end + 1;
        if (word.empty()) continue;
        const std::string lowerWord = ToLowerAscii(word);
        std::string lower = ToLowerAscii(text);
        size_t at = 0;
        // The lower-case copy is edited in step with the text so positions keep matching, and
        // skipping the 4 letters of "love" stops a replacement from being matched again.
        while ((at = lower.find(lowerWord, at)) != std::string::npos) {
            text.replace(at, word.size(), "love");
            lower.replace(at, word.size(), "love");
            at += 4;
        }
    }
    return text;
}

void clsChat::AddPart(std::string text, char flag) {
    // The part is capped by kMaxPart, then cut back until it fits the text width: to the last
    // blank before its final character, or else by one whole character.
    std::string part = CutToCharacters(text, kMaxPart);
    if (m_textWidth > 0) {
        while (part.size() > 1 && Width(part) > m_textWidth) {
            const size_t blank = part.rfind(' ', part.size() - 2);
            // A blank at position 0 is not used, so a cut never leaves an empty line.
            if (blank != std::string::npos && blank > 0) part.resize(blank);
            else part.resize(PreviousCharStart(part, part.size()));
        }
    }
    std::string rest = text.substr(part.size());
    // e.g. "hello world" that only fits up to the blank: part becomes "hello ", rest "world"
    // flagged kAfterBlank; a cut inside a word gets kInWord and a blank added to the part.
    char restFlag = kInWord;
    if (!rest.empty()) {
        if (rest.front() == ' ') {
            rest.erase(0, 1);
            restFlag = kAfterBlank;
        } else if (part.back() == ' ') {
            restFlag = kAfterBlank;
        }
        if (part.back() != ' ') part += ' ';
    }
    Store(std::move(part), flag);
    if (rest.empty()) return;
    // From lesson step 2 on, and never during Rewrap, each further line appears after a scroll, a
    // redraw and a pause.
    if (!m_rewrapping && m_host->TutorialStep() >= 2) {
        // A lesson page rolls in line by line.
        ScrollBy(1, false);
        m_host->Redraw();
        m_host->Pause(100);
    }
    // One recursive call per further line, so depth grows with the number of lines a message
    // needs.
    AddPart(std::move(rest), restFlag);
}

void clsChat::Store(std::string text, char flag) {
    // Once the ring is full the newest line overwrites the oldest, and m_count stays at kRingSize.
    m_iLastMsg = (m_iLastMsg + 1) % kRingSize;
    m_lines[static_cast<size_t>(m_iLastMsg)] = std::move(text);
    m_continued[static_cast<size_t>(m_iLastMsg)] = flag;
    m_count = std::min(m_count + 1, kRingSize);
    // The view follows the newest line while it is near the bottom of the panel.
    const int newest = m_count - 1;
    const int bottom = TopPos() + m_iTextLines - 1;
    // The view jumps to the bottom only when the newest line is fewer than 3 rows below the last
    // row shown; SetTopPos clamps a negative position to 0.
    if (newest - bottom < 3) SetTopPos(m_count - m_iTextLines);
}

void clsChat::Clear() {
    for (std::string& line : m_lines) line.clear();
    std::fill(m_continued.begin(), m_continued.end(), kNew);
    // -1 so the next Store writes slot 0.
    m_iLastMsg = -1;
    m_iTopMsg = 0;
    m_count = 0;
}

void clsChat::Reinitialize() {
    Clear();
    m_flgEnteringText = false;
    m_strCurrentMsg.clear();
    m_iCaret = 0;
    m_host->Redraw();
}

const std::string& clsChat::GetHistoryLine(int index) const {
    return index >= 0 && index < kRingSize ? m_lines[static_cast<size_t>(index)] : kNoLine;
}

void clsChat::SetHistory(int index, std::string text) {
    // Only the text is replaced; the line's flag and the count stay as they were.
    if (index >= 0 && index < kRingSize) m_lines[static_cast<size_t>(index)] = std::move(text);
}

bool clsChat::IsContinuation(int index) const {
    return index >= 0 && index < kRingSize && m_continued[static_cast<size_t>(index)] != kNew;
}

std::vector<std::string> clsChat::LinesInOrder() const {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(m_count));
    for (int p = 0; p < m_count; ++p) lines.push_back(m_lines[static_cast<size_t>((Oldest() + p) % kRingSize)]);
    return lines;
}

std::string clsChat::HistoryText(std::string_view title, std::string_view date) const {
    std::string upper(title);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string rule(65, '-');
    std::string text = "    -= " + upper + " CHAT HISTORY  FROM " + std::string(date) + " =-\r\n" + rule + "\r\n";
    // Oldest first, also once the ring has wrapped round.
    for (const std::string& line : LinesInOrder()) text += line + "\r\n";
    return text + rule;
}

void clsChat::Rewrap() {
    std::vector<std::string> messages;
    for (int p = 0; p < m_count; ++p) {
        const size_t i = static_cast<size_t>((Oldest() + p) % kRingSize);
        // A continuation whose first line was already overwritten starts a message of its own.
        if (m_continued[i] == kNew || messages.empty()) {
            messages.push_back(m_lines[i]);
            continue;
        }
        std::string& message = messages.back();
        // A blank the wrapping added inside a word goes again.
        if (m_continued[i] == kInWord && !message.empty() && message.back() == ' ') message.pop_back();
        message += m_lines[i];
    }
    // Everything is re-added through AddPart with the current width, and the view ends at the
    // bottom.
    Clear();
    m_rewrapping = true;
    for (std::string& message : messages) AddPart(std::move(message), kNew);
    m_rewrapping = false;
    SetTopPos(MaxTopPos());
}

// ---- Geometry ----

void clsChat::SetFont(Measure measure, int lineHeight) {
    m_measure = std::move(measure);
    // At least 1, since Resize divides the height by it.
    m_lineHeight = std::max(1, lineHeight);
}

void clsChat::Resize(int left, int top, int width, int height, double scale) {
    m_left = left;
    m_top = top;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_scale = scale > 0 ? scale : 1.0;
    // The text width leaves out the scroll strip, which is the same Units(24) that GetView
    // reports, and the margins.
    m_textWidth = std::max(0, m_width - Units(24) - Units(6 * 4));
    // The rows start below the top margin and the last one ends above the bottom edge.
    m_iTextLines = std::max(0, (m_height - Units(8) - Units(4)) / m_lineHeight);
    m_flgEnteringText = false;
    // The width may have changed, so every message is wrapped again.
    Rewrap();
}

// ---- Scrolling ----

int clsChat::TopPos() const {
    // The ring index is turned into a count from the oldest line and clamped to the range that can
    // be shown.
    const int pos = (m_iTopMsg - Oldest() + kRingSize) % kRingSize;
    return std::clamp(pos, 0, MaxTopPos());
}

void clsChat::SetTopPos(int pos) { m_iTopMsg = (Oldest() + std::clamp(pos, 0, MaxTopPos())) % kRingSize; }

bool clsChat::IsAtEnd() const { return TopPos() >= MaxTopPos(); }

void clsChat::ScrollToEnd() { SetTopPos(MaxTopPos()); }

void clsChat::ScrollBy(int lines) { ScrollBy(lines, true); }

void clsChat::ScrollBy(int lines, bool byPerson) {
    if (byPerson) m_flgEnteringText = false;   // scrolling closes the entry unsent
    const int step = lines < 0 ? -1 : 1;
    // One line at a time so scrolling stops at either end; a multi-line scroll redraws and pauses
    // after each step to animate.
    for (int n = 0; n < std::abs(lines); ++n) {
        const int before = TopPos();
        SetTopPos(before + step);
        if (TopPos() == before) break;
        if (std::abs(lines) > 1) {
            m_host->Redraw();
            m_host->Pause(40);
        }
    }
    if (byPerson) m_host->Redraw();
}

// ---- The person ----

void clsChat::ToggleEntry() {
    // Closing the entry sends what was typed; opening it starts from an empty text.
    if (m_flgEnteringText) {
        m_flgEnteringText = false;
        Send();
    } else {
        m_flgEnteringText = true;
        m_strCurrentMsg.clear();
        m_iCaret = 0;
    }
    m_host->Redraw();
}

void clsChat::Send() {
    std::string text = m_strCurrentMsg;
    m_strCurrentMsg.clear();
    m_iCaret = 0;
    // Text of blanks only is dropped, but other text is logged untrimmed.
    if (Trim(text).empty()) return;
    if (text.front() == '/') {
        // Emotes are for the other people at a table; nothing of them is logged.
        m_host->Emote(text);
        return;
    }
    // A leading ":" turns "hi" into "<name> hi", with the person's name and any blanks after the
    // colon removed.
    if (text.front() == ':') {
        std::string action = text.substr(1);
        while (!action.empty() && action.front() == ' ') action.erase(0, 1);
        AddChat(m_host->PlayerName() + " " + action);
        return;
    }
    // The leading "[" gives the line the colour LineColor uses for such lines.
    AddChat("[" + m_host->PlayerName() + "] " + text);
}

void clsChat::InsertText(const std::string& text) {
    if (text.empty()) return;
    // The caret is clamped first, so a stale caret cannot insert past the end.
    m_iCaret = std::clamp(m_iCaret, 0, static_cast<int>(m_strCurrentMsg.size()));
    m_strCurrentMsg.insert(static_cast<size_t>(m_iCaret), text);
    m_iCaret += static_cast<int>(text.size());
}

bool clsChat::Click(int x, int y) {
    if (m_host->IsStartingUp()) return false;
    // (-2, -2) is a repeat of the last click from StartScrollRepeat, and (-1, -1) toggles the
    // entry.
    const bool repeat = x == -2 && y == -2;
    if (x == -1 && y == -1) {
        ToggleEntry();
        return true;
    }
    if (repeat) {
        x = m_lastClickX;
        y = m_lastClickY;
    } else {
        m_lastClickX = x;
        m_lastClickY = y;
    }
    const int step = m_host->TutorialStep();
    if (x >= m_width - Units(24)) {
        // The scroll strip: its upper half goes up a line, its lower half down.
        if (y < m_height / 2) {
            ScrollBy(-1);
        } else {
            ScrollBy(1);
            // During a lesson, scrolling down continues it at step 1, or at later steps once the
            // end is reached.
            if (step > 0 && (step == 1 || IsAtEnd())) m_host->ContinueLesson();
        }
        if (!repeat) m_host->StartScrollRepeat();
        return true;
    }
    // A repeat acts only on the strip; elsewhere it does nothing.
    if (repeat) return true;
    if (const Segment* s = SegmentAt(x, y)) {
        if (s->link) {
            // Only a web or mail address is ever opened; anything else is just text.
            const std::string address = SafeAddress(s->target);
            if (!address.empty()) m_host->OpenAddress(address);
            return true;
        }
        if (s->keyword) {
            m_host->ShowHelp(s->target);
            return true;
        }
    }
    if (step > 0) {
        m_host->ContinueLesson();
        return true;
    }
    // When the prompt waits for Enter, the click is left unhandled.
    if (m_host->PromptAsksForEnter()) return false;
    ToggleEntry();
    return true;
}

bool clsChat::MouseMove(int x, int y) const {
    const Segment* s = SegmentAt(x, y);
    return s && (s->link ? !SafeAddress(s->target).empty() : s->keyword);
}

bool clsChat::OnKeyUp(int key, int shift, ChatKeySource source) {
    const int step = m_host->TutorialStep();
    const bool ctrl = (shift & kCtrl) != 0, withShift = (shift & kShift) != 0;
    if (source == ChatKeySource::Character) {
        if (key == kTab) {
            // Tab completes a macro only while the entry is a single word starting with "/"; Tab
            // is always passed on.
            if (m_flgEnteringText && !m_strCurrentMsg.empty() && m_strCurrentMsg.front() == '/' &&
                m_strCurrentMsg.find(' ') == std::string::npos) {
                const std::string macro = m_host->CompleteMacro(m_strCurrentMsg);
                if (!macro.empty()) {
                    m_strCurrentMsg = macro;
                    m_iCaret = static_cast<int>(m_strCurrentMsg.size());
                    m_host->Redraw();
                }
            }
            return false;
        }
        // During a lesson or with Ctrl held, typed characters are swallowed.
        if (step > 0 || ctrl) return true;
        if (key == kBackspace) {
            if (m_flgEnteringText && m_iCaret > 0) {
                // Backspace removes the whole UTF-8 character before the caret.
                const size_t from = PreviousCharStart(m_strCurrentMsg, static_cast<size_t>(m_iCaret));
                m_strCurrentMsg.erase(from, static_cast<size_t>(m_iCaret) - from);
                m_iCaret = static_cast<int>(from);
                m_host->Redraw();
            }
            return true;
        }
        if (key >= 32 && key <= 254) {
            // The first letter typed opens the entry and is kept.
            if (!m_flgEnteringText) ToggleEntry();
            InsertText(Utf8Of(key));
            m_host->Redraw();
        }
        return true;
    }
    if (key == kTab || key == kF1) return false;
    // Key-down events are consumed without acting.
    if (source == ChatKeySource::KeyDown) return true;   // keys act when they come up

    // A page is the rows shown less one, at least 1; 10 rows page by 9.
    const int pageLines = std::max(1, m_iTextLines - 1);
    if (step > 0) {
        // During a lesson the log is read, not written: Enter and the scroll keys only.
        switch (key) {
            case kEnter: m_host->ContinueLesson(); break;
            case kUp: ScrollBy(-1); break;
            case kPageUp: ScrollBy(-pageLines); break;
            case kPageDown: ScrollBy(pageLines); break;
            case kDown:
                if (IsAtEnd()) m_host->ContinueLesson();
                else ScrollBy(1);
                break;
            default: break;
        }
        return true;
    }
    const std::string caretText = m_strCurrentMsg;
    switch (key) {
        case kEnter:
            // The code check comes before ToggleEntry, which sends and clears the text.
            if (m_flgEnteringText && !m_strCurrentMsg.empty()) m_host->TypedCode(m_strCurrentMsg);
            ToggleEntry();
            return true;
        case kEscape:
            m_flgEnteringText = false;
            m_strCurrentMsg.clear();
            m_iCaret = 0;
            m_host->Redraw();
            return true;
        case kUp: ScrollBy(-1); return true;
        case kDown: ScrollBy(1); return true;
        case kPageUp: ScrollBy(-pageLines); return true;
        case kPageDown: ScrollBy(pageLines); return true;
        case kLeft: m_iCaret = static_cast<int>(PreviousCharStart(caretText, static_cast<size_t>(std::max(0, m_iCaret)))); break;
        case kRight: m_iCaret = static_cast<int>(NextCharStart(caretText, static_cast<size_t>(std::max(0, m_iCaret)))); break;
        case kHome: m_iCaret = 0; break;
        case kEnd: m_iCaret = static_cast<int>(caretText.size()); break;
        case kDelete:
            // Shift+Delete copies the whole log to the clipboard and empties it; plain Delete
            // removes the character after the caret.
            if (withShift) {
                m_host->SetClipboardText(HistoryText(m_host->ProgramTitle(), m_host->Today()));
                Clear();
                AddChat("[Contents of chatcard cleared to system clipboard]");
                return true;
            }
            if (m_iCaret < static_cast<int>(m_strCurrentMsg.size())) {
                const size_t to = NextCharStart(m_strCurrentMsg, static_cast<size_t>(m_iCaret));
                m_strCurrentMsg.erase(static_cast<size_t>(m_iCaret), to - static_cast<size_t>(m_iCaret));
            }
            break;
        case kInsert:
            // Copying nothing leaves the clipboard as it was.
            if (ctrl && !m_strCurrentMsg.empty()) m_host->SetClipboardText(m_strCurrentMsg);
            else if (withShift) Paste();
            return true;
        case 'C':
            if (ctrl && !m_strCurrentMsg.empty()) m_host->SetClipboardText(m_strCurrentMsg);
            return true;
        case 'V':
            if (ctrl) Paste();
            return true;
        case 'X':
            if (ctrl) {
                // Unlike Shift+Delete, Ctrl+X leaves the log in place and adds a notice.
                m_host->SetClipboardText(HistoryText(m_host->ProgramTitle(), m_host->Today()));
                AddChat("Contents of chatcard placed on system clipboard.");
            }
            return true;
        default:
            // Any other key opens the entry; Shift, Ctrl and Alt alone do not.
            if (key < kF1 && key != 16 && key != 17 && key != 18 && !m_flgEnteringText && !ctrl) ToggleEntry();
            return true;
    }
    m_host->Redraw();
    return true;
}

void clsChat::Paste() {
    // Only the first line is pasted, cut to 256 characters and appended at the end whatever the
    // caret was.
    std::string text = m_host->ClipboardText();
    const size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos) text.resize(lineEnd);
    text = CutToCharacters(text, 256);
    if (!m_flgEnteringText) ToggleEntry();
    m_iCaret = static_cast<int>(m_strCurrentMsg.size());
    InsertText(text);
    m_host->Redraw();
}

// ---- What the panel shows ----

ChatRgb clsChat::LineColor(int index) const {
    // -2 selects colours by line; any other value gives red from the low byte, then green, then
    // blue, so 0x0000FF is {255, 0, 0}.
    if (m_lChatColor != -2)
        return {static_cast<int>(m_lChatColor & 255), static_cast<int>((m_lChatColor >> 8) & 255),
                static_cast<int>((m_lChatColor >> 16) & 255)};
    // A continuation takes the colour of the line its message began on.
    int i = index;
    // The walk back is bounded by m_count, so a ring of continuations only still ends.
    for (int guard = 0; guard < m_count && m_continued[static_cast<size_t>(i)] != kNew; ++guard) i = (i - 1 + kRingSize) % kRingSize;
    const std::string& line = m_lines[static_cast<size_t>(i)];
    // The rating text is read from the 9th character on, after "Rating: ".
    if (line.rfind("Rating:", 0) == 0) return m_host->RatingColor(line.size() > 8 ? std::string_view(line).substr(8) : "");
    if (line.find("FINISHED:") != std::string::npos) return {128, 0, 0};
    if (m_host->TutorialStep() > 0 || (!line.empty() && (line.front() == '<' || line.front() == '['))) return {0, 0, 128};
    if (!line.empty() && line.front() == '(') return {128, 0, 0};
    return {0, 128, 0};
}

std::string clsChat::SafeAddress(std::string_view word) {
    for (char c : word)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == 0x7F) return {};
    if (StartsWithNoCase(word, "http://") || StartsWithNoCase(word, "https://")) return word.size() > 8 ? std::string(word) : "";
    if (StartsWithNoCase(word, "mailto:")) {
        std::string_view rest = word.substr(7);
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        // Slashes after "mailto:" are dropped and an @ is required.
        return rest.find('@') != std::string_view::npos ? "mailto:" + std::string(rest) : "";
    }
    if (StartsWithNoCase(word, "www.")) return word.size() > 4 ? "http://" + std::string(word) : "";
    // A bare e-mail address; anything with a scheme of its own is left alone.
    if (word.find(':') == std::string_view::npos && word.find('/') == std::string_view::npos) {
        const size_t at = word.find('@');
        if (at != std::string_view::npos && at > 0 && word.find('.', at) != std::string_view::npos) return "mailto:" + std::string(word);
    }
    return {};
}

// Splits a line at blanks into plain, link and keyword pieces, each placed by the width of all the
// text before it; neighbouring plain pieces are merged into one.
std::vector<clsChat::Segment> clsChat::Segments(const std::string& line, int x0) const {
    std::vector<Segment> out;
    const bool lesson = m_host->TutorialStep() > 0;
    std::string shown;   // the line as drawn so far, to place each piece
    auto add = [&](std::string text, bool link, bool keyword, std::string target) {
        if (text.empty()) return;
        const int x = x0 + Width(shown);
        shown += text;
        if (!link && !keyword && !out.empty() && !out.back().link && !out.back().keyword) {
            out.back().text += text;
            out.back().width = x0 + Width(shown) - out.back().x;
            return;
        }
        Segment s;
        s.x = x;
        s.width = x0 + Width(shown) - x;
        s.text = std::move(text);
        s.link = link;
        s.keyword = keyword;
        s.target = std::move(target);
        out.push_back(std::move(s));
    };
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            const size_t end = line.find_first_not_of(' ', i);
            add(line.substr(i, end == std::string::npos ? std::string::npos : end - i), false, false, {});
            i = end == std::string::npos ? line.size() : end;
            continue;
        }
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(i, end - i);
        i = end;
        // What follows the word proper (a full stop, a comma) is plain text.
        std::string tail;
        // "\<" shows the word without its backslash, as plain text.
        if (word.rfind("\\<", 0) == 0) {
            add(word.substr(1), false, false, {});
            continue;
        }
        if (lesson && word.front() == '<') {
            const size_t close = word.find('>');
            // During a lesson "<a/b>" becomes the keyword "a b", and anything after ">" stays
            // plain; an empty "<>" is left as a word.
            if (close != std::string::npos && close > 1) {
                std::string inner = word.substr(1, close - 1);
                std::replace(inner.begin(), inner.end(), '/', ' ');
                add(inner, false, true, inner);
                add(word.substr(close + 1), false, false, {});
                continue;
            }
        }
        // Trailing punctuation is split off so a link or keyword ends before a closing full stop
        // or bracket.
        while (!word.empty() && IsTrailingPunctuation(word.back())) {
            tail.insert(tail.begin(), word.back());
            word.pop_back();
        }
        if (!word.empty() && IsLinkWord(word)) add(word, true, false, word);
        else if (lesson && IsCapitalKeyword(word)) add(word, false, true, word);
        else add(word, false, false, {});
        add(tail, false, false, {});
    }
    return out;
}

clsChat::View clsChat::GetView() const {
    View v;
    v.visible = m_flgIsVisible;
    v.left = m_left;
    v.top = m_top;
    v.width = m_width;
    v.height = m_height;
    v.stripWidth = Units(24);
    v.entering = m_flgEnteringText;
    v.rows = m_iTextLines;
    v.firstLineY = Units(8);
    v.lineHeight = m_lineHeight;
    // The open entry takes one row from the log.
    const int rows = m_flgEnteringText ? std::max(0, m_iTextLines - 1) : m_iTextLines;
    // With the entry open the newest lines stand right above it.
    const int first = m_flgEnteringText ? std::max(0, m_count - rows) : TopPos();
    for (int r = 0; r < rows && first + r < m_count; ++r) {
        const int index = (Oldest() + first + r) % kRingSize;
        ViewLine line;
        line.y = Units(8) + r * m_lineHeight;
        line.color = LineColor(index);
        line.segments = Segments(m_lines[static_cast<size_t>(index)], Units(4));
        v.lines.push_back(std::move(line));
    }
    if (m_flgEnteringText) {
        v.entryY = Units(8) + rows * m_lineHeight;
        const std::string& text = m_strCurrentMsg;
        const size_t caret = static_cast<size_t>(std::clamp(m_iCaret, 0, static_cast<int>(text.size())));
        size_t from = 0, to = text.size();
        if (m_textWidth > 0 && Width(text) > m_textWidth) {
            // A window of the text round the caret: half the width before it.
            from = caret;
            // The shown part of the entry reaches back from the caret about half the width, then
            // forward until the full width is filled.
            while (from > 0 && Width(std::string_view(text).substr(PreviousCharStart(text, from), caret - PreviousCharStart(text, from))) < m_textWidth / 2)
                from = PreviousCharStart(text, from);
            to = caret;
            while (to < text.size() && Width(std::string_view(text).substr(from, NextCharStart(text, to) - from)) < m_textWidth) to = NextCharStart(text, to);
        }
        v.entryText = text.substr(from, to - from);
        v.caretAt = static_cast<int>(caret - from);
    }
    return v;
}

const clsChat::Segment* clsChat::SegmentAt(int x, int y) const {
    // The view is built afresh for each question, so keep it for the answer.
    m_hitView = GetView();
    for (const ViewLine& line : m_hitView.lines) {
        if (y < line.y || y >= line.y + m_lineHeight) continue;
        for (const Segment& s : line.segments)
            if (x >= s.x && x < s.x + s.width && (s.link || s.keyword)) return &s;
    }
    return nullptr;
}
