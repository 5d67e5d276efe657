#pragma once
#include <filesystem>
#include <string_view>

// Writes the whole text beside the target and renames it over the target, so a
// crash or a full disk leaves either the old file or the new one, never a torn one.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// The flush to the disk is what lets a write outlive a power cut. Runs that write
// thousands of throwaway files (the random-input tests) turn it off; the rename
// alone still keeps every reader from seeing a torn file.
void SetFlushToDisk(bool on);
