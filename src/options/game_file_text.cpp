#include "options/game_file_text.h"

#include "options/game_file_util.h"

namespace gamefile {

using namespace detail;

namespace {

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
    size_t half = Columns(t) / 2;
    if (half > 33) return t;
    return Spaces(static_cast<long>(33 - half)) + t;
}

std::vector<std::string> HandDiagram(const std::array<DiagramSeat, 4>& seats) {
    std::vector<std::string> out;
    auto centred = [&](const DiagramSeat& seat) {
        std::vector<std::string> block = SeatBlock(seat);
        long indent = 32 - static_cast<long>(BlockWidth(block) / 2);
        for (const auto& l : block) out.push_back(seat.playing ? Spaces(indent) + l : std::string());
    };
    centred(seats[2]);
    std::vector<std::string> west = SeatBlock(seats[1]), east = SeatBlock(seats[3]);
    size_t ww = BlockWidth(west), we = BlockWidth(east);
    for (size_t i = 0; i < 6; ++i) {
        std::string left = seats[1].playing ? PadLeft(west[i], ww) : Spaces(static_cast<long>(ww));
        if (!seats[3].playing) {
            out.push_back(left);
            continue;
        }
        out.push_back(TrimText(left + Spaces(64 - static_cast<long>(ww) - static_cast<long>(we)) + east[i]));
    }
    centred(seats[0]);
    return out;
}

std::string WrapHistory(std::string_view history) {
    std::vector<std::string> entries;
    size_t start = 0;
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
        size_t comma = rest.rfind(',', 64);
        size_t cut = comma == std::string::npos ? rest.size() : comma + 1;
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
    if (!rest.empty()) lines.push_back(rest);
    return lines;
}

// ---------------------------------------------------------------- reading

std::string GameFileData::HistoryText() const {
    std::string t;
    for (const auto& m : history) t += m.text + "\r\n";
    return t;
}

bool SplitLines(std::string_view text, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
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
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    bool html = false;
    for (std::string line : raw) {
        for (size_t p; (p = line.find("\xC2\xA0")) != std::string::npos;) line.replace(p, 2, " ");
        for (size_t p; (p = FindNoCase(line, "&nbsp;")) != std::string::npos;) line.replace(p, 6, " ");
        if (FindNoCase(line, "<html>") != std::string::npos) html = true;
        std::vector<std::string> pieces{line};
        if (html) {
            pieces.clear();
            std::string cur;
            for (size_t i = 0; i < line.size();) {
                if (line[i] == '<') {
                    size_t close = line.find('>', i);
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
            if (p.size() > kMaxLineBytes) {
                error = "a line is far too long for a saved game";
                return false;
            }
            if (p.empty()) continue;
            if (static_cast<int>(lines.size()) >= kMaxLines) return true;
            lines.push_back(std::move(p));
        }
    }
    return true;
}

}  // namespace gamefile
