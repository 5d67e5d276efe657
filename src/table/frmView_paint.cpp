// Painting the table: the seats' cards, the piles, the faces, the score pad, the
// prompt balloon and the status strip, all at the places the layout gave them.
#include "table/frmView.h"

#include "addons/search_path.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

QPixmap frmView::Picture(const std::string& name, bool largeVariant) {
    const bool large = largeVariant && devicePixelRatioF() > 1.25;
    std::string wanted = name;
    if (large) {
        auto dot = wanted.rfind('.');
        wanted = dot == std::string::npos ? wanted + "150" : wanted.substr(0, dot) + "150" + wanted.substr(dot);
    }
    const QString key = QString::fromStdString(wanted);
    auto it = m_pictures.constFind(key);
    if (it != m_pictures.constEnd()) return *it;
    QPixmap pic;
    std::string path = FindGameFile(wanted);
    if (!path.empty()) pic.load(QString::fromStdString(path));
    if (pic.isNull() && large) return Picture(name, false);
    // The 150% art is drawn in the same logical size, so it stays sharp on a 1.5x screen.
    if (!pic.isNull() && large) pic.setDevicePixelRatio(1.5);
    // The knocker pictures are drawn on black, which is their mask.
    if (!pic.isNull() && !pic.hasAlphaChannel() && key.contains(QStringLiteral("VX_Knock"), Qt::CaseInsensitive))
        pic.setMask(pic.createMaskFromColor(Qt::black));
    m_pictures.insert(key, pic);
    return pic;
}

void frmView::DrawCard(QPainter& p, int card, int x, int y, int mark) {
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const QRectF target(x, y, cw, ch);
    // A soft drop shadow lifts every card off the felt.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(target.translated(3, 3), 6, 6);
    if (card >= 0 && card <= 53) {
        QPixmap sheet = Picture("Cards\\" + Game().Table->m_strPicCardFrontFname, true);
        if (!sheet.isNull()) {
            const qreal sw = sheet.width() / 14.0, sh = sheet.height() / 4.0;
            const int col = card >= LOW_JOKER ? 13 : CardRank(card);
            const int row = card >= LOW_JOKER ? card - LOW_JOKER : CardSuit(card);
            p.drawPixmap(target, sheet, QRectF(col * sw, row * sh, sw, sh));
        } else {
            p.setBrush(Qt::white);
            p.drawRoundedRect(target, 6, 6);
            p.setPen(Qt::black);
            p.drawText(target, Qt::AlignCenter, QString::fromStdString(CardToText(card)));
        }
    } else {
        std::string back = Game().Table->m_strDeckPicture.empty() ? Game().Table->m_strDeckFname : Game().Table->m_strDeckPicture;
        QPixmap pic = Picture("Decks\\" + back, true);
        if (pic.isNull()) pic = Picture("Decks\\Classic.gif", true);
        if (!pic.isNull()) p.drawPixmap(target, pic, QRectF(pic.rect()));
        else {
            p.setBrush(QColor(120, 20, 30));
            p.drawRoundedRect(target, 6, 6);
        }
    }
    if (mark != 0) {
        // The keyboard highlight: a warm outline round the card.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 210, 60), 3));
        p.drawRoundedRect(target.adjusted(1, 1, -1, -1), 6, 6);
    }
}

void frmView::DrawHands(QPainter& p) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const int cw = Game().Deck->ScaledCardX();
    const int lift = static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
    if (hand.m_flgViewCards) {
        // The hand is over: every seat's melds, then its deadwood marked red.
        for (int seat = 0; seat < 4; ++seat)
            if (!player.IsNotPlaying(seat)) DrawMeldsFaceUp(p, seat);
        return;
    }
    for (int seat : {EAST, NORTH, WEST}) {
        if (player.IsNotPlaying(seat)) continue;
        const int n = hand.CountCards(seat);
        if (n <= 0) continue;
        // Face down: two backs stand for the hand; the count is on the seat's tag.
        const int x = player.GetCardsLeft(seat), y = player.GetCardsTop(seat);
        if (n >= 2) DrawCard(p, NO_CARD, x + cw / 4, y);
        DrawCard(p, NO_CARD, x, y);
    }
    // South, face up, left to right in the order the clicks count them.
    const int n = hand.CountCards(SOUTH);
    const int raised = hand.GetPassSelections(0);
    for (int k = 0; k < n; ++k) {
        int slot = clsTable::SlotOfVisualIndex(k);
        int card = hand.GetCard(SOUTH, slot);
        if (card == NO_CARD) continue;
        int up = 0;
        if (card == raised) up = lift;
        else if (slot == hand.m_iHighLight) up = lift / 4;
        DrawCard(p, card, player.GetFanCardX(SOUTH, k), player.GetCardsTop(SOUTH) - up, slot == hand.m_iHighLight ? 1 : 0);
    }
}

