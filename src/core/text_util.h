#pragma once
// Text and number helpers with no state: the lenient number reading the game's
// files and settings have always had, trimming, UTF-8 lengths and comparisons
// that ignore ASCII case. Standard library only, so anything may use them.

#include <cstddef>
#include <string>
#include <string_view>

// Lenient number reading: blanks, an optional sign, leading digits and a
// decimal fraction; whatever follows is ignored and a text without digits is 0.
// Once the number passes a billion further digits are dropped, so huge texts
// never overflow.
double LeadingNumber(std::string_view text);
// The same, cut to a whole number.
long ToNumber(std::string_view text);
// The same, rounded to the nearest whole number and kept within 16 bits (option values).
int ToOptionNumber(std::string_view text);
// Without white space (blanks, tabs, line ends) at either end.
std::string Trim(std::string_view text);
// The first count characters of a UTF-8 text, never half of one; a byte that
// starts no character counts as one.
std::string CutToCharacters(std::string_view text, size_t count);
size_t CharacterCount(std::string_view text);
// Comparisons and lower case of ASCII letters only; other bytes compare as they are.
bool ContainsNoCase(std::string_view haystack, std::string_view needle);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view s);
// Every occurrence of from, left to right, without looking again at what was put in.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
