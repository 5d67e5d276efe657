// Painting the seats and the piles: each seat's hand with its face frame, name and
// tag, the turn indicator, the stock with its thickness and the discard pile, and
// the spread of the deck while it is cut.
#include "table/frmView.h"

#include "addons/search_path.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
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
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/clsWin32.h"
#include "table/table_scale.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
const QColor kHintYellow(255, 255, 97);
const QColor kChosenGreen(0, 255, 0);
}  // namespace

void frmView::DrawSeat(QPainter& p, int seat) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const bool playing = !player.IsNotPlaying(seat);
    const bool faceUp = seat != SOUTH && playing && !m_handScoreShown &&
                        (hand.m_flgViewCards || (seat == NORTH && hand.m_flgViewPartnersCards));
    if (m_handScoreShown) {
        // The result is read: the frames stay put and the melds lie in front of them.
        DrawPlayerFrame(p, seat);
        DrawHand(p, seat);
        return;
    }
    // The hands are held behind the frames.
    DrawHand(p, seat);
    if (!faceUp) {
        DrawPlayerFrame(p, seat);
        return;
    }
    // Open hands carry their name on a brass plate just above their first row.
    const clsDeck& deck = *Game().Deck;
    const int ch = deck.ScaledCardY();
    const int rowStep = static_cast<int>(std::lround(ch * static_cast<double>(deck.m_sngCardYPercent)));
    const QString name = QString::fromStdString(player.GetName(seat));
    const int h = GetBrassButtonHeight(7), w = std::max(GetBrassButtonWidth(7), QFontMetrics(TableFont(9)).horizontalAdvance(name) + 16);
    int x = 0, reference = 0;
    if (seat == WEST) {
        x = player.GetCardsLeft(WEST) + 1;
        reference = player.GetCardsTop(WEST) - ch / 2 + rowStep;
    } else if (seat == NORTH) {
        x = player.GetFaceX(NORTH) + 1;
        reference = player.GetCardsTop(NORTH) + player.m_iTextHeight + rowStep;
    } else {
        x = Game().Table->m_iTableWidth - 12 - w;
        reference = player.GetCardsTop(EAST) - ch / 2 + rowStep;
    }
    DrawBrassButton(p, x, reference - 4 - h, name, 7, TableFont(9, true, QStringLiteral("Arial")), w, h);
}

QColor frmView::ScoreColour(int seat) const {
    const clsScorecard* score = HasGame() ? Game().Scorecard.get() : nullptr;
    const clsPlayer* player = HasGame() ? Game().Player.get() : nullptr;
    if (!score || !player) return QColor(0, 0, 128);
    int best = -2, worst = -2;
    bool tie = false;
    for (int s = 0; s < 4; ++s) {
        if (player->IsNotPlaying(s)) continue;
        for (int o = 0; o < s; ++o)
            if (!player->IsNotPlaying(o) && score->GetScore(o) == score->GetScore(s)) tie = true;
        if (best == -2 || score->GetScore(s) > score->GetScore(best)) best = s;
        if (worst == -2 || score->GetScore(s) < score->GetScore(worst)) worst = s;
    }
    // Equal scores anywhere leave everyone in navy.
    if (tie || score->m_flgIsTeams) return QColor(0, 0, 128);
    if (seat == best) return QColor(0, 128, 0);
    if (seat == worst) return QColor(200, 0, 0);
    return QColor(0, 0, 128);
}