void frmView::DrawMeldsFaceUp(QPainter& p, int seat) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    auto cardsOf = [](const std::string& text) {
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
    };
    std::vector<int> melds = cardsOf(hand.GetMeldString(seat)), deadwood = cardsOf(hand.GetDeadwoodString(seat));
    // Where each meld ends, so the melds stand a little apart in a single row.
    std::vector<size_t> meldEnds;
    {
        size_t start = 0, total = 0;
        const std::string text = hand.GetMeldString(seat);
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            total += cardsOf(text.substr(start, end - start)).size();
            if (total > 0) meldEnds.push_back(total);
            start = end + 1;
        }
    }
    if (melds.size() + deadwood.size() != static_cast<size_t>(hand.CountCards(seat))) {
        meldEnds.clear();
        // No meld search result for this hand: show the cards as they are held.
        melds.clear();
        deadwood.clear();
        for (int i = 0; i < clsHand::MAX_CARDS; ++i)
            if (int card = hand.GetCard(seat, i); card != NO_CARD) melds.push_back(card);
    }
    const int step = std::max(player.GetFanCardX(SOUTH, 1) - player.GetCardsLeft(SOUTH), cw / 3);
    int x = seat == SOUTH ? player.GetCardsLeft(SOUTH) : seat == NORTH ? player.GetFaceX(NORTH) + player.GetFrameWidth() + 40
                                                                      : player.GetCardsLeft(seat);
    int y = player.GetCardsTop(seat);
    const int perRow = seat == SOUTH || seat == NORTH ? 20 : 5;
    if (seat == EAST) x = width() - 12 - cw - step * (perRow - 1);
    if (perRow > 10) {
        // A single row keeps clear of the table's right edge.
        const int count = static_cast<int>(melds.size() + deadwood.size());
        const int extent = std::max(count - 1, 0) * step + static_cast<int>(meldEnds.size()) * step / 2 + cw;
        x = std::max(std::min(x, width() - 12 - extent), 4);
        if (seat == NORTH) {
            // Opened, North's row lies centred below its frame, clear of the face and its tag.
            x = std::max((width() - extent) / 2, 4);
            y = player.GetFaceY(NORTH) + player.GetFrameHeight() + 8;
        }
    }
    int k = 0;
    for (size_t i = 0; i < melds.size() + deadwood.size(); ++i, ++k) {
        const bool dead = i >= melds.size();
        const int card = dead ? deadwood[i - melds.size()] : melds[i];
        const int gaps = perRow > 10 ? static_cast<int>(std::count_if(meldEnds.begin(), meldEnds.end(), [&](size_t e) { return e <= i; })) : 0;
        const QRect at(x + (k % perRow) * step + gaps * step / 2, y + (k / perRow) * std::max(ch / 4, 20), cw, ch);
        DrawCard(p, card, at.left(), at.top());
        if (dead) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 0, 0, 64));
            p.drawRoundedRect(at, 6, 6);
        }
    }
}

void frmView::DrawPiles(QPainter& p) {
    const clsStock& stock = *Game().Stock;
    if (Game().Deck->m_flgCuttingDeck) return;
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int top = stock.GetTop();
    const int count = stock.GetStockCount();
    if (count > 0) {
        // The stock shows its thickness: a back more for every ten cards.
        int offset = 0;
        for (int t : {10, 20, 30})
            if (count > t) {
                DrawCard(p, NO_CARD, stock.m_iStockPileLeft + offset, top);
                offset += 2;
            }
        DrawCard(p, NO_CARD, stock.m_iStockPileLeft + offset, top);
        if (Game().Table->m_iSelected == PICK_STOCK || stock.m_iHintedPickup == PICK_STOCK) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Game().Table->m_iSelected == PICK_STOCK ? QColor(0, 255, 0) : QColor(255, 255, 97), 3));
            p.drawRoundedRect(QRectF(stock.m_iStockPileLeft + offset, top, cw, ch).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
    const int discards = stock.GetDiscardCount();
    const int left = stock.m_iDiscardPileLeft;
    if (discards > 2) DrawCard(p, stock.GetDiscard(discards - 2), left - 4, top);
    if (discards > 1) DrawCard(p, stock.GetDiscard(discards - 1), left - 2, top);
    if (discards > 0) {
        DrawCard(p, stock.GetDiscard(discards), left, top);
        if (stock.m_iHintedPickup == discards) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 255, 97), 3));
            p.drawRoundedRect(QRectF(left, top, cw, ch).adjusted(1, 1, -1, -1), 6, 6);
        }
    } else if (count > 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRoundedRect(QRectF(left, top, cw, ch), 6, 6);
    }
}

