// Where the table's pieces sit and how big they are drawn, without a display.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsStock.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Layout : ::testing::Test {
    HeadlessGame g;
    Layout() {
        g_sngGfxScale = 1.0f;
        Game().CreateAll();
        Game().Scorecard->SetDealCardsOption(10);
        Game().Scorecard->SetPlayerConfigOption(0);
        Game().Player->SetNotPlayingFlags();
    }
    ~Layout() override { g_sngGfxScale = 1.0f; }
    // Lays the table out for a window of w x h the way a resize does.
    void LayOut(int w, int h) {
        Game().Table->m_iTableWidth = w;
        Game().Table->m_iTableHeight = h;
        CheckIfScalingNeeded();
        Game().Player->SizeFaces();
        Game().Stock->Resize();
    }
    const clsPlayer& P() { return *Game().Player; }
};

struct Rect {
    int left, top, right, bottom;   // right and bottom just outside
};
bool Overlap(const Rect& a, const Rect& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

}  // namespace

TEST(TableScale, FollowsTheTableSize) {
    struct Case {
        int w, h;
        float gfx, cards;
    };
    const Case cases[] = {
        {599, 900, 0.75f, 1.0f}, {600, 900, 1.0f, 1.0f},  {750, 900, 1.0f, 1.0f},   {999, 900, 1.0f, 1.0f},
        {1000, 800, 1.5f, 1.5f}, {1499, 900, 1.5f, 1.5f}, {1600, 1000, 2.0f, 2.0f}, {1600, 699, 1.5f, 1.5f},
        {1600, 549, 1.0f, 1.0f}, {1200, 399, 1.0f, 1.0f}, {1024, 744, 1.5f, 1.5f},  {1920, 1056, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        const TableScale s = ChooseTableScale(c.w, c.h, true);
        EXPECT_EQ(s.gfx, c.gfx) << c.w << "x" << c.h;
        EXPECT_EQ(s.cards, c.cards) << c.w << "x" << c.h;
    }
    EXPECT_EQ(ChooseTableScale(1600, 1000, false), (TableScale{1.0f, 1.0f}));
    EXPECT_EQ(ChooseTableScale(599, 1000, false), (TableScale{1.0f, 1.0f}));
}

TEST_F(Layout, ScaleCheckReportsChangesAndSizesThePieces) {
    Game().Table->m_iTableWidth = 1000;
    Game().Table->m_iTableHeight = 800;
    EXPECT_TRUE(CheckIfScalingNeeded());
    EXPECT_FALSE(CheckIfScalingNeeded());
    EXPECT_EQ(g_sngGfxScale, 1.5f);
    EXPECT_EQ(Game().Deck->m_sngScaleFactor, 1.5f);
    EXPECT_EQ(Game().Deck->ScaledCardX(), 106);
    EXPECT_EQ(Game().Deck->ScaledCardY(), 144);
    EXPECT_EQ(P().GetFrameWidth(), 144);
    EXPECT_EQ(P().GetFrameHeight(), 180);
    EXPECT_EQ(Game().Scorecard->m_iHeight, 225);
    EXPECT_EQ(Game().Scorecard->GetKnockerWidth(), 72);
    Game().Table->m_iTableWidth = 599;
    EXPECT_TRUE(CheckIfScalingNeeded());
    EXPECT_EQ(g_sngGfxScale, 0.75f);
    EXPECT_EQ(Game().Deck->ScaledCardX(), 71);
    EXPECT_EQ(P().GetFrameWidth(), 72);
    // Scaling switched off: everything at its own size, whatever the table.
    Game().Opts->SetOpt("Scale", "N");
    Game().Table->m_iTableWidth = 1600;
    Game().Table->m_iTableHeight = 1000;
    EXPECT_TRUE(CheckIfScalingNeeded());
    EXPECT_EQ(g_sngGfxScale, 1.0f);
    EXPECT_EQ(Game().Deck->ScaledCardX(), 71);
}

TEST(TableScale, PictureSizes) {
    // A face sheet that comes out 1001 wide is cut to 994, 14 equal columns.
    EXPECT_EQ(ScaledPictureSize({667, 257}, 1.5f, 1.5f, 1.0f, false, true), (PictureSize{994, 384}));
    // Nothing happens at factor 1, not even the trim.
    EXPECT_EQ(ScaledPictureSize({1001, 385}, 1.0f, 1.0f, 1.0f, false, true), (PictureSize{1001, 385}));
    // A picture drawn for 150% is used as it is at 1.5 and grows by a third at 2.
    EXPECT_EQ(ScaledPictureSize({1484, 576}, 1.5f, 1.5f, 1.5f, true, true), (PictureSize{1484, 576}));
    EXPECT_EQ(ScaledPictureSize({1484, 576}, 2.0f, 2.0f, 2.0f, true, true), (PictureSize{1974, 768}));
    EXPECT_EQ(ScaledPictureSize({144, 180}, 2.0f, 2.0f, 2.0f, true, false), (PictureSize{192, 240}));
    // Other pictures scale plainly; -2 stands for the graphics scale.
    EXPECT_EQ(ScaledPictureSize({96, 120}, -2.0f, -2.0f, 0.75f, false, false), (PictureSize{72, 90}));
    EXPECT_EQ(ScaledPictureSize({96, 120}, 2.0f, 2.0f, 1.0f, false, false), (PictureSize{192, 240}));
    // Above 2 a factor is a size in pixels.
    EXPECT_EQ(ScaledPictureSize({96, 120}, 60.0f, 45.0f, 1.0f, false, false), (PictureSize{45, 60}));
    EXPECT_TRUE(IsDrawnFor150("1.5*C:\\Gin\\Cards\\Classic150.gif"));
    EXPECT_FALSE(IsDrawnFor150("Cards\\Classic.gif"));
    EXPECT_FLOAT_EQ(FactorFor150(1.75f), 1.1665f);
    EXPECT_FLOAT_EQ(FactorFor150(2.5f), 2.5f);
}

TEST(TableScale, StockThickness) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 4}, {52, 4}};
    for (auto [count, backs] : cases) EXPECT_EQ(StockBacksShown(count), backs) << count;
}