void frmView::DrawPlayerFrame(QPainter& p, int seat) {
    const clsPlayer& player = *Game().Player;
    if (player.IsNotPlaying(seat)) return;
    if (seat == SOUTH ? !player.m_flgViewAvatar : !player.m_flgViewFaces) return;
    const int fw = player.GetFrameWidth(), fh = player.GetFrameHeight();
    const QRect box(player.GetFaceX(seat), player.GetFaceY(seat), fw, fh);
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
    if (seat != SOUTH && !m_faceResetAsked && IsMissingCustomFace(player.GetName(seat))) {
        // Asked once, after this paint: no window may open while painting.
        m_faceResetAsked = true;
        const std::string missing = player.GetName(seat);
        QTimer::singleShot(0, this, [this, missing] { ResetMissingFaces(missing); });
    }
    // A seat that enjoys the last result smiles until the next reaction is weighed.
    const bool happy = player.IsHappy(seat);
    const std::string name = player.GetName(seat);
    const QPixmap& face = m_pics.Face(name, happy);
    QRect faceBox(box.left() + inset, box.top() + inset, fw - 2 * inset, fh - 2 * inset);
    if (!face.isNull()) {
        const QSizeF s = face.deviceIndependentSize();
        faceBox.setSize(QSize(std::min<int>(std::lround(s.width()), fw - 2 * inset), std::min<int>(std::lround(s.height()), fh - 2 * inset)));
        p.drawPixmap(faceBox, face);
    }
    // Every face but the one whose turn it is is dimmed.
    const int turn = Game().Indicator ? Game().Indicator->GetPosition() : NOBODY;
    if (Game().Opts && Game().Opts->m_flgDimFaces && Game().Win32 && !Playout() && seat != turn)
        p.fillRect(faceBox, QColor(64, 64, 64, 128));
    // The name on a light band across the foot of the portrait, in its rating's colour.
    const QFont nameFont = TableFont(8.5, true);
    const int bandH = QFontMetrics(nameFont).height() + Gfx(2);
    const QRect band(faceBox.left(), faceBox.bottom() + 1 - bandH, faceBox.width(), bandH);
    p.fillRect(band, QColor(250, 244, 222, 215));
    p.setFont(nameFont);
    const clsPlayer::Rgb rgb = player.GetRatingColor(seat, "");
    const QColor colour(rgb.r, rgb.g, rgb.b);
    const QString shown = QFontMetrics(nameFont).elidedText(QString::fromStdString(name), Qt::ElideRight, band.width() - 2);
    if (colour.lightness() > 180) {
        // The pale titles get a dark edge to stand on the light band.
        p.setPen(QColor(60, 40, 10));
        for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) p.drawText(band.translated(d), Qt::AlignCenter, shown);
    }
    p.setPen(colour);
    p.drawText(band, Qt::AlignCenter, shown);
    if (player.m_iPosTaunting == seat) {
        // The seat is talking: a small speech bubble at the face's upper right.
        const QRect bubble(box.left() + inset + static_cast<int>(0.85 * fw) - 21, box.top() + inset, 22, 22);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(bubble.adjusted(0, 0, 0, -4));
        p.drawLine(bubble.left() + 5, bubble.bottom() - 6, bubble.left() + 2, bubble.bottom());
    }
    // The tag: "D" for the dealer while the hand starts, else the cards held.
    const std::string& state = Game().Eng->m_strGameState;
    const bool dealer = seat == player.GetDealer() && (state == "NewHand" || state == "PickupOrPass");
    QString tag = Game().Deck->m_flgShuffling && seat == player.GetDealer() ? QStringLiteral("Dealing")
                  : dealer                                                 ? QStringLiteral("D")
                                                                           : QString::number(Game().Hand->CountCards(seat));
    const QFont tagFont = TableFont(8, true);
    p.setFont(tagFont);
    const int tagW = std::max(Gfx(20), p.fontMetrics().horizontalAdvance(tag) + Gfx(8)), tagH = p.fontMetrics().height() + Gfx(2);
    const QSizeF pictureSize = m_pics.Dealer().isNull() ? QSizeF() : m_pics.Dealer().deviceIndependentSize();
    const clsPlayer::TagPlace place =
        player.GetTagPlace(seat, tagW, tagH, static_cast<int>(pictureSize.width()), static_cast<int>(pictureSize.height()), Gfx(3));
    const QRect tagBox(place.tagX, place.tagY, tagW, tagH);
    p.fillRect(tagBox, Qt::white);
    p.setPen(QPen(Qt::black, Gfx(2)));
    p.drawLine(tagBox.bottomLeft(), tagBox.topLeft());
    p.drawLine(tagBox.bottomLeft(), tagBox.bottomRight());
    p.setPen(Qt::black);
    p.drawText(tagBox, Qt::AlignCenter, tag);
    if (dealer && !m_pics.Dealer().isNull()) p.drawPixmap(QPointF(place.pictureX, place.pictureY), m_pics.Dealer());
}