void frmView::DrawFaces(QPainter& p) {
    const clsPlayer& player = *Game().Player;
    if (!player.m_flgViewFaces) return;
    const int fw = player.GetFrameWidth(), fh = player.GetFrameHeight();
    QPixmap frame = Picture("Images\\" + Game().Table->m_strPicFrameFname, true);
    QFont f(QStringLiteral("Liberation Sans"), 9);
    f.setBold(true);
    for (int seat = 0; seat < 4; ++seat) {
        if (player.IsNotPlaying(seat) || (seat == SOUTH && !player.m_flgViewAvatar)) continue;
        const QRect box(player.GetFaceX(seat), player.GetFaceY(seat), fw, fh);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(box.translated(4, 4), 8, 8);
        if (!frame.isNull()) p.drawPixmap(box, frame);
        else {
            p.setBrush(QColor(150, 110, 40));
            p.drawRoundedRect(box, 8, 8);
        }
        const std::string name = player.GetName(seat);
        QPixmap face = Picture("Faces\\" + name + ".gif", true);
        if (face.isNull()) face = Picture("Faces\\Unknown.gif", true);
        const int inset = 8;
        const QRect faceBox(box.left() + inset, box.top() + inset, fw - 2 * inset, fh - 2 * inset - 18);
        if (!face.isNull()) p.drawPixmap(faceBox, face);
        p.setFont(f);
        p.setPen(QColor(255, 244, 214));
        p.drawText(QRect(box.left() + 2, faceBox.bottom() + 1, fw - 4, box.bottom() - faceBox.bottom() - 4),
                   Qt::AlignCenter, QString::fromStdString(name));
        // The tag beside the frame: the dealer's "D" while a hand starts, else the cards held.
        const bool dealing = Game().Eng->m_strGameState == "NewHand" || Game().Eng->m_strGameState == "PickupOrPass";
        QString tag = seat == player.GetDealer() && dealing ? QStringLiteral("D")
                                                             : QString::number(Game().Hand->CountCards(seat));
        if (seat == player.GetDealer() && !dealing) tag = QStringLiteral("D ") + tag;
        const int tagWidth = std::max(26, p.fontMetrics().horizontalAdvance(tag) + 10);
        // East's tag goes on the inner side of its frame, away from the table's edge.
        const QRect tagBox(seat == EAST ? box.left() - 3 - tagWidth : box.right() + 3, box.top() + 4, tagWidth, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(tagBox);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(tagBox.bottomLeft(), tagBox.topLeft());
        p.drawLine(tagBox.bottomLeft(), tagBox.bottomRight());
        p.setPen(Qt::black);
        p.drawText(tagBox, Qt::AlignCenter, tag);
    }
}

void frmView::DrawScorePad(QPainter& p) {
    if (!Game().Scorecard) return;
    const clsScorecard& score = *Game().Scorecard;
    const clsPlayer& player = *Game().Player;
    const QRect pad(score.m_iLeft, score.m_iTop, score.m_iWidth, score.m_iHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 92));
    p.drawRoundedRect(pad.translated(-3, 3), 6, 6);
    QPixmap paper = Picture("Images\\" + Game().Table->m_strPicTrickCrdFname, true);
    if (!paper.isNull()) p.drawPixmap(pad, paper);
    else {
        p.setBrush(QColor(250, 246, 220));
        p.drawRect(pad);
    }
    QFont f(QStringLiteral("Liberation Sans"), 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(pad.left() + 80 + 24 - 16, pad.top() + 14 + 12, QStringLiteral("Score"));
    int row = 0;
    int best = -1, worst = -1;
    for (int seat = 0; seat < 4; ++seat) {
        if (player.IsNotPlaying(seat)) continue;
        if (best < 0 || score.GetScore(seat) > score.GetScore(best)) best = seat;
        if (worst < 0 || score.GetScore(seat) < score.GetScore(worst)) worst = seat;
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (player.IsNotPlaying(seat)) continue;
        const int y = pad.top() + 30 + 18 * row + 12;
        p.setPen(best == worst ? QColor(0, 0, 128) : seat == best ? QColor(0, 128, 0) : seat == worst ? QColor(200, 0, 0) : QColor(0, 0, 128));
        p.drawText(pad.left() + 8, y, QString::fromStdString(player.GetName(seat)).left(10));
        p.drawText(pad.left() + 80 + 24 - 16, y, QString::number(score.GetScore(seat)));
        ++row;
    }
    f.setBold(false);
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    const int deadwood = Game().Hand ? Game().Hand->GetDeadwoodPoints(SOUTH) : 0;
    if (player.GetNumPlaying() == 2) p.drawText(pad.left() + 8, pad.top() + 84 + 12, QStringLiteral("Deadwood: +%1").arg(deadwood));
    p.drawText(pad.left() + 8, pad.top() + 14 + 2,
               score.GetMaxHands() > 98 ? QStringLiteral("Hand #%1").arg(score.GetHandNumInGame())
                                        : QStringLiteral("H%1 of %2").arg(score.GetHandNumInGame()).arg(score.GetMaxHands()));
    // The knocker lights up when a knock is allowed with the card raised.
    const bool lit = score.IsKnockerEnabled() || score.m_flgPlayerHasGoneOut;
    const QRect knocker(score.GetKnockerLeft(), score.GetKnockerTop(), score.GetKnockerWidth(), score.GetKnockerHeight());
    QPixmap pic = Picture(lit ? "Images\\VX_Knock.gif" : "Images\\VX_Knocker.gif");
    if (!pic.isNull()) {
        p.drawPixmap(knocker, pic);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(255, 200, 40) : QColor(120, 120, 120));
        p.drawEllipse(knocker);
    }
    f.setBold(true);
    f.setPointSize(10);
    p.setFont(f);
    p.setPen(lit ? Qt::black : Qt::white);
    p.drawText(knocker.adjusted(0, 0, 0, -20), Qt::AlignCenter, QString::number(score.GetKnockLimit()));
    if (player.GetNumPlaying() != 2) {
        // With more players the pad's rows are full: South's deadwood goes under the knocker.
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(knocker.left() - 12, knocker.bottom() + 2, knocker.width() + 20, 16), Qt::AlignCenter,
                   QStringLiteral("+%1").arg(deadwood));
    }
}

