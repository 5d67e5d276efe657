// What a seat may do on its turn, from plain facts.
#include "core/cards.h"
#include "rules/turn_rules.h"
#include "support/table_diagram.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace turnrules;

namespace {
// Seat numbers follow table order, and NextSeat moves upward and wraps: from North (2) the next
// chair is East (3), then South (0).
constexpr int S = 0, W = 1, N = 2, E = 3;
// kTwo seats only South and North and leaves West and East empty, while kFour fills every chair.
constexpr std::array<bool, 4> kTwo{true, false, true, false};
constexpr std::array<bool, 4> kFour{true, true, true, true};
}  // namespace

// The offers start at the first playing seat after the dealer and end with the dealer. The first
// seat offered is the one forced to draw from the stock. With four players only two seats are
// offered, so when West deals it is North, then East. With every one for himself, each playing
// seat that is not out of the game is offered.
TEST(TurnRules, UpcardOfferOrderAndForcedDraw) {
    struct Case {
        const char* what;
        int dealer;
        std::array<bool, 4> playing, outOfGame;
        bool everyOne, tutorial;
        std::vector<int> offered;
        int forced;
    };
    // The tutorial case breaks the forced-draw pattern. South is offered first even though it
    // dealt, and North, the seat after the dealer, is the one that draws.
    const Case cases[] = {
        {"two players, South deals", S, kTwo, {}, false, false, {N, S}, N},
        {"two players, North deals", N, kTwo, {}, false, false, {S, N}, S},
        {"four players: two offers only", W, kFour, {}, false, false, {N, E}, N},
        {"every one for himself: each seat", E, kFour, {}, true, false, {S, W, N, E}, S},
        {"every one for himself: a seat out of the game sits out", S, {true, true, false, true}, {false, false, true, false},
         true, false, {W, E, S}, W},
        {"three at the table, the dealer's left empty", S, {true, false, true, true}, {}, false, false, {N, E}, N},
        {"tutorial: South first, the seat after the dealer draws", S, kTwo, {}, false, true, {S, N}, N},
    };
    for (const Case& c : cases) {
        UpcardOfferInput in;
        in.dealer = c.dealer;
        in.playing = c.playing;
        in.outOfGame = c.outOfGame;
        in.everyOneForHimself = c.everyOne;
        in.tutorialHand = c.tutorial;
        const UpcardOffer plan = PlanUpcardOffer(in);
        EXPECT_EQ(plan.seats, c.offered) << c.what;
        EXPECT_EQ(plan.forcedDrawSeat, c.forced) << c.what;
        // FirstSeatOfHand is checked against the head of the expected offer list for each case.
        EXPECT_EQ(FirstSeatOfHand(in), c.offered.front()) << c.what;
    }
}

TEST(TurnRules, NextSeatSkipsEmptyChairsAndWraps) {
    EXPECT_EQ(NextSeat(kTwo, N), S);
    EXPECT_EQ(NextSeat(kTwo, S), N);
    // A lone seat finds itself again after a full lap of the table.
    EXPECT_EQ(NextSeat({false, false, false, true}, E), E);   // alone at the table
    // With no chair filled, the search finds no seat and returns kNobody.
    EXPECT_EQ(NextSeat({}, S), kNobody);
    EXPECT_EQ(NextSeat(kFour, kNobody), E);   // "nobody" (-2) wraps as the table's seat order does, to North, then East
}

// In every case listed the stock is open. The discard pile is closed on a forced stock draw and
// whenever it holds no cards.
TEST(TurnRules, PilesThatMayBeTaken) {
    struct Case {
        DrawKind kind;
        int discards;
        bool stock, pile;
    };
    const Case cases[] = {
        {DrawKind::UpcardOffer, 1, true, true},      {DrawKind::ForcedStockDraw, 1, true, false},
        {DrawKind::ForcedStockDraw, 0, true, false}, {DrawKind::Ordinary, 3, true, true},
        {DrawKind::Ordinary, 0, true, false},
    };
    for (const Case& c : cases) {
        const PilesOpen p = PilesThatMayBeTaken(c.kind, c.discards);
        EXPECT_EQ(p.stock, c.stock) << static_cast<int>(c.kind) << " " << c.discards;
        EXPECT_EQ(p.discardPile, c.pile) << static_cast<int>(c.kind) << " " << c.discards;
    }
}

