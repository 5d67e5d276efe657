#pragma once
// Our own sounds and music: short synthesised effects written as wave files,
// and public-domain tunes arranged as standard MIDI files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int kRate = 22050;

// Mono samples in [-1, 1].
using Samples = std::vector<float>;

bool WriteWave(const std::filesystem::path& file, const Samples& s);
// Every sound effect the game names, into folder.
bool MakeEffects(const std::filesystem::path& folder);
// The jukebox's tunes, into folder.
bool MakeTunes(const std::filesystem::path& folder);
// The add-on catalogue's music plug-in tunes, into folder.
bool MakeCatalogueTunes(const std::filesystem::path& folder);
// A catalogue skin's own sounds ("harbour" or "autumn"), into folder.
bool MakeSkinEffects(const std::filesystem::path& folder, const std::string& skin);