void frmView::DrawPromptAndStatus(QPainter& p) {
    QFont f(QStringLiteral("Liberation Sans"), 14);
    p.setFont(f);
    m_promptRect = QRect();
    if (!m_prompt.isEmpty()) {
        // Between North's frame and the piles, so it never hides a card.
        int y = height() / 2 - 40;
        if (HasGame() && Game().Stock && Game().Player && Game().Deck)
            y = std::max(Game().Player->GetFaceY(NORTH) + Game().Player->GetFrameHeight() + 8,
                         Game().Stock->GetTop() - 88);
        const int w = std::min(520, width() - 24);
        QRect box(width() / 2 - w / 2, y, w, 80);
        m_promptRect = box;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 230, 235));
        p.drawRoundedRect(box, 14, 14);
        p.setPen(QColor(40, 30, 20));
        p.drawText(box.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, m_prompt);
    }
    QRect bar(0, height() - kStatusHeight, width(), kStatusHeight);
    // The strip stays below the table either way; it darkens when it has something to say.
    p.fillRect(bar, m_status.isEmpty()    ? QColor(0, 0, 0, 60)
                    : m_statusHighlighted ? palette().color(QPalette::ToolTipBase)
                                          : QColor(20, 16, 12));
    if (!m_status.isEmpty()) {
        p.setPen(m_statusHighlighted ? palette().color(QPalette::ToolTipText) : QColor(240, 235, 210));
        f.setPointSize(11);
        p.setFont(f);
        p.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, m_status);
    }
}

