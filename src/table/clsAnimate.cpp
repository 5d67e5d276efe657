/*
 * Builds card, picture and zoom-box records, registers them on the clock, and drives their ticks
 * and drawing through the registered AnimationSurface. Start begins the surface's back buffer when
 * the first animation registers, and Remove ends it when the last one is freed. Pump runs every
 * due slot through AnimateCallback, which ticks the slot, draws the frame, plays a pie's splat and
 * frees the slot when its animation is done. Blocking callers loop in WaitUntilDone. Each wait
 * holds a copy of m_alive, so it stops touching this object once the object has been destroyed.
 */
#include "table/clsAnimate.h"

#include "core/host.h"
#include "core/host_access.h"

#include <algorithm>

namespace {
AnimationSurface* g_surface = nullptr;

AnimationConditions Conditions() { return g_surface ? g_surface->Conditions() : AnimationConditions{}; }

// The splat follows a pie's flight only.
bool IsPie(const anim::AnimRecord& r, const AnimationConditions& c) {
    // A name such as "Image@Pie2" matches, but only while its picture is the configured pie
    // picture.
    const size_t at = r.strName.find('@');
    return at != std::string::npos && r.strName.compare(at + 1, 3, "Pie") == 0 && !c.pieFly.empty() && r.picSrc == c.pieFly;
}
}  // namespace

void SetAnimationSurface(AnimationSurface* surface) { g_surface = surface; }
AnimationSurface* GetAnimationSurface() { return g_surface; }

// Clearing the shared flag tells any wait still running on the stack to return without touching
// this object.
clsAnimate::~clsAnimate() {
    *m_alive = false;
    // The window must not go on showing a buffer no animation owns.
    if (m_flgAnimating && g_surface) g_surface->EndAnimating();
}

bool clsAnimate::MayStart() const {
    const AnimationSurface* s = g_surface;
    if (!s || !HasGame() || !s->CanAnimate() || s->IsScreenDimmed()) return false;
    const AnimationConditions c = s->Conditions();
    return c.engine && c.delaySecs != 0.0;
}

void clsAnimate::DoCardAnimation(const std::string& strSuffix, bool flgBlock, int iSpeed, int iXFrom, int iYFrom, int iXTo,
                                 int iYTo, int iCardNum, uint32_t lngColor, int, bool flgDrawLastFrame, bool flgShadowed) {
    const AnimationConditions c = Conditions();
    anim::AnimRecord r = anim::NewRecord(anim::kCardPrefix + strSuffix, anim::kCard, iSpeed, iXFrom, iYFrom, iXTo, iYTo, c.cardWidth,
                                         c.cardHeight, c.cardWidth, c.cardHeight);
    r.iCardNum = static_cast<int16_t>(iCardNum);
    r.lngColor = lngColor;
    r.iOpacity = 255;   // a card always flies opaque
    r.flgDrawLastFrame = flgDrawLastFrame;
    r.flgShadowed = flgShadowed;
    Start(std::move(r), flgBlock);
}

void clsAnimate::DoMaskedImageAnimation(const std::string& strSuffix, bool flgBlock, bool flgMove, int iSpeed, int iXFrom,
                                        int iYFrom, int iXTo, int iYTo, bool flgRepeat, const std::string& picSrc,
                                        const std::string& picSrcMask, bool flgDrawLastFrame, bool flgShadowed, bool flgBlack) {
    int w = 0, h = 0;
    if (g_surface) g_surface->PictureSize(picSrc, w, h);
    anim::AnimRecord r = anim::NewRecord(anim::kImagePrefix + strSuffix, anim::kMaskedPicture, iSpeed, iXFrom, iYFrom, iXTo, iYTo,
                                         w, h, w, h);
    r.flgMove = flgMove;
    r.flgRepeat = flgRepeat;
    r.picSrc = picSrc;
    r.picSrcMask = picSrcMask;
    r.flgDrawLastFrame = flgDrawLastFrame;
    r.flgShadowed = flgShadowed;
    r.flgBlack = flgBlack;
    Start(std::move(r), flgBlock);
}

void clsAnimate::DoZoomBoxAnimation(const std::string& strSuffix, bool flgBlock, int iSpeed, int iXFrom, int iYFrom, int iXTo,
                                    int iYTo, int iWidthFrom, int iHeightFrom, int iWidthTo, int iHeightTo, uint32_t lngColor,
                                    bool flgDrawLastFrame) {
    anim::AnimRecord r = anim::NewRecord(anim::kZoomBoxPrefix + strSuffix, anim::kZoomBox, iSpeed, iXFrom, iYFrom, iXTo, iYTo,
                                         iWidthFrom, iHeightFrom, iWidthTo, iHeightTo);
    r.lngColor = lngColor;
    r.flgDrawLastFrame = flgDrawLastFrame;
    Start(std::move(r), flgBlock);
}

