// Painting the hands: South's fan with its raised, highlighted and tinted cards,
// the other seats' backs or open rows, and every hand as melds while the hand's
// result is read. What lies where comes from the table's contents.
#include "table/frmView.h"

#include "core/game_objects.h"
#include "table/meld_layout.h"
#include "table/table_contents.h"
#include "table/table_scale.h"

#include <QPainter>

#include <algorithm>

QColor frmView::WashColour(CardWash wash) {
    switch (wash) {
        case CardWash::Hint: return QColor(255, 255, 97);
        case CardWash::PickedUp:
        case CardWash::Layoff: return QColor(0, 128, 255);
        case CardWash::Dragged:
        case CardWash::Chosen: return QColor(0, 255, 0);
        case CardWash::Empty: return QColor(Qt::white);
        case CardWash::None: break;
    }
    return QColor(Qt::black);
}

void frmView::DrawTableCard(QPainter& p, const TableCard& c) { DrawCard(p, c.card, c.x, c.y, c.shadow, WashColour(c.wash)); }

void frmView::DrawHand(QPainter& p, const HandContents& hand) {
    const qreal round = m_pics.CardRoundness();
    const int cw = m_contents.cardW, ch = m_contents.cardH;
    for (const TableCard& c : hand.cards) {
        DrawTableCard(p, c);
        if (c.keyboardEdge) {
            // The keyboard's place in the hand: a warm edge round the card.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 210, 60), 3));
            p.drawRoundedRect(QRectF(c.x, c.y, cw, ch).adjusted(1, 1, -1, -1), round, round);
        }
        if (c.deadwood) {
            // The deadwood is washed red and edged in red: what the hand was scored on.
            const QRectF card(c.x, c.y, cw, ch);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 0, 0, 72));
            p.drawRoundedRect(card, round, round);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(200, 0, 0), std::max(1, Gfx(2))));
            p.drawRoundedRect(card.adjusted(1, 1, -1, -1), round, round);
        }
    }
}

void frmView::PlaceResultWindow(QWidget& window) const {
    if (!HasGame() || !isVisible()) return;
    const Band band = EndOfHandResultBand();
    const QSize size = window.frameGeometry().size();
    if (band.bottom - band.top < Gfx(40)) return;
    // Centred in the band when it fits, else from its top: the hands below matter less than the window.
    const int top = band.bottom - band.top >= size.height() ? (band.top + band.bottom - size.height()) / 2 : band.top;
    const QPoint at = mapToGlobal(QPoint(width() / 2 - size.width() / 2, top));
    window.move(at);
}
