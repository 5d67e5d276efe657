#pragma once
// Where sound files are found: names are looked up along the game's search path
// (skins and plug-ins first), paths are taken as given.
#include <cstdint>
#include <string>
#include <vector>

// The full path of an existing sound file (a game name such as "Sounds\Ding.wav"
// or a path), or "" when there is none.
std::string ResolveSoundFile(const std::string& name);
// A slot's file: a plain name is "Sounds\" + name + ".wav", a name holding "\" or
// "/" is a path to which ".wav" is added; an ".ogg" name keeps its extension.
std::string SlotFileName(const std::string& name);
// The whole of a sound file found along the search path, to play from memory;
// false (and no bytes) when it is missing or unreadable.
bool ReadSoundFile(const std::string& path, std::vector<uint8_t>& image);
