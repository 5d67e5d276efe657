/*
 * Lays out a saved game's text and checks it when read back. The writer helpers build the centred
 * lines, the four-seat hand diagram, the wrapped play history and the option lines. SplitLines
 * turns raw text, including text pasted from HTML mail, into the reader's lines. A CRC-32 check
 * line is worked out over those lines from the title down. CheckLines and CheckText compare a
 * stored check line with that value, and WithFreshCheck writes it again. A check line is written
 * over text produced by the same splitting, so a writer and a reader agree only while both go
 * through SplitLines.
 */
#include "options/game_file_text.h"

#include "options/game_file_util.h"

namespace gamefile {

using namespace detail;

namespace {

// Six lines per seat: the name, a dash rule as wide as the name, then one line per suit. Slots are
// walked from last to first, and any code outside 0..51, such as the -2 of an empty slot, is
// skipped. Card c is rank c % 13 of suit c / 13, so code 51 prints as 'A' on the spade line.
std::vector<std::string> SeatBlock(const DiagramSeat& seat) {
    std::vector<std::string> block{seat.name, std::string(Columns(seat.name), '-')};
    for (int i = 0; i < 4; ++i) {
        std::string line = std::string(kSuitLabels[i]) + " ";
        for (auto it = seat.dealtSlots.rbegin(); it != seat.dealtSlots.rend(); ++it) {
            int c = *it;
            if (c >= 0 && c < 52 && c / 13 == kSuitOrder[i]) line += std::string(1, kRanks[c % 13]) + " ";
        }
        block.push_back(line + " ");
    }
    return block;
}

// The block's width in columns, not bytes, so that names in UTF-8 line up.
size_t BlockWidth(const std::vector<std::string>& block) {
    size_t w = 0;
    for (const auto& l : block) w = std::max(w, Columns(l));
    return w;
}


}  // namespace

// ---------------------------------------------------------------- writing

std::string CentredLine(std::string_view text) {
    std::string t = TrimText(text);
    if (t.empty()) t = ".";
    // A 10-column text has half 5 and gets 28 spaces. A half over 33, meaning 68 columns or more,
    // returns the text unindented.
    size_t half = Columns(t) / 2;
    if (half > 33) return t;
    return Spaces(static_cast<long>(33 - half)) + t;
}

// North (seats[2]) comes first, then six rows of West (seats[1]) beside East (seats[3]), then
// South (seats[0]). A seat that does not play still yields its rows, as empty strings, so the line
// count stays the same.
std::vector<std::string> HandDiagram(const std::array<DiagramSeat, 4>& seats) {
    std::vector<std::string> out;
    auto centred = [&](const DiagramSeat& seat) {
        std::vector<std::string> block = SeatBlock(seat);
        // Each block is centred on column 32.
        long indent = 32 - static_cast<long>(BlockWidth(block) / 2);
        for (const auto& l : block) out.push_back(seat.playing ? Spaces(indent) + l : std::string());
    };
    centred(seats[2]);
    std::vector<std::string> west = SeatBlock(seats[1]), east = SeatBlock(seats[3]);
    size_t ww = BlockWidth(west), we = BlockWidth(east);
    for (size_t i = 0; i < 6; ++i) {
        // West is right-aligned to its widest line; a West that does not play leaves blanks of
        // that width, so East keeps its place.
        std::string left = seats[1].playing ? PadLeft(west[i], ww) : Spaces(static_cast<long>(ww));
        if (!seats[3].playing) {
            out.push_back(left);
            continue;
        }
        // The gap of 64 - ww - we spaces puts East's widest line against column 64. The trim
        // removes the leading blanks left by an absent West.
        out.push_back(TrimText(left + Spaces(64 - static_cast<long>(ww) - static_cast<long>(we)) + east[i]));
    }
    centred(seats[0]);
    return out;
}

std::string WrapHistory(std::string_view history) {
    std::vector<std::string> entries;
    size_t start = 0;
    // The loop runs while start <= size, so text ending in CR LF also yields a final empty entry.
    while (start <= history.size()) {
        size_t end = history.find("\r\n", start);
        if (end == std::string_view::npos) end = history.size();
        entries.emplace_back(history.substr(start, end - start));
        start = end + 2;
    }
    std::string out, line;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            line = entries[i];
        } else if (Columns(line) > 60) {
            out += line + "\r\n";
            line = entries[i];
        } else {
            line += "\t" + entries[i];
        }
    }
    return out + line;
}

