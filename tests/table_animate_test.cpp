// The animations on the headless host's virtual clock, over a window of the test's
// own: the moves of the piles and the hands, the refusals, the slot limit, the
// blocking wait, the pie's splat; and no flight at all in playouts and autoplay.
#include "core/autoplay.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_menus.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Records what the animations ask of the window.
struct FakeSurface : AnimationSurface {
    bool showing = true, dimmed = false;
    bool splatSound = false;
    int begins = 0, ends = 0;
    struct Frame {
        std::string name;
        anim::Rect object;
        bool drawObject;
        uint32_t tick;
        bool southCardHidden;
    };
    std::vector<Frame> frames;
    std::vector<std::pair<int, int>> splats;
    int watchCard = NO_CARD;

    AnimationConditions Conditions() const override {
        AnimationConditions c;
        if (!HasGame()) return c;
        c.engine = Game().Eng != nullptr;
        c.delaySecs = c.engine ? Game().Eng->m_sngDelaySecs : 0;
        c.animSwitch = Game().Opts && Game().Opts->m_flgViewAnimation;
        c.pieFly = "Images\\PieFly.gif";
        c.pieSplat = "Images\\PieSplat.gif";
        c.splatSound = splatSound;
        return c;
    }
    bool CanAnimate() const override { return showing; }
    bool IsScreenDimmed() const override { return dimmed; }
    double AveragePaintMs() const override { return 3.0; }
    int FrameIntervalMs() const override { return 0; }
    void PictureSize(const std::string& name, int& w, int& h) const override {
        w = name.find("Splat") != std::string::npos ? 60 : 40;
        h = name.find("Splat") != std::string::npos ? 50 : 30;
    }
    void BeginAnimating() override { ++begins; }
    void DrawAnimationFrame(const anim::AnimRecord& r, const anim::Rect&, const anim::Rect& object, bool drawObject) override {
        const bool hidden = HasGame() && Game().Hand && watchCard != NO_CARD && Game().Hand->IsCardHidden(SOUTH, watchCard) >= 0;
        frames.push_back({r.strName, object, drawObject, Host().TickCount(), hidden});
    }
    void DrawSplat(const std::string&, int x, int y) override { splats.push_back({x, y}); }
    void EndAnimating() override { ++ends; }
};

struct SurfaceScope {
    FakeSurface surface;
    SurfaceScope() { SetAnimationSurface(&surface); }
    ~SurfaceScope() { SetAnimationSurface(nullptr); }
};

struct Animate : ::testing::Test {
    HeadlessGame g;
    SurfaceScope fake;
    FakeSurface& s = fake.surface;
    Animate() {
        Game().CreateAll();
        Game().Eng->m_sngDelaySecs = 1.0f;
        Game().Opts->m_flgViewAnimation = true;
    }
    clsAnimate& A() { return *Game().Animate; }
    uint32_t Now() { return Host().TickCount(); }
    void Fly(const std::string& suffix, bool block, int x1) { A().DoCardAnimation(suffix, block, 213, 0, 0, x1, 0, 5, 0, 255, false, true); }
};

}  // namespace

// At delay 1 a card (speed 3 x 71) crosses 639 pixels in 1000 ms; the caller waits
// for it on the host's clock, and the window shows the table again at the end.
TEST_F(Animate, ACardFlightBlocksForItsTime) {
    const uint32_t before = Now();
    Fly("0Pickup>", true, 639);
    EXPECT_EQ(Now() - before, anim::kFirstTickMs + 1000u);
    EXPECT_EQ(s.begins, 1);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(A().m_flgAnimating);
    EXPECT_FALSE(A().IsAnimating("Card@0Pickup>"));
    ASSERT_GE(s.frames.size(), 10u);
    EXPECT_EQ(s.frames.front().name, "Card@0Pickup>");
    EXPECT_EQ(s.frames.front().object.left, 0);
    EXPECT_EQ(s.frames.back().tick - s.frames.front().tick, 1000u);
    EXPECT_FALSE(s.frames.back().drawObject);   // a pickup is not kept at the end
}

