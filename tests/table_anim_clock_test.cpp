// The animation clock on a clock of the test's own: speeds, flight times, tick
// intervals, the slot table and the area each frame restores.
#include "table/anim_clock.h"

#include <gtest/gtest.h>

#include <string>

using namespace anim;

namespace {
// A card flight as the moves start one: a 71 x 96 card.
AnimRecord Card(const std::string& name, int speed, int x0, int y0, int x1, int y1) {
    return NewRecord(kCardPrefix + name, kCard, speed, x0, y0, x1, y1, 71, 96, 71, 96);
}

// Runs a slot tick by tick until it ends; the outcomes in order.
std::vector<TickOutcome> Fly(AnimClock& clock, int slot, uint32_t& now, const TickInputs& in) {
    std::vector<TickOutcome> frames;
    for (int guard = 0; guard < 100000; ++guard) {
        const TickOutcome out = clock.Tick(slot, now, in);
        if (out.drawn) frames.push_back(out);
        if (out.done) break;
        const AnimRecord& r = clock.Slot(slot);
        EXPECT_TRUE(r.timerEnabled);
        now = r.nextTick;
    }
    return frames;
}
}  // namespace

// v = speed / (delay / 3); at delay 1 and card width 71 (speed 3 x 71) that is 639
// pixels a second, and a 639-pixel move takes 1000 ms.
TEST(AnimClock, SpeedAndFlightTime) {
    struct Case {
        int speed;
        double delay;
        int dx, dy;
        double pixelsPerSecond;
        uint32_t ms;
    } cases[] = {
        {213, 1.0, 639, 0, 639, 1000},
        {213, 1.0, 0, -639, 639, 1000},
        {213, 2.0, 639, 0, 319.5, 2000},
        {213, 0.5, 300, 400, 1278, 391},   // 500 px diagonally
        {900, 1.0, 1800, 0, 1800, 1000},   // capped at 600
        {0, 1.0, 3, 0, 3, 1000},           // at least 1
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PixelsPerSecond(c.speed, c.delay), c.pixelsPerSecond) << c.speed << " " << c.delay;
        EXPECT_EQ(FlightMs(c.dx, c.dy, PixelsPerSecond(c.speed, c.delay)), c.ms) << c.speed << " " << c.delay;
    }
    EXPECT_EQ(CapSpeed(-4), 1);
    EXPECT_EQ(CapSpeed(600), 600);
    EXPECT_EQ(CapSpeed(601), 600);
    EXPECT_EQ(PixelsPerSecond(213, 0), 0);
}

