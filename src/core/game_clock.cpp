/*
 * Supplies the program's steady GameClock, reading std::chrono::steady_clock in nanoseconds;
 * SteadyClock returns one shared instance.
 */
#include "core/game_clock.h"

#include <chrono>

namespace {
class Steady final : public GameClock {
public:
    int64_t Nanos() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};
}  // namespace

GameClock& SteadyClock() {
    static Steady clock;
    return clock;
}
