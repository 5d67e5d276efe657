#pragma once
// Card and pie animations. Each move runs on the animation clock (anim_clock.h)
// and is drawn by the main window on a back buffer over the table; the caller
// waits until its move has landed, so to the turn engine a move is one call.
#include "table/anim_clock.h"

#include <cstdint>
#include <memory>
#include <string>

// What the main window does for the animations. The table's own picture stays as
// it was when the first animation began; each frame restores the object's last
// place from it and draws the object at its new place.
// What the animations need to know of the game, as the main window sees it.
struct AnimationConditions {
    bool engine = false;        // the turn engine exists
    double delaySecs = 0.0;     // the animation delay (option De); 0: nothing flies
    bool animSwitch = false;    // the animation switch (option Anim)
    bool splatSound = false;    // the first sound slot is switched on
    int cardWidth = 71, cardHeight = 96;
    std::string pieFly, pieSplat;   // the pie pictures' names
};

class AnimationSurface {
public:
    virtual ~AnimationSurface() = default;
    virtual AnimationConditions Conditions() const = 0;
    // The window is up and not minimised: there is somewhere to fly.
    virtual bool CanAnimate() const = 0;
    virtual bool IsScreenDimmed() const = 0;
    // The average time of a full repaint of the table, in milliseconds.
    virtual double AveragePaintMs() const = 0;
    // The display's frame time in milliseconds; no frame is drawn sooner.
    virtual int FrameIntervalMs() const = 0;
    // A picture's size on the table (0 by 0 when there is none).
    virtual void PictureSize(const std::string& name, int& width, int& height) const = 0;
    // The first animation starts: the back buffer takes the table as it is now and
    // stands in for it until EndAnimating.
    virtual void BeginAnimating() = 0;
    // One frame: restore `dirty` from the table's picture, then draw the object at
    // `object` when drawObject.
    virtual void DrawAnimationFrame(const anim::AnimRecord& record, const anim::Rect& dirty, const anim::Rect& object,
                                    bool drawObject) = 0;
    // The splat picture (with its shadow) at a place, shown at once.
    virtual void DrawSplat(const std::string& picture, int x, int y) = 0;
    // The last animation ended: the table is shown again.
    virtual void EndAnimating() = 0;
};

// The main window registers itself here while it exists; without one nothing flies.
void SetAnimationSurface(AnimationSurface* surface);
AnimationSurface* GetAnimationSurface();

class clsAnimate {
public:
    ~clsAnimate();

    // A card (style 3, a card's size); card -2 is a back.
    void DoCardAnimation(const std::string& strSuffix, bool flgBlock, int iSpeed, int iXFrom, int iYFrom, int iXTo, int iYTo,
                         int iCardNum, uint32_t lngColor, int iOpacity, bool flgDrawLastFrame, bool flgShadowed);
    // A picture drawn through its mask (style 2, the picture's size).
    void DoMaskedImageAnimation(const std::string& strSuffix, bool flgBlock, bool flgMove, int iSpeed, int iXFrom, int iYFrom,
                                int iXTo, int iYTo, bool flgRepeat, const std::string& picSrc, const std::string& picSrcMask,
                                bool flgDrawLastFrame, bool flgShadowed, bool flgBlack);
    // A growing or shrinking rectangle outline (style 4).
    void DoZoomBoxAnimation(const std::string& strSuffix, bool flgBlock, int iSpeed, int iXFrom, int iYFrom, int iXTo, int iYTo,
                            int iWidthFrom, int iHeightFrom, int iWidthTo, int iHeightTo, uint32_t lngColor,
                            bool flgDrawLastFrame);
    // One tick of a slot's timer.
    void AnimateCallback(int iAnimation);
    // Runs every tick that is due now; the window's frame timer and the blocking
    // wait both come through here.
    void Pump();
    bool IsAnimating(const std::string& strName) const { return m_clock.IsAnimating(strName); }
    std::string GetAnimating() const { return m_clock.GetAnimating(); }
    // Stops every animation (the window resized, the program ends) and shows the table.
    void RemoveAllAnimations();
    // True while at least one animation runs.
    bool m_flgAnimating = false;

    const anim::AnimClock& Clock() const { return m_clock; }
    // How many animations were started (registered), for the record.
    int StartedCount() const { return m_iStarted; }

    // Whether an animation may start at all now: a window to fly on, not dimmed, an
    // engine, a delay above 0 (the animation switch is asked when one starts).
    bool MayStart() const;

private:
    void Start(anim::AnimRecord record, bool flgBlock);
    void Remove(int slot);
    void WaitUntilDone(const std::string& name);
    // The splat at the end of a pie's flight.
    void Splat(const anim::AnimRecord& record, const AnimationConditions& conditions);

    anim::AnimClock m_clock;
    int m_iStarted = 0;
    // Cleared when this object goes: a wait that outlives it stops touching it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
