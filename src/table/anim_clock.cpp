/*
 * Turns an animation's speed, delay and the display's paint load into a flight time and a timer
 * interval, and steps each animation through its flight. The functions are given the time as a
 * millisecond count and never read a clock themselves. NewRecord builds a record, and Register
 * places it in the first free slot with its timer armed. The caller uses DueSlots or NextDue to
 * find which timers have come due, calls Tick for each due slot, and calls Remove once Tick
 * reports the animation is done. A slot counts as free exactly when its iStyle is kFree.
 */
#include "table/anim_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace anim {

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect Widened(const Rect& r, int margin) { return {r.left - margin, r.top - margin, r.right + margin, r.bottom + margin}; }

// Out-of-range speeds are pulled back into range, so 0 becomes 1 and 900 becomes 600.
int CapSpeed(int speed) { return std::clamp(speed, 1, kMaxSpeed); }

// A delay of zero or less gives 0 pixels per second, which later gives a flight time of 0. For
// example, speed 300 with a delay of 1.5 s gives 300 / 0.5 = 600 pixels per second.
double PixelsPerSecond(int speed, double delaySecs) {
    if (delaySecs <= 0) return 0;
    return CapSpeed(speed) / (delaySecs / 3.0);
}

// A move of (300, 400) at 600 pixels per second covers 500 pixels, so it takes 833.3 ms, which
// rounds to 833.
uint32_t FlightMs(int dx, int dy, double pixelsPerSecond) {
    if (pixelsPerSecond <= 0) return 0;
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return static_cast<uint32_t>(std::lround(distance / pixelsPerSecond * 1000.0));
}

// A negative paint time counts as 0. For example, 6 ms with 5 animations running gives 6 × 5 / 15
// = 2.
double Load(double averagePaintMs, int running) { return std::max(0.0, averagePaintMs) * running / 15.0; }

// With load 2, 600 pixels per second and a delay of 1.5 s, the scale is 900, so the interval is 2
// × 8 / 900 × 1000 = 17.8, which rounds to 18 ms. A scale of 0 gives 0, which is then raised to
// kShortestIntervalMs.
int IntervalMs(double load, double pixelsPerSecond, double delaySecs) {
    const double scale = pixelsPerSecond * delaySecs;
    long ms = scale > 0 ? std::lround(load * 8.0 / scale * 1000.0) : 0;
    // A slow display asks for long pauses, but never for more than a 16-bit interval.
    ms = std::min<long>(ms, 30000);
    return ms <= kTooShortMs ? kShortestIntervalMs : static_cast<int>(ms);
}

// Every coordinate and size is narrowed to int16_t. The previous and dirty rectangles start out
// equal to the start rectangle, so the first drawn frame restores only the start area plus the
// margin.
AnimRecord NewRecord(std::string name, int16_t style, int speed, int xFrom, int yFrom, int xTo, int yTo, int widthFrom,
                     int heightFrom, int widthTo, int heightTo) {
    AnimRecord r;
    r.strName = std::move(name);
    r.iStyle = style;
    r.iSpeed = static_cast<int16_t>(CapSpeed(speed));
    r.iXFrom = static_cast<int16_t>(xFrom);
    r.iYFrom = static_cast<int16_t>(yFrom);
    r.iXTo = static_cast<int16_t>(xTo);
    r.iYTo = static_cast<int16_t>(yTo);
    r.iDX = static_cast<int16_t>(xTo - xFrom);
    r.iDY = static_cast<int16_t>(yTo - yFrom);
    r.iWidthFrom = static_cast<int16_t>(widthFrom);
    r.iHeightFrom = static_cast<int16_t>(heightFrom);
    r.iWidthTo = static_cast<int16_t>(widthTo);
    r.iHeightTo = static_cast<int16_t>(heightTo);
    r.current = {xFrom, yFrom, xFrom + widthFrom, yFrom + heightFrom};
    r.previous = r.current;
    r.dirty = r.current;
    return r;
}

// The running count is checked before any slot is scanned. A record whose style is kFree is stored
// as kPicture, since a kFree slot would still read as empty.
int AnimClock::Register(AnimRecord record, uint32_t now) {
    if (m_running >= kMaxRunning) return -1;
    for (int i = 0; i < kSlots; ++i) {
        AnimRecord& slot = m_slots[i];
        if (slot.iStyle != kFree) continue;
        if (record.iStyle == kFree) record.iStyle = kPicture;
        slot = std::move(record);
        slot.timerEnabled = true;
        slot.nextTick = now + kFirstTickMs;
        ++m_running;
        return i;
    }
    return -1;
}

