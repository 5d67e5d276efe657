#include "table/clsPlayer.h"
#include "stats/ratings.h"

#include "core/clsDeck.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsScorecard.h"
#include "rules/clsHand.h"
#include "session/clsChat.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsSeat(int seat) { return seat >= 0 && seat <= 3; }
}

void clsPlayer::SizeFaces() {
    const clsTable* table = HasGame() ? Game().Table.get() : nullptr;
    clsDeck* deck = HasGame() ? Game().Deck.get() : nullptr;
    const clsHand* hand = HasGame() ? Game().Hand.get() : nullptr;
    clsScorecard* score = HasGame() ? Game().Scorecard.get() : nullptr;
    const int W = table ? table->m_iTableWidth : 1024, H = table ? table->m_iTableHeight : 768;
    const int cw = deck ? deck->ScaledCardX() : 71, ch = deck ? deck->ScaledCardY() : 96;
    const int fw = GetFrameWidth(), fh = GetFrameHeight();
    const bool allShown = hand && hand->m_flgViewCards;
    const bool partnerShown = hand && hand->m_flgViewPartnersCards;
    const int dealt = score ? score->GetDealCardsOption() : 10;
    // The message log, while shown, takes a strip along the bottom beside the score pad.
    clsChat* log = GameChat();
    const int chat = log && log->m_flgIsVisible && score ? std::max(0, score->m_iHeight - 3) : 0;
    if (HasGame() && Game().Table) Game().Table->m_iChatHeight = chat;
    const auto round = [](double v) { return static_cast<int>(std::lround(v)); };

    const int b = H / 2 - fh / 2 - ch / 2;
    m_faceX[WEST] = 24;
    m_faceY[WEST] = std::max(b, 1) - chat / 4;
    m_faceX[EAST] = W - fw - 24;
    m_faceY[EAST] = m_faceY[WEST];
    m_faceY[NORTH] = 4;
    const bool threeWithoutEast = GetNumPlaying() == 3 && IsNotPlaying(EAST);
    // North's frame and the stack beside it stand centred over the piles, on the
    // table's middle line like South's hand below them.
    const int northStack = std::max(0, round(1.25 * cw) - ch / 4);
    m_faceX[NORTH] = threeWithoutEast ? round(W - 24 - fw - 1.25 * cw) : W / 2 - (fw + northStack) / 2;
    // South's face sits right of the hint bar's Hint button, under the score pad's right.
    if (score) score->Resize();
    m_faceX[SOUTH] = (score ? score->m_iHintBarHintLeft + score->m_iHintBarHintWidth : 14 + 180) + 12;
    m_faceY[SOUTH] = H - chat - fh - 4;
    if (log && chat > 0) {
        // Under South's face and hand, to the table's right edge; wrapped anew only when it moves.
        // Its foot lines up with the score pad's.
        const int left = m_faceX[SOUTH], top = H - chat, width = std::max(0, W - left - 14), height = std::max(0, chat - 4);
        if (left != log->GetLeft() || top != log->GetTop() || width != log->GetWidth() || height != log->GetHeight())
            log->Resize(left, top, width, height, g_sngGfxScale);
    }
    m_cardsLeft[SOUTH] = m_faceX[SOUTH] + (m_flgViewAvatar ? fw + 12 : 24);
    m_cardsTop[SOUTH] = chat > 0 && H < 500 ? H - chat - ch / 2 - 2 : H - chat - ch - 2;
    // The side hands are held behind their frames and show below them.
    m_cardsLeft[WEST] = m_faceX[WEST];
    m_cardsTop[WEST] = m_faceY[WEST] + fh / 2 + 12;
    m_cardsTop[EAST] = m_cardsTop[WEST];
    // North's stack stands beside its frame; without faces, or all shown, it moves to the middle.
    m_cardsLeft[NORTH] = m_faceX[NORTH] + fw - ch / 4;
    if (!m_flgViewFaces || allShown) m_cardsLeft[NORTH] = allShown ? m_faceX[NORTH] : round(W / 2 - 0.75 * cw);
    m_cardsTop[NORTH] = m_faceY[NORTH] - (allShown || partnerShown ? m_iTextHeight - 12 : 0);
    const float xPercent = deck ? deck->m_sngCardXPercent : 0.25f;
    const double r = (xPercent - 0.25) / 2 + 0.25;
    m_cardsLeft[EAST] = allShown ? round(m_faceX[EAST] + fw - dealt * 0.8 * cw * r) : round(m_faceX[EAST] + fw - 1.25 * cw);
    if (deck) {
        deck->m_sngCardYPercent = std::clamp(static_cast<float>(H / 4 - ch) / (3.0f * ch), 0.2f, 1.0f);
        // South's fan fills the room right of its face.
        double d = W - m_faceX[SOUTH] - 36 - (m_flgScoreDialogLoaded ? 2.5 * cw : cw) - (m_flgViewAvatar ? fw + 12 : 0);
        const int held = hand ? hand->CountCards(SOUTH) : 0;
        const int n = std::max(held, dealt);
        deck->m_sngCardXPercent = std::clamp(static_cast<float>(d / ((n + 3) * cw)), 0.2f, 0.8f);
        // South's face and fan stand centred on the table's middle line when the
        // table is wide enough; never further left than just right of the hint bar.
        // (Measured for the larger of the deal and the cards held, so it stands still as cards come and go.)
        const int fan = round((n - 1) * cw * static_cast<double>(deck->m_sngCardXPercent)) + cw;
        const int group = m_cardsLeft[SOUTH] - m_faceX[SOUTH] + fan;
        const int shift = std::max(0, W / 2 - group / 2 - m_faceX[SOUTH]);
        m_faceX[SOUTH] += shift;
        m_cardsLeft[SOUTH] += shift;
    }
    m_laidOut = true;
}

