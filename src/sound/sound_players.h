#pragma once
// The players behind PlaySoundSlot (declared with the other helpers in
// core/runtime.h): wave files from disk, images held in memory, and the
// media-control aliases. Each returns at once unless the synchronous method is
// chosen or the routine's name says it waits.
#include <cstdint>
#include <string>
#include <vector>

void PlayWaveFileAsync(const std::string& path);
void PlayWaveFileSync(const std::string& path);
void PlayWaveMemoryAsync(const std::vector<uint8_t>& image);
void PlayWaveMemorySync(const std::vector<uint8_t>& image);
// A wave file (name ending ".wav") or a slot's alias ("<slot>mciPlayBuffer").
void PlayMciSound(const std::string& name);
// Opens a slot's file as its media-control alias; false (and a line in the bug
// report file) when it cannot be opened.
bool OpenMciSound(const std::string& path, int slot);
std::string MciAlias(int slot);
// Slots 7, 8 and 13..17: opened as aliases, and played to their end from memory.
bool IsWaitingSoundSlot(int slot);