// Nothing flies, and the caller goes on at once, when the screen is dimmed, without
// an engine, at delay 0, with the switch off, or without a window to fly on.
TEST_F(Animate, RefusalsReturnAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> set, reset;
    } cases[] = {
        {"dimmed", [&] { s.dimmed = true; }, [&] { s.dimmed = false; }},
        {"delay 0", [] { Game().Eng->m_sngDelaySecs = 0; }, [] { Game().Eng->m_sngDelaySecs = 1; }},
        {"Anim off", [] { Game().Opts->m_flgViewAnimation = false; }, [] { Game().Opts->m_flgViewAnimation = true; }},
        {"hidden window", [&] { s.showing = false; }, [&] { s.showing = true; }},
        {"no window", [] { SetAnimationSurface(nullptr); }, [&] { SetAnimationSurface(&s); }},
    };
    for (const Case& c : cases) {
        c.set();
        const uint32_t before = Now();
        Fly("0Pickup>", true, 639);
        EXPECT_EQ(Now(), before) << c.what;
        EXPECT_EQ(A().StartedCount(), 0) << c.what;
        c.reset();
    }
    EXPECT_EQ(s.begins, 0);
    EXPECT_TRUE(s.frames.empty());
    // Without the engine.
    std::unique_ptr<clsEngRummy> eng = std::move(Game().Eng);
    Fly("0Pickup>", true, 639);
    Game().Eng = std::move(eng);
    EXPECT_EQ(A().StartedCount(), 0);
    // And then it flies.
    Fly("0Pickup>", true, 639);
    EXPECT_EQ(A().StartedCount(), 1);
}

// Nineteen may run at once; the twentieth is refused. Removing them all shows the
// table again and ends every wait.
TEST_F(Animate, TheTwentiethIsRefusedAndAllCanBeRemoved) {
    for (int i = 0; i < 19; ++i) Fly("n" + std::to_string(i), false, 639);
    EXPECT_EQ(A().StartedCount(), 19);
    EXPECT_EQ(s.begins, 1);
    const uint32_t before = Now();
    Fly("twentieth", true, 639);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(A().StartedCount(), 19);
    EXPECT_FALSE(A().IsAnimating("Card@twentieth"));
    EXPECT_EQ(A().GetAnimating().substr(0, 18), "|Card@n0|Card@n1|C");
    A().RemoveAllAnimations();
    EXPECT_EQ(A().GetAnimating(), "");
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(A().m_flgAnimating);
}

// A second flight started while the first runs takes a slot of its own; its caller
// waits for that slot only, and the first goes on until its own end.
TEST_F(Animate, ASecondFlightWaitsForItsOwnSlot) {
    Fly("long", false, 1278);   // 2000 ms
    const uint32_t start = Now();
    Fly("short", true, 320);     // 500 ms
    EXPECT_FALSE(A().IsAnimating("Card@short"));
    EXPECT_TRUE(A().IsAnimating("Card@long"));
    EXPECT_LT(Now() - start, 1000u);
    EXPECT_EQ(A().Clock().Running(), 1);
    EXPECT_EQ(s.ends, 0);
    // Both moved in the same ticks: the long one advanced while the short one was waited for.
    int longFrames = 0;
    for (const auto& f : s.frames) longFrames += f.name == "Card@long";
    EXPECT_GT(longFrames, 10);
    while (A().IsAnimating("Card@long")) {
        A().Pump();
        Host().WaitMs(5);
    }
    EXPECT_EQ(s.ends, 1);
}

// A dimmed screen holds the flights still; they go on when it clears.
TEST_F(Animate, ADimmedScreenHoldsTheFlight) {
    Fly("held", false, 639);
    s.dimmed = true;
    for (int i = 0; i < 50; ++i) {
        A().Pump();
        Host().WaitMs(10);
    }
    EXPECT_TRUE(s.frames.empty());
    s.dimmed = false;
    A().Pump();
    EXPECT_EQ(s.frames.size(), 1u);
}

