// Painting the hands: South's fan with its raised, highlighted and tinted cards,
// the other seats' backs or open rows, and every hand as melds while the hand's
// result is read.
#include "table/frmView.h"

#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/meld_layout.h"
#include "table/table_scale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const QColor kHintYellow(255, 255, 97);
const QColor kPickedUpBlue(0, 128, 255);

// The slots of a hand in the order South's cards are laid out (highest on the left when asked).
std::vector<int> SlotOrder() {
    const bool highLeft = HasGame() && Game().Scorecard && Game().Scorecard->IsSortHigh();
    std::vector<int> order;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) order.push_back(highLeft ? clsHand::MAX_CARDS - 1 - i : i);
    return order;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

void frmView::DrawHand(QPainter& p, int seat) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    if (Game().Eng->m_flgReplayToRound) return;
    const bool southAnyway = seat == SOUTH && (m_handScoreShown || Game().Eng->m_strGameState == "NewPass");
    if (player.IsNotPlaying(seat) && !southAnyway) return;
    if (m_handScoreShown) return DrawMeldsFaceUp(p, seat);
    if (seat == SOUTH) return DrawSouthHand(p);
    if (hand.m_flgViewCards || (seat == NORTH && hand.m_flgViewPartnersCards)) return DrawOtherHandFaceUp(p, seat);
    // Face down: two backs stand for the hand; the count is on the seat's tag.
    const int n = hand.CountCards(seat);
    const int x = player.GetCardsLeft(seat), y = player.GetCardsTop(seat), quarter = Game().Deck->ScaledCardX() / 4;
    if (seat == NORTH) {
        if (n >= 2) DrawCard(p, NO_CARD, x + quarter, y, true);
        if (n >= 1) DrawCard(p, NO_CARD, x, y, true);
        return;
    }
    if (n >= 1) DrawCard(p, NO_CARD, x, y, true);
    if (n >= 2) DrawCard(p, NO_CARD, x + quarter, y, true);
}

void frmView::DrawSouthHand(QPainter& p) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const clsDeck& deck = *Game().Deck;
    const int cw = deck.ScaledCardX();
    const int lift = Round(16 * deck.m_sngScaleFactor);
    // Each raised card of the selection is matched once.
    std::vector<int> selected = CardsInText(hand.GetPassSelectionString());
    for (int i = 0; i < hand.GetPassSelectCount(); ++i)
        if (int c = hand.GetPassSelections(i); c != NO_CARD && std::find(selected.begin(), selected.end(), c) == selected.end()) selected.push_back(c);
    const clsAIShared* coach = Game().AIShared.get();
    const std::vector<int> hinted = coach && coach->m_flgHinting ? CardsInText(coach->m_strHintText) : std::vector<int>{};
    const bool southsTurn = Game().Indicator && Game().Indicator->GetPosition() == SOUTH;
    const int lastPickup = Game().Stock ? Game().Stock->m_iLastPickup : NO_CARD;
    const bool manualSort = hand.GetSortHandAlgo() == 6;
    const int dragging = Game().Table->m_iDraggingCard;
    struct Placed {
        int card, slot, x, y;
        QColor tint;
    };
    // A raised card stands out of the fan, so it lies on top of its neighbours.
    std::vector<Placed> lying, raised;
    int k = 0;
    for (int slot : SlotOrder()) {
        const int card = hand.GetCard(SOUTH, slot);
        if (card == NO_CARD) continue;
        const int x = player.GetCardsLeft(SOUTH) + Round(k * cw * static_cast<double>(deck.m_sngCardXPercent));
        ++k;
        // A card flying in keeps its place in the fan.
        if (hand.IsCardHidden(SOUTH, card) >= 0) continue;
        int raise = 0;
        if (auto it = std::find(selected.begin(), selected.end(), card); it != selected.end()) {
            raise = lift;
            selected.erase(it);
        } else if (slot == hand.m_iHighLight) {
            raise = lift / 4;
        }
        QColor tint = Qt::black;
        if (std::find(hinted.begin(), hinted.end(), card) != hinted.end()) tint = kHintYellow;
        if (card == lastPickup && southsTurn) tint = kPickedUpBlue;
        if (manualSort && dragging != NO_CARD && card == dragging) tint = Qt::green;
        const int y = player.GetCardsTop(SOUTH) - raise;
        (raise == lift && lift > 0 ? raised : lying).push_back({card, slot, x, y, tint});
    }
    for (const std::vector<Placed>* layer : {&lying, &raised})
        for (const Placed& c : *layer) {
            DrawCard(p, c.card, c.x, c.y, true, c.tint, 255);
            if (c.slot == hand.m_iHighLight) {
                // The keyboard's place in the hand: a warm edge round the card.
                const qreal round = m_pics.CardRoundness();
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(255, 210, 60), 3));
                p.drawRoundedRect(QRectF(c.x, c.y, cw, deck.ScaledCardY()).adjusted(1, 1, -1, -1), round, round);
            }
        }
}

void frmView::DrawOtherHandFaceUp(QPainter& p, int seat) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const clsDeck& deck = *Game().Deck;
    const int cw = deck.ScaledCardX(), ch = deck.ScaledCardY();
    const int W = Game().Table->m_iTableWidth;
    const double r = (deck.m_sngCardXPercent - 0.25) / 2 + 0.25;
    const double yStep = ch * static_cast<double>(deck.m_sngCardYPercent);
    const int textH = player.m_iTextHeight;
    const int top = player.GetCardsTop(seat);
    // North and West lay rows of four; East one row per suit, ending at the right margin.
    int d = 0, row = 0, suitCount = 0, previousSuit = -1;
    bool first = true;
    for (int slot : SlotOrder()) {
        const int card = hand.GetCard(seat, slot);
        if (card == NO_CARD) continue;
        if (first || d == 4 || d < 0) {
            ++row;
            if (seat == EAST) {
                if (CardSuit(card) != previousSuit) suitCount = 0;
                int ofSuit = 0;
                for (int i = 0; i < clsHand::MAX_CARDS; ++i)
                    if (int c = hand.GetCard(seat, i); c != NO_CARD && CardSuit(c) == CardSuit(card)) ++ofSuit;
                d = std::min(ofSuit - 1 - suitCount, 7);
            } else {
                d = 0;
            }
        }
        first = false;
        int x = 0, y = 0;
        if (seat == NORTH) {
            x = player.GetFaceX(NORTH) + Round(d * cw * r);
            y = top + textH + Round(row * yStep);
        } else if (seat == WEST) {
            x = player.GetCardsLeft(WEST) + Round(d * cw * r);
            y = top - ch / 2 + Round(row * yStep);
        } else {
            x = W - 12 - cw - Round(d * cw * r);
            y = top - ch / 2 + Round(row * yStep);
        }
        DrawCard(p, card, x, y, true);
        previousSuit = CardSuit(card);
        if (seat == EAST) {
            --d;
            ++suitCount;
        } else {
            ++d;
        }
    }
}

void frmView::DrawMeldsFaceUp(QPainter& p, int seat) {
    const qreal round = m_pics.CardRoundness();
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    for (const PlacedCard& c : EndOfHandCards(seat)) {
        // Laid-off cards are washed blue, so they read as given away, not melded.
        DrawCard(p, c.card, c.x, c.y, true, c.kind == MeldKind::Layoff ? kPickedUpBlue : QColor(Qt::black));
        if (c.kind == MeldKind::Deadwood) {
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
