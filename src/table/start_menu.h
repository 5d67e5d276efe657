#pragma once
// The start menu without its window: where its pictures go, which button is lit,
// what a key or the pointer does, and when the title's shimmer moves on. The
// window draws what this hands it and passes its input here.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace startmenu {

// The buttons by number; 4 is not used.
inline constexpr int kNone = -2;
inline constexpr int kContinue = 1;
inline constexpr int kNewGame = 2;
inline constexpr int kExit = 3;
inline constexpr int kBanner = 5;
inline constexpr int kPicture1 = 6;
inline constexpr int kPicture3 = 8;
inline constexpr int kButtonSlots = 9;  // indices 0..8

// Where the title area sits in the window and how far its shadows fall.
inline constexpr int kTitleLeft = 12;
inline constexpr int kTitleTop = 36;
inline constexpr int kShadowDepth = 8;
// The shimmer strip inside the title area, and the size of every frame.
inline constexpr int kShimmerLeft = 28;
inline constexpr int kShimmerTop = 18;
inline constexpr int kShimmerWidth = 372;
inline constexpr int kShimmerHeight = 61;

// The title area's pictures.
inline constexpr const char* kContinuePicture = "\\Images\\butTitleContinue.gif";
inline constexpr const char* kTutorialPicture = "\\Images\\butTitleTutorial.gif";
inline constexpr const char* kNewGamePicture = "\\Images\\butTitleNew.gif";
inline constexpr const char* kExitPicture = "\\Images\\butTitleExit.gif";
inline constexpr const char* kGameNamePicture = "\\Images\\picTitleG.gif";
inline constexpr const char* kTitleAreaPicture = "\\Images\\frmTitleLevel.gif";

// The lower area: a banner and three pictures, each opening a page of the help.
struct LowerItem {
    int button;
    const char* picture;
    const char* helpTopic;
};
inline constexpr std::array<LowerItem, 4> kLowerArea{{
    {kBanner, "\\Images\\butTitleBanner.gif", "How to Play"},
    {6, "\\Images\\butTitleRules.gif", "Rules"},
    {7, "\\Images\\butTitleScoring.gif", "Scoring"},
    {8, "\\Images\\butTitleKeys.gif", "Keys"},
}};
// The help topic a lower-area button opens; empty for the other buttons.
std::string HelpTopicFor(int button);

// The first button's picture: continue the autosaved game, or learn with the tutorial.
const char* FirstButtonPicture(bool autosaveExists);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return w > 0 && h > 0 && px >= x && py >= y && px < x + w && py < y + h; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};
struct Size {
    int w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// The pictures' sizes as loaded; an empty size is a picture that is missing.
struct Pictures {
    Size titleArea, gameName;
    std::array<Size, kButtonSlots> buttons{};  // by button number
};

// Everything in window coordinates. A button with an empty rectangle is not shown.
struct Layout {
    Rect titleArea, shimmer, gameName;
    std::array<Rect, kButtonSlots> buttons{};
    int width = 0, height = 0;
    // The shadow's corner roundness under each button.
    static int Roundness(int button);
};
// frameBottom: the height of the frame's lower edge.
Layout LayOut(const Pictures& pictures, int frameBottom);

// The key names the menu understands; the window maps its own keys onto them,
// with or without Alt.
enum class Key { Other, Escape, Enter, Up, Down, Left, Right, C, T, N };

class Menu {
public:
    Menu(const Layout& layout, bool continueEnabled = true);

    const Layout& GetLayout() const { return m_layout; }
    int Highlighted() const { return m_highlight; }
    // The shown buttons in the order the arrows step through them.
    std::vector<int> VisibleButtons() const;
    int ButtonAt(int x, int y) const;

    // The menu came up (or back): nothing lit but the first button, and no key yet.
    void OnShow();
    // The pointer moved; true when the lit button changed.
    bool OnMouseMove(int x, int y);
    // The menu lost the input: nothing is lit.
    void OnFocusLost();
    void OnKeyDown(Key key);
    // A key came up: the button it activates, or kNone. Arrows only move the light.
    int OnKeyUp(Key key);

private:
    void Step(int direction);

    Layout m_layout;
    bool m_continueEnabled;
    int m_highlight = kNone;
    int m_lastX = -1, m_lastY = -1;
    bool m_keyWentDown = false;
};

// The shimmer frames: "\Images\frmShimmerTitle_01.gif" for 1, "..._10.gif" for 10.
std::string ShimmerFrameName(int number);
// How many frames there are: numbers 1, 2, ... until the first missing one.
int CountShimmerFrames(const std::function<bool(const std::string&)>& exists);

// When the title's shimmer shows which frame. The last frame is never shown: it
// marks the pause before the sweep starts again.
class ShimmerSchedule {
public:
    static constexpr int kFirstWaitMs = 1000;
    static constexpr int kFrameWaitMs = 150;
    static constexpr int kPauseMs = 3000;
    struct Step {
        int frame;   // 0-based frame to show, -1 for none
        int waitMs;  // until the next tick
    };
    explicit ShimmerSchedule(int frameCount) : m_count(frameCount) {}
    int FrameCount() const { return m_count; }
    // Back to the first frame; returns the wait before the first tick.
    int Restart();
    Step Tick();

private:
    int m_count;
    int m_index = 0;
};

}  // namespace startmenu
