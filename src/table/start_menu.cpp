/*
 * Turns the sizes of the loaded pictures into window rectangles, tracks which button is lit as the
 * pointer and keys arrive, and paces the title's shimmer. LayOut runs first, and its Layout is
 * copied into a Menu; the Menu reads only that copy, so a changed layout needs a new Menu.
 * VisibleButtons and ButtonAt walk the button numbers from kContinue to kPicture3 in order. A
 * button with an empty rectangle is skipped by both, so a missing picture drops out of hit-testing
 * and of the arrow order alike.
 */
#include "table/start_menu.h"

#include <algorithm>

namespace startmenu {
namespace {
// What a missing picture still takes up, so the menu keeps its shape and an
// empty title button can still be clicked.
constexpr Size kDefaultTitleArea{612, 192};
constexpr Size kDefaultTitleButton{180, 44};
// The title buttons sit 410 pixels right of the title area's left edge: with the area at x 12,
// they sit at x 422.
constexpr int kFirstButtonLeft = 410;
constexpr int kFirstButtonTop = 20;
constexpr int kGap = 10;
constexpr int kGameNameTop = 86;

// A size with either side zero or less counts as missing, and the default size stands in for it.
Size Or(Size s, Size fallback) { return s.Empty() ? fallback : s; }
}  // namespace

// Only the entries of kLowerArea are searched, so only the banner and the three pictures have a
// topic.
std::string HelpTopicFor(int button) {
    for (const LowerItem& item : kLowerArea)
        if (item.button == button) return item.helpTopic;
    return {};
}

const char* FirstButtonPicture(bool autosaveExists) { return autosaveExists ? kContinuePicture : kTutorialPicture; }

int Layout::Roundness(int button) {
    if (button == kBanner) return 0;
    if (button >= kPicture1 && button <= kPicture3) return 6;
    return 4;
}

Layout LayOut(const Pictures& pictures, int frameBottom) {
    Layout l;
    const Size area = Or(pictures.titleArea, kDefaultTitleArea);
    l.titleArea = {kTitleLeft, kTitleTop, area.w, area.h};
    l.shimmer = {l.titleArea.x + kShimmerLeft, l.titleArea.y + kShimmerTop, kShimmerWidth, kShimmerHeight};

    // The three title buttons stack down the right, each 10 pixels below the last.
    int top = l.titleArea.y + kFirstButtonTop;
    const int left = l.titleArea.x + kFirstButtonLeft;
    // With the default sizes the tops are 56, 110 and 164 (each button 44 high plus the 10 gap),
    // all at x 422.
    for (int b : {kContinue, kNewGame, kExit}) {
        const Size s = Or(pictures.buttons[b], kDefaultTitleButton);
        l.buttons[b] = {left, top, s.w, s.h};
        top += s.h + kGap;
    }
    // The game's name fills the space left of the buttons.
    if (!pictures.gameName.Empty()) {
        // The name stops 8 pixels short of New Game: with the defaults, 422 - 8 - 12 = 402 wide.
        // The width is never negative.
        const int w = std::max(0, l.buttons[kNewGame].x - 8 - l.titleArea.x);
        l.gameName = {l.titleArea.x, l.titleArea.y + kGameNameTop, w, pictures.gameName.h};
    }

    // The window is as wide as the title area plus its left margin on both sides: 612 + 24 = 636
    // with the default area.
    l.width = l.titleArea.w + 2 * l.titleArea.x;
    int bottom = l.titleArea.Bottom();
    // The lower area: the banner centred under the title area, the pictures under it.
    if (const Size b = pictures.buttons[kBanner]; !b.Empty()) {
        l.buttons[kBanner] = {(l.width - b.w) / 2, bottom + kGap, b.w, b.h};
        bottom = l.buttons[kBanner].Bottom();
    }
    // The middle picture (kPicture1 + 1) is centred in the window. The first is centred in the
    // space left of it, the third in the space right of it. A missing middle picture has width 0,
    // so both spaces meet at the window's centre.
    const Size middle = pictures.buttons[kPicture1 + 1];
    const int middleLeft = (l.width - middle.w) / 2;
    const int middleRight = middleLeft + std::max(0, middle.w);
    const int picturesTop = bottom + kGap;
    for (int b = kPicture1; b <= kPicture3; ++b) {
        const Size s = pictures.buttons[b];
        if (s.Empty()) continue;
        int x = middleLeft;
        if (b == kPicture1) x = (middleLeft - s.w) / 2;
        if (b == kPicture3) x = middleRight + (l.width - middleRight - s.w) / 2;
        l.buttons[b] = {x, picturesTop, s.w, s.h};
        bottom = std::max(bottom, l.buttons[b].Bottom());
    }
    // The frame's lower edge and one more gap go below the lowest picture.
    l.height = bottom + frameBottom + kGap;
    return l;
}

Menu::Menu(const Layout& layout, bool continueEnabled) : m_layout(layout), m_continueEnabled(continueEnabled) {}

std::vector<int> Menu::VisibleButtons() const {
    std::vector<int> v;
    for (int b = kContinue; b <= kPicture3; ++b)
        if (m_layout.buttons[b].w > 0 && m_layout.buttons[b].h > 0) v.push_back(b);
    return v;
}

// The first button in number order that contains the point wins; an empty rectangle never contains
// one.
int Menu::ButtonAt(int x, int y) const {
    for (int b = kContinue; b <= kPicture3; ++b)
        if (m_layout.buttons[b].Contains(x, y)) return b;
    return kNone;
}

void Menu::OnShow() {
    m_highlight = kNone;
    m_keyWentDown = false;
    const std::vector<int> v = VisibleButtons();
    if (!v.empty()) m_highlight = v.front();
}

bool Menu::OnMouseMove(int x, int y) {
    // A window shown under a still pointer hears a move too; only a real move counts.
    if (x == m_lastX && y == m_lastY) return false;
    m_lastX = x;
    m_lastY = y;
    const int b = ButtonAt(x, y);
    // Off every button the light stays where it was; only entering another button moves it.
    if (b == kNone || b == m_highlight) return false;
    m_highlight = b;
    return true;
}

void Menu::OnFocusLost() { m_highlight = kNone; }

void Menu::OnKeyDown(Key) { m_keyWentDown = true; }

void Menu::Step(int direction) {
    const std::vector<int> v = VisibleButtons();
    if (v.empty()) return;
    auto it = std::find(v.begin(), v.end(), m_highlight);
    // A highlight that is not among the visible buttons (kNone after focus loss) restarts at the
    // front going forward, or at the back going backward.
    if (it == v.end()) {
        m_highlight = direction > 0 ? v.front() : v.back();
        return;
    }
    const int n = static_cast<int>(v.size());
    const int i = static_cast<int>(it - v.begin());
    // The step wraps at both ends: with visible {1, 2, 3, 5}, 1 lit and direction -1, (0 - 1 + 4)
    // % 4 = 3 lights 5.
    m_highlight = v[static_cast<size_t>((i + direction + n) % n)];
}

int Menu::OnKeyUp(Key key) {
    // The key that closed the window before this one comes up here too; it is not meant for the menu.
    if (!m_keyWentDown) return kNone;
    switch (key) {
        // Escape continues only while continuing is enabled; C and T activate button 1 regardless.
        case Key::Escape: return m_continueEnabled ? kContinue : kNone;
        case Key::C:
        case Key::T: return kContinue;
        case Key::N: return kNewGame;
        case Key::Up:
        case Key::Left: Step(-1); return kNone;
        case Key::Down:
        case Key::Right: Step(1); return kNone;
        // Enter returns the lit button, which is kNone after focus loss.
        case Key::Enter: return m_highlight;
        case Key::Other: return kNone;
    }
    return kNone;
}

std::string ShimmerFrameName(int number) {
    std::string n = std::to_string(number);
    // The number is padded to two digits: 7 gives "07", and 12 stays "12".
    if (number < 10) n = "0" + n;
    return "\\Images\\frmShimmerTitle_" + n + ".gif";
}

int CountShimmerFrames(const std::function<bool(const std::string&)>& exists) {
    int count = 0;
    while (count < 99 && exists(ShimmerFrameName(count + 1))) ++count;
    return count;
}

int ShimmerSchedule::Restart() {
    m_index = 0;
    return kFirstWaitMs;
}

ShimmerSchedule::Step ShimmerSchedule::Tick() {
    // With 4 frames, the ticks give frames 0, 1 and 2, 150 ms apart, then -1 with the 3000 ms
    // pause, then start from 0 again. With 0 or 1 frames, every tick is the pause.
    if (m_index < m_count - 1) return {m_index++, kFrameWaitMs};
    m_index = 0;
    return {-1, kPauseMs};
}

}  // namespace startmenu
