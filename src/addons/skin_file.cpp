/*
 * Reads and writes the skin settings file, in which a value is known only by its position.
 * ReadSkinEntries pulls the values in order out of text mixed with comment lines. SkinVersionOf
 * takes a number out of a title string. WriteSkinFile produces the file again, each value followed
 * by a comment chosen by Comment. Entries are counted from 1 as the file numbers them, so reading
 * and writing must keep exactly the same order.
 */
#include "addons/skin_file.h"

#include <cctype>

namespace {

// Strips whitespace from both ends by narrowing the view without copying, so the result points
// into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Picks the comment WriteSkinFile puts after an entry. Name entries get their personality number
// (entry 2 gives #1), entries 11 to 14 get the four arrows, and sound entries get their slot's
// label (entry 26 is slot 0), or "slot N" when soundLabels is shorter. The rest get fixed text,
// and any other entry gets an empty comment.
std::string Comment(int entry, const std::vector<std::string>& soundLabels) {
    static const char* arrows[] = {"filename of down arrow", "filename of left arrow", "filename of up arrow", "filename of right arrow"};
    if (entry >= kSkinFirstName && entry < kSkinFirstName + 8)
        return "unique name/picture for robot personality #" + std::to_string(entry - kSkinFirstName + 1);
    if (entry >= 11 && entry <= 14) return arrows[entry - 11];
    if (entry >= kSkinFirstSound) {
        const size_t slot = static_cast<size_t>(entry - kSkinFirstSound);
        return "WAV file for " + (slot < soundLabels.size() ? soundLabels[slot] : std::string("slot ") + std::to_string(slot)) + " sound.";
    }
    switch (entry) {
        case 10: return "filename of picture frame that goes behind player faces";
        case 15: return "filename of card faces to use (not the backs)";
        case 16: return "filename for the pie during throw";
        case 17: return "filename for the pie after splatting on player's face";
        case 18: return "filename for the startup splash screen (Gin)";
        case 19: return "filename for bidding cards (should match Table.m_strPicCardFrontFname)";
        case 20: return "filename for scorepad and trickcard background images";
        case 21: return "filename for chatcard and tutorial background";
        case 22: return "filename for table selection (you can install more)";
        case 23: return "filename for deck selection (your can install more)";
        case 24: return "unique filename for textual taunt balloons if no sound";
        case 25: return "directory or file for MIDI music.  Probably <default>.";
        default: return {};
    }
}

}  // namespace

std::vector<std::string> ReadSkinEntries(std::string_view text) {
    std::vector<std::string> entries;
    size_t start = 0;
    // Stops after kSkinEntries values, so lines after the last entry are never taken as values.
    while (start < text.size() && entries.size() < static_cast<size_t>(kSkinEntries)) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Drops the carriage return of a CRLF line, so a file written by WriteSkinFile reads back
        // the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view t = Trim(line);
        // A trimmed line of zero or one character counts as blank, so a one-character value is
        // skipped and shifts every later entry.
        if (t.size() <= 1 || t.front() == ';') continue;
        // The value is cut at the first ';' of the line and then trimmed, so "<default>      ;WAV
        // file for ..." yields "<default>".
        const std::string value(Trim(line.substr(0, line.find(';'))));
        entries.push_back(value);
        // The size equals 25 just after the music entry is stored. A value of <done> there ends
        // reading and leaves every sound entry absent.
        if (static_cast<int>(entries.size()) == kSkinMusic && value == "<done>") break;
    }
    return entries;
}

// For example, "skin version 7 built" finds "ersion " and takes "7 ", which trims to "7" and gives
// 7. Without "ersion ", the first lowercase 'v' anywhere in the title is used instead. Digits are
// read up to the first non-digit, so "v1x" gives 1 and "vx" gives 0.
int SkinVersionOf(std::string_view title) {
    size_t at = title.find("ersion ");
    if (at != std::string_view::npos) at += 7;
    else if ((at = title.find('v')) != std::string_view::npos) at += 1;
    else return 0;
    // Only two characters are taken, so versions run from 0 to 99. A position right at the end
    // yields an empty view rather than throwing.
    const std::string_view two = Trim(title.substr(at, 2));
    int n = 0;
    for (char c : two) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string WriteSkinFile(const std::array<std::string, kSkinEntries>& entries, const std::vector<std::string>& soundLabels,
                          std::string_view helpAddress) {
    std::string out;
    auto line = [&](std::string_view s) { out.append(s).append("\r\n"); };
    line("; You can enter a description or any comments about your skin file here. ");
    line("; Comments always have a semicolon (;) in front of them.  These lines are ignored");
    line("; but allow you to add your name, date, tips, and such anywhere in the skin file.");
    line("; You can add blanks/comments anywhere, but everything else MUST be in order.");
    line("; For details on creating a skin and packaging it, see our Skin Help Center at");
    line(";" + std::string(helpAddress));
    // entries is 0-based while the loop counts entries from 1 as the file does, hence entry - 1
    // below.
    for (int entry = 1; entry <= kSkinEntries; ++entry) {
        // A value may not carry the comment mark or a line break into the file.
        std::string value = entries[static_cast<size_t>(entry - 1)];
        for (char& c : value)
            if (c == ';' || c == '\r' || c == '\n') c = ' ';
        // An empty value would read as a comment and shift every later entry.
        if (Trim(value).empty()) value = "<default>";
        // The first value is written bare, with no padding and no comment.
        if (entry == 1) {
            line(value);
            continue;
        }
        // The block explaining <default> goes just before the music entry, after the names, arrows
        // and picture entries.
        if (entry == kSkinMusic) {
            line("");
            line("; Note the <default> entry on the line below means that it uses the game default ");
            line("; (which is sometimes different)  If you are not changing a particular value,");
            line("; it is best to put <default>, that way your skin will work in every Gin game.");
        }
        // Padding to 24 characters lines the " ;" comments up in one column. Longer values are
        // kept whole and only push their comment to the right.
        if (value.size() < 24) value.resize(24, ' ');
        line(value + " ;" + Comment(entry, soundLabels));
    }
    return out;
}