// The "nothing raised" case expects NotOneCard even though the card is not held, so the count of
// raised cards is judged before holding. The card just taken from the pile is barred unless this
// is the tutorial hand. A kNoCard in the just-taken slot, as after a stock draw, bars nothing.
TEST(TurnRules, WhichCardMayBeThrown) {
    const int qc = TextToCard("QC"), kd = TextToCard("KD");
    struct Case {
        const char* what;
        int count, card;
        bool held;
        int justTaken;
        bool tutorial;
        DiscardVerdict verdict;
    };
    const Case cases[] = {
        {"an ordinary card", 1, qc, true, kd, false, DiscardVerdict::Allowed},
        {"after a stock draw nothing is barred", 1, qc, true, kNoCard, false, DiscardVerdict::Allowed},
        {"the card just taken from the pile", 1, kd, true, kd, false, DiscardVerdict::JustTakenFromPile},
        {"the tutorial names its own card", 1, kd, true, kd, true, DiscardVerdict::Allowed},
        {"nothing raised", 0, kNoCard, false, kd, false, DiscardVerdict::NotOneCard},
        {"two raised", 2, qc, true, kd, false, DiscardVerdict::NotOneCard},
        {"a card the seat does not hold", 1, qc, false, kd, false, DiscardVerdict::NotHeld},
    };
    for (const Case& c : cases) {
        DiscardFacts f;
        f.selectedCount = c.count;
        f.card = c.card;
        f.held = c.held;
        f.justTakenFromPile = c.justTaken;
        f.tutorialHand = c.tutorial;
        EXPECT_EQ(JudgeDiscard(f), c.verdict) << c.what;
    }
}

// Options 0, 1, 4 and 7 give fixed limits of 10, 0, 999 and 10 whatever the upcard. Options 2 and
// 3 follow the first upcard: rank 5, a seven, gives 7 and a two gives 2. Tens and face cards give
// 10. An ace gives 0 under option 2 but 1 under option 3, and no upcard yet gives 0.
TEST(TurnRules, KnockLimitByOptionAndFirstUpcard) {
    // Ranks: 0 two ... 8 ten, 9 jack, 10 queen, 11 king, 12 ace; -2 no upcard yet.
    struct Case {
        int option, upcardRank, limit;
    };
    const Case cases[] = {
        {0, 5, 10},  {0, -2, 10}, {1, 5, 0},   {4, 5, 999}, {2, 0, 2},   {3, 0, 2},   {2, 5, 7},  {3, 8, 10},
        {3, 9, 10},  {2, 11, 10}, {2, 12, 0},  {3, 12, 1},  {2, -2, 0},  {3, -2, 0},  {7, 3, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnockLimitFor(c.option, c.upcardRank), c.limit) << "option " << c.option << " upcard " << c.upcardRank;
}

// Only South's deadwood is judged. The lone 2S leaves 2 points, which is enough to knock at a
// limit of 2 but not at 1. A hand with no deadwood goes gin at any limit, including 0.
TEST(TurnRules, KnockOrGinFromTheHand) {
    struct Case {
        const char* hand;
        int limit;
        GoingOut expected;
    };
    const Case cases[] = {
        {"South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S", 10, GoingOut::Knock},
        {"South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S", 2, GoingOut::Knock},
        {"South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S", 1, GoingOut::NotYet},
        {"South:  3C 4C 5C | 7H 7D 7S | KD QD JD | 2S", 0, GoingOut::NotYet},   // Knock at 0: gin only
        {"South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD", 0, GoingOut::Gin},
        {"South:  3C 4C 5C 6C | 7H 7D 7S | KD QD JD", 10, GoingOut::Gin},
        {"South:  3C 4C 5C | 7H 7D | KD QD JD | 2S 9S", 10, GoingOut::NotYet},   // 25 deadwood
        {"South:  3C 4C 5C | 7H 7D | KD QD JD | 2S 9S", 999, GoingOut::Knock},
    };
    for (const Case& c : cases) {
        const TableDiagram t = TableDiagram::Read(c.hand);
        // The 25-point hand knocks once the limit is 999, so the limit alone separates a knock
        // from not yet.
        EXPECT_EQ(MayGoOut(t.deadwood[S], c.limit), c.expected) << c.hand << " limit " << c.limit;
    }
}

// The boundary is three cards: 3 left still counts as stock, and 2 or fewer means the stock has
// run out.
TEST(TurnRules, TheStockRunsOutBelowThreeCards) {
    EXPECT_FALSE(StockHasRunOut(31));
    EXPECT_FALSE(StockHasRunOut(3));
    EXPECT_TRUE(StockHasRunOut(2));
    EXPECT_TRUE(StockHasRunOut(0));
}
