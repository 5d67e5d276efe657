/*
 * Text helpers for computer characters: cleaning and checking names typed in the editor, reading
 * character bios out of a file of key=value lines, and turning four numeric levels into labelled
 * lines. ParseCharacterBios runs names through CleanCharacterName and CharacterNameRefusal, so a
 * name taken from a file meets the same rules as one typed in.
 */
#include "ai/character_text.h"

#include "core/text_util.h"

#include <cctype>

namespace {

// Rows follow the parameter order of kLevelLabels (skill, memory, predictability, aggressiveness),
// and columns are levels 0 to 2.
const std::array<std::array<const char*, 3>, 4> kLevelNames{{
    {"Beginner", "Average", "Expert"},
    {"Forgetful", "Average", "Card counter"},
    {"Near-random", "Average", "Repeatable"},
    {"Shy", "Average", "Forceful"},
}};
constexpr std::array<const char*, 4> kLevelLabels{"Game Skill:", "Memory:", "Predictability:", "Aggressiveness:"};

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

// Trims the name, cuts it to kCharacterNameLength, then turns at most the first two blanks into
// '_'. For example, "Big Bad Bob Jr" becomes "Big_Bad_Bob Jr" when it fits the length.
std::string CleanCharacterName(std::string_view typed) {
    std::string name = CutToCharacters(Trim(typed), kCharacterNameLength);
    int blanks = 0;
    for (char& c : name) {
        if (c != ' ') continue;
        c = '_';
        if (++blanks == 2) break;
    }
    return name;
}

// Returns an empty string when the name is acceptable, and otherwise the message to show.
std::string CharacterNameRefusal(std::string_view name) {
    if (Trim(name).empty()) return "Please enter a name for this character.";
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes of 0x80 and above belong to letters of other scripts (UTF-8); none of them is a separator.
        if (c >= 0x80 || std::isalnum(c) || c == ' ' || c == '_' || c == '-' || c == '\'') continue;
        return "A character's name may hold only letters, digits, blanks, \"_\", \"-\" and \"'\".  Please choose "
               "another name.";
    }
    return {};
}

std::vector<CharacterBio> ParseCharacterBios(std::string_view fileText) {
    std::vector<CharacterBio> bios;
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        // Only a key ending in "Bio" (any case) with something before it is a bio. For example,
        // MaxBio = "3, Plays fast" gives the name Max, slot 3 and the text "Plays fast".
        if (!EndsWithNoCase(key, "Bio") || key.size() == 3) continue;
        // A ";" anywhere before the key's "=" makes the line a comment.
        if (line.substr(0, eq).find(';') != std::string_view::npos) continue;
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        size_t digits = 0;
        while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits]))) ++digits;
        // The value must begin with one to three digits followed directly by a comma. This keeps
        // stoi within range and makes sure the comma exists, though the text after it may be
        // empty.
        if (digits == 0 || digits > 3 || digits >= value.size() || value[digits] != ',') continue;
        CharacterBio bio;
        // The name is a character's name, with the rules of one typed in the editor.
        bio.name = CleanCharacterName(std::string_view(key).substr(0, key.size() - 3));
        if (bio.name.empty() || !CharacterNameRefusal(bio.name).empty()) continue;
        bio.slot = std::stoi(value.substr(0, digits));
        bio.text = Trim(std::string_view(value).substr(digits + 1));
        bios.push_back(std::move(bio));
    }
    return bios;
}

// Slots 0 and 1 map to group 0, slots 2 to 4 to group 1, 5 and above to group 2, and negatives to
// -1.
int SkillGroupOfSlot(int slot) {
    if (slot < 0) return -1;
    if (slot <= 1) return 0;
    if (slot <= 4) return 1;
    return 2;
}

// Rewrites every occurrence of one fixed name to "Gin" in description text.
std::string DescriptionText(std::string_view text) {
    std::string out(text);
    ReplaceAll(out, "Verovo", "Gin");
    return out;
}

std::string LevelName(int parameter, int level) {
    if (parameter < 0 || parameter > 3) return {};
    // Clamps any level to 0..2, so a negative level reads as the lowest name and anything above 1
    // as the highest.
    level = level <= 0 ? 0 : level == 1 ? 1 : 2;
    return kLevelNames[static_cast<size_t>(parameter)][static_cast<size_t>(level)];
}

// For example, LevelLines(2, 0, 1, 5) gives "Game Skill: Expert", "Memory: Forgetful",
// "Predictability: Average" and "Aggressiveness: Forceful".
std::array<std::string, 4> LevelLines(int skill, int memory, int predict, int aggress) {
    const int levels[4] = {skill, memory, predict, aggress};
    std::array<std::string, 4> lines;
    for (size_t i = 0; i < 4; ++i) lines[i] = std::string(kLevelLabels[i]) + " " + LevelName(static_cast<int>(i), levels[i]);
    return lines;
}
