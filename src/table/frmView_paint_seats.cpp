// Painting the seats and the piles: each seat's hand with its face frame, name and
// tag, the turn indicator, the stock with its thickness and the discard pile, and
// the spread of the deck while it is cut.
#include "table/frmView.h"

#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "table/clsPlayer.h"
#include "table/table_contents.h"
#include "table/table_scale.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

void frmView::DrawSeat(QPainter& p, const SeatContents& seat) {
    if (seat.frameUnderHand) {
        // The result is read: the frames stay put and the melds lie in front of them.
        DrawPlayerFrame(p, seat.frame);
        DrawHand(p, seat.hand);
        return;
    }
    // The hands are held behind the frames.
    DrawHand(p, seat.hand);
    const NamePlate& plate = seat.hand.plate;
    if (!plate.shown) {
        DrawPlayerFrame(p, seat.frame);
        return;
    }
    // Open hands carry their name on a brass plate just above their first row.
    const QString name = QString::fromStdString(plate.name);
    const int h = GetBrassButtonHeight(7), w = std::max(GetBrassButtonWidth(7), QFontMetrics(TableFont(9)).horizontalAdvance(name) + 16);
    const int x = plate.fromRight ? plate.x - w : plate.x;
    DrawBrassButton(p, x, plate.reference - 4 - h, name, 7, TableFont(9, true, QStringLiteral("Arial")), w, h);
}

void frmView::DrawPlayerFrame(QPainter& p, const FaceFrame& f) {
    if (!f.shown) return;
    const int fw = f.w, fh = f.h;
    const QRect box(f.x, f.y, fw, fh);
    const int inset = Gfx(8);
    if (ShadowsOn() && !Playout()) DrawShadow(p, box, Gfx(8), Gfx(8));
    const QPixmap& frame = m_pics.Frame();
    if (!frame.isNull()) {
        p.drawPixmap(box.topLeft(), frame);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 110, 40));
        p.drawRoundedRect(box, Gfx(8), Gfx(8));
    }
    if (f.missingFace && !m_faceResetAsked) {
        // Asked once, after this paint: no window may open while painting.
        m_faceResetAsked = true;
        const std::string missing = f.name;
        QTimer::singleShot(0, this, [this, missing] { ResetMissingFaces(missing); });
    }
    const QPixmap& face = m_pics.Face(f.face, f.happy);
    QRect faceBox(box.left() + inset, box.top() + inset, fw - 2 * inset, fh - 2 * inset);
    if (!face.isNull()) {
        const QSizeF s = face.deviceIndependentSize();
        faceBox.setSize(QSize(std::min<int>(std::lround(s.width()), fw - 2 * inset), std::min<int>(std::lround(s.height()), fh - 2 * inset)));
        p.drawPixmap(faceBox, face);
    }
    if (f.dimmed) p.fillRect(faceBox, QColor(64, 64, 64, 128));
    // The name on a light band across the foot of the portrait, in its rating's colour.
    const QFont nameFont = TableFont(8.5, true);
    const int bandH = QFontMetrics(nameFont).height() + Gfx(2);
    const QRect band(faceBox.left(), faceBox.bottom() + 1 - bandH, faceBox.width(), bandH);
    p.fillRect(band, QColor(250, 244, 222, 215));
    p.setFont(nameFont);
    const QColor colour(f.nameR, f.nameG, f.nameB);
    const QString shown = QFontMetrics(nameFont).elidedText(QString::fromStdString(f.name), Qt::ElideRight, band.width() - 2);
    if (colour.lightness() > 180) {
        // The pale titles get a dark edge to stand on the light band.
        p.setPen(QColor(60, 40, 10));
        for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) p.drawText(band.translated(d), Qt::AlignCenter, shown);
    }
    p.setPen(colour);
    p.drawText(band, Qt::AlignCenter, shown);
    if (f.taunting) {
        // The seat is talking: a small speech bubble at the face's upper right.
        const QRect bubble(box.left() + inset + static_cast<int>(0.85 * fw) - 21, box.top() + inset, 22, 22);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(bubble.adjusted(0, 0, 0, -4));
        p.drawLine(bubble.left() + 5, bubble.bottom() - 6, bubble.left() + 2, bubble.bottom());
    }
    // The tag: "D" for the dealer while the hand starts, else the cards held.
    p.setFont(TableFont(8, true));
    const QRect tagBox(f.tagX, f.tagY, f.tagW, f.tagH);
    p.fillRect(tagBox, Qt::white);
    p.setPen(QPen(Qt::black, Gfx(2)));
    p.drawLine(tagBox.bottomLeft(), tagBox.topLeft());
    p.drawLine(tagBox.bottomLeft(), tagBox.bottomRight());
    p.setPen(Qt::black);
    p.drawText(tagBox, Qt::AlignCenter, QString::fromStdString(f.tag));
    if (f.dealerPicture && !m_pics.Dealer().isNull()) p.drawPixmap(QPointF(f.pictureX, f.pictureY), m_pics.Dealer());
}

