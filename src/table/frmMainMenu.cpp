/*
 * Draws the start menu and passes mouse and key input to a startmenu::Menu, which holds the layout
 * and the highlight and says which button a key or click chooses. The constructor loads the
 * pictures, measures them, and has LayOut place everything. The window takes that layout's size
 * and keeps it. A single-shot timer runs the title's shimmer, each tick asking ShimmerSchedule for
 * the next frame and wait. Continue, new game and exit store the choice and close the menu, while
 * the lower pictures open help topics.
 */
#include "table/frmMainMenu.h"

#include "addons/search_path.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "platform/qt_game_look.h"
#include "table/start_menu_actions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace startmenu;

namespace {
// The game's names start at the program folder ("\Images\..."); the lookup wants them without the lead.
std::string Relative(const char* name) { return name[0] == '\\' ? std::string(name + 1) : std::string(name); }
QPixmap Picture(const char* name) { return GamePicture(Relative(name)); }
// A picture that failed to load measures as an empty Size.
Size SizeOf(const QPixmap& p) { return p.isNull() ? Size{} : Size{p.width(), p.height()}; }
QRect Q(const startmenu::Rect& r) { return QRect(r.x, r.y, r.w, r.h); }
constexpr int kFrameBottom = 6;  // the brass edge every small window has

// Only these keys are told apart. Every other key reaches the menu as Key::Other.
Key KeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_C: return Key::C;
        case Qt::Key_T: return Key::T;
        case Qt::Key_N: return Key::N;
        default: return Key::Other;
    }
}
}  // namespace

// m_menu starts with an empty Layout and is replaced once the pictures have been measured.
frmMainMenu::frmMainMenu(QWidget* parent) : BrassDialog(parent), m_menu(Layout{}), m_shimmer(0) {
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    // Whether an autosave exists decides the first button's picture. The name is kept for
    // FirstButtonPicture.
    m_firstPicture = startmenu::FirstButtonPicture(AutosaveExists());
    m_titleArea = Picture(kTitleAreaPicture);
    m_gameName = Picture(kGameNamePicture);
    m_buttons[kContinue] = Picture(m_firstPicture);
    m_buttons[kNewGame] = Picture(kNewGamePicture);
    m_buttons[kExit] = Picture(kExitPicture);
    for (const LowerItem& item : kLowerArea) m_buttons[item.button] = Picture(item.picture);

    // The frames are counted by finding them through the game's file lookup. ShimmerFrameName
    // numbers them from 1, while m_shimmerFrame indexes them from 0.
    const int frames = CountShimmerFrames([](const std::string& name) { return !FindGameFile(name).empty(); });
    for (int i = 1; i <= frames; ++i) m_frames.push_back(GamePicture(Relative(ShimmerFrameName(i).c_str())));
    m_shimmer = ShimmerSchedule(frames);
    m_shimmerTimer.setSingleShot(true);
    connect(&m_shimmerTimer, &QTimer::timeout, this, &frmMainMenu::ShimmerTick);

    Pictures sizes;
    sizes.titleArea = SizeOf(m_titleArea);
    sizes.gameName = SizeOf(m_gameName);
    for (int b = 0; b < kButtonSlots; ++b) sizes.buttons[b] = SizeOf(m_buttons[b]);
    m_menu = Menu(LayOut(sizes, kFrameBottom));
    // The size is fixed to the layout, because hit tests and painting both use its coordinates.
    setFixedSize(m_menu.GetLayout().width, m_menu.GetLayout().height);
}

QPoint frmMainMenu::ButtonCentre(int button) const {
    if (button < 0 || button >= kButtonSlots) return {};
    return Q(m_menu.GetLayout().buttons[button]).center();
}

void frmMainMenu::showEvent(QShowEvent* e) {
    BrassDialog::showEvent(e);
    if (HasGame()) RefreshTable();
    m_menu.OnShow();
    m_shimmerFrame = 0;
    // Restart gives the first wait, and frame 0 shows until the first tick.
    m_shimmerTimer.start(m_shimmer.Restart());
    activateWindow();
    setFocus();
    update();
}

void frmMainMenu::ShimmerTick() {
    // Hidden, the sweep stops until the menu shows again.
    if (!isVisible()) return;
    const ShimmerSchedule::Step step = m_shimmer.Tick();
    // A negative frame is only a wait. A new frame repaints just the shimmer's rectangle.
    if (step.frame >= 0) {
        m_shimmerFrame = step.frame;
        update(Q(m_menu.GetLayout().shimmer));
    }
    m_shimmerTimer.start(step.waitMs);
}

