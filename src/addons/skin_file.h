#pragma once
// The skin settings file (".thm"): 43 values in a fixed order among comment
// lines, read and written as skins have always been. Standard library only;
// what a value means is for the skin applier.
#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr int kSkinEntries = 43;
constexpr int kSkinVersion = 7;
// Entry numbers (1-based as the file counts them) of the groups.
constexpr int kSkinFirstName = 2, kSkinMusic = 25, kSkinFirstSound = 26;

// The values in order: comment lines (";" first), blank lines and lines of
// one character are skipped; a value is the text before its first ";",
// trimmed. "<done>" as the music entry ends the file there. A missing entry
// shifts every later one, as it always has.
std::vector<std::string> ReadSkinEntries(std::string_view text);

// The version in a title ("HARBOUR skin version 7 built using ..."): the two
// characters after "ersion " (or after the first "v") as a number; 0 when none.
int SkinVersionOf(std::string_view title);

// The file for 43 values: the comment lines, each value padded to 24
// characters, " ;" and its comment. soundLabels names the 18 sound slots as
// the sound options show them; helpAddress is where skin makers read more.
std::string WriteSkinFile(const std::array<std::string, kSkinEntries>& entries, const std::vector<std::string>& soundLabels,
                          std::string_view helpAddress);
