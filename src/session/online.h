#pragma once
// The check of the online configuration that start-up asks for when the game
// has no copy of it yet. It runs while the game waits for the person and gives
// way the moment the person acts, so it never holds up the table: set aside,
// it starts again at the next wait, and it gives up once its time limit,
// counted from its first try, has passed. Without a service set it does nothing.
#include <cstdint>
#include <functional>

// The longest the check may go on, in milliseconds of the game's clock.
constexpr int64_t kVersionCheckLimitMs = 20000;
void StartVersionCheck(int64_t limitMs = kVersionCheckLimitMs);
// Runs the check asked for, once, unless personActed already says so; called
// from the person's waits.
void RunPendingVersionCheck(const std::function<bool()>& personActed = {});
// A check asked for and not yet done nor given up.
bool IsVersionCheckPending();
