// Painting the table: the full repaint from the cached background, one card with
// its shadow and tint, brass buttons, the prompt balloon and the status strip, and
// the watchdog that trades effects for speed on a slow display. The seats, hands,
// piles and the score pad are in frmView_paint_*.cpp.
#include "table/frmView.h"
#include "platform/qt_dialog_run.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "sound/sound_form.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_scale.h"
#include "table/clsWin32.h"

#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One pass of a box blur over the alpha of a black picture, along rows or columns.
void BlurAlpha(QImage& img, int radius, bool rows) {
    const int w = img.width(), h = img.height();
    const int lines = rows ? h : w, length = rows ? w : h;
    std::vector<int> alpha(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> QRgb& {
            return reinterpret_cast<QRgb*>(img.scanLine(rows ? line : i))[rows ? i : line];
        };
        for (int i = 0; i < length; ++i) alpha[static_cast<size_t>(i)] = qAlpha(at(i));
        int sum = 0;
        const int span = 2 * radius + 1;
        for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < length ? alpha[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = qRgba(0, 0, 0, sum / span);
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= alpha[static_cast<size_t>(out)];
            if (in < length) sum += alpha[static_cast<size_t>(in)];
        }
    }
}

}  // namespace

QFont frmView::TableFont(qreal points, bool bold, const QString& family) const {
    // The Windows faces the game names are stood in for by metric-compatible ones.
    QString face = family;
    if (face.isEmpty() || face == QLatin1String("Arial") || face == QLatin1String("Microsoft Sans Serif")) face = QStringLiteral("Liberation Sans");
    else if (face == QLatin1String("Humanist 521 BT")) face = QStringLiteral("DejaVu Sans");
    else if (face == QLatin1String("Comic Sans MS")) face = QStringLiteral("Comic Neue");
    QFont f(face);
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(points * 96.0 / 72.0 * g_sngGfxScale))));
    f.setBold(bold);
    return f;
}

TableViewFacts frmView::ViewFacts() const {
    TableViewFacts facts;
    facts.handScoreShown = m_handScoreShown;
    facts.status = m_status.toStdString();
    facts.measures.tagBox = [this](const std::string& tag) { return TagBox(tag); };
    if (const QPixmap& dealer = m_pics.Dealer(); !dealer.isNull()) {
        facts.measures.dealerW = static_cast<int>(dealer.deviceIndependentSize().width());
        facts.measures.dealerH = static_cast<int>(dealer.deviceIndependentSize().height());
    }
    facts.measures.gap = Gfx(3);
    facts.lookForMissingFaces = !m_faceResetAsked;
    return facts;
}

bool frmView::LoadPictures() {
    m_picturesLoaded = true;
    if (HasGame() && Game().Table) {
        Game().Table->m_iTableWidth = width();
        Game().Table->m_iTableHeight = height() - StatusBarHeight();
    }
    CheckIfScalingNeeded();
    bool ok = m_pics.LoadPictures(devicePixelRatioF());
    if (!ok && HasGame() && Game().Opts) {
        const QString text = QString::fromUtf8(kTitle) + QStringLiteral(" was unable to load ") +
                             QString::fromStdString(m_pics.MissingFrame()) + QStringLiteral(" from ") +
                             QString::fromStdString(AppPath()) + QStringLiteral("Images\\ or ") +
                             QString::fromStdString(AppPath()) + QStringLiteral("..\\Common Files\\Skins\\.  Most likely this savegame used a skin "
                                                                                "that you have since removed.  Click OK to reset to defaults.");
        QMessageBox ask(QMessageBox::Question, QStringLiteral("Reset to defaults?"), text, QMessageBox::Ok | QMessageBox::Cancel, this);
        if (RunDialog(ask) == QMessageBox::Ok) {
            Game().Opts->ResetOptions("");
            ok = m_pics.LoadPictures(devicePixelRatioF());
        }
    }
    m_background = QPixmap();
    m_shadows.clear();
    update();
    return ok;
}

void frmView::SetScreenDimmed(bool dimmed) {
    m_screenDimmed = dimmed;
    update();
}

void frmView::SetHandScoreShown(bool shown) {
    m_handScoreShown = shown;
    UpdateLayout();
    update();
}