TEST_F(Layout, SeatsPilesAndPadAtOneHundredPercent) {
    LayOut(800, 576);
    ASSERT_EQ(g_sngGfxScale, 1.0f);
    const clsScorecard& pad = *Game().Scorecard;
    EXPECT_EQ(pad.m_iLeft, 14);
    EXPECT_EQ(pad.m_iTop, 576 - 150 - 4);
    EXPECT_EQ(pad.m_iHintBarHintLeft + pad.m_iHintBarHintWidth, 184);
    EXPECT_LT(pad.m_iHintBarMenuLeft + pad.m_iHintBarMenuWidth, pad.m_iHintBarUndoLeft);
    EXPECT_EQ(pad.m_iHintBarHintTop + pad.m_iHintBarHeight, pad.m_iTop + pad.m_iHeight - 8);
    // West and East level with each other, halfway down; North at the top, its frame
    // and stack centred on the middle line.
    EXPECT_EQ(P().GetFaceX(WEST), 24);
    EXPECT_EQ(P().GetFaceY(WEST), 180);
    EXPECT_EQ(P().GetFaceX(EAST), 680);
    EXPECT_EQ(P().GetFaceY(EAST), 180);
    EXPECT_EQ(P().GetFaceX(NORTH), 320);
    EXPECT_EQ(P().GetFaceY(NORTH), 4);
    // South right of the Hint button, its fan right of its face.
    EXPECT_EQ(P().GetFaceX(SOUTH), 196);
    EXPECT_EQ(P().GetFaceY(SOUTH), 452);
    EXPECT_EQ(P().GetCardsLeft(SOUTH), 304);
    EXPECT_EQ(P().GetCardsTop(SOUTH), 478);
    EXPECT_EQ(P().GetCardsLeft(WEST), 24);
    EXPECT_EQ(P().GetCardsTop(WEST), 252);
    EXPECT_EQ(P().GetCardsTop(EAST), 252);
    EXPECT_EQ(P().GetCardsLeft(NORTH), 392);
    EXPECT_EQ(P().GetCardsTop(NORTH), 4);
    EXPECT_EQ(P().GetCardsLeft(EAST), 687);
    // Rows are a fifth of a card apart at least; the fan's step uses the room left.
    EXPECT_FLOAT_EQ(Game().Deck->m_sngCardYPercent, 0.2f);
    EXPECT_NEAR(Game().Deck->m_sngCardXPercent, 389.0 / (13 * 71), 1e-6);
    EXPECT_EQ(P().GetFanCardX(SOUTH, 3), 304 + 90);
    // The piles straddle the middle, halfway between North's and South's frames.
    EXPECT_EQ(Game().Stock->m_iStockPileTop, 276);
    EXPECT_EQ(Game().Stock->m_iStockPileLeft, 319);
    EXPECT_EQ(Game().Stock->m_iDiscardPileLeft, 410);
}

