#pragma once
// Where the windowed program takes its time from: the pauses between moves, the
// flights, the start-up picture's minimum and the time a paint takes. The
// program runs on the steady clock; a test hands the host a clock it moves on
// itself, so what it checks never hangs on how busy the machine is.
#include <cstdint>

class GameClock {
public:
    virtual ~GameClock() = default;
    // Nanoseconds from an arbitrary start; never goes back.
    virtual int64_t Nanos() = 0;
    // Lets ms pass for a wait of the program. The steady clock cannot be moved and
    // returns false: the host then sleeps in its event loop. A clock that moves
    // itself on does so and returns true: the wait is over.
    virtual bool Skip(int ms) { return false; }

    uint32_t Ms() { return static_cast<uint32_t>(Nanos() / 1'000'000); }
};

// The program's own clock: std::chrono::steady_clock.
GameClock& SteadyClock();
