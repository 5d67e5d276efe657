// The flying cards and pies: the window's side of the animations. The table's
// own back-buffer is left as it was when the first flight began; every frame
// copies the object's old place back from it into the animation buffer, draws
// the object at its new place there, and repaints that area only.
#include "table/frmView.h"

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "options/clsOpts.h"
#include "sound/sound_form.h"
#include "table/clsTable.h"
#include "table/table_scale.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
// anim::Rect has an exclusive right and bottom edge, while QRect's two-point form is inclusive, so
// one is taken off each. For example, left 10 and right 20 give a QRect covering columns 10 to 19,
// a width of 10.
QRect ToQRect(const anim::Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
// Unpacks a 0xRRGGBB value; anything above the low three bytes is ignored.
QColor FromRgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
}  // namespace

// Without a game, the default-constructed conditions are returned untouched.
AnimationConditions frmView::Conditions() const {
    AnimationConditions c;
    if (!HasGame()) return c;
    const GameObjects& g = Game();
    c.engine = g.Eng != nullptr;
    c.delaySecs = g.Eng ? g.Eng->m_sngDelaySecs : 0.0;
    c.animSwitch = g.Opts && g.Opts->m_flgViewAnimation;
    // The comma joins both assignments, so the width and height are set together only when a deck
    // exists.
    if (g.Deck) c.cardWidth = g.Deck->ScaledCardX(), c.cardHeight = g.Deck->ScaledCardY();
    if (g.Table) {
        c.pieFly = "Images\\" + g.Table->m_theme.m_strPicPieFlyFname;
        c.pieSplat = "Images\\" + g.Table->m_theme.m_strPicPieSplatFname;
    }
    const SoundForm* sound = GetSoundForm();
    c.splatSound = sound && sound->IsSlotChecked(0);
    return c;
}

bool frmView::CanAnimate() const { return isVisible() && !isMinimized() && width() > 0 && height() > 0; }

// The mean milliseconds per paint since the watchdog last reset its counters. With no paints
// counted it gives 0 rather than dividing by zero.
double frmView::AveragePaintMs() const { return m_watchPaints > 0 ? m_watchNanos / 1e6 / m_watchPaints : 0.0; }

// Falls back to 60 Hz when there is no screen or it reports a rate of 1 or less. At 144 Hz the
// interval is floor(6.94) = 6 ms, and at 60 Hz it is 16 ms. The result is never below 1.
int frmView::FrameIntervalMs() const {
    const QScreen* s = screen();
    const qreal hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    return std::max(1, static_cast<int>(std::floor(1000.0 / hz)));
}

// A missing picture yields an empty size, so both outputs become 0.
void frmView::PictureSize(const std::string& name, int& width, int& height) const {
    const QPixmap& pic = m_pics.Icon(name);
    const QSizeF size = pic.isNull() ? QSizeF() : pic.deviceIndependentSize();
    width = static_cast<int>(std::lround(size.width()));
    height = static_cast<int>(std::lround(size.height()));
}

// The layout must be updated before composing, or the frozen picture would show the old placement.
// m_frame stays as the erase source for every frame that follows.
void frmView::BeginAnimating() {
    // The table as it stands now (the card already taken off its pile, the thrown
    // card already out of the fan) becomes the picture the flights erase from.
    UpdateLayout();
    ComposeFrame(QRegion(rect()));
    m_animFrame = m_frame.copy();
    m_animFrame.setDevicePixelRatio(m_frame.devicePixelRatio());
    m_animating = true;
    m_animTimer->start(FrameIntervalMs());
    update();
}

// Entries are keyed by the lower-cased name, so names differing only in case share one silhouette.
// SourceIn keeps each pixel's alpha but paints it black.
const QPixmap& frmView::MaskShadow(const std::string& name) {
    const QString key = QString::fromStdString(name).toLower();
    auto it = m_silhouettes.find(key);
    if (it == m_silhouettes.end()) {
        const QPixmap& pic = m_pics.Icon(name);
        QImage shape = pic.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter s(&shape);
            s.setCompositionMode(QPainter::CompositionMode_SourceIn);
            s.fillRect(shape.rect(), Qt::black);
        }
        QPixmap shadow = QPixmap::fromImage(shape);
        shadow.setDevicePixelRatio(pic.devicePixelRatio());
        it = m_silhouettes.insert(key, shadow);
    }
    return *it;
}