TEST_F(Layout, ShownHandsAndThreePlayers) {
    Game().Hand->m_flgViewCards = true;
    Game().Deck->m_sngCardXPercent = 0.25f;
    Game().Table->m_iTableWidth = 800;
    Game().Table->m_iTableHeight = 576;
    Game().Player->SizeFaces();
    // All cards shown: North's rows start at its frame, raised for the name; East's rows end at the margin.
    EXPECT_EQ(P().GetCardsLeft(NORTH), 320);
    EXPECT_EQ(P().GetCardsTop(NORTH), 4 - (P().m_iTextHeight - 12));
    EXPECT_EQ(P().GetCardsLeft(EAST), 680 + 96 - 142);
    // Faces hidden: North's stack moves to the middle.
    Game().Hand->m_flgViewCards = false;
    Game().Player->m_flgViewFaces = false;
    Game().Player->SizeFaces();
    EXPECT_EQ(P().GetCardsLeft(NORTH), 400 - 53);
    // Without South's avatar the fan starts just right of where the face would be.
    Game().Player->m_flgViewAvatar = false;
    Game().Player->SizeFaces();
    EXPECT_EQ(P().GetCardsLeft(SOUTH), 196 + 24);
    // Three players with East out: North moves over to the right.
    Game().Scorecard->SetPlayerConfigOption(1);
    Game().Player->SetNotPlayingFlags();
    Game().Player->SetNotPlaying(NORTH, false);
    Game().Player->SetNotPlaying(EAST, true);
    Game().Player->SizeFaces();
    EXPECT_EQ(P().GetFaceX(NORTH), 591);
}

TEST_F(Layout, CardStepStaysWithinLimits) {
    // Ten cards on a narrow table: the step would be tiny, it stays a fifth of a card.
    LayOut(480, 360);
    EXPECT_FLOAT_EQ(Game().Deck->m_sngCardXPercent, 0.2f);
    // Held cards count when there are more than the deal.
    LayOut(3000, 1000);
    EXPECT_FLOAT_EQ(Game().Deck->m_sngCardXPercent, 0.8f);
    Game().Scorecard->SetDealCardsOption(5);
    LayOut(1400, 900);
    const float fewCards = Game().Deck->m_sngCardXPercent;
    for (const char* c : {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD"})
        Game().Hand->AddCard(SOUTH, TextToCard(c));
    LayOut(1400, 900);
    EXPECT_LT(Game().Deck->m_sngCardXPercent, fewCards);
    EXPECT_GE(Game().Deck->m_sngCardXPercent, 0.2f);
    // The whole fan of eleven stays on the table.
    const int last = P().GetFanCardX(SOUTH, 10) + Game().Deck->ScaledCardX();
    EXPECT_LE(last, 1400);
    // At the largest scale the rows of the side hands are a third of a card apart or less.
    LayOut(1920, 1056);
    EXPECT_EQ(g_sngGfxScale, 2.0f);
    EXPECT_GE(Game().Deck->m_sngCardYPercent, 0.2f);
    EXPECT_LE(Game().Deck->m_sngCardYPercent, 1.0f);
}

TEST_F(Layout, RatingColours) {
    using Rgb = clsPlayer::Rgb;
    const std::pair<const char*, Rgb> cases[] = {
        {"Grandmaster", {0, 0, 0}},          {"Master of cards", {192, 0, 0}}, {"Expert", {128, 0, 128}},
        {"Specialist", {192, 0, 192}},       {"Professional", {128, 64, 0}},  {"Challenger", {255, 255, 128}},
        {"Apprentice", {255, 255, 200}},     {"Novice", {255, 255, 200}},     {"Rookie", {64, 64, 255}},
        {"Masterful", {64, 64, 255}},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(P().GetRatingColor(SOUTH, text), colour) << text;
    // A computer seat is a robot whatever the text says.
    EXPECT_EQ(P().GetRatingColor(NORTH, "Grandmaster"), (Rgb{64, 64, 255}));
    EXPECT_EQ(P().GetRatingColor(SOUTH, ""), (Rgb{64, 64, 255}));
}

TEST_F(Layout, TagsAndTheDealerPictureCoverNoCard) {
    // Four seats holding ten cards each, laid out at the sizes people play at.
    Game().Scorecard->SetPlayerConfigOption(3);
    for (int s = 0; s < 4; ++s) Game().Player->SetNotPlaying(s, false);
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 10; ++c) Game().Hand->AddCard(s, MakeCard(c, s));
    const std::pair<int, int> sizes[] = {{800, 576}, {1024, 744}, {1280, 1000}, {1920, 1056}, {599, 450}};
    for (auto [w, h] : sizes) {
        LayOut(w, h);
        const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
        const int lift = static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
        // Where cards lie: South's fan with room for a raised card, the backs of the others.
        std::vector<std::pair<int, Rect>> cards;
        const int n = Game().Hand->CountCards(SOUTH);
        cards.push_back({SOUTH, {P().GetCardsLeft(SOUTH), P().GetCardsTop(SOUTH) - lift, P().GetFanCardX(SOUTH, n - 1) + cw,
                                 P().GetCardsTop(SOUTH) + ch}});
        for (int seat : {WEST, NORTH, EAST})
            cards.push_back({seat, {P().GetCardsLeft(seat), P().GetCardsTop(seat), P().GetCardsLeft(seat) + cw + cw / 4,
                                    P().GetCardsTop(seat) + ch}});
        // Tag and picture as drawn at this scale ("Dealing" is the widest tag).
        const int tagW = Gfx(52), tagH = Gfx(17), picW = Gfx(48), picH = Gfx(22);
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            const clsPlayer::TagPlace t = P().GetTagPlace(seat, tagW, tagH, picW, picH, Gfx(3));
            const Rect tag{t.tagX, t.tagY, t.tagX + tagW, t.tagY + tagH}, pic{t.pictureX, t.pictureY, t.pictureX + picW, t.pictureY + picH};
            for (const auto& [owner, r] : cards) {
                EXPECT_FALSE(Overlap(tag, r)) << w << "x" << h << " tag of seat " << seat << " on the cards of " << owner;
                EXPECT_FALSE(Overlap(pic, r)) << w << "x" << h << " dealer picture of seat " << seat << " on the cards of " << owner;
            }
            // Both stay on the table and off the seat's own frame.
            const Rect frame{P().GetFaceX(seat), P().GetFaceY(seat), P().GetFaceX(seat) + P().GetFrameWidth(),
                             P().GetFaceY(seat) + P().GetFrameHeight()};
            for (const Rect& r : {tag, pic}) {
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h) << w << "x" << h << " seat " << seat;
                EXPECT_FALSE(Overlap(r, frame)) << w << "x" << h << " seat " << seat;
            }
        }
    }
}

