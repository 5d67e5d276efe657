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

std::vector<int> CardsOfText(const std::string& text) {
    std::vector<int> cards;
    std::string token;
    for (char c : text + " ") {
        if (c == ' ' || c == ',' || c == ';' || c == '|') {
            if (int card = TextToCard(token); !token.empty() && card != NO_CARD) cards.push_back(card);
            token.clear();
        } else {
            token += c;
        }
    }
    return cards;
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
    std::vector<int> selected = CardsOfText(hand.GetPassSelectionString());
    for (int i = 0; i < hand.GetPassSelectCount(); ++i)
        if (int c = hand.GetPassSelections(i); c != NO_CARD && std::find(selected.begin(), selected.end(), c) == selected.end()) selected.push_back(c);
    const clsAIShared* coach = Game().AIShared.get();
    const std::vector<int> hinted = coach && coach->m_flgHinting ? CardsOfText(coach->m_strHintText) : std::vector<int>{};
    const bool southsTurn = Game().Indicator && Game().Indicator->GetPosition() == SOUTH;
    const int lastPickup = Game().Stock ? Game().Stock->m_iLastPickup : NO_CARD;
    const bool manualSort = hand.GetSortHandAlgo() == 6;
    const int dragging = Game().Table->m_iDraggingCard;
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
        DrawCard(p, card, x, y, true, tint, 255);
        if (slot == hand.m_iHighLight) {
            // The keyboard's place in the hand: a warm edge round the card.
            const qreal round = m_pics.CardRoundness();
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 210, 60), 3));
            p.drawRoundedRect(QRectF(x, y, cw, deck.ScaledCardY()).adjusted(1, 1, -1, -1), round, round);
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
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int W = Game().Table->m_iTableWidth;
    std::vector<int> melds = CardsOfText(hand.GetMeldString(seat)), deadwood = CardsOfText(hand.GetDeadwoodString(seat));
    // Where each meld ends, so the melds stand a little apart in a single row.
    std::vector<size_t> meldEnds;
    {
        size_t start = 0, total = 0;
        const std::string text = hand.GetMeldString(seat);
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            total += CardsOfText(text.substr(start, end - start)).size();
            if (total > 0 && (meldEnds.empty() || meldEnds.back() != total)) meldEnds.push_back(total);
            start = end + 1;
        }
    }
    if (melds.size() + deadwood.size() != static_cast<size_t>(hand.CountCards(seat))) {
        // No meld search result for this hand: show the cards as they are held.
        meldEnds.clear();
        melds.clear();
        deadwood.clear();
        for (int slot : SlotOrder())
            if (int card = hand.GetCard(seat, slot); card != NO_CARD) melds.push_back(card);
    }
    const int step = std::max(player.GetFanCardX(SOUTH, 1) - player.GetCardsLeft(SOUTH), cw / 3);
    const bool singleRow = seat == SOUTH || seat == NORTH;
    const int perRow = singleRow ? 20 : 5;
    int x = player.GetCardsLeft(seat);
    // The side hands lie below their frames, where the names stay readable.
    int y = seat == SOUTH ? player.GetCardsTop(SOUTH) : player.GetFaceY(seat) + player.GetFrameHeight() + Gfx(8);
    if (seat == EAST) x = W - 12 - cw - step * (perRow - 1);
    const int count = static_cast<int>(melds.size() + deadwood.size());
    if (singleRow) {
        // A single row keeps clear of the table's right edge; North's lies centred below its frame.
        const int extent = std::max(count - 1, 0) * step + static_cast<int>(meldEnds.size()) * step / 2 + cw;
        x = std::max(std::min(x, W - 12 - extent), 4);
        if (seat == NORTH) x = std::max((W - extent) / 2, 4);
    }
    const qreal round = m_pics.CardRoundness();
    for (int i = 0; i < count; ++i) {
        const bool dead = i >= static_cast<int>(melds.size());
        const int card = dead ? deadwood[static_cast<size_t>(i) - melds.size()] : melds[static_cast<size_t>(i)];
        const int gaps = singleRow ? static_cast<int>(std::count_if(meldEnds.begin(), meldEnds.end(), [&](size_t e) { return e <= static_cast<size_t>(i); })) : 0;
        const QRect at(x + (i % perRow) * step + gaps * step / 2, y + (i / perRow) * std::max(ch / 4, 20), cw, ch);
        DrawCard(p, card, at.left(), at.top(), true);
        if (dead) {
            // Deadwood is washed red.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 0, 0, 64));
            p.drawRoundedRect(at, round, round);
        }
    }
}