void frmView::DrawAnimationFrame(const anim::AnimRecord& record, const anim::Rect& dirty, const anim::Rect& object, bool drawObject) {
    if (!m_animating || m_animFrame.isNull()) return;
    const qreal dpr = m_animFrame.devicePixelRatio();
    // Shadows reach further than the clock's margin on a large table.
    const int reach = std::max(0, Gfx(16) - anim::kDirtyMargin);
    const QRect restore = ToQRect(dirty).adjusted(-reach, -reach, reach, reach).intersected(rect());
    QPainter p(&m_animFrame);
    // Source mode makes the copied table replace the old pixels outright instead of blending over
    // the object's last position.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // m_frame is addressed in device pixels, so the source rectangle is scaled by the pixel ratio.
    p.drawPixmap(QRectF(restore), m_frame, QRectF(restore.topLeft() * dpr, restore.size() * dpr));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawObject) {
        const int x = object.left, y = object.top;
        switch (record.iStyle) {
            case anim::kCard:
                // A colour of 0 becomes black, which DrawCard treats as no tint.
                DrawCard(p, record.iCardNum, x, y, record.flgShadowed, record.lngColor == 0 ? QColor(Qt::black) : FromRgb(record.lngColor));
                break;
            case anim::kPicture: {
                const QPixmap& pic = m_pics.Icon(record.picSrc);
                if (record.flgShadowed) DrawShadow(p, QRectF(x, y, object.Width(), object.Height()), 8, 0);
                p.drawPixmap(QPointF(x, y), pic);
                break;
            }
            case anim::kMaskedPicture: {
                const QPixmap& pic = m_pics.Icon(record.picSrc);
                if (record.flgShadowed) {
                    p.setOpacity(92 / 255.0);
                    p.drawPixmap(QPointF(x - 3, y + 3), MaskShadow(record.picSrcMask));
                    p.setOpacity(1.0);
                }
                p.drawPixmap(QPointF(x, y), pic);
                break;
            }
            case anim::kZoomBox:
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(FromRgb(record.lngColor), 1));
                // One is taken off the width and height because a 1-pixel outline drawn on the
                // QRect would reach one pixel past the object.
                p.drawRect(QRect(x, y, object.Width() - 1, object.Height() - 1));
                break;
            default: break;
        }
    }
    p.end();
    // Only the restored area is repainted, so anything drawn outside it would not appear.
    update(restore);
}

// The splat stays in the animation buffer until a later frame's restore area overlaps it and
// copies the table back over it.
void frmView::DrawSplat(const std::string& picture, int x, int y) {
    if (!m_animating || m_animFrame.isNull()) return;
    const QPixmap& splat = m_pics.Icon(picture);
    if (splat.isNull()) return;
    QPainter p(&m_animFrame);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(92 / 255.0);
    p.drawPixmap(QPointF(x - 3, y + 3), MaskShadow(picture));
    p.setOpacity(1.0);
    p.drawPixmap(QPointF(x, y), splat);
    p.end();
    const QSizeF size = splat.deviceIndependentSize();
    // The area covers both the picture and its shadow, which is shifted 3 left and 3 down. For a
    // 40×30 splat at (100,50), the area is (96,49) with size 45×35.
    update(QRect(x - 4, y - 1, static_cast<int>(std::ceil(size.width())) + 5, static_cast<int>(std::ceil(size.height())) + 5));
}

// The timer is stopped even when no animation is running, so a repeated call is harmless.
void frmView::EndAnimating() {
    m_animTimer->stop();
    if (!m_animating) return;
    m_animating = false;
    // With the buffer null, later frame and splat calls return at once.
    m_animFrame = QPixmap();
    m_silhouettes.clear();   // the pictures may be scaled anew before the next flight
    // The table is composed afresh from what the moves left behind.
    update();
}