void frmMainMenu::changeEvent(QEvent* e) {
    BrassDialog::changeEvent(e);
    // Losing activation clears the menu's focus state. If the window is also hidden by then, the
    // table is refreshed.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) {
        m_menu.OnFocusLost();
        update();
        if (!isVisible() && HasGame()) RefreshTable();
    }
}

void frmMainMenu::Activate(int button) {
    // These three close the menu, and Choice then reports the button. The timer stops so that no
    // tick runs for a hidden window. Any other button opens its help topic if it has one, and the
    // menu stays open.
    if (button == kContinue || button == kNewGame || button == kExit) {
        // Start-up or the game carries the choice out once the menu is gone.
        m_choice = button;
        m_shimmerTimer.stop();
        hide();
        accept();
        return;
    }
    const std::string topic = HelpTopicFor(button);
    if (!topic.empty()) Host().ShowHelp(topic);
}

void frmMainMenu::keyPressEvent(QKeyEvent* e) {
    // Every key is the menu's, Escape included: it must not close the window by itself.
    m_menu.OnKeyDown(KeyOf(e));
    e->accept();
}

void frmMainMenu::keyReleaseEvent(QKeyEvent* e) {
    // Choices are made on release. The highlight is compared before and after, so only a change
    // repaints.
    const int lit = m_menu.Highlighted();
    const int chosen = m_menu.OnKeyUp(KeyOf(e));
    if (m_menu.Highlighted() != lit) update();
    e->accept();
    if (chosen != kNone) Activate(chosen);
}

void frmMainMenu::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Only a left press on a button is remembered; any other press clears it.
    m_pressed = e->button() == Qt::LeftButton ? m_menu.ButtonAt(at.x(), at.y()) : kNone;
    // The background moves the window.
    if (m_pressed == kNone) BrassDialog::mousePressEvent(e);
}

void frmMainMenu::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (m_menu.OnMouseMove(at.x(), at.y())) update();
    BrassDialog::mouseMoveEvent(e);
}

void frmMainMenu::mouseReleaseEvent(QMouseEvent* e) {
    BrassDialog::mouseReleaseEvent(e);
    const QPoint at = e->position().toPoint();
    // exchange clears the press in every case. A release activates only the button that was
    // pressed and is still under the pointer, so dragging off it cancels.
    const int pressed = std::exchange(m_pressed, kNone);
    if (pressed != kNone && e->button() == Qt::LeftButton && m_menu.ButtonAt(at.x(), at.y()) == pressed)
        Activate(pressed);
}

void frmMainMenu::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    const Layout& l = m_menu.GetLayout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // The caption along the top, as the frame of a window would carry it.
    QFont caption(QStringLiteral("Liberation Serif"), 13, QFont::Bold);
    p.setFont(caption);
    p.setPen(look::kCream);
    p.drawText(QRect(l.titleArea.x, 6, l.titleArea.w, l.titleArea.y - 8), Qt::AlignLeft | Qt::AlignVCenter,
               windowTitle());

    if (!m_titleArea.isNull()) p.drawPixmap(Q(l.titleArea), m_titleArea);
    // The painting order matters, each layer over the last: title area, all button shadows offset
    // by kShadowDepth, shimmer, game name, then the buttons. No button is covered by another's
    // shadow.
    for (int b = kContinue; b <= kPicture3; ++b) {
        const QRect r = Q(l.buttons[b]);
        if (r.isEmpty()) continue;
        const int round = Layout::Roundness(b);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(r.translated(kShadowDepth, kShadowDepth), round, round);
    }
    // The frame index is checked against the frames loaded, so when no frames were found no
    // shimmer is drawn.
    if (m_shimmerFrame >= 0 && m_shimmerFrame < static_cast<int>(m_frames.size()))
        p.drawPixmap(Q(l.shimmer), m_frames[static_cast<size_t>(m_shimmerFrame)]);
    if (!m_gameName.isNull() && !Q(l.gameName).isEmpty()) p.drawPixmap(Q(l.gameName), m_gameName);
    for (int b = kContinue; b <= kPicture3; ++b) {
        const QRect r = Q(l.buttons[b]);
        if (!r.isEmpty() && !m_buttons[b].isNull()) p.drawPixmap(r, m_buttons[b]);
    }

    const int lit = m_menu.Highlighted();
    // The highlight is a translucent white fill with a 1-pixel white outline. It is inset half a
    // pixel so the line falls on whole pixels.
    if (lit >= kContinue && lit < kButtonSlots && !Q(l.buttons[lit]).isEmpty()) {
        const int round = Layout::Roundness(lit);
        const QRectF r = QRectF(Q(l.buttons[lit])).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(QColor(255, 255, 255, 64));
        p.setPen(QPen(Qt::white, 1));
        p.drawRoundedRect(r, round, round);
    }
}