std::pair<int, int> frmView::TagBox(const std::string& tag) const {
    // Measured as the paint measures it: on the back-buffer.
    const QFont font = TableFont(8, true);
    const QFontMetrics fm = m_frame.isNull() ? QFontMetrics(font) : QFontMetrics(font, &m_frame);
    return {std::max(Gfx(20), fm.horizontalAdvance(QString::fromStdString(tag)) + Gfx(8)), fm.height() + Gfx(2)};
}

void frmView::ResetMissingFaces(const std::string& name) {
    ShowMessage("Your customized AI faces, including " + name +
                " appear to be missing.  You probably loaded in someone else's savegame or your skin is no longer installed.  "
                "Click OK to reset to default AI personalities.");
    if (!HasGame() || !Game().Bot || !Game().Player) return;
    clsBot& bot = *Game().Bot;
    clsPlayer& player = *Game().Player;
    // Each robot keeps its slot and takes that slot's own character again.
    std::array<int, 4> seatSlot{-2, -2, -2, -2};
    for (int seat = 1; seat < 4; ++seat) seatSlot[static_cast<size_t>(seat)] = bot.FindPerson(player.GetName(seat));
    if (Game().AIShared) Game().AIShared->ResetPersonalities();
    else bot.ResetPersonalities(false, -2);
    for (int seat = 1; seat < 4; ++seat)
        if (int slot = seatSlot[static_cast<size_t>(seat)]; slot >= 0) player.SetPosition(seat, bot.GetName(slot));
    update();
}

void frmView::DrawIndicator(QPainter& p, const TurnArrow& a) {
    if (!a.shown) return;
    const QPixmap& arrow = m_pics.Indicator(a.seat);
    if (arrow.isNull()) return;
    const QSizeF s = arrow.deviceIndependentSize();
    const int fw = a.frameW, fh = a.frameH, fx = a.frameX, fy = a.frameY;
    // The arrow stands on the table side of the seat's frame.
    QPointF at;
    switch (a.seat) {
        case SOUTH: at = QPointF(fx + fw / 2.0 - s.width() / 2, fy - s.height() - Gfx(4)); break;
        case WEST: at = QPointF(fx + fw + Gfx(4), fy + fh - s.height()); break;
        case NORTH: at = QPointF(fx + fw / 2.0 - s.width() / 2, fy + fh + Gfx(4)); break;
        default: at = QPointF(fx - s.width() - Gfx(4), fy + fh - s.height()); break;
    }
    p.drawPixmap(at, arrow);
}

void frmView::DrawCardRing(QPainter& p, const CardRing& ring) {
    if (!ring.shown) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WashColour(ring.colour), 1));
    p.drawRect(QRect(QPoint(ring.x - 1, ring.y), QPoint(ring.x + m_contents.cardW, ring.y + m_contents.cardH)));
    p.restore();
}

void frmView::DrawStock(QPainter& p, const PileContents& piles) {
    if (!piles.shown) return;
    for (const TableCard& c : piles.stock) DrawTableCard(p, c);
    DrawCardRing(p, piles.stockRing);
    if (piles.stockLabel) {
        p.setFont(TableFont(10, true));
        const QString text = QStringLiteral("Stock");
        const int w = p.fontMetrics().horizontalAdvance(text) + 8;
        const QRect box(piles.labelX - w - Gfx(4), piles.labelY, w, p.fontMetrics().height());
        p.fillRect(box, QColor(0, 0, 160));
        p.setPen(Qt::yellow);
        p.drawText(box, Qt::AlignCenter, text);
    }
    for (const TableCard& c : piles.discard) DrawTableCard(p, c);
    DrawCardRing(p, piles.discardRing);
}

void frmView::DrawCut(QPainter& p) {
    for (const TableCard& c : m_contents.cut) DrawTableCard(p, c);
}