// Each tick first disarms the slot's timer and re-arms it only if the animation goes on. On a
// move's first tick the flight is planned and the object is drawn at its start. Later ticks place
// the object by the fraction of the flight time that has passed.
TickOutcome AnimClock::Tick(int slot, uint32_t now, const TickInputs& in) {
    TickOutcome out;
    if (slot < 0 || slot >= kSlots) return out;
    AnimRecord& r = m_slots[slot];
    if (r.iStyle == kFree || !r.timerEnabled) return out;
    out.ran = true;
    r.timerEnabled = false;

    if (r.flgMove && r.flgFirst) {
        // The flight is planned on its first tick, with the display's load as it is now.
        r.lngStartTick = now;
        const double v = PixelsPerSecond(r.iSpeed, in.delaySecs);
        r.lngDuration = FlightMs(r.iDX, r.iDY, v);
        const double load = Load(in.averagePaintMs, m_running);
        r.iInterval = r.iInterval == -2 ? static_cast<int16_t>(IntervalMs(load, v, in.delaySecs)) : r.iInterval;
        r.iMinStep = static_cast<int16_t>(std::min(std::lround(load), 10000L));
    } else if (r.flgMove) {
        r.previous = r.current;
        // The elapsed time is an unsigned difference, so it survives a wrap of the clock. A
        // duration of 0 puts the object at its destination at once. For example, 416 ms into an
        // 833 ms flight gives a fraction of 0.4994, so a dx of 300 moves the object 150 pixels.
        const uint32_t elapsed = now - r.lngStartTick;
        const double fraction = r.lngDuration == 0 ? 1.0 : std::min(1.0, static_cast<double>(elapsed) / r.lngDuration);
        const int left = r.iXFrom + static_cast<int>(std::lround(r.iDX * fraction));
        const int top = r.iYFrom + static_cast<int>(std::lround(r.iDY * fraction));
        const int width = r.iWidthFrom + static_cast<int>(std::lround((r.iWidthTo - r.iWidthFrom) * fraction));
        const int height = r.iHeightFrom + static_cast<int>(std::lround((r.iHeightTo - r.iHeightFrom) * fraction));
        r.current = {left, top, left + width, top + height};
    }

    // A move is done once its flight time has passed. Any other animation is done once its frame
    // count is reached and it does not repeat. With one frame, the second tick finds iFrame at 1
    // and ends.
    const bool done = r.flgMove ? now - r.lngStartTick >= r.lngDuration : r.iFrame >= r.iNumFrames && !r.flgRepeat;
    if (!r.flgFirst && !done && std::abs(r.current.left - r.previous.left) < r.iMinStep &&
        std::abs(r.current.top - r.previous.top) < r.iMinStep) {
        // Too small a step to be worth a frame; the last tick always draws, so the
        // object is never left short of its destination.
        r.current = r.previous;
        r.timerEnabled = true;
        r.nextTick = now + static_cast<uint32_t>(std::max<int>(r.iInterval, in.frameFloorMs));
        return out;
    }

    r.flgDone = done;
    // The dirty area covers both the old and the new place plus the margin, which is what
    // DrawAnimationFrame restores from the table.
    r.dirty = Widened(Union(r.previous, r.current), kDirtyMargin);
    out.drawn = true;
    out.done = done;
    out.dirty = r.dirty;
    out.drawObject = !done || r.flgDrawLastFrame;
    // The object kept at the end stands where it was sent, whatever the last tick's rounding.
    out.object = done && r.flgDrawLastFrame ? r.Destination() : r.current;
    if (done) return out;

    r.timerEnabled = true;
    const int interval = r.iInterval > 0 ? r.iInterval : kShortestIntervalMs;
    r.nextTick = now + static_cast<uint32_t>(std::max(interval, in.frameFloorMs));
    // A repeating animation starts again from frame 0 after its last frame.
    if (++r.iFrame >= r.iNumFrames && r.flgRepeat) r.iFrame = 0;
    r.flgFirst = false;
    return out;
}

void AnimClock::Remove(int slot) {
    if (slot < 0 || slot >= kSlots - 1) return;
    AnimRecord& r = m_slots[slot];
    if (r.iStyle == kFree) return;
    // A default record has style kFree, so this line frees the slot.
    r = AnimRecord{};
    --m_running;
}

void AnimClock::RemoveAll() {
    for (int i = 0; i < kSlots; ++i) m_slots[i] = AnimRecord{};
    m_running = 0;
}

bool AnimClock::IsAnimating(const std::string& name) const {
    for (const AnimRecord& r : m_slots)
        if (r.iStyle != kFree && r.strName == name) return true;
    return false;
}

// For example, running animations named "Card@a" and "Image@b" give "|Card@a|Image@b"; an empty
// string means none are running.
std::string AnimClock::GetAnimating() const {
    std::string names;
    for (const AnimRecord& r : m_slots)
        if (r.iStyle != kFree) names += "|" + r.strName;
    return names;
}

std::vector<int> AnimClock::DueSlots(uint32_t now) const {
    std::vector<int> due;
    for (int i = 0; i < kSlots; ++i) {
        const AnimRecord& r = m_slots[i];
        // The clock may wrap: a tick is due when now is not before it.
        if (r.iStyle != kFree && r.timerEnabled && static_cast<int32_t>(now - r.nextTick) >= 0) due.push_back(i);
    }
    return due;
}

bool AnimClock::NextDue(uint32_t& when) const {
    bool any = false;
    for (const AnimRecord& r : m_slots) {
        if (r.iStyle == kFree || !r.timerEnabled) continue;
        // The first armed slot sets when. Each later slot replaces it only if that slot's tick
        // comes earlier, compared in the same wrap-safe way.
        if (!any || static_cast<int32_t>(r.nextTick - when) < 0) when = r.nextTick;
        any = true;
    }
    return any;
}

const AnimRecord& AnimClock::Slot(int slot) const {
    // A slot number out of range yields a shared empty record, which reads as free.
    static const AnimRecord none;
    return slot >= 0 && slot < kSlots ? m_slots[slot] : none;
}

}  // namespace anim
