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
        // Every one for himself: points are penalties, so the fewest lead.
        {3, {50, 10, 30, 5}, {C::Red, C::DarkBlue, C::DarkBlue, C::Green}},
        {3, {50, 10, 10, 5}, {C::Red, C::DarkBlue, C::DarkBlue, C::Green}},
        {3, {5, 10, 30, 5}, {C::DarkBlue, C::DarkBlue, C::Red, C::DarkBlue}},
        {3, {0, 20, 70, 40}, {C::Green, C::DarkBlue, C::Red, C::DarkBlue}},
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

// A game limited to fewer than 99 hands counts them against the limit.
TEST(HandCounter, CountsAgainstASmallLimit) {
    struct Case {
        int hand, maxHands;
        const char* text;
    };
    const Case cases[] = {
        {3, 10, "H3 of 10"}, {1, 98, "H1 of 98"}, {7, 99, "Hand #7"}, {4, 1000, "Hand #4"}, {0, 5, "H0 of 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(HandCounterText(c.hand, c.maxHands), c.text) << c.hand << " of " << c.maxHands;
}

TEST_F(ScorePad, TheCounterFollowsTheGamesHandLimit) {
    score->SetHandNumInGame(3);
    score->m_iGameHandLimit = 10;
    EXPECT_EQ(GetScorePadContents().handCounter, "H3 of 10");
    score->m_iGameHandLimit = 0;   // no limit
    EXPECT_EQ(GetScorePadContents().handCounter, "Hand #3");
}

TEST_F(ScorePad, TheOptionHidesIt) {
    Config(0);
    ASSERT_TRUE(GetScorePadContents().visible);
    score->SetVisible(false);
    EXPECT_FALSE(GetScorePadContents().visible);
}

// Partners: South, North, West, East; each pair's score once, on its first line,
// and every line dark blue whoever leads.
TEST_F(ScorePad, PartnersShareOneScoreForTheirTwoNames) {
    Config(3);
    score->m_flgIsTeams = true;
    score->SetScoreHidden(TEAM_NORTH_SOUTH, 70);
    score->SetScoreHidden(TEAM_WEST_EAST, 15);
    const char* names[4] = {"Sam", "Wendy", "Nora", "Eli"};
    for (int seat = 0; seat < 4; ++seat) player->SetPosition(seat, names[seat]);
    const ScorePadContents pad = GetScorePadContents();
    EXPECT_TRUE(pad.partnershipRule);
    ASSERT_EQ(pad.lines.size(), 4u);
    const char* order[4] = {"Sam", "Nora", "Wendy", "Eli"};
    const char* scores[4] = {"70", "", "15", ""};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pad.lines[i].name, order[i]) << i;
        EXPECT_EQ(pad.lines[i].score, scores[i]) << i;
        EXPECT_EQ(pad.lines[i].colour, PadColour::DarkBlue) << i;
    }
}

// The pad is drawn where the table judges clicks on it: the pad, its knocker and
// the hint bar's three buttons, in the order they are drawn.
TEST_F(ScorePad, ItLiesWhereClicksAreJudged) {
    score->m_iTop = 500;
    score->Resize();
    const ScorePadContents pad = GetScorePadContents();
    EXPECT_EQ(pad.left, score->m_iLeft);
    EXPECT_EQ(pad.top, score->m_iTop);
    EXPECT_EQ(pad.height, score->m_iHeight);
    EXPECT_EQ(pad.knockerLeft, score->GetKnockerLeft());
    EXPECT_EQ(pad.knockerTop, score->GetKnockerTop());
    ASSERT_EQ(pad.hintBar.size(), 3u);
    EXPECT_EQ(pad.hintBar[0].caption, "Hint");
    EXPECT_EQ(pad.hintBar[0].left, score->m_iHintBarHintLeft);
    EXPECT_EQ(pad.hintBar[1].caption, "Undo");
    EXPECT_EQ(pad.hintBar[1].top, score->m_iHintBarUndoTop);
    EXPECT_EQ(pad.hintBar[2].caption, "Menu");
    EXPECT_EQ(pad.hintBar[2].width, score->m_iHintBarMenuWidth);
    EXPECT_GT(pad.hintBar[2].width, 0);
    EXPECT_EQ(pad.hintBarHeight, score->m_iHintBarHeight);
}