int clsPlayer::GetFaceX(int seat) const { return IsSeat(seat) ? m_faceX[static_cast<size_t>(seat)] : 0; }

int clsPlayer::GetFaceY(int seat) const {
    if (!IsSeat(seat)) return 0;
    if (!m_laidOut) {
        // Before the first layout: a plausible place so early callers get sane numbers.
        int height = HasGame() && Game().Table ? Game().Table->m_iTableHeight : 768;
        return seat == NORTH ? 4 : seat == SOUTH ? height - GetFrameHeight() - 4 : height / 2 - GetFrameHeight() / 2;
    }
    return m_faceY[static_cast<size_t>(seat)];
}

int clsPlayer::GetCardsLeft(int seat) const { return IsSeat(seat) ? m_cardsLeft[static_cast<size_t>(seat)] : 0; }

int clsPlayer::GetCardsTop(int seat) const {
    if (!IsSeat(seat)) return 0;
    if (!m_laidOut) {
        int height = HasGame() && Game().Table ? Game().Table->m_iTableHeight : 768;
        return seat == NORTH ? 4 : seat == SOUTH ? height - 96 - 2 : height / 2 - 48;
    }
    return m_cardsTop[static_cast<size_t>(seat)];
}

int clsPlayer::GetFanCardX(int seat, int k) const {
    const clsDeck* deck = HasGame() ? Game().Deck.get() : nullptr;
    const double step = deck ? deck->ScaledCardX() * static_cast<double>(deck->m_sngCardXPercent) : 71 * 0.25;
    return GetCardsLeft(seat) + static_cast<int>(std::lround(k * step));
}

clsPlayer::TagPlace clsPlayer::GetTagPlace(int seat, int tagW, int tagH, int pictureW, int pictureH, int gap) const {
    TagPlace t;
    if (!IsSeat(seat)) return t;
    const int x = GetFaceX(seat), y = GetFaceY(seat), fw = GetFrameWidth();
    switch (seat) {
        case SOUTH:
            // The fan starts right of the frame and the pad lies left of it: the tag
            // stands on the frame's top edge at its left end, the picture above it,
            // high enough to clear the turn arrow over the frame's middle.
            t.tagX = x;
            t.tagY = y - gap - tagH;
            t.pictureX = x;
            t.pictureY = std::min(t.tagY, y - static_cast<int>(std::lround(32 * g_sngGfxScale))) - gap - pictureH;
            return t;
        case NORTH:
            // North's stack lies right of its frame; the left is free felt.
            t.tagX = x - gap - tagW;
            t.tagY = y + gap;
            t.pictureX = t.tagX + tagW - pictureW;
            break;
        case WEST:
            // The side hands show below their frames; beside the frame's top is free.
            t.tagX = x + fw + gap;
            t.tagY = y + gap;
            t.pictureX = t.tagX;
            break;
        default:
            t.tagX = x - gap - tagW;
            t.tagY = y + gap;
            t.pictureX = t.tagX + tagW - pictureW;
            break;
    }
    t.pictureY = t.tagY + tagH + gap;
    return t;
}

clsPlayer::Rgb clsPlayer::GetRatingColor(int seat, const std::string& text) const {
    std::string rating = text;
    if (rating.empty() || rating == "Unknown") rating = GetRating(seat);
    if (IsSeat(seat) && IsRobot(seat)) rating = "Robot";
    const RatingColor c = RatingTitleColor(rating);
    return {c.red, c.green, c.blue};
}
