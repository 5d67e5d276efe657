/*
 * Finds one key's value in the game's key-and-value text. The text is split into lines with CR
 * removed, then each line is tried in turn as a prefix lookup, a quoted pair or a plain "key =
 * value" line, and the first match wins. Every returned value passes through finish, which turns
 * "|" into CR LF and fills in the game's name placeholders.
 */
#include "addons/key_value.h"

#include "core/text_util.h"

#include <vector>

std::string ReadKeyValueText(const std::string& text, const std::string& key) {
    if (key.empty()) return {};
    std::vector<std::string> lines;
    {
        size_t start = 0;
        // Using <= makes a text ending in '\n' yield a last empty line.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    auto finish = [](std::string v) {
        ReplaceAll(v, "|", "\r\n");
        ReplaceAll(v, "<GAME>", "Gin");
        ReplaceAll(v, "<LGAME>", "gin");
        return v;
    };
    const bool prefix = key.back() == '*';
    const std::string want = prefix ? key.substr(0, key.size() - 1) : key;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (prefix) {
            size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string name = Trim(line.substr(0, eq));
            // Only the line's name is lowered, so the part before '*' must be given in lowercase;
            // the key's name is returned, not its value.
            if (ToLowerAscii(name).rfind(want, 0) == 0) return finish(name);
            continue;
        }
        if (line.size() >= want.size() + 2 && line[0] == '"' && EqualsNoCase(line.substr(1, want.size()), want) &&
            line[want.size() + 1] == '"') {
            size_t open = line.find('"', want.size() + 2);
            // A quoted key without a quoted value ends the search with "" rather than trying later
            // lines.
            if (open == std::string::npos) return {};
            size_t close = line.find('"', open + 1);
            return finish(line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
        }
        if (line.size() < want.size() || !EqualsNoCase(line.substr(0, want.size()), want)) continue;
        std::string rest = line.substr(want.size());
        size_t blanks = 0;
        while (blanks < rest.size() && rest[blanks] == ' ') ++blanks;
        // At most one blank may come before '=': "name = x" matches key "name", while "name  = x"
        // and "names=x" do not.
        if (blanks > 1 || blanks >= rest.size() || rest[blanks] != '=') continue;
        std::string value = rest.substr(blanks + 1);
        if (blanks == 1 && !value.empty() && value.front() == ' ') value.erase(0, 1);
        if (value == "START BLOCK") {
            std::string block;
            const std::string endLine = want + "=END BLOCK";
            // The end line must be written exactly "key=END BLOCK", case aside; without one the
            // block runs to the end of the text.
            for (size_t j = i + 1; j < lines.size() && !EqualsNoCase(lines[j], endLine); ++j)
                block += (j == i + 1 ? "" : "\r\n") + lines[j];
            return finish(block);
        }
        return finish(value);
    }
    return {};
}