void clsAnimate::Start(anim::AnimRecord record, bool flgBlock) {
    if (m_clock.Running() >= anim::kMaxRunning || !MayStart()) return;
    const std::string name = record.strName;
    // With the animation switch off, nothing is registered. A blocking call then finds no
    // animation under the name and returns at once.
    if (g_surface->Conditions().animSwitch) {
        const bool first = m_clock.Running() == 0;
        if (m_clock.Register(std::move(record), Host().TickCount()) < 0) return;
        ++m_iStarted;
        if (first) {
            m_flgAnimating = true;
            g_surface->BeginAnimating();
        }
    }
    if (flgBlock) WaitUntilDone(name);
}

void clsAnimate::WaitUntilDone(const std::string& name) {
    // The flag is checked after each Pump and each wait, because events processed in between may
    // destroy this object.
    const std::shared_ptr<bool> alive = m_alive;
    while (IsAnimating(name)) {
        Pump();
        if (!*alive || !HasGame() || !IsAnimating(name)) return;
        // Sleep in the host's wait (events keep flowing) until the next frame is due.
        const uint32_t now = Host().TickCount();
        uint32_t due = now;
        int ms = 1;
        // The sleep is the time until the earliest due tick, clamped to between 1 and 10 ms. A
        // tick already overdue gives a negative gap, which becomes 1 ms.
        if (m_clock.NextDue(due)) ms = std::clamp(static_cast<int>(static_cast<int32_t>(due - now)), 1, 10);
        Host().WaitMs(ms);
        if (!*alive || !HasGame()) return;
    }
}

void clsAnimate::Pump() {
    if (m_clock.Running() == 0) return;
    if (!g_surface) {
        RemoveAllAnimations();
        return;
    }
    // A dialog stands over the table: the flights hold still until it goes.
    if (g_surface->IsScreenDimmed() || !HasGame()) return;
    const std::shared_ptr<bool> alive = m_alive;
    for (int slot : m_clock.DueSlots(Host().TickCount())) {
        AnimateCallback(slot);
        if (!*alive || !HasGame()) return;
    }
}

void clsAnimate::AnimateCallback(int iAnimation) {
    AnimationSurface* s = g_surface;
    if (!s || !HasGame()) return;
    const AnimationConditions c = s->Conditions();
    const anim::TickInputs in{c.delaySecs, s->AveragePaintMs(), s->FrameIntervalMs()};
    const anim::TickOutcome out = m_clock.Tick(iAnimation, Host().TickCount(), in);
    if (!out.drawn) return;
    // The record is copied so the splat keeps it intact even if the slot is reset while Splat
    // waits.
    const anim::AnimRecord record = m_clock.Slot(iAnimation);
    s->DrawAnimationFrame(record, out.dirty, out.object, out.drawObject);
    if (!out.done) return;
    if (IsPie(record, c)) {
        const std::shared_ptr<bool> alive = m_alive;
        Splat(record, c);
        if (!*alive || !HasGame()) return;
    }
    Remove(iAnimation);
}

void clsAnimate::Splat(const anim::AnimRecord& record, const AnimationConditions& c) {
    AnimationSurface* s = g_surface;
    if (!s) return;
    int w = 0, h = 0;
    s->PictureSize(c.pieSplat, w, h);
    // The splat is centred vertically on the pie's destination top.
    s->DrawSplat(c.pieSplat, record.iXTo, record.iYTo - h / 2);
    if (c.splatSound) Host().PlaySoundFile("\\Sounds\\piesplat.wav");
    // The splat stays a moment; the window keeps answering meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    const uint32_t start = Host().TickCount();
    for (;;) {
        const uint32_t passed = Host().TickCount() - start;
        if (passed >= 1000) break;
        // The splat is held for one second in waits of at most 50 ms. For example, after 980 ms
        // the last wait is 20 ms.
        Host().WaitMs(static_cast<int>(std::min<uint32_t>(1000 - passed, 50)));
        if (!*alive || !HasGame()) return;
    }
}

void clsAnimate::Remove(int slot) {
    m_clock.Remove(slot);
    // The back buffer ends only when the last running animation goes.
    if (m_clock.Running() > 0 || !m_flgAnimating) return;
    m_flgAnimating = false;
    if (g_surface) g_surface->EndAnimating();
}

void clsAnimate::RemoveAllAnimations() {
    m_clock.RemoveAll();
    if (!m_flgAnimating) return;
    m_flgAnimating = false;
    if (g_surface) g_surface->EndAnimating();
}
