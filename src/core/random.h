#pragma once
// The program's own generator (the minimal standard generator, used for every
// deal so that a seed names a deal) and the platform generator for everything else.
#include <cstdint>

// The clock an unseeded deal generator starts from, in milliseconds; the host's
// tick count while a game is open (a headless run counts its own), the
// machine's otherwise. nullptr goes back to the machine's clock.
using TickSource = uint32_t (*)();
void SetRandomClock(TickSource tick);

// Seeds the deal generator; 0 keeps the current state, and an unseeded state
// takes the tick count. Returns the state after seeding.
int32_t SeedRandom(int32_t seed);
// Seeds the platform generator (taunts, random characters, the computer's coin
// flips), which otherwise starts from the clock: tests that must replay a run
// exactly seed both.
void SeedPlatformRandom(uint32_t seed);
// Forgets the state so that the next seeding starts from the clock.
void ClearRandomState();
int32_t RandomState();
// A value in [0, 1]; mode -1 steps the deal generator, any other mode uses the platform generator.
float RandomValue(int mode);
// An integer between the two bounds (either order), both included.
int RandomInt(int a, int b, int mode);

// The generator state at the start of the last shuffle, kept with saved games.
int32_t GetDealSeed();
void SetDealSeed(int32_t seed);
