// The coach's hint balloon without a window: how it words the coach's advice, and
// where it stands beside the card or pile the advice names.
#include "table/table_contents.h"
#include "core/runtime.h"
#include "table/table_scale.h"

#include <gtest/gtest.h>

#include <string>

TEST(HintBalloonText, TheCoachSpeaksInTheFirstPerson) {
    struct Case {
        const char* hint;
        const char* coach;
        const char* shown;
    };
    const Case cases[] = {
        {"Tad would discard the TD, since it is your highest unmatched card.", "Tad",
         "\"I would discard the TD, since it is your highest unmatched card.\""},
        {"Questie suggests you knock and discard the 9C.", "Questie", "\"I suggest you knock and discard the 9C.\""},
        {"  Tad would pass.", "Tad", "  \"I would pass.\""},
        // The name later on is part of the reason, not the speaker.
        {"You must draw from the stock, since Tad passed on the 5H earlier.", "Tad",
         "You must draw from the stock, since Tad passed on the 5H earlier."},
        {"You must draw from the stock, since you passed on the 5H earlier.", "Tad",
         "You must draw from the stock, since you passed on the 5H earlier."},
        // Nothing to say, or only the reason of a decision: no balloon.
        {"", "Tad", ""},
        {", since it makes a run", "Tad", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HintBalloonText(c.hint, c.coach), c.shown) << c.hint;
}

namespace {

// A table of 1000 pixels: South's fan from x 300 at y 560, East's frame ending at 960,
// the stock at 400 and the pile at 500, both at y 280.
HintBalloon Table(HintTarget target) {
    HintBalloon b;
    b.shown = true;
    b.text = "\"I would discard the TD.\"";
    b.target = target;
    b.fanLeft = 300;
    b.fanTop = 560;
    b.lift = 20;
    b.spanRight = 960;
    b.westFrameRight = 130;
    b.eastFrameLeft = 860;
    b.tableWidth = 1000;
    b.targetW = 71;
    b.targetH = 96;
    if (target == HintTarget::Stock) b.targetX = 400, b.targetY = 280;
    if (target == HintTarget::Discard) b.targetX = 500, b.targetY = 280;
    return b;
}

// A text of 20 pixels a line that needs 400 pixels on one line.
std::pair<int, int> Measure(int maxWidth) {
    const int lines = (400 + maxWidth - 1) / maxWidth;
    return {std::min(400, maxWidth), 20 * lines + 16};
}

}  // namespace

TEST(HintBalloonPlace, OverTheCardItNamesWithItsTailOnTheCard) {
    g_sngGfxScale = 1.0f;
    for (int cardX : {300, 520, 880}) {
        SCOPED_TRACE(cardX);
        HintBalloon b = Table(HintTarget::Card);
        b.targetX = cardX;
        b.targetY = 560 - 16;   // raised
        const HintBalloonBox box = PlaceHintBalloon(b, Measure, 10);
        ASSERT_GT(box.w, 0);
        // Its bottom just above the raised card, inside the span of the fan and East's frame.
        EXPECT_EQ(box.y + box.h, 560 - 20);
        EXPECT_GE(box.x, 300);
        EXPECT_LE(box.x + box.w, 960);
        // The tail points down at the card, within its width.
        EXPECT_EQ(box.tipY, b.targetY);
        EXPECT_GE(box.tipX, cardX);
        EXPECT_LT(box.tipX, cardX + 71);
        EXPECT_GT(box.tipX, box.x);
        EXPECT_LT(box.tipX, box.x + box.w);
    }
}

TEST(HintBalloonPlace, BesideThePileItNamesOnItsOuterSide) {
    g_sngGfxScale = 1.0f;
    for (HintTarget t : {HintTarget::Stock, HintTarget::Discard}) {
        const HintBalloon b = Table(t);
        const HintBalloonBox box = PlaceHintBalloon(b, Measure, 10);
        ASSERT_GT(box.w, 0);
        // Level with the pile: it overlaps the pile's rows, not its columns.
        EXPECT_LT(box.y, b.targetY + b.targetH);
        EXPECT_GT(box.y + box.h, b.targetY);
        if (t == HintTarget::Stock) {
            EXPECT_EQ(box.x + box.w, b.targetX - 10);
            EXPECT_GE(box.x, b.westFrameRight);
            EXPECT_EQ(box.tipX, b.targetX);
        } else {
            EXPECT_EQ(box.x, b.targetX + b.targetW + 10);
            EXPECT_LE(box.x + box.w, b.eastFrameLeft);
            EXPECT_EQ(box.tipX, b.targetX + b.targetW);
        }
        EXPECT_EQ(box.tipY, b.targetY + b.targetH / 2);
    }
}

TEST(HintBalloonPlace, WithNoRoomBesideThePileItStandsOverSouthPointingUp) {
    g_sngGfxScale = 1.0f;
    HintBalloon b = Table(HintTarget::Stock);
    b.westFrameRight = 330;   // a narrow table: West's frame almost at the stock
    const HintBalloonBox box = PlaceHintBalloon(b, Measure, 10);
    ASSERT_GT(box.w, 0);
    EXPECT_EQ(box.y + box.h, 560 - 20);
    EXPECT_EQ(box.tipY, b.targetY + b.targetH);
    EXPECT_GE(box.tipX, b.targetX);
    EXPECT_LT(box.tipX, b.targetX + b.targetW);
}

TEST(HintBalloonPlace, NothingShownNothingPlaced) {
    HintBalloon b = Table(HintTarget::Card);
    b.shown = false;
    EXPECT_EQ(PlaceHintBalloon(b, Measure, 10).w, 0);
}
