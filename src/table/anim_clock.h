#pragma once
// The clock of the table's animations: a fixed table of slots, each holding one
// moving object (a card, a picture or a rectangle outline) with its own timer,
// and the rules that turn the animation delay into a speed, a flight time and a
// tick interval. Time is passed in as a millisecond count, never read here, so
// a test can run a whole flight on a clock of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace anim {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};
// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);
// Grown by margin on every side.
Rect Widened(const Rect& r, int margin);

enum Style : int16_t { kFree = 0, kPicture = 1, kMaskedPicture = 2, kCard = 3, kZoomBox = 4 };

// The names animations are found by: the kind, "@", then the caller's suffix.
inline constexpr const char* kCardPrefix = "Card@";
inline constexpr const char* kImagePrefix = "Image@";
inline constexpr const char* kZoomBoxPrefix = "ZoomBox@";

inline constexpr int kSlots = 21;
// A new animation is refused while this many run.
inline constexpr int kMaxRunning = 19;
inline constexpr int kMaxSpeed = 600;
// The interval a slot's timer first fires after.
inline constexpr int kFirstTickMs = 10;
// A computed interval this short or shorter is raised to kShortestIntervalMs.
inline constexpr int kTooShortMs = 4;
inline constexpr int kShortestIntervalMs = 5;
// How far the restored area reaches beyond the object's old and new places.
inline constexpr int kDirtyMargin = 10;

struct AnimRecord {
    std::string strName;
    bool flgFirst = true;
    bool flgDrawLastFrame = false;
    bool flgMove = true;
    bool flgDone = false;
    int16_t iXFrom = 0, iYFrom = 0, iXTo = 0, iYTo = 0;
    int16_t iDX = 0, iDY = 0;
    int16_t iMinStep = 0;
    int16_t iSpeed = 1;
    int16_t iNumFrames = 1, iFrame = 0;
    bool flgRepeat = false;
    int16_t iInterval = -2;   // -2: computed on the first tick
    uint32_t lngStartTick = 0;
    uint32_t lngDuration = 0;
    int16_t iWidthFrom = 0, iHeightFrom = 0, iWidthTo = 0, iHeightTo = 0;
    Rect current, previous, dirty;
    int16_t iStyle = kFree;
    std::string picSrc, picSrcMask;   // picture names (styles 1 and 2)
    int16_t iCardNum = -2;            // -2: a card back
    uint32_t lngColor = 0;            // 0xRRGGBB
    int16_t iOpacity = 255;
    bool flgShadowed = false;
    bool flgBlack = false;

    // The slot's timer.
    bool timerEnabled = false;
    uint32_t nextTick = 0;

    // Where the object ends, at its final size.
    Rect Destination() const {
        return {iXTo, iYTo, iXTo + iWidthTo, iYTo + iHeightTo};
    }
};

// A speed figure as the records keep it: at most kMaxSpeed, at least 1.
int CapSpeed(int speed);
// Pixels per second: speed / (delay / 3).
double PixelsPerSecond(int speed, double delaySecs);
// The flight time in whole milliseconds of a move of (dx, dy) at v pixels per second.
uint32_t FlightMs(int dx, int dy, double pixelsPerSecond);
// The drawing load: the average paint time in ms times the animations running, over 15.
double Load(double averagePaintMs, int running);
// The timer interval: load x 8 / (v x delay) x 1000 ms, rounded; 4 ms or less becomes 5.
int IntervalMs(double load, double pixelsPerSecond, double delaySecs);

// A record for a new animation: the start rectangle as its current and previous
// place, one frame, a computed interval, the speed capped.
AnimRecord NewRecord(std::string name, int16_t style, int speed, int xFrom, int yFrom, int xTo, int yTo, int widthFrom,
                     int heightFrom, int widthTo, int heightTo);

// What the surroundings of one tick need to know.
struct TickInputs {
    double delaySecs = 1.0;
    double averagePaintMs = 0.0;
    // A floor under every interval (the display's frame time); 0 for none.
    int frameFloorMs = 0;
};

// What one tick did.
struct TickOutcome {
    bool ran = false;          // false: the slot was free or its timer off
    bool drawn = false;        // a step was big enough to draw
    bool done = false;         // the animation ended on this tick
    bool drawObject = false;   // draw the object (at `object`) after restoring `dirty`
    Rect dirty;
    Rect object;
};

class AnimClock {
public:
    // Takes the first free slot for the record and starts its timer (first tick
    // kFirstTickMs after now); -1 when kMaxRunning animations run already.
    int Register(AnimRecord record, uint32_t now);
    // One tick of a slot at now.
    TickOutcome Tick(int slot, uint32_t now, const TickInputs& in);
    // Frees a slot (slots at kSlots - 1 and above are left alone).
    void Remove(int slot);
    void RemoveAll();

    int Running() const { return m_running; }
    bool IsAnimating(const std::string& name) const;
    // Every running animation's name, each preceded by "|".
    std::string GetAnimating() const;
    // The slots whose timers are due at now, lowest first.
    std::vector<int> DueSlots(uint32_t now) const;
    // The earliest time a timer is due; false when none runs.
    bool NextDue(uint32_t& when) const;
    const AnimRecord& Slot(int slot) const;

private:
    AnimRecord m_slots[kSlots];
    int m_running = 0;
};

}  // namespace anim
