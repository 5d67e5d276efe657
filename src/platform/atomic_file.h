#pragma once
#include <filesystem>
#include <string_view>

// Writes the whole text beside the target and renames it over the target, so a
// crash or a full disk leaves either the old file or the new one, never a torn one.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content);
