// Painting the hands: South's fan with its raised, highlighted and tinted cards,
// the other seats' backs or open rows, and every hand as melds while the hand's
// result is read. What lies where comes from the table's contents.
#include "table/frmView.h"

#include "core/clsStock.h"
#include "core/game_objects.h"
#include "table/clsPlayer.h"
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
    int top = band.bottom - band.top >= size.height() ? (band.top + band.bottom - size.height()) / 2 : band.top;
    int left = width() / 2 - size.width() / 2;
    // The piles and every seat's laid-out cards stay in sight as far as the table
    // allows: of the places in the band, the one that covers least of them, the
    // nearest the middle among equals. A card's corner index, which says what it
    // is, counts most; then the piles and the score pad; then the faces and the
    // rest of a card.
    struct Weighted {
        QRect r;
        long weight;
    };
    std::vector<Weighted> keepClear;
    const MeldCardSize card = EndOfHandCardSize();
    if (Game().Stock)
        keepClear.push_back({QRect(QPoint(Game().Stock->m_iStockPileLeft, Game().Stock->GetTop()),
                                   QPoint(Game().Stock->m_iDiscardPileLeft + card.w, Game().Stock->GetTop() + card.h)),
                             8});
    if (const ScorePadContents pad = GetScorePadContents(); pad.visible)
        keepClear.push_back({QRect(pad.left, pad.top, pad.width, pad.height), 8});
    if (const clsPlayer* player = Game().Player.get())
        for (int seat = 0; seat < 4; ++seat)
            if (!player->IsNotPlaying(seat))
                keepClear.push_back({QRect(player->GetFaceX(seat), player->GetFaceY(seat), player->GetFrameWidth(), player->GetFrameHeight()), 2});
    for (int seat = 0; seat < 4; ++seat)
        for (const PlacedCard& c : EndOfHandCards(seat)) {
            keepClear.push_back({QRect(c.x, c.y, card.w, card.h), 1});
            keepClear.push_back({QRect(c.x, c.y, card.indexW, card.indexH), 64});
        }
    auto covered = [&](const QRect& r) {
        long area = 0;
        for (const Weighted& k : keepClear) {
            const QRect both = r.intersected(k.r);
            area += k.weight * both.width() * both.height();
        }
        return area;
    };
    const int tableHeight = height() - StatusBarHeight();
    const int lowest = std::max(band.top, std::min(band.bottom, tableHeight) - size.height());
    const QPoint middle(left, top);
    long best = covered(QRect(middle, size));
    int bestDistance = 0;
    const int step = std::max(2, Gfx(3));
    for (int y = band.top; y <= lowest; y += step)
        for (int x = 0; x + size.width() <= width(); x += step) {
            const long c = covered(QRect(QPoint(x, y), size));
            const int distance = std::abs(x - middle.x()) + std::abs(y - middle.y());
            if (c < best || (c == best && distance < bestDistance)) best = c, bestDistance = distance, left = x, top = y;
        }
    window.move(mapToGlobal(QPoint(left, top)));
}
