/*
 * Checks the seeded random generator against a plain 64-bit reference, then checks that dealing
 * lays out cards exactly as a reference selection shuffle with the same seed predicts. Each Deal
 * test builds a headless game with no delay, no cut and ten cards per hand, then picks a player
 * configuration and dealer before calling ShuffleCards. The remaining tests cover the cut's wait
 * for the person, the pacing of the deal animation, the kept cards of a super rebid, and the
 * choice of deck pictures.
 */
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The minimal standard generator in its plain 64-bit form, as a check on the
// program's overflow-free one.
struct ReferenceGenerator {
    // Held in 64 bits so that state * 16807 (at most about 2^45) cannot overflow before the
    // modulus is taken.
    int64_t state;
    // Divides by 2^31 rather than 2^31 - 1, so results stay below 1 in double; the cast to float
    // can still round the largest state, 2147483646, up to exactly 1.0f.
    float Next() {
        state = state * 16807 % 2147483647;
        return static_cast<float>(static_cast<double>(state) / 2147483648.0);
    }
    // Because r can be 1.0f, the floor can reach hi + 1. For example, lo 7, hi 51 and r 1.0 give
    // floor(45 + 7) = 52, which the clamp returns as 51.
    int Int(int lo, int hi) {
        double r = Next();
        int n = static_cast<int>(std::floor((hi - lo + 1) * r + lo));
        return n < hi ? n : hi;
    }
};

// Selection without replacement: step k draws c in 0..51-k, takes pool[c], then fills the hole
// with the last live entry pool[51-k]. For example, at k = 0 with c = 5, out[0] = 5 and pool[5]
// becomes 51.
std::array<int, 52> ReferenceShuffle(int32_t seed) {
    ReferenceGenerator g{seed};
    std::array<int, 52> pool{}, out{};
    for (int i = 0; i < 52; ++i) pool[i] = i;
    for (int k = 0; k < 52; ++k) {
        int c = g.Int(k, 51) - k;
        out[k] = pool[c];
        pool[c] = pool[51 - k];
    }
    return out;
}

// CreateAll must run first because the following lines reach into Eng, Table and Scorecard. A zero
// delay removes pacing waits, and the cut is off so no test waits for a person unless it turns the
// cut on.
struct Deal : ::testing::Test {
    HeadlessGame g;
    Deal() {
        Game().CreateAll();
        Game().Eng->m_sngDelaySecs = 0;
        Game().Table->m_flgCutDeck = false;
        Game().Scorecard->SetDealCardsOption(10);
    }
    // The configuration is set before the not-playing flags are refreshed. Config 0 leaves only
    // North and South dealt and config 3 deals all four seats, as the tests below show.
    void Players(int config) {
        Game().Scorecard->SetPlayerConfigOption(config);
        Game().Player->SetNotPlayingFlags();
    }
};

}  // namespace

// Chains exact states from seed 1, so a single wrong step in the arithmetic changes every later
// value.
TEST(Random, PublishedCheckValues) {
    ClearRandomState();
    SeedRandom(1);
    RandomValue(-1);
    EXPECT_EQ(RandomState(), 16807);
    RandomValue(-1);
    EXPECT_EQ(RandomState(), 282475249);
    RandomValue(-1);
    EXPECT_EQ(RandomState(), 1622650073);
    SeedRandom(1);
    for (int i = 0; i < 10000; ++i) RandomValue(-1);
    EXPECT_EQ(RandomState(), 1043618065);
}

// Compares both the returned float and the raw state at every step, from several seeds including
// the largest valid one, 2147483646.
TEST(Random, MatchesThePlainFormEverywhere) {
    for (int32_t seed : {1, 2, 127773, 127774, 2147483646, 1043618065, 987654321}) {
        SeedRandom(seed);
        ReferenceGenerator ref{seed};
        for (int i = 0; i < 2000; ++i) {
            float v = RandomValue(-1);
            ASSERT_EQ(v, ref.Next()) << "seed " << seed << " step " << i;
            ASSERT_EQ(RandomState(), ref.state);
        }
    }
}

