#pragma once
// A clock for window tests: it stands still until the program waits, then moves
// on by exactly the wait and lets the test look at what that step did. A flight,
// a pause or the start-up picture's minimum then takes the same steps however
// busy the machine is.
#include "core/game_clock.h"

#include <functional>

class SteppedClock final : public GameClock {
public:
    int64_t Nanos() override { return m_nanos; }
    bool Skip(int ms) override {
        Advance(ms);
        return true;
    }
    void Advance(int ms) {
        if (ms > 0) m_nanos += static_cast<int64_t>(ms) * 1'000'000;
        if (afterStep) afterStep();
    }
    // Called after every step, before the program goes on.
    std::function<void()> afterStep;

private:
    int64_t m_nanos = 1'000'000'000;   // a start well clear of zero, as the steady clock's
};
