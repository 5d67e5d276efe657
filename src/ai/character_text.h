#pragma once
// The texts behind the character windows, worked out without any game object:
// the rules a character's new name goes through, the descriptions ("Bio" keys)
// of the taunt text file and the skill groups they fall into, and the four level
// lines of a personality.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// A typed name as a character's name: trimmed, cut to 10 characters, and its
// first two blanks turned into "_" (any further blank stays).
std::string CleanCharacterName(std::string_view typed);
constexpr size_t kCharacterNameLength = 10;

// Why a cleaned name cannot be a character's name, or "" when it can. A name
// becomes part of file names (faces, taunt sounds) and of keys in the settings
// and the taunt text file, so nothing in it may name another folder or break a
// key: letters (any script), digits, blanks, "_", "-" and "'" only.
std::string CharacterNameRefusal(std::string_view name);

// One description of the taunt text file: key name + "Bio", value slot digit,
// a comma and the text.
struct CharacterBio {
    std::string name;
    int slot = 0;
    std::string text;   // as written; DescriptionText() shows it
};
// Every description of the file's text in file order. A line whose ";" comes
// before "Bio=" is a comment; a value that does not start with a digit and a
// comma names no slot and is left out. Names go through CleanCharacterName,
// and one CharacterNameRefusal refuses is left out too.
std::vector<CharacterBio> ParseCharacterBios(std::string_view fileText);
// The group a slot falls into: 0 "Beginner" (slots 0-1), 1 "Intermediate"
// (2-4), 2 "Expert" (5 and above); -1 for a negative slot.
int SkillGroupOfSlot(int slot);
constexpr std::array<const char*, 3> kSkillGroupNames{"Beginner", "Intermediate", "Expert"};
// A description as shown: the placeholder game name becomes "Gin".
std::string DescriptionText(std::string_view text);

// The level name of a parameter (0 skill, 1 memory, 2 predictability,
// 3 aggressiveness); 0 and below take the first name, 2 and above the third.
std::string LevelName(int parameter, int level);
// "Game Skill: Expert" and the three others, in that order.
std::array<std::string, 4> LevelLines(int skill, int memory, int predict, int aggress);