TEST(Random, TopOfTheRange) {
    // 739806647 * 16807 = 2147483646 (mod 2^31 - 1): the next state is the largest one.
    const int32_t before = 739806647;
    SeedRandom(before);
    // The new state is 2147483646, whose ratio to 2^31 rounds to 1.0f.
    EXPECT_EQ(RandomValue(-1), 1.0f);
    EXPECT_EQ(RandomState(), 2147483646);
    SeedRandom(before);
    // Without the clamp this would compute 52; a one-value range must also survive r = 1.0.
    EXPECT_EQ(RandomInt(7, 51, -1), 51);
    SeedRandom(before);
    EXPECT_EQ(RandomInt(51, 51, -1), 51);
}

// 8000 draws over four values average 2000 each, so a floor of 1500 per value catches a skewed
// mapping for either bound order.
TEST(Random, BoundsInEitherOrderShareTheRange) {
    SeedRandom(4242);
    std::array<int, 8> seen{};
    for (int i = 0; i < 4000; ++i) {
        int a = RandomInt(5, 2, -1), b = RandomInt(2, 5, -1);
        ASSERT_GE(a, 2);
        ASSERT_LE(a, 5);
        ASSERT_GE(b, 2);
        ASSERT_LE(b, 5);
        ++seen[a];
        ++seen[b];
    }
    for (int v = 2; v <= 5; ++v) EXPECT_GT(seen[v], 1500) << v;
}

TEST(Random, SeedingTakesAbsoluteValueAndZeroKeepsState) {
    // A negative seed is stored as its absolute value, and a zero seed returns the current state
    // without reseeding.
    EXPECT_EQ(SeedRandom(-77), 77);
    EXPECT_EQ(SeedRandom(0), 77);
    ClearRandomState();
    EXPECT_NE(SeedRandom(0), 0);   // an unseeded state starts from the clock
}

// With South dealing, North is dealt first, so North takes the even positions of the shuffle and
// South the odd ones. Card 20 becomes the upcard, and stock positions 1..31 hold out[21..51], with
// position 31 on top.
TEST_F(Deal, TwoPlayersTenCards) {
    Players(0);
    Game().Player->SetDealer(SOUTH);
    Game().Deck->ShuffleCards(12345);
    EXPECT_EQ(GetDealSeed(), 12345);
    auto out = ReferenceShuffle(12345);
    clsHand& hand = *Game().Hand;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(hand.GetCard(NORTH, k), out[2 * k]) << k;      // the non-dealer first
        EXPECT_EQ(hand.GetCard(SOUTH, k), out[2 * k + 1]) << k;
    }
    EXPECT_EQ(hand.CountCards(WEST) + hand.CountCards(EAST), 0);
    clsStock& stock = *Game().Stock;
    EXPECT_EQ(stock.GetOriginalDiscard(), out[20]);
    EXPECT_EQ(stock.GetDiscardCount(), 1);
    ASSERT_EQ(stock.GetStockCount(), 31);
    for (int p = 1; p <= 31; ++p) EXPECT_EQ(stock.GetStockCard(p), out[20 + p]) << p;
    EXPECT_FALSE(stock.IsStockRanOut());
    EXPECT_EQ(stock.PickUpStock(), out[51]);   // the last card laid is the top
}

// North deals, so South receives the alternate cards out[0], out[2] ... out[20], eleven in all. No
// upcard is turned: the discard reads -2 with a count of zero, while the stock is unchanged.
TEST_F(Deal, LastCardToThePlayer) {
    Players(0);
    Game().Scorecard->m_flgDealLastToPlayer = true;
    Game().Player->SetDealer(NORTH);
    Game().Deck->ShuffleCards(777);
    auto out = ReferenceShuffle(777);
    clsHand& hand = *Game().Hand;
    EXPECT_EQ(hand.CountCards(SOUTH), 11);
    EXPECT_EQ(hand.CountCards(NORTH), 10);
    EXPECT_EQ(hand.GetCard(SOUTH, 0), out[0]);
    EXPECT_EQ(hand.GetCard(SOUTH, 10), out[20]);
    EXPECT_EQ(hand.GetCard(NORTH, 9), out[19]);
    EXPECT_EQ(Game().Stock->GetOriginalDiscard(), -2);
    EXPECT_EQ(Game().Stock->GetDiscardCount(), 0);
    ASSERT_EQ(Game().Stock->GetStockCount(), 31);
    for (int p = 1; p <= 31; ++p) EXPECT_EQ(Game().Stock->GetStockCard(p), out[20 + p]);
}