// interval = load x 8 / (v x delay) x 1000 ms, rounded; 4 ms or less becomes 5.
TEST(AnimClock, TickInterval) {
    struct Case {
        double load, v, delay;
        int ms;
    } cases[] = {
        {0.375, 1000, 1, 5},    // 3 ms
        {0.5, 1000, 1, 5},      // 4 ms
        {0.625, 1000, 1, 5},    // 5 ms
        {0.75, 1000, 1, 6},     // 6 ms
        {2.0, 639, 1, 25},      // 25.04 ms
        {0.0, 639, 1, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(IntervalMs(c.load, c.v, c.delay), c.ms) << c.load;
    // The load: the average paint time times the animations running, over 15.
    EXPECT_DOUBLE_EQ(Load(30.0, 2), 4.0);
    EXPECT_DOUBLE_EQ(Load(-1.0, 2), 0.0);
}

// A flight at delay 1 from (0, 0) to (639, 0) starts on the first tick, 10 ms after it
// was registered, passes every point in between and ends 1000 ms later exactly at its
// destination; a card that is not kept is erased on the last tick.
TEST(AnimClock, FlightTakesTheTimeTheDelaySays) {
    AnimClock clock;
    uint32_t now = 5000;
    const int slot = clock.Register(Card("0Pickup>", 213, 0, 0, 639, 0), now);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(clock.DueSlots(now + kFirstTickMs - 1).size(), 0u);
    ASSERT_EQ(clock.DueSlots(now + kFirstTickMs), std::vector<int>{0});
    now += kFirstTickMs;
    const uint32_t start = now;
    const std::vector<TickOutcome> frames = Fly(clock, slot, now, TickInputs{1.0, 2.0, 0});
    EXPECT_EQ(clock.Slot(slot).lngDuration, 1000u);
    EXPECT_EQ(clock.Slot(slot).iInterval, 5);   // 2 ms paints, one flight: 0.83 ms, raised to 5
    EXPECT_EQ(now - start, 1000u);
    ASSERT_GE(frames.size(), 100u);
    EXPECT_EQ(frames.front().object, (Rect{0, 0, 71, 96}));
    int x = -1;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        EXPECT_TRUE(frames[i].drawObject);
        EXPECT_GE(frames[i].object.left, x);
        x = frames[i].object.left;
        EXPECT_EQ(frames[i].object.top, 0);
    }
    const TickOutcome& last = frames.back();
    EXPECT_TRUE(last.done);
    EXPECT_FALSE(last.drawObject);
    EXPECT_EQ(clock.Slot(slot).current, (Rect{639, 0, 710, 96}));
    // The last frame restores where the card was and where it would have been.
    EXPECT_LE(last.dirty.left, frames[frames.size() - 2].object.left - kDirtyMargin);
    EXPECT_EQ(last.dirty.right, 710 + kDirtyMargin);
}

// Each frame restores the union of the last and the new place, 10 pixels wider on
// every side; a kept object is drawn at its destination on the last tick.
TEST(AnimClock, DirtyAreaAndTheKeptLastFrame) {
    EXPECT_EQ(Widened(Union(Rect{10, 20, 81, 116}, Rect{40, 5, 111, 101}), 10), (Rect{0, -5, 121, 126}));
    AnimClock clock;
    AnimRecord r = Card("0>Play", 213, 100, 400, 500, 100);
    r.flgDrawLastFrame = true;
    const int slot = clock.Register(r, 0);
    uint32_t now = kFirstTickMs;
    const TickOutcome first = clock.Tick(slot, now, TickInputs{0.5, 0, 0});
    EXPECT_EQ(first.dirty, (Rect{90, 390, 181, 506}));
    now += 37;
    const TickOutcome second = clock.Tick(slot, now, TickInputs{0.5, 0, 0});
    EXPECT_EQ(second.dirty, Widened(Union(first.object, second.object), 10));
    now += 100000;
    const TickOutcome last = clock.Tick(slot, now, TickInputs{0.5, 0, 0});
    EXPECT_TRUE(last.done);
    EXPECT_TRUE(last.drawObject);
    EXPECT_EQ(last.object, (Rect{500, 100, 571, 196}));
}

// On a slow display steps below iMinStep are skipped, but the flight still lands:
// the last tick is never skipped. A frame floor (the display's frame time) holds
// the interval up.
TEST(AnimClock, SlowDisplaysStepFurtherAndStillLand) {
    AnimClock clock;
    AnimRecord slow = Card("2Pickup>", 3, 0, 0, 30, 0);
    slow.iInterval = 20;   // a fixed interval: 9 pixels a second move 0.18 pixels a tick
    const int slot = clock.Register(slow, 0);
    uint32_t now = kFirstTickMs;
    // 150 ms paints: load 10, so steps under 10 pixels are not drawn.
    const std::vector<TickOutcome> frames = Fly(clock, slot, now, TickInputs{1.0, 150.0, 16});
    EXPECT_EQ(clock.Slot(slot).iMinStep, 10);
    EXPECT_EQ(clock.Slot(slot).iInterval, 20);
    ASSERT_GE(frames.size(), 3u);
    for (size_t i = 1; i + 1 < frames.size(); ++i) EXPECT_GE(frames[i].object.left - frames[i - 1].object.left, 10);
    EXPECT_TRUE(frames.back().done);
    EXPECT_EQ(clock.Slot(slot).current.left, 30);

    AnimClock fast;
    const int s = fast.Register(Card("x", 213, 0, 0, 639, 0), 0);
    fast.Tick(s, kFirstTickMs, TickInputs{1.0, 0.0, 16});
    EXPECT_EQ(fast.Slot(s).nextTick, kFirstTickMs + 16u);
}

// Nineteen animations may run; the twentieth is refused. A freed slot is taken
// again, lowest first; the names say what runs.
TEST(AnimClock, SlotsAndNames) {
    AnimClock clock;
    for (int i = 0; i < kMaxRunning; ++i) ASSERT_EQ(clock.Register(Card(std::to_string(i), 100, 0, 0, 10, 10), 0), i);
    EXPECT_EQ(clock.Running(), 19);
    EXPECT_EQ(clock.Register(Card("twentieth", 100, 0, 0, 10, 10), 0), -1);
    EXPECT_FALSE(clock.IsAnimating("Card@twentieth"));
    clock.Remove(4);
    clock.Remove(4);   // twice is harmless
    clock.Remove(20);  // beyond the used slots: ignored
    EXPECT_EQ(clock.Running(), 18);
    EXPECT_FALSE(clock.IsAnimating("Card@4"));
    EXPECT_EQ(clock.Register(Card("again", 100, 0, 0, 10, 10), 0), 4);
    EXPECT_TRUE(clock.IsAnimating("Card@again"));
    EXPECT_FALSE(clock.IsAnimating("again"));
    const TickOutcome none = clock.Tick(19, 0, {});
    EXPECT_FALSE(none.ran);
    clock.RemoveAll();
    EXPECT_EQ(clock.Running(), 0);
    EXPECT_EQ(clock.GetAnimating(), "");
    clock.Register(Card("0Pickup>", 100, 0, 0, 10, 10), 0);
    clock.Register(NewRecord(std::string(kImagePrefix) + "Pie-0>2", kMaskedPicture, 100, 0, 0, 9, 9, 4, 4, 4, 4), 0);
    clock.Register(NewRecord(std::string(kZoomBoxPrefix) + "z", kZoomBox, 100, 0, 0, 9, 9, 4, 4, 40, 40), 0);
    EXPECT_EQ(clock.GetAnimating(), "|Card@0Pickup>|Image@Pie-0>2|ZoomBox@z");
    uint32_t next = 0;
    ASSERT_TRUE(clock.NextDue(next));
    EXPECT_EQ(next, static_cast<uint32_t>(kFirstTickMs));
}

// The zoom box grows from its first size to its last as it moves.
TEST(AnimClock, ZoomBoxGrows) {
    AnimClock clock;
    const int slot = clock.Register(NewRecord("ZoomBox@z", kZoomBox, 213, 0, 0, 0, 639, 10, 10, 110, 60), 0);
    clock.Tick(slot, 0, TickInputs{1.0, 0, 0});
    const TickOutcome half = clock.Tick(slot, 500, TickInputs{1.0, 0, 0});
    EXPECT_EQ(half.object, (Rect{0, 320, 60, 355}));
}
