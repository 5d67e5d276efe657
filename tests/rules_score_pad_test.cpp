#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/random.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsScorecard.h"
#include "rules/score_pad.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
struct ScorePad : ::testing::Test {
    HeadlessGame g;
    clsScorecard* score;
    clsPlayer* player;
    ScorePad() {
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        score = Game().Scorecard.get();
        player = Game().Player.get();
        Game().Eng->m_strGameState = "Pickup";
    }
    void Config(int n) {
        score->SetPlayerConfigOption(n);
        player->SetNotPlayingFlags();
    }
};
}  // namespace

TEST_F(ScorePad, NothingBeforeTheFirstGame) {
    Game().Eng->m_strGameState = "StartupDone";
    EXPECT_FALSE(GetScorePadContents().visible);
    Game().Eng->m_strGameState = "NewHand";
    EXPECT_TRUE(GetScorePadContents().visible);
}

TEST_F(ScorePad, ScoreColours) {
    using C = PadColour;
    struct Case {
        int config;
        std::array<int, 4> scores;   // S W N E
        std::vector<C> colours;      // per playing seat in seat order
    };
    const std::vector<Case> cases = {
        {0, {40, 0, 20, 0}, {C::Green, C::Red}},
        {0, {20, 0, 20, 0}, {C::DarkBlue, C::DarkBlue}},
        {3, {50, 10, 30, 5}, {C::Green, C::DarkBlue, C::DarkBlue, C::Red}},
        {3, {50, 10, 10, 5}, {C::Green, C::DarkBlue, C::DarkBlue, C::Red}},
        {3, {5, 10, 30, 5}, {C::DarkBlue, C::DarkBlue, C::Green, C::DarkBlue}},
    };
    for (const Case& c : cases) {
        Config(c.config);
        for (int s = 0; s < 4; ++s) score->SetScoreHidden(s, c.scores[static_cast<size_t>(s)]);
        ScorePadContents pad = GetScorePadContents();
        ASSERT_EQ(pad.lines.size(), c.colours.size());
        for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(pad.lines[i].colour, c.colours[i]) << c.scores[0] << " line " << i;
    }
}

TEST_F(ScorePad, NamesTurnDeadwoodAndCounters) {
    Config(0);
    player->SetPosition(NORTH, "Bartholomew");
    Game().Indicator->SetPosition(NORTH);
    score->SetHandNumInGame(4);
    player->SetDealer(NORTH);
    SetDealSeed(1234567);
    ScorePadContents pad = GetScorePadContents();
    ASSERT_EQ(pad.lines.size(), 2u);
    EXPECT_EQ(pad.lines[1].name, "Bartholo");
    EXPECT_TRUE(pad.lines[1].highlighted);
    EXPECT_FALSE(pad.lines[0].highlighted);
    EXPECT_EQ(pad.handCounter, "Hand #4");
    EXPECT_EQ(pad.dealNumber, "Deal #: 1234567N");
    EXPECT_EQ(pad.deadwoodLine.rfind("Deadwood: +", 0), 0u);
    EXPECT_TRUE(pad.deadwoodUnderKnocker.empty());
    Game().Deck->m_flgCuttingDeck = true;
    EXPECT_TRUE(GetScorePadContents().dealNumber.empty());
    Game().Deck->m_flgCuttingDeck = false;
    SetDealSeed(0);
    EXPECT_TRUE(GetScorePadContents().dealNumber.empty());

    Config(3);
    pad = GetScorePadContents();
    EXPECT_EQ(pad.lines.size(), 4u);
    EXPECT_TRUE(pad.deadwoodLine.empty());
    EXPECT_EQ(pad.deadwoodUnderKnocker.rfind("+", 0), 0u);
}

TEST_F(ScorePad, StatusWords) {
    clsEngRummy& eng = *Game().Eng;
    EXPECT_EQ(GetScorePadContents().statusWord, "");
    eng.m_flgPlayout = true;
    EXPECT_EQ(GetScorePadContents().statusWord, "Playout Hand");
    eng.m_flgPlayoutGame = true;
    EXPECT_EQ(GetScorePadContents().statusWord, "Playout Game");
    eng.m_flgDemoMode = true;
    EXPECT_EQ(GetScorePadContents().statusWord, "Demo-Click to play");
    eng.m_flgPlayout = eng.m_flgPlayoutGame = false;
    EXPECT_EQ(GetScorePadContents().statusWord, "Demo");
}

TEST_F(ScorePad, TheKnockerIsLargeWhenSomebodyWentOut) {
    Config(0);
    Game().Eng->m_strGameState = "DiscardOrMeld";   // a knock ends a discard
    EXPECT_FALSE(GetScorePadContents().largeKnocker);
    score->m_flgPlayerHasGoneOut = true;
    EXPECT_TRUE(GetScorePadContents().largeKnocker);
    EXPECT_EQ(GetScorePadContents().knockLimit, score->GetKnockLimit());
}

TEST(KnockerLight, FollowsTheHandNotTheLeftoverFlags) {
    struct Case {
        const char* state;
        bool goneOut, southsTurn;
        int raised;
        bool canKnock, lit;
    };
    const Case cases[] = {
        // South may knock with the one raised card, on its own turn.
        {"DiscardOrMeld", false, true, 1, true, true},
        {"DiscardOrMeld", false, true, 0, true, false},
        {"DiscardOrMeld", false, true, 2, true, false},
        {"DiscardOrMeld", false, true, 1, false, false},
        {"DiscardOrMeld", false, false, 1, true, false},
        // Somebody went out: lit while the hand is ended and scored.
        {"DiscardOrMeld", true, false, 0, false, true},
        {"GameOver", true, false, 0, false, true},
        // The next deal and its upcard offer: dark, whatever was left on.
        {"NewHand", true, false, 0, true, false},
        {"PickupOrPass", true, true, 0, true, false},
        {"PickupOrPass", false, true, 1, true, false},
        {"Pickup", false, true, 1, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKnockerLit({c.state, c.goneOut, c.southsTurn, c.raised, c.canKnock}), c.lit)
            << c.state << " out " << c.goneOut << " turn " << c.southsTurn << " raised " << c.raised << " can " << c.canKnock;
}

TEST_F(ScorePad, TheKnockerGoesDarkWhenTheNextHandIsDealt) {
    Config(0);
    // South knocked: the engine had the knocker enabled for the raised card.
    Game().Eng->m_strGameState = "DiscardOrMeld";
    Game().Indicator->SetPosition(SOUTH);
    score->SetKnockerEnabled(true);
    score->m_flgPlayerHasGoneOut = true;
    EXPECT_TRUE(GetScorePadContents().largeKnocker);
    score->ScoreHand();
    EXPECT_FALSE(score->IsKnockerEnabled());
    EXPECT_TRUE(GetScorePadContents().largeKnocker);   // the result is read
    // The next deal, then its upcard offer to South: the flags of the last hand still stand.
    Game().Eng->m_strGameState = "NewHand";
    EXPECT_FALSE(GetScorePadContents().largeKnocker);
    Game().Eng->m_strGameState = "PickupOrPass";
    score->m_flgPlayerHasGoneOut = false;
    score->SetKnockerEnabled(true);   // as a hint to knock would leave it
    EXPECT_FALSE(GetScorePadContents().largeKnocker);
}