// The pie flies unshadowed from face to face and splats at the target, half the
// splat's height above it; the sound plays only with the first sound slot on; the
// splat stays a second.
TEST_F(Animate, ThePieSplats) {
    for (bool sound : {false, true}) {
        s.splatSound = sound;
        s.splats.clear();
        auto& files = static_cast<HeadlessHost&>(Host()).soundFiles;
        files.clear();
        const uint32_t before = Now();
        A().DoMaskedImageAnimation("Pie-0>2", true, true, 160, 100, 600, 100, 20, false, "Images\\PieFly.gif", "Images\\PieFly.gif",
                                   false, false, false);
        // 580 pixels at 480 a second (1208 ms, landing on the ticks' 5 ms beat), then the
        // second of the splat.
        EXPECT_EQ(Now() - before, anim::kFirstTickMs + 1210u + 1000u) << sound;
        ASSERT_EQ(s.splats.size(), 1u);
        EXPECT_EQ(s.splats[0], std::make_pair(100, 20 - 25));
        EXPECT_EQ(files.size(), sound ? 1u : 0u);
        if (sound) EXPECT_EQ(files[0], "\\Sounds\\piesplat.wav");
    }
    // Another picture sent the same way does not splat.
    s.splats.clear();
    A().DoMaskedImageAnimation("Pie-0>2", true, true, 160, 100, 600, 100, 20, false, "Images\\Other.gif", "Images\\Other.gif", false,
                               false, false);
    EXPECT_TRUE(s.splats.empty());
}

namespace {
// Two players, ten cards each, South to move; the piles laid out on a table.
void DealTwo() {
    Game().Table->m_iTableWidth = 1024;
    Game().Table->m_iTableHeight = 768;
    Game().Scorecard->SetPlayerConfigOption(0);
    Game().Player->SetNotPlayingFlags();
    Game().Player->SizeFaces();
    Game().Stock->Resize();
    const char* hands[2][10] = {{"2D", "3D", "4D", "9H", "JS", "QS", "KS", "AC", "5C", "8H"},
                                {"AD", "5D", "6H", "9C", "2C", "3C", "4C", "6C", "8C", "JC"}};
    for (const char* c : hands[0]) Game().Hand->AddCard(SOUTH, TextToCard(c));
    for (const char* c : hands[1]) Game().Hand->AddCard(NORTH, TextToCard(c));
    for (const char* c : {"QD", "KD", "2H"}) Game().Stock->AddStockCard(TextToCard(c));
    Game().Stock->PutDiscard(TextToCard("4H"));
    Game().Indicator->SetPosition(SOUTH);
}
}  // namespace

// The piles' moves: a back from the stock and the card itself from the discard pile
// fly to the seat to move; a thrown card flies from the hand to the pile, South's
// leaving its place in the fan empty until it lands.
TEST_F(Animate, ThePilesAndTheHandsMove) {
    DealTwo();
    clsStock& stock = *Game().Stock;
    Game().Indicator->SetPosition(NORTH);
    stock.PickUpStock();
    ASSERT_FALSE(s.frames.empty());
    EXPECT_EQ(s.frames.front().name, "Card@2Pickup>");
    EXPECT_EQ(s.frames.front().object.left, stock.m_iStockPileLeft);
    EXPECT_EQ(s.frames.back().object.left, Game().Player->GetCardsLeft(NORTH));
    EXPECT_EQ(s.frames.back().object.top, Game().Player->GetCardsTop(NORTH));
    EXPECT_EQ(Game().Animate->Clock().Slot(0).iStyle, anim::kFree);

    s.frames.clear();
    Game().Indicator->SetPosition(SOUTH);
    const std::string taken = stock.PickUpDiscard(stock.GetDiscardCount());
    EXPECT_EQ(taken, "4H");
    ASSERT_FALSE(s.frames.empty());
    EXPECT_EQ(s.frames.front().name, "Card@0Pickup>");
    EXPECT_EQ(s.frames.front().object.left, stock.m_iDiscardPileLeft);
    EXPECT_EQ(s.frames.back().object.left, 512);
    EXPECT_EQ(s.frames.back().object.top, 768 - Game().Deck->ScaledCardY());

    s.frames.clear();
    const int card = TextToCard("9H");
    s.watchCard = card;
    stock.PutDiscard(card);
    ASSERT_FALSE(s.frames.empty());
    EXPECT_EQ(s.frames.front().name, "Card@0>Play");
    for (const auto& f : s.frames) EXPECT_TRUE(f.southCardHidden);
    EXPECT_TRUE(s.frames.back().drawObject);   // kept until the table shows it on the pile
    EXPECT_EQ(s.frames.back().object.left, stock.m_iDiscardPileLeft);
    EXPECT_EQ(s.frames.back().object.top, stock.m_iStockPileTop);
    EXPECT_EQ(Game().Hand->IsCardHidden(SOUTH, card), NO_CARD);
    EXPECT_TRUE(Game().Hand->HasCardValue(SOUTH, card));
    EXPECT_EQ(stock.GetDiscard(stock.GetDiscardCount()), card);

    // A card the seat does not hold (the upcard, a rebuilt pile) does not fly.
    s.frames.clear();
    stock.PutDiscard(TextToCard("KD"));
    EXPECT_TRUE(s.frames.empty());
}