void frmView::DrawShadow(QPainter& p, const QRectF& r, int depth, qreal roundness) {
    if (depth <= 0 || r.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(r.width()).arg(r.height()).arg(depth).arg(roundness);
    auto it = m_shadows.constFind(key);
    if (it == m_shadows.constEnd()) {
        // A soft shadow: the shape in black, blurred three times over half the depth.
        const QSize size(static_cast<int>(std::ceil((r.width() + 2 * depth) * dpr)), static_cast<int>(std::ceil((r.height() + 2 * depth) * dpr)));
        QImage img(size, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter s(&img);
            s.setRenderHint(QPainter::Antialiasing);
            s.scale(dpr, dpr);
            s.setPen(Qt::NoPen);
            s.setBrush(QColor(0, 0, 0, 120));
            s.drawRoundedRect(QRectF(depth, depth, r.width(), r.height()), roundness, roundness);
        }
        const int radius = std::max(1, static_cast<int>(depth * dpr / 3));
        for (int pass = 0; pass < 3; ++pass) {
            BlurAlpha(img, radius, true);
            BlurAlpha(img, radius, false);
        }
        QPixmap shadow = QPixmap::fromImage(img);
        shadow.setDevicePixelRatio(dpr);
        it = m_shadows.insert(key, shadow);
    }
    // The light falls from the upper left: the shadow lies half its depth down and right.
    p.drawPixmap(QPointF(r.x() - depth + depth / 2.0, r.y() - depth + depth / 2.0), *it);
}

void frmView::DrawCard(QPainter& p, int card, int x, int y, bool flgShadow, QColor tint, int opacity) {
    if (!m_contents.game) return;
    const int cw = m_contents.cardW, ch = m_contents.cardH;
    const QRectF target(x, y, cw, ch);
    const qreal round = m_pics.CardRoundness();
    const bool tinted = tint != QColor(Qt::black);
    if (card == -1) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(tint, 1));
        p.drawRect(QRect(x, y, cw - 1, ch - 1));
        p.restore();
        return;
    }
    p.save();
    if (opacity < 255 && m_contents.blending) p.setOpacity(std::max(opacity, 0) / 255.0);
    if (flgShadow && ShadowsOn() && !Playout()) DrawShadow(p, target, Gfx(8), round);
    const QPixmap& sheet = m_contents.largeIndices ? m_pics.LargeIndexSheet() : m_pics.CardSheet();
    if (card >= 0 && card <= 54 && !sheet.isNull()) {
        const qreal sw = sheet.deviceIndependentSize().width() / 14.0, sh = sheet.deviceIndependentSize().height() / 4.0;
        const int col = card >= LOW_JOKER ? 13 : CardRank(card);
        const int row = card >= LOW_JOKER ? std::min(card - LOW_JOKER, 3) : CardSuit(card);
        const qreal dpr = sheet.devicePixelRatio();
        p.drawPixmap(target, sheet, QRectF(col * sw * dpr, row * sh * dpr, sw * dpr, sh * dpr));
    } else if (card >= 0) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRoundedRect(target, round, round);
        p.drawText(target, Qt::AlignCenter, QString::fromStdString(CardToText(card)));
    } else if (const QPixmap& back = m_pics.Back(); !back.isNull()) {
        p.drawPixmap(target, back, QRectF(back.rect()));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 20, 30));
        p.drawRoundedRect(target, round, round);
    }
    const bool tintAllowed = card >= 0 || (flgShadow && !Playout());
    if (tinted && tintAllowed && ShadowsOn()) {
        QColor wash = tint;
        wash.setAlpha(64);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawRoundedRect(target, round, round);
    }
    p.restore();
}

int frmView::GetBrassButtonWidth(int size) const {
    const QPixmap& pic = m_pics.Brass(size);
    return pic.isNull() ? Gfx(60) : static_cast<int>(std::lround(pic.deviceIndependentSize().width()));
}

int frmView::GetBrassButtonHeight(int size) const {
    const QPixmap& pic = m_pics.Brass(size);
    return pic.isNull() ? Gfx(24) : static_cast<int>(std::lround(pic.deviceIndependentSize().height()));
}

int frmView::SmallBrassSizeFor(const QString& caption) const {
    const int text = QFontMetrics(TableFont(9.5)).horizontalAdvance(caption);
    // Sizes 9 up to 5 grow wider: the first wide enough for the caption wins.
    for (int size = 9; size >= 5; --size)
        if (GetBrassButtonWidth(size) >= text + 12) return size;
    return 5;
}