TEST_F(Layout, TheCutSpreadLeavesTheScorePadClear) {
    const std::pair<int, int> sizes[] = {{640, 456}, {800, 576}, {1024, 744}, {1280, 1000}, {1920, 1056}};
    for (auto [w, h] : sizes) {
        LayOut(w, h);
        Game().Deck->m_iLastDeckIndex = 51;
        const clsScorecard& pad = *Game().Scorecard;
        const Rect padRect{pad.m_iLeft, pad.m_iTop, pad.m_iLeft + pad.m_iWidth, pad.m_iTop + pad.m_iHeight};
        const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
        int first = 0, last = 0;
        for (int i = 0; i < 51; ++i) {
            int x = 0, y = 0;
            Game().Deck->GetCutCardPosition(i, x, y);
            EXPECT_FALSE(Overlap({x, y, x + cw, y + ch}, padRect)) << w << "x" << h << " card " << i;
            EXPECT_TRUE(x >= 0 && x + cw <= w && y >= 0 && y + ch <= h) << w << "x" << h << " card " << i;
            if (i == 0) first = x;
            last = x + cw;
        }
        // Still a spread, not a stack: it covers most of the felt right of the pad.
        EXPECT_GT(last - first, (w - padRect.right) / 2) << w << "x" << h;
    }
}

TEST_F(Layout, ThePlayAreaStandsOnTheTablesMiddleLine) {
    for (const char* c : {"2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
    const std::pair<int, int> sizes[] = {{800, 576}, {1024, 744}, {1280, 1000}, {1920, 1056}, {2560, 1416}, {3000, 1000}};
    for (auto [w, h] : sizes) {
        LayOut(w, h);
        const int cw = Game().Deck->ScaledCardX(), fw = P().GetFrameWidth();
        // North's frame and the two backs beside it.
        const int northRight = std::max(P().GetFaceX(NORTH) + fw, P().GetCardsLeft(NORTH) + cw + cw / 4);
        EXPECT_NEAR((P().GetFaceX(NORTH) + northRight) / 2.0, w / 2.0, 2) << w << "x" << h;
        // The piles straddle it.
        EXPECT_NEAR((Game().Stock->m_iStockPileLeft + Game().Stock->m_iDiscardPileLeft + cw) / 2.0, w / 2.0, 1) << w << "x" << h;
        // South's face and fan: centred, unless the hint bar holds them further right.
        const clsScorecard& pad = *Game().Scorecard;
        const int southLeft = P().GetFaceX(SOUTH), southRight = P().GetFanCardX(SOUTH, 9) + cw;
        EXPECT_GE(southLeft, pad.m_iHintBarHintLeft + pad.m_iHintBarHintWidth + 12) << w << "x" << h;
        if (southLeft > pad.m_iHintBarHintLeft + pad.m_iHintBarHintWidth + 12)
            EXPECT_NEAR((southLeft + southRight) / 2.0, w / 2.0, 2) << w << "x" << h;
        else
            EXPECT_LE((southLeft + southRight) / 2.0, w / 2.0 + cw) << w << "x" << h;
        EXPECT_LE(southRight, w) << w << "x" << h;
    }
}