// Playouts, silent replays and a pending new game show no moves.
TEST_F(Animate, PlayoutsAndReplaysDoNotFly) {
    DealTwo();
    struct Case {
        const char* what;
        bool clsEngRummy::*flag;
    } cases[] = {{"playout", &clsEngRummy::m_flgPlayout},
                 {"whole-game playout", &clsEngRummy::m_flgPlayoutGame},
                 {"silent replay", &clsEngRummy::m_flgReplayToRound},
                 {"new game", &clsEngRummy::m_flgNewGame}};
    for (const Case& c : cases) {
        Game().Eng.get()->*c.flag = true;
        Game().Indicator->SetPosition(SOUTH);
        Game().Stock->PickUpStock();
        Game().Stock->PutDiscard(Game().Hand->GetCard(SOUTH, 0));
        Game().Eng.get()->*c.flag = false;
        EXPECT_EQ(Game().Animate->StartedCount(), 0) << c.what;
    }
    EXPECT_EQ(s.begins, 0);
}

// Autoplay plays whole games with a window registered, and not a card flies.
TEST(AnimateAutoplay, RunsNoAnimation) {
    SurfaceScope fake;
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplay({"--autoplay", "3", "--seed", "5"}, out, err), 0) << err.str();
    EXPECT_EQ(fake.surface.begins, 0);
    EXPECT_TRUE(fake.surface.frames.empty());
}

// The pie items of both menus are enabled for the seats that play and throw through
// one function, from South's face to the target's.
TEST_F(Animate, BothMenusThrowPies) {
    DealTwo();
    auto pieItem = [](const std::vector<MenuItem>& items) -> const MenuItem* {
        for (const MenuItem& it : items)
            if (it.caption == "&Throw pie at...") return &it;
        return nullptr;
    };
    const std::vector<MenuItem> table = BuildTableMenu();
    const MenuItem* pies = pieItem(table);
    ASSERT_NE(pies, nullptr);
    EXPECT_TRUE(pies->enabled);
    ASSERT_EQ(pies->sub.size(), 1u);
    EXPECT_EQ(pies->sub[0].caption, Game().Player->GetName(NORTH));
    EXPECT_TRUE(pies->sub[0].enabled);
    EXPECT_EQ(pies->sub[0].tag, NORTH);
    const std::vector<MenuItem> seat = BuildSeatMenu(NORTH);
    ASSERT_EQ(seat[1].caption, "&Throw Pie");
    EXPECT_TRUE(seat[1].enabled);

    const clsPlayer& p = *Game().Player;
    for (int id : {pies->sub[0].id, seat[1].id}) {
        s.frames.clear();
        s.splats.clear();
        RunMenuCommand(id, NORTH);
        ASSERT_FALSE(s.frames.empty());
        EXPECT_EQ(s.frames.front().name, "Image@Pie-0>2");
        EXPECT_EQ(s.frames.front().object.left, p.GetFaceX(SOUTH) + p.GetFrameWidth() / 2 - 20);
        EXPECT_EQ(s.frames.front().object.top, p.GetFaceY(SOUTH) + p.GetFrameHeight() / 2 - 15);
        EXPECT_EQ(s.splats.size(), 1u);
        EXPECT_EQ(s.splats[0].first, p.GetFaceX(NORTH) + p.GetFrameWidth() / 2 - 20);
    }
    // A seat out of the game is no target.
    s.frames.clear();
    ThrowPieAt(WEST);
    ThrowPieAt(SOUTH);
    EXPECT_TRUE(s.frames.empty());
}