void frmView::DrawBrassButton(QPainter& p, int x, int y, const QString& caption, int size, const QFont& font, int width, int height) {
    const QPixmap& pic = m_pics.Brass(size);
    const int w = width > 0 ? width : GetBrassButtonWidth(size), h = height > 0 ? height : GetBrassButtonHeight(size);
    const QRect box(x, y, w, h);
    if (!pic.isNull()) {
        p.drawPixmap(box, pic);
    } else {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, QColor(245, 214, 120));
        g.setColorAt(1, QColor(160, 110, 30));
        p.setPen(QColor(90, 60, 10));
        p.setBrush(g);
        p.drawRoundedRect(box, h / 2.0, h / 2.0);
    }
    p.setFont(font);
    // Engraved: a light line under dark letters.
    p.setPen(QColor(255, 240, 190, 160));
    p.drawText(box.translated(0, 1), Qt::AlignCenter, caption);
    p.setPen(QColor(50, 30, 5));
    p.drawText(box, Qt::AlignCenter, caption);
}

void frmView::PaintForm(QPainter& p) {
    m_contents = GetTableContents(ViewFacts());
    if (m_contents.background) p.drawPixmap(0, 0, m_background);
    if (!m_contents.play) return;
    // East, North and West, the piles, then South.
    for (const SeatContents& seat : m_contents.seats) {
        if (seat.seat == SOUTH) DrawStock(p, m_contents.piles);
        DrawSeat(p, seat);
    }
    // The deal: the cards dealt so far land face down at their seats.
    for (const TableCard& c : m_contents.dealt) DrawTableCard(p, c);
    DrawChat(p, m_contents.chat);
    DrawScorePad(p, GetScorePadContents());
    DrawIndicator(p, m_contents.arrow);
    DrawCut(p);
}

void frmView::DrawSaveWarning(QPainter& p) {
    m_saveWarningRect = QRect();
    if (m_saveWarning.isEmpty()) return;
    // Across the top of the table, over everything: while it shows, nothing played is kept.
    const QFont f = TableFont(10);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int pad = Gfx(6);
    const QRect strip(0, 0, width(), fm.height() + pad);
    p.fillRect(strip, QColor(150, 20, 20));
    p.fillRect(QRect(0, strip.bottom(), width(), 1), QColor(255, 220, 120));
    p.setPen(QColor(255, 255, 255));
    p.drawText(strip.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(m_saveWarning, Qt::ElideMiddle, strip.width() - 2 * pad));
    m_saveWarningRect = strip;
}

void frmView::DrawDimmer(QPainter& p) {
    if (m_screenDimmed) p.fillRect(QRect(0, 0, width(), height() - StatusBarHeight()), QColor(0, 0, 0, 128));
}

