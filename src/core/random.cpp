/*
 * Keeps two generators: the deal generator, a multiplicative generator whose whole state is
 * g_state, and a Mersenne Twister for everything else, seeded from the steady clock on first use.
 * A state of 0 means unseeded, and the next seeding or step then takes the tick clock.
 */
#include "core/random.h"

#include "platform/sysinfo.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {
int32_t g_state = 0;
int32_t g_dealSeed = 0;
TickSource g_clock = nullptr;

// Masks the tick count to 31 bits and turns 0 into 1, since a zero state would read as unseeded.
int32_t ClockState() {
    uint32_t t = g_clock ? g_clock() : TickCount();
    int32_t s = static_cast<int32_t>(t & 0x7fffffffu);
    return s == 0 ? 1 : s;
}

std::mt19937& Platform() {
    static std::mt19937 gen(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
}  // namespace

void SetRandomClock(TickSource tick) { g_clock = tick; }

void SeedPlatformRandom(uint32_t seed) { Platform().seed(seed); }

int32_t SeedRandom(int32_t seed) {
    // A negative seed counts by its absolute value; INT32_MIN, which has no positive counterpart,
    // becomes INT32_MAX.
    if (seed != 0) g_state = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    if (g_state == 0) g_state = ClockState();
    return g_state;
}

void ClearRandomState() { g_state = 0; }
int32_t RandomState() { return g_state; }

float RandomValue(int mode) {
    if (mode != -1) return std::uniform_real_distribution<float>(0.0f, 1.0f)(Platform());
    if (g_state == 0) {
        g_state = ClockState();
    } else if (g_state < 0) {
        g_state = g_state == INT32_MIN ? INT32_MAX : -g_state;
    } else {
        // Schrage's form: 16807 * 127773 + 2836 = 2^31 - 1, so nothing overflows.
        const int32_t hi = static_cast<int32_t>(std::nearbyint(static_cast<double>(g_state) / 127773.0));
        int32_t next = 16807 * (g_state - hi * 127773) - 2836 * hi;
        if (next < 0) next += 2147483647;
        g_state = next;
    }
    return static_cast<float>(static_cast<double>(g_state) * (1.0 / 2147483648.0));
}

int RandomInt(int a, int b, int mode) {
    int hi = a > b ? a : b;
    int lo = a > b ? b : a;
    float r = RandomValue(mode);
    double n = std::floor(static_cast<double>(hi - lo + 1) * static_cast<double>(r) + lo);
    int v = static_cast<int16_t>(static_cast<int>(n));
    return v < hi ? v : hi;
}

int32_t GetDealSeed() { return g_dealSeed; }
void SetDealSeed(int32_t seed) { g_dealSeed = seed; }