bool frmView::IsMissingCustomFace(const std::string& name) const {
    clsBot* bot = HasGame() ? Game().Bot.get() : nullptr;
    // Only characters of changed personalities can have lost their pictures with a skin.
    if (!bot || !bot->AreBotsCustomized() || bot->IsDefaultBot(name, true) || bot->FindPerson(name) < 0) return false;
    return FindGameFile("Faces\\" + name + ".gif").empty();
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

void frmView::DrawIndicator(QPainter& p) {
    const clsIndicator* ind = Game().Indicator.get();
    if (!ind || !ind->m_flgView) return;
    const int seat = ind->GetPosition();
    const QPixmap& arrow = m_pics.Indicator(seat);
    if (arrow.isNull() || Game().Player->IsNotPlaying(seat)) return;
    const clsPlayer& player = *Game().Player;
    const QSizeF a = arrow.deviceIndependentSize();
    const int fw = player.GetFrameWidth(), fh = player.GetFrameHeight();
    const int fx = player.GetFaceX(seat), fy = player.GetFaceY(seat);
    // The arrow stands on the table side of the seat's frame.
    QPointF at;
    switch (seat) {
        case SOUTH: at = QPointF(fx + fw / 2.0 - a.width() / 2, fy - a.height() - Gfx(4)); break;
        case WEST: at = QPointF(fx + fw + Gfx(4), fy + fh - a.height()); break;
        case NORTH: at = QPointF(fx + fw / 2.0 - a.width() / 2, fy + fh + Gfx(4)); break;
        default: at = QPointF(fx - a.width() - Gfx(4), fy + fh - a.height()); break;
    }
    p.drawPixmap(at, arrow);
}

void frmView::DrawStock(QPainter& p) {
    const clsStock& stock = *Game().Stock;
    if (Game().Deck->m_flgCuttingDeck || Game().Eng->m_flgReplayToRound) return;
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int top = stock.GetTop(), left = stock.m_iStockPileLeft;
    const int count = stock.GetStockCount();
    const int backs = StockBacksShown(count);
    // The stock shows its thickness: a back more for every ten cards, 2 pixels apart.
    for (int i = 0; i < backs; ++i) DrawCard(p, NO_CARD, left + 2 * i, top, true);
    const int offset = backs > 0 ? 2 * (backs - 1) : 0;
    QColor mark = Qt::black;
    if (stock.m_iHintedPickup == PICK_STOCK) mark = kHintYellow;
    if (Game().Eng->m_Input.m_iSelected == PICK_STOCK) mark = kChosenGreen;
    if (backs > 0 && mark != QColor(Qt::black)) {
        if (ShadowsOn()) {
            DrawCard(p, NO_CARD, left + offset, top, true, mark);
        } else {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(mark, 1));
            p.drawRect(QRect(QPoint(left + offset - 1, top), QPoint(left + offset + cw, top + ch)));
            p.restore();
        }
    }
    const int step = Game().Eng->m_iTutorialStep;
    if (step >= 5 && step <= 8) {
        p.setFont(TableFont(10, true));
        const QString text = QStringLiteral("Stock");
        const QRect box(left + cw, top, p.fontMetrics().horizontalAdvance(text) + 8, p.fontMetrics().height());
        p.fillRect(box, QColor(0, 0, 160));
        p.setPen(Qt::yellow);
        p.drawText(box, Qt::AlignCenter, text);
    }
    const int discards = stock.GetDiscardCount();
    const int pile = stock.m_iDiscardPileLeft;
    if (discards > 2) DrawCard(p, stock.GetDiscard(discards - 2), pile - 4, top, true);
    if (discards > 1) DrawCard(p, stock.GetDiscard(discards - 1), pile - 2, top, true);
    if (discards > 0) {
        const std::string& state = Game().Eng->m_strGameState;
        QColor tint = Qt::black;
        if (stock.m_iHintedPickup == discards) tint = kHintYellow;
        if (Game().Eng->m_Input.m_iSelected >= 0 && (state == "PickupOrPass" || state == "Pickup")) tint = kChosenGreen;
        DrawCard(p, stock.GetDiscard(discards), pile, top, true, tint);
        // The status line asks for the pickup or a discard: the pile is where to click.
        const QString status = m_status.toLower();
        if (status.contains(QLatin1String("pickup")) && status.contains(QLatin1String("discard"))) {
            if (ShadowsOn()) {
                DrawCard(p, stock.GetDiscard(discards), pile, top, true, kChosenGreen);
            } else {
                p.save();
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(kChosenGreen, 1));
                p.drawRect(QRect(QPoint(pile - 1, top), QPoint(pile + cw, top + ch)));
                p.restore();
            }
        }
    } else if (count > 0) {
        DrawCard(p, -1, pile, top, false, Qt::white);
    }
}

void frmView::DrawCut(QPainter& p) {
    const clsDeck& deck = *Game().Deck;
    if (!deck.m_flgCuttingDeck) return;
    // The deck spread in an arc, one more back at every step of the spread.
    for (int i = 0; i < deck.m_iCutCardsShown && i < deck.m_iLastDeckIndex; ++i) {
        int x = 0, y = 0;
        deck.GetCutCardPosition(i, x, y);
        DrawCard(p, NO_CARD, x, y, i == 0);
    }
}