void frmView::DrawPromptAndStatus(QPainter& p) {
    m_promptRect = QRect();
    const int tableHeight = height() - StatusBarHeight();
    const PromptRoom& room = m_contents.room;
    const bool promptOn = !room.known || room.viewPrompt;
    if (!m_prompt.isEmpty() && promptOn) {
        // Between North's frame and the piles, so it never hides a card.
        const QFont f = TableFont(11);
        p.setFont(f);
        int space = width() - 24;
        if (room.known) {
            // Between the side seats' frames when they play, so no face is hidden.
            const int left = room.westPlays ? room.westFrameRight + Gfx(8) : 12;
            const int right = room.eastPlays ? room.eastFrameLeft - Gfx(8) : width() - 12;
            space = std::min(space, 2 * std::min(width() / 2 - left, right - width() / 2));
        }
        const int w = std::max(std::min(Gfx(520), space), Gfx(160));
        const QRect text = p.fontMetrics().boundingRect(QRect(0, 0, w - Gfx(24), 1000), Qt::AlignCenter | Qt::TextWordWrap, m_prompt);
        const int h = std::max(Gfx(48), text.height() + Gfx(16));
        // Just above the piles, its tail pointing at them, but clear of North's frame.
        int y = tableHeight / 2 - h / 2;
        if (room.known) y = std::max(room.northFrameBottom + Gfx(8), room.pilesTop - Gfx(20) - h);
        const QRect box(width() / 2 - w / 2, y, w, h);
        m_promptRect = box;
        // A speech balloon with its tail towards South.
        QPainterPath balloon;
        balloon.addRoundedRect(box, Gfx(14), Gfx(14));
        QPolygonF tail;
        tail << QPointF(box.center().x() - Gfx(12), box.bottom() - 1) << QPointF(box.center().x() + Gfx(12), box.bottom() - 1)
             << QPointF(box.center().x() + Gfx(2), box.bottom() + Gfx(14));
        balloon.addPolygon(tail);
        balloon.setFillRule(Qt::WindingFill);
        if (ShadowsOn()) DrawShadow(p, box, Gfx(8), Gfx(14));
        p.setPen(QPen(QColor(120, 90, 40), 1.5));
        p.setBrush(QColor(255, 250, 230, 240));
        p.drawPath(balloon.simplified());
        p.setPen(QColor(40, 30, 20));
        p.drawText(box.adjusted(Gfx(12), Gfx(8), -Gfx(12), -Gfx(8)), Qt::AlignCenter | Qt::TextWordWrap, m_prompt);
    }
    m_statusLabelRect = QRect();
    if (!IsStatusBarShown()) {
        // Without the bar the status text still has to be read: boxed on the felt just
        // under the piles, where the eye already is and no seat's cards reach.
        if (m_status.isEmpty()) return;
        const QFont f = TableFont(10);
        p.setFont(f);
        const QFontMetrics fm(f);
        const int pad = Gfx(6);
        const int w = std::min(fm.horizontalAdvance(m_status) + 2 * pad + 2, width() * 3 / 5);
        const int h = fm.height() + pad;
        int centre = width() / 2, top = tableHeight / 2;
        if (room.known) {
            centre = room.pilesCentre;
            top = room.pilesBottom + Gfx(6);
            // On a short table it gives way to a raised card of South's rather than cover it.
            top = std::min(top, room.raisedCardTop - h - 2);
        }
        QRect box(std::max(centre - w / 2, 0), top, w, h);
        if (room.known) {
            // South's frame and its count of cards stand just below the piles on a
            // short table, the score pad beside them: the label moves right of what it
            // would cover, narrower if it must.
            std::vector<QRect> keepClear;
            for (const SeatContents& seat : m_contents.seats) {
                if (!seat.frame.shown) continue;
                keepClear.emplace_back(seat.frame.x, seat.frame.y, seat.frame.w, seat.frame.h);
                keepClear.emplace_back(seat.frame.tagX, seat.frame.tagY, seat.frame.tagW, seat.frame.tagH);
            }
            if (const ScorePadContents pad = GetScorePadContents(); pad.visible)
                keepClear.emplace_back(pad.left, pad.top, pad.width, pad.height);
            for (int pass = 0; pass < 2; ++pass)
                for (const QRect& r : keepClear)
                    if (!r.isEmpty() && box.intersects(r)) {
                        const int left = r.right() + Gfx(6);
                        box = QRect(left, top, std::min(w, width() - left - Gfx(6)), h);
                    }
        }
        p.fillRect(box, QColor(255, 255, 97));
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box.adjusted(pad, 0, -pad, 0), Qt::AlignCenter, fm.elidedText(m_status, Qt::ElideRight, box.width() - 2 * pad));
        m_statusLabelRect = box;
        return;
    }
    // Two strips: the status line, and beside it the music playing.
    const QString playing = NowPlaying();
    const int musicWidth = playing.isEmpty() ? 0 : width() / 3;
    QRect bar(0, tableHeight, width() - musicWidth, kStatusHeight);
    // The strip stays below the table either way; it darkens when it has something to say.
    if (m_statusHighlighted && !m_status.isEmpty()) {
        p.fillRect(bar, palette().color(QPalette::ToolTipBase));
    } else {
        p.fillRect(bar, QColor(26, 22, 18));
        p.fillRect(bar, m_status.isEmpty() ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 0));
    }
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    if (!m_status.isEmpty()) {
        p.setPen(m_statusHighlighted ? palette().color(QPalette::ToolTipText) : QColor(240, 235, 210));
        p.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, m_status);
    }
    if (musicWidth > 0) {
        const QRect music(bar.right() + 1, tableHeight, musicWidth, kStatusHeight);
        p.fillRect(music, QColor(20, 30, 48));
        p.fillRect(QRect(music.left(), music.top(), 1, music.height()), QColor(90, 80, 60));
        p.setPen(QColor(200, 220, 255));
        p.drawText(music.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(playing, Qt::ElideRight, music.width() - 20));
    }
}

