/*
 * Reads and edits option rows, which are backtick-separated tokens, and converts in-game menu
 * texts into such rows. Tokens is the base: the count, selection and choice lookups all index its
 * result. In that result, token 0 is the label, token 1 the key, and then captions and values
 * alternate, with the selected number last. ParseLabel strips the separator and glyph marks off
 * any text shown to the user.
 */
#include "options/opts_rows.h"

namespace optsrows {
namespace {

// The label without its "|" and "[n]" / "[n,size]" marks, and the glyph number.
struct Label {
    std::string text;
    bool separator = false;
    int glyph = -2;
};

Label ParseLabel(std::string_view s) {
    Label l;
    // Two passes allow "|" and "[n]" in either order, as in "|[97]x" or "[97]|x".
    for (int pass = 0; pass < 2; ++pass) {
        if (!s.empty() && s.front() == '|') {
            l.separator = true;
            s.remove_prefix(1);
        }
        if (!s.empty() && s.front() == '[') {
            const size_t close = s.find(']');
            if (close == std::string_view::npos) break;
            std::string_view inside = s.substr(1, close - 1);
            int n = 0;
            size_t i = 0;
            for (; i < inside.size() && inside[i] >= '0' && inside[i] <= '9'; ++i) n = n * 10 + (inside[i] - '0');
            // The mark needs at least one digit, then ']' or ','. "[97,12]" gives glyph 97, while
            // "[x]" is left in the text.
            if (i == 0 || (i < inside.size() && inside[i] != ',')) break;   // not a glyph mark
            l.glyph = n;
            s.remove_prefix(close + 1);
        }
    }
    l.text = std::string(s);
    return l;
}

// The value of the leading digits; 0 when the text does not start with one.
int ToInt(std::string_view s) {
    int n = 0;
    bool any = false;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        any = true;
    }
    return any ? n : 0;
}

}  // namespace

std::string ConvertMenuEntry(std::string_view entry) {
    const size_t open = entry.find('{');
    if (open == std::string_view::npos) return std::string(entry);
    std::string row(entry.substr(0, open));
    row += '`';
    // The '}' is dropped and each '|' after the '{' becomes a backtick.
    for (char c : entry.substr(open + 1)) {
        if (c == '}') continue;
        row += c == '|' ? '`' : c;
    }
    return row;
}

MenuText ParseMenuText(std::string_view text) {
    MenuText m;
    if (text.empty() || text.front() != '*') return m;
    std::vector<std::string> tokens = Tokens(text.substr(1));
    if (tokens.empty()) return m;
    m.title = tokens.front();
    // Empty entries are skipped. Rows beyond kMaxRows are dropped.
    for (size_t i = 1; i < tokens.size() && static_cast<int>(m.rows.size()) < kMaxRows; ++i)
        if (!tokens[i].empty()) m.rows.push_back(ConvertMenuEntry(tokens[i]));
    return m;
}

std::vector<std::string> Tokens(std::string_view row) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t tick = row.find('`', start);
        // The loop always yields at least one token, and adjacent backticks give empty tokens.
        out.emplace_back(row.substr(start, tick == std::string_view::npos ? std::string_view::npos : tick - start));
        if (tick == std::string_view::npos) break;
        start = tick + 1;
    }
    return out;
}

bool IsChoiceRow(std::string_view row) { return row.find('`') != std::string_view::npos; }

int CountChoices(std::string_view row) {
    if (!IsChoiceRow(row)) return 0;
    const size_t n = Tokens(row).size();
    // Label, key and selected number take three tokens, and each choice takes two more. "Auto
    // hint?`AH`Yes`Y`No`N`1" has 7 tokens, giving (7 - 3) / 2 + 1 = 3, which is two choices plus
    // one.
    return n < 3 ? 1 : static_cast<int>((n - 3) / 2) + 1;
}

int SelectedIndex(std::string_view row) {
    if (!IsChoiceRow(row)) return 0;
    return ToInt(Tokens(row).back());
}

std::string GetChoice(std::string_view row, int k, bool value) {
    const std::vector<std::string> t = Tokens(row);
    std::string out;
    if (k == 0) {
        out = value ? (t.size() > 1 ? t[1] : std::string()) : t[0];
    } else {
        if (k < 0) {
            // A k of -2 asks for the value and -1 for the caption, both of the selected choice.
            value = k == -2;
            k = SelectedIndex(row);
        }
        const int choices = CountChoices(row) - 1;
        // The range check keeps 2k + 1 inside the tokens: with two choices, k = 2 reads tokens 4
        // and 5 out of 7.
        if (k < 1 || k > choices) return {};
        const std::string& caption = t[static_cast<size_t>(2 * k)];
        const std::string& val = t[static_cast<size_t>(2 * k + 1)];
        out = value && !val.empty() ? val : caption;
    }
    return ParseLabel(out).text;
}

std::string SetChoice(std::string_view row, int k) {
    const size_t tick = row.rfind('`');
    if (tick == std::string_view::npos) return std::string(row);
    // Everything after the last backtick is replaced, so a number of two or more digits would be
    // written whole.
    return std::string(row.substr(0, tick + 1)) + std::to_string(k);
}

bool HasSeparator(std::string_view row) { return ParseLabel(Tokens(row).front()).separator; }

std::string GetOptionNames(std::string_view row) {
    std::string out;
    const int choices = CountChoices(row) - 1;
    for (int k = 1; k <= choices; ++k) out += GetChoice(row, k, false) + '`';
    return out;
}

std::string GetOptionString(std::string_view row) {
    const std::string label = ParseLabel(Tokens(row).front()).text;
    if (!IsChoiceRow(row)) return label;
    return label + ": " + GetChoice(row, -1, false);
}

int GetWebDing(std::string_view row) { return ParseLabel(Tokens(row).front()).glyph; }

int NextChoice(std::string_view row, bool forward) {
    const int n = CountChoices(row) - 1;
    if (n < 1) return 0;
    const char last = row.empty() ? '0' : row.back();
    // Only the last character is read, so the selected number is assumed to be a single digit. A
    // non-digit counts as 0.
    const int c = last >= '0' && last <= '9' ? last - '0' : 0;
    if (forward) {
        // With three choices, forward from 3 gives (3 + 1) % 4 = 0, which wraps to 1. Backward
        // from 1 gives 3.
        const int next = (c + 1) % (n + 1);
        return next == 0 ? 1 : next;
    }
    return c <= 1 ? n : c - 1;
}

int ChoiceForValue(std::string_view row, std::string_view value) {
    const std::vector<std::string> t = Tokens(row);
    const int choices = CountChoices(row) - 1;
    for (int k = 1; k <= choices; ++k) {
        if (t[static_cast<size_t>(2 * k)] == value || t[static_cast<size_t>(2 * k + 1)] == value) return k;
    }
    // Captions and values are compared exactly, including case and any marks.
    return 1;
}

bool ShowsDisabledChoice(std::string_view row) { return GetOptionString(row).find(": ^") != std::string::npos; }

}  // namespace optsrows
