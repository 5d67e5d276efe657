#pragma once
// The reader of the game's key = value text files (taunts, macros, skin and
// plug-in descriptions): "key = value", "key=START BLOCK" up to "key=END BLOCK",
// a quoted "key" before its quoted value, and "|" for a line break. A key ending
// in "*" asks for the first full key that begins with it. Standard library only.
#include <string>

// One value of the text; "" when the key is missing.
std::string ReadKeyValueText(const std::string& text, const std::string& key);