void frmView::DrawHintBalloon(QPainter& p, const HintBalloon& hint) {
    m_hintRect = QRect();
    m_hintTip = QPoint();
    m_hintText.clear();
    if (!m_contents.play || !hint.shown) return;
    const QString text = QString::fromStdString(hint.text);
    const QFont f = TableFont(10, true, QStringLiteral("Comic Sans MS"));
    const QFontMetrics fm(f);
    const int pad = Gfx(8);
    const auto measure = [&](int maxWidth) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(maxWidth - 2 * pad, 10), 10000), Qt::TextWordWrap, text);
        return std::pair<int, int>(r.width() + 2 * pad + 2, r.height() + 2 * pad);
    };
    const HintBalloonBox placed = PlaceHintBalloon(hint, measure, Gfx(10));
    if (placed.w <= 0 || placed.h <= 0) return;
    const QRect box(placed.x, placed.y, placed.w, placed.h);
    const QPointF tip(placed.tipX, placed.tipY);
    // The tail leaves the side of the box that faces what it points at.
    QPolygonF tail;
    const qreal half = Gfx(9);
    if (tip.y() >= box.bottom()) {
        const qreal x = std::clamp<qreal>(tip.x(), box.left() + Gfx(14), box.right() - Gfx(14));
        tail << QPointF(x - half, box.bottom() - 1) << QPointF(x + half, box.bottom() - 1) << tip;
    } else if (tip.y() <= box.top()) {
        const qreal x = std::clamp<qreal>(tip.x(), box.left() + Gfx(14), box.right() - Gfx(14));
        tail << QPointF(x - half, box.top() + 1) << QPointF(x + half, box.top() + 1) << tip;
    } else {
        const qreal y = std::clamp<qreal>(tip.y(), box.top() + Gfx(12), box.bottom() - Gfx(12));
        const qreal edge = tip.x() <= box.left() ? box.left() + 1 : box.right() - 1;
        tail << QPointF(edge, y - half) << QPointF(edge, y + half) << tip;
    }
    QPainterPath balloon;
    balloon.addRoundedRect(box, Gfx(10), Gfx(10));
    balloon.addPolygon(tail);
    balloon.setFillRule(Qt::WindingFill);
    if (ShadowsOn()) DrawShadow(p, box, Gfx(6), Gfx(10));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 97));
    p.drawPath(balloon.simplified());
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(pad, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    m_hintRect = box;
    m_hintTip = tip.toPoint();
    m_hintText = text;
}

QRect frmView::SeatTagRect(int seat) const {
    for (const SeatContents& s : m_contents.seats)
        if (s.seat == seat && s.frame.shown) return QRect(s.frame.tagX, s.frame.tagY, s.frame.tagW, s.frame.tagH);
    return {};
}

bool frmView::IsStatusBarShown() const {
    // A window without a game keeps its strip, so messages before the first deal are read.
    return !HasGame() || !Game().Table || Game().Table->m_flgViewStatusbar;
}

QString frmView::NowPlaying() const {
    const SoundForm* form = HasGame() ? LoadedSoundForm() : nullptr;
    // Music switched off leaves the last caption behind; nothing is playing then.
    if (!form || !form->IsMusicChecked()) return {};
    // The bare status words ("<MIDI jukebox disabled>") are for the sound dialog only.
    const QString text = QString::fromStdString(form->m_strNowPlaying);
    return text.contains(QLatin1String("NOW PLAYING: ")) ? text : QString();
}

void frmView::PaintWatchdog(qint64 nanos) {
    if (!HasGame() || !Game().Opts || !Game().Eng) return;
    ++m_watchTotalPaints;
    ++m_watchPaints;
    m_watchNanos += nanos;
    if (m_watchPaints >= 25 && m_watchNanos / m_watchPaints >= 120'000'000) {
        // Too slow: the costly effects go first, then the pause between moves.
        // (No colour depth can be switched here, so nothing is asked.)
        clsOpts& opts = *Game().Opts;
        if (opts.m_flgDrawShadows) {
            opts.m_flgDrawShadows = false;
            opts.m_flgDimInvalid = false;
            opts.m_flgDimFaces = false;
        } else {
            // Cards then jump to their places without flying.
            opts.m_flgViewAnimation = false;
        }
        m_watchPaints = 0;
        m_watchNanos = 0;
    } else if (m_watchPaints >= 200) {
        m_watchPaints = 0;
        m_watchNanos = 0;
    }
}