// Seat k % 4 takes out[k], so seat 0 is dealt first after East. Forty cards are dealt, out[40] is
// the upcard, and eleven cards are left in the stock.
TEST_F(Deal, FourPlayersRoundTheTableFromTheDealersLeft) {
    Players(3);
    Game().Player->SetDealer(EAST);
    Game().Deck->ShuffleCards(2024);
    auto out = ReferenceShuffle(2024);
    clsHand& hand = *Game().Hand;
    for (int k = 0; k < 40; ++k) EXPECT_EQ(hand.GetCard(k % 4, k / 4), out[k]) << k;   // South first after East
    EXPECT_EQ(Game().Stock->GetOriginalDiscard(), out[40]);
    ASSERT_EQ(Game().Stock->GetStockCount(), 11);
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(Game().Stock->GetStockCard(p), out[40 + p]);
}

// A zero seed continues from the state left by the previous deal. Afterwards every card is counted
// once across 17 slots per seat, the stock and discard 1, where -2 marks an empty slot.
TEST_F(Deal, ConsecutiveDealsContinueOneSequence) {
    Players(0);
    Game().Deck->ShuffleCards(99);
    std::string first = Game().Hand->GetCardsString(SOUTH);
    int32_t stateAfter = RandomState();
    Game().Hand->ClearCards();
    Game().Deck->ShuffleCards(0);
    EXPECT_EQ(GetDealSeed(), stateAfter);
    EXPECT_NE(Game().Hand->GetCardsString(SOUTH), first);
    // Every card is in exactly one place.
    std::array<int, 52> seen{};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 17; ++i)
            if (int c = Game().Hand->GetCard(s, i); c != -2) ++seen[c];
    for (int p = 1; p <= Game().Stock->GetStockCount(); ++p) ++seen[Game().Stock->GetStockCard(p)];
    ++seen[Game().Stock->GetDiscard(1)];
    for (int c = 0; c < 52; ++c) EXPECT_EQ(seen[c], 1) << CardToText(c);
}

// Clearing m_flgNotSelected inside the human callback is what ends the wait; without it the cut
// would not finish.
TEST_F(Deal, TheCutWaitsForTheSouthPlayerWhenNorthDeals) {
    Players(0);
    Game().Table->m_flgCutDeck = true;
    Game().Player->SetDealer(NORTH);
    int waits = 0;
    g.host->human = [&] {
        ++waits;
        EXPECT_TRUE(Game().Deck->m_flgCuttingDeck);
        Game().Eng->m_Input.m_flgNotSelected = false;
    };
    Game().Deck->ShuffleCards(5);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(Game().Deck->m_flgCuttingDeck);
    EXPECT_EQ(g.host->prompts.front(), "Please select a card to cut the deck...");
    EXPECT_EQ(Game().Hand->CountCards(SOUTH), 10);

    // South deals: North would cut, so no wait.
    Game().Hand->ClearCards();
    Game().Player->SetDealer(SOUTH);
    Game().Deck->ShuffleCards(6);
    EXPECT_EQ(waits, 1);
}

// The tenth event pump during the spread counts as the click, so the cut ends before all 51 cards
// are shown and no wait or prompt happens.
TEST_F(Deal, AClickWhileTheDeckSpreadsEndsTheCutWithoutThePrompt) {
    Players(0);
    Game().Table->m_flgCutDeck = true;
    Game().Player->SetDealer(NORTH);
    int pumps = 0;
    g.host->events = [&] {
        if (Game().Deck->m_flgCuttingDeck && ++pumps == 10) Game().Eng->m_Input.m_flgNotSelected = false;
    };
    g.host->human = [] { FAIL() << "no wait expected"; };
    Game().Deck->ShuffleCards(5);
    EXPECT_LT(Game().Deck->m_iCutCardsShown, 51);
    EXPECT_TRUE(g.host->prompts.empty());
    EXPECT_EQ(Game().Hand->CountCards(NORTH), 10);
}