std::vector<std::string> CutOptionLines(std::string_view list) {
    std::vector<std::string> lines;
    std::string rest(list);
    while (rest.size() > 64) {
        // The search finds a comma at index 64 or earlier, and the cut falls just after it, so a
        // line has at most 65 characters. A stretch with no comma stays whole, however long.
        size_t comma = rest.rfind(',', 64);
        size_t cut = comma == std::string::npos ? rest.size() : comma + 1;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
    if (!rest.empty()) lines.push_back(rest);
    return lines;
}

// ---------------------------------------------------------------- reading

namespace {

// The standard reflected CRC-32, with its table built once on first use. Chaining works because
// the running value is inverted on entry and again on exit.
uint32_t Crc32(uint32_t crc, std::string_view bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The check of lines [0, end): from the title on (a bug report puts its own
// header above the game), each without the blanks at its end.
std::string CheckOf(const std::vector<std::string>& lines, size_t end) {
    size_t start = 0;
    while (start < end && lines[start].find(" GIN") == std::string::npos) ++start;
    // A text with no title line is checked from its first line.
    if (start == end) start = 0;
    uint32_t crc = 0;
    for (size_t i = start; i < end; ++i) {
        std::string_view l = lines[i];
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
        // A line of blanks holds nothing (the diagram's empty rows), and a mail
        // program that strips them drops the line.
        if (l.empty()) continue;
        crc = Crc32(crc, l);
        // Each line is closed with a newline so that line breaks count. Otherwise "AB" then "C"
        // would match "A" then "BC".
        crc = Crc32(crc, "\n");
    }
    static const char* const hex = "0123456789ABCDEF";
    std::string out(8, '0');
    // The digits are written from the right, four bits at a time, in upper case. CheckLines
    // compares without case, so lower-case digits also pass.
    for (int i = 7; i >= 0; --i, crc >>= 4) out[static_cast<size_t>(i)] = hex[crc & 15];
    return std::string(kCheckPrefix) + out + " *-";
}

bool IsCheckLine(std::string_view trimmed) {
    // The expected length is the prefix plus eight hex digits plus " *-".
    if (trimmed.size() != kCheckPrefix.size() + 11 || trimmed.substr(0, kCheckPrefix.size()) != kCheckPrefix ||
        trimmed.substr(trimmed.size() - 3) != " *-")
        return false;
    for (char c : trimmed.substr(kCheckPrefix.size(), 8))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The last check line among lines, npos when there is none.
size_t FindCheckLine(const std::vector<std::string>& lines) {
    for (size_t i = lines.size(); i-- > 0;)
        if (IsCheckLine(TrimText(lines[i]))) return i;
    return std::string::npos;
}

}  // namespace

std::string CheckLineFor(std::string_view textSoFar) {
    std::vector<std::string> lines;
    std::string error;
    // A split failure is ignored here: the check is taken over whatever lines were produced.
    SplitLines(textSoFar, lines, error);
    return CheckOf(lines, lines.size());
}

Check CheckLines(const std::vector<std::string>& lines) {
    const size_t at = FindCheckLine(lines);
    if (at == std::string::npos) return Check::None;
    // Only the lines above the check line are summed, so the end line below it never affects the
    // value.
    return EqualsNoCase(TrimText(lines[at]), CheckOf(lines, at)) ? Check::Good : Check::Bad;
}

Check CheckText(std::string_view text) {
    std::vector<std::string> lines;
    std::string error;
    if (!SplitLines(text, lines, error)) return Check::None;
    return CheckLines(lines);
}

std::string WithFreshCheck(std::string_view text) {
    // The check line is the last line that reads as one.
    size_t lineStart = std::string::npos, lineEnd = 0;
    // CR and LF each end a segment here, so a CR LF pair leaves an empty segment that is never a
    // check line. Byte offsets are kept so the original line ends around the check line survive.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        if (IsCheckLine(TrimText(text.substr(pos, end - pos)))) lineStart = pos, lineEnd = end;
        pos = end + 1;
    }
    if (lineStart == std::string::npos) return std::string(text);
    std::string out(text.substr(0, lineStart));
    // The new line is computed over the text above the old one, then centred as the writer does.
    out += CentredLine(CheckLineFor(out));
    out += text.substr(lineEnd);
    return out;
}

std::string GameFileData::HistoryText() const {
    std::string t;
    for (const auto& m : history) t += m.text + "\r\n";
    return t;
}

bool SplitLines(std::string_view text, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    // Size and control bytes are checked over the whole text before any splitting, so either
    // refusal leaves lines empty.
    if (text.size() > kMaxFileBytes) {
        error = "the file is far too large for a saved game";
        return false;
    }
    for (unsigned char c : text) {
        if (c < 32 && c != '\t' && c != '\r' && c != '\n') {
            error = "the file holds binary data";
            return false;
        }
    }
    std::vector<std::string> raw;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        raw.emplace_back(text.substr(start, end - start));
        // A CR directly followed by LF counts as one line end, not two.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    bool html = false;
    for (std::string line : raw) {
        for (size_t p; (p = line.find("\xC2\xA0")) != std::string::npos;) line.replace(p, 2, " ");
        for (size_t p; (p = FindNoCase(line, "&nbsp;")) != std::string::npos;) line.replace(p, 6, " ");
        // Once one line contains "<html>", that line and every later line go through tag
        // stripping.
        if (FindNoCase(line, "<html>") != std::string::npos) html = true;
        std::vector<std::string> pieces{line};
        if (html) {
            pieces.clear();
            std::string cur;
            for (size_t i = 0; i < line.size();) {
                if (line[i] == '<') {
                    size_t close = line.find('>', i);
                    // An unclosed '<' drops the rest of the line.
                    if (close == std::string::npos) close = line.size() - 1;
                    if (ToLowerAscii(std::string_view(line).substr(i, close - i + 1)) == "<br>") {
                        pieces.push_back(cur);
                        cur.clear();
                    }
                    i = close + 1;
                } else {
                    cur += line[i++];
                }
            }
            pieces.push_back(cur);
        }
        for (auto& p : pieces) {
            // The length limit applies to each piece after tag stripping.
            if (p.size() > kMaxLineBytes) {
                error = "a line is far too long for a saved game";
                return false;
            }
            if (p.empty()) continue;
            // Lines past kMaxLines are dropped silently, and the call still succeeds.
            if (static_cast<int>(lines.size()) >= kMaxLines) return true;
            lines.push_back(std::move(p));
        }
    }
    return true;
}

}  // namespace gamefile