// The same seed dealt with and without a cut must give South identical cards.
TEST_F(Deal, TheCutDoesNotChangeTheDeal) {
    Players(0);
    Game().Player->SetDealer(NORTH);
    Game().Deck->ShuffleCards(31337);
    std::string uncut = Game().Hand->GetCardsString(SOUTH);
    Game().Hand->ClearCards();
    Game().Table->m_flgCutDeck = true;
    g.host->human = [] { Game().Eng->m_Input.m_flgNotSelected = false; };
    Game().Deck->ShuffleCards(31337);
    EXPECT_EQ(Game().Hand->GetCardsString(SOUTH), uncut);
}

// With a one-second delay and two rounds, each of the four steps waits 250 / 2 = 125 ticks, 500 in
// all. At most four cards are in flight, and sound 5 plays once.
TEST_F(Deal, DealingAnimationIsPacedAndCleanedUp) {
    Players(0);
    Game().Eng->m_sngDelaySecs = 1.0f;
    Game().Table->m_iShowDealCards = 2;
    uint32_t start = g.host->TickCount();
    size_t most = 0;
    g.host->events = [&] { most = std::max(most, Game().Deck->m_dealCards.size()); };
    Game().Deck->ShuffleCards(8);
    EXPECT_EQ(most, 4u);   // two rounds to two seats
    EXPECT_TRUE(Game().Deck->m_dealCards.empty());
    EXPECT_EQ(g.host->sounds, std::vector<int>{5});
    // Each of the four steps waits a quarter second divided by the rounds.
    EXPECT_EQ(g.host->TickCount() - start, 4u * 125u);
}

// The placed ace survives and nothing is dealt onto it; the shuffling flag is still cleared
// afterwards.
TEST_F(Deal, SuperRebidKeepsThePlacedCards) {
    Players(0);
    Game().Hand->SetCard(SOUTH, 0, TextToCard("AS"));
    Game().Eng->m_flgReplayToRound = true;   // a loaded game replaying: the flag survives the cut
    Game().Eng->m_flgSuperRebid = true;
    Game().Deck->ShuffleCards(3);
    EXPECT_EQ(Game().Hand->GetCardsString(SOUTH), "AS,");
    EXPECT_FALSE(Game().Deck->m_flgShuffling);
}

// Random.gif is never picked, yet ListPictures still lists three entries, with Stars, from the
// subfolder, last and marked shadowed.
TEST_F(Deal, PickRandomNeverReturnsTheRandomEntry) {
    WriteFile(g.home() / "Decks" / "Random.gif", "x");
    WriteFile(g.home() / "Decks" / "Blue.png", "x");
    WriteFile(g.home() / "Decks" / "Free" / "Stars.png", "x");
    for (int i = 0; i < 200; ++i) {
        std::string pick = Game().Deck->PickRandom();
        EXPECT_TRUE(pick == "\\Decks\\Blue.png" || pick == "\\Decks\\Free\\Stars.png") << pick;
    }
    auto list = Game().Deck->ListPictures("decks");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].label, "Stars");
    EXPECT_TRUE(list[2].shadowed);
    EXPECT_FALSE(list[0].shadowed);
}

// Answer 1 stores the second file listed; answer -1 cancels and leaves the stored name as it was.
TEST_F(Deal, DeckChooserStoresTheChoice) {
    WriteFile(g.home() / "Decks" / "Blue.png", "x");
    WriteFile(g.home() / "Decks" / "Green.png", "x");
    g.host->pictureAnswer = 1;
    Game().Deck->prompt();
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, "Green.png");
    EXPECT_EQ(g.host->statusTexts.front(), "Select a deck back to use...");
    g.host->pictureAnswer = -1;
    Game().Deck->prompt();
    EXPECT_EQ(Game().Table->m_theme.m_strDeckFname, "Green.png");   // cancelled: unchanged
}
