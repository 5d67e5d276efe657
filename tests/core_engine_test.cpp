#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/games.h"
#include "core/random.h"
#include "core/seats.h"
#include "core/startup.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A two-player game with North dealing first, no pacing and no cut.
struct Engine : ::testing::Test {
    HeadlessGame g;
    clsEngRummy* eng;
    clsHand* hand;
    clsStock* stock;
    clsBoard* board;
    PersonScript person;

    Engine() {
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        Game().Player->SetNotPlayingFlags();
        eng = Game().Eng.get();
        hand = Game().Hand.get();
        stock = Game().Stock.get();
        board = Game().Board.get();
        eng->m_flgFirstGame = false;
        eng->m_sngDelaySecs = 0;
        Game().Table->m_flgCutDeck = false;
        Game().Player->SetDealer(SOUTH);   // rotates to North for the first hand
        SeedRandom(20261212);
        g.host->human = [this] { person(); };
    }
    // North's draw decision of a turn; stops the game at the given turn.
    void StopAtTurn(int turn) {
        g.host->decide = [this, turn](std::string_view what, int seat) -> std::optional<int> {
            if (eng->GetRummyTurn() >= turn) eng->m_flgNewGame = true;
            if (what == "pickup") return PICK_STOCK;
            return std::nullopt;
        };
    }
    std::vector<std::string> HistoryLines() {
        std::vector<std::string> lines;
        std::string h = board->GetPlayHistory();
        for (size_t start = 0; start < h.size();) {
            size_t end = h.find("\r\n", start);
            lines.push_back(h.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return lines;
    }
};

}  // namespace

TEST_F(Engine, BothPassThenTheNonDealerMustDraw) {
    StopAtTurn(4);
    NewGame();
    auto lines = HistoryLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("01 South Pass (DW: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("02 North Pass (DW: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("03 South Draw ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" Discard "), std::string::npos);
    EXPECT_EQ(hand->CountCards(SOUTH), 10);
    EXPECT_EQ(hand->CountCards(NORTH), 10);
    EXPECT_EQ(stock->GetDiscardCount(), 3);    // the upcard, South's discard and North's
    EXPECT_EQ(eng->GetRummyTurn(), 4);         // North's first ordinary turn
    EXPECT_EQ(eng->m_iUserHasPlayed, 1);       // the pass; the forced draw was no choice
}

TEST_F(Engine, AfterTheOpponentPassedTheLinesSayWhatHappened) {
    Game().Player->SetDealer(NORTH);   // rotates to South: North is offered the upcard first
    std::string status, prompt;
    const std::string north = Game().Player->GetName(NORTH);
    g.host->decide = [this](std::string_view what, int) -> std::optional<int> {
        if (eng->GetRummyTurn() >= 3) eng->m_flgNewGame = true;
        if (what == "pickup") return PICK_STOCK;
        return std::nullopt;
    };
    g.host->human = [&] {
        if (prompt.empty() && !g.host->prompts.empty()) {
            prompt = g.host->prompts.back();
            status = g.host->statusTexts.empty() ? std::string() : g.host->statusTexts.back();
        }
        person();
    };
    NewGame();
    auto lines = HistoryLines();
    ASSERT_GE(lines.size(), 1u);
    ASSERT_EQ(lines[0].rfind("01 North Pass", 0), 0u) << lines[0];
    // North's pass is over when South is asked: the line no longer says he will pass.
    EXPECT_EQ(status, north + " passed.");
    EXPECT_EQ(prompt, "Click the Upcard to draw it, or the Stock to pass too...");
}

TEST_F(Engine, AThrowTakesTheKeyboardFrameOffTheHand) {
    person.takeUpcard = true;
    StopAtTurn(2);
    // The person has walked the arrow keys' frame onto a card before throwing.
    int framed = NO_CARD;
    person.discardSlot = [&] {
        for (int slot = 0; slot < clsHand::MAX_CARDS && framed == NO_CARD; ++slot)
            if (hand->GetCard(SOUTH, slot) != NO_CARD) framed = hand->m_iHighLight = slot;
        return -2;
    };
    int frameAfter = -9;
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (seat == SOUTH && what == "Discard") frameAfter = hand->m_iHighLight;
    };
    NewGame();
    ASSERT_NE(framed, NO_CARD);
    EXPECT_EQ(frameAfter, NO_CARD);
}

TEST_F(Engine, TakingTheUpcardAndDiscardingAtOnce) {
    person.takeUpcard = true;
    StopAtTurn(2);
    int upcard = -2;
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (what == "pickup" && seat == SOUTH) {
            upcard = stock->m_iLastPickup;
            EXPECT_EQ(hand->CountCards(SOUTH), 11);
        }
    };
    NewGame();
    ASSERT_NE(upcard, -2);
    auto lines = HistoryLines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("01 South Pkup " + CardToText(upcard) + " Discard ", 0), 0u) << lines[0];
    EXPECT_FALSE(hand->HasCardValue(SOUTH, stock->GetDiscard(2)));
}

TEST_F(Engine, DealingTheLastCardToThePlayerSkipsTheOffer) {
    Game().Scorecard->m_flgDealLastToPlayer = true;
    StopAtTurn(1);
    NewGame();
    auto lines = HistoryLines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("00 South Discard ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" (DW: "), std::string::npos);
    EXPECT_EQ(lines[0].find("  (DW: "), std::string::npos);   // one blank, not two
    EXPECT_EQ(hand->CountCards(SOUTH), 10);
}

TEST_F(Engine, TheHandIsDrawnWhenTheStockRunsLow) {
    g.host->decide = [](std::string_view what, int) -> std::optional<int> {
        if (what == "mood") return 0;   // nobody knocks
        return std::nullopt;
    };
    int scored = 0;
    g.host->windowShown = [&](std::string_view) {
        ++scored;
        EXPECT_EQ(stock->GetStockCount(), 2);
        EXPECT_TRUE(stock->IsStockRanOut());
        EXPECT_FALSE(Game().Scorecard->m_flgPlayerHasGoneOut);
        eng->m_flgNewGame = true;
    };
    // South never knocks either: the script only ever discards.
    NewGame();
    EXPECT_EQ(scored, 1);
    // 31 cards in the stock, 29 drawn: the last turn started with 3 left.
    EXPECT_NE(board->GetPlayHistory().find("North Draw"), std::string::npos);
}

TEST_F(Engine, KnockerRefusedWithTwoCardsRaised) {
    StopAtTurn(99);
    bool tried = false;
    g.host->human = [&] {
        if (!tried && eng->IsDiscarding()) {
            tried = true;
            hand->SetPassSelectionString(CardToText(hand->GetCard(SOUTH, 0)) + "," + CardToText(hand->GetCard(SOUTH, 1)));
            Game().Scorecard->SetKnockerClicked(1);
            Game().Eng->m_Input.m_flgNotSelected = false;
            return;
        }
        if (tried) eng->m_flgNewGame = true;
        person();
    };
    NewGame();
    ASSERT_TRUE(tried);
    bool refused = false;
    for (const auto& m : g.host->messages)
        refused |= m.rfind("Sorry, but you cannot knock until your deadwood is under the limit of 10", 0) == 0;
    EXPECT_TRUE(refused);
    EXPECT_EQ(stock->GetDiscardCount(), 1);   // nothing was thrown
}

TEST_F(Engine, TheCardJustTakenCannotBeThrownBack) {
    person.takeUpcard = true;
    StopAtTurn(2);
    int attempts = 0;
    person.discardSlot = [&] {
        // First raise the card just taken, then behave.
        if (attempts++ == 0) return hand->Card2Index(SOUTH, stock->m_iLastPickupFromDiscards);
        return -2;
    };
    // The upcard taken, and South's throw as it happens: the turn's own record is
    // cleared once the turn is over.
    int taken = -2, thrown = -2, throws = 0;
    bool heldWhenThrowing = false;
    g.host->afterMove = [&](std::string_view what, int seat) {
        if (seat != SOUTH) return;
        if (what == "pickup") taken = stock->m_iLastPickupFromDiscards;
        if (what == "Discard") {
            ++throws;
            thrown = stock->GetDiscard(stock->GetDiscardCount());
            heldWhenThrowing = hand->HasCardValue(SOUTH, taken);
        }
    };
    NewGame();
    const auto& p = g.host->prompts;
    EXPECT_NE(std::find(p.begin(), p.end(), "Sorry, you can't discard the card you just drew from the discard pile"), p.end());
    ASSERT_NE(taken, -2);
    EXPECT_GE(attempts, 2);
    // The refusal threw nothing: one throw in the turn, another card, the upcard kept.
    EXPECT_EQ(throws, 1);
    EXPECT_NE(thrown, taken);
    EXPECT_TRUE(heldWhenThrowing);
}

TEST_F(Engine, TakeBackReplaysSilentlyToThePreviousDecision) {
    // South passes, North passes, South must draw and discards at turn 3, North
    // plays turn 4; at South's draw of turn 5 the person takes back the discard.
    g.host->decide = [](std::string_view what, int) -> std::optional<int> {
        if (what == "pickup") return PICK_STOCK;
        if (what == "mood") return 0;
        return std::nullopt;
    };
    std::string southBefore;
    int discardsBefore = 0;
    int waitsAfterTakeBack = 0;
    bool tookBack = false;
    g.host->human = [&] {
        if (eng->GetRummyTurn() == 3 && eng->IsDiscarding() && southBefore.empty()) {
            southBefore = hand->GetCardsString(SOUTH);
            discardsBefore = stock->GetDiscardCount();
        }
        if (!tookBack && eng->GetRummyTurn() == 5 && eng->IsState(gamestate::kPickup)) {
            tookBack = true;
            eng->m_flgUndoPlay = true;
            return;
        }
        if (tookBack) {
            ++waitsAfterTakeBack;
            // Back at South's discard of turn 3 (the forced draw was no choice), as it was.
            EXPECT_EQ(eng->GetRummyTurn(), 3);
            EXPECT_TRUE(eng->IsDiscarding());
            EXPECT_FALSE(eng->m_flgReplayToRound);
            EXPECT_FALSE(eng->m_flgPlayout);
            EXPECT_EQ(hand->GetCardsString(SOUTH), southBefore);
            EXPECT_EQ(stock->GetDiscardCount(), discardsBefore);
            std::string h = board->GetPlayHistory();
            EXPECT_NE(h.find("02 North Pass"), std::string::npos);
            EXPECT_NE(h.find("03 South Draw"), std::string::npos);
            EXPECT_EQ(h.find(" Discard "), std::string::npos);
            EXPECT_EQ(h.find("04 North"), std::string::npos);
            eng->m_flgNewGame = true;
            return;
        }
        person();
    };
    NewGame();
    EXPECT_TRUE(tookBack);
    EXPECT_EQ(waitsAfterTakeBack, 1);
}

TEST_F(Engine, PlayoutOfTheGameNeverWaitsOrPrompts) {
    eng->m_flgPlayoutGame = true;
    eng->m_flgDemoMode = true;   // keeps the playout on from game to game
    g.host->human = [] { FAIL() << "no wait for the person during a playout"; };
    int windows = 0, moves = 0;
    g.host->windowShown = [&](std::string_view) { ++windows; };
    g.host->afterMove = [&](std::string_view, int) { ++moves; };
    uint32_t start = g.host->TickCount();
    NewGame();   // one whole game, to its winner
    EXPECT_TRUE(eng->IsState(gamestate::kGameOver));
    EXPECT_GT(moves, 40);
    EXPECT_EQ(g.host->TickCount(), start);   // no pacing at all
    for (const auto& p : g.host->prompts) EXPECT_TRUE(p.empty()) << p;
    EXPECT_EQ(windows, 0);                   // no score or winner windows either
    EXPECT_NE(Game().Scorecard->GetWinPos(), -2);
}

TEST_F(Engine, EnterOnARaisedCardDiscardsIt) {
    StopAtTurn(4);
    g.host->human = [&] {
        if (eng->IsDiscarding() && hand->GetPassSelectCount() == 0) {
            hand->m_iHighLight = 0;
            eng->KeyUp(38, false);   // up raises the highlighted card
            return;
        }
        if (eng->IsDiscarding()) {
            EXPECT_TRUE(eng->KeyUp(13, false));   // Enter throws it
            return;
        }
        eng->KeyUp('S', false);   // S: the stock
    };
    NewGame();
    EXPECT_NE(board->GetPlayHistory().find("03 South Draw"), std::string::npos);
    EXPECT_NE(board->GetPlayHistory().find(" Discard "), std::string::npos);
}

// A hint marks a pile of the hand it was given for; the same hand replayed, or a
// new deal, starts with no pile marked and no hint showing.
TEST_F(Engine, AHintGoesWithTheHandItWasGivenFor) {
    int stage = 0;
    g.host->human = [&] {
        const bool offered = eng->IsUpcardOffer() && Game().Indicator->GetPosition() == SOUTH;
        if (!offered || stage > 2) return person();
        if (stage > 0) {
            EXPECT_EQ(stock->m_iHintedPickup, NO_CARD) << "stage " << stage;
            EXPECT_FALSE(Game().AIShared->m_flgHinting) << "stage " << stage;
        }
        if (stage == 2) {
            ++stage;
            eng->m_flgNewGame = true;
            return;
        }
        Game().AIRummy->PlayHint(false);
        EXPECT_NE(stock->m_iHintedPickup, NO_CARD);
        EXPECT_TRUE(Game().AIShared->m_flgHinting);
        // "Replay hand" first, then "Redeal".
        if (stage == 0) eng->m_flgRebidHand = true;
        else eng->m_flgRedealHand = true;
        ++stage;
    };
    NewGame();
    EXPECT_EQ(stage, 3);
}

// A hand started again from its deal, by Ctrl+B or because the opponents changed,
// shows and records the deadwood of the dealt cards, not of the abandoned hand.
TEST_F(Engine, AHandStartedAgainCountsTheDeadwoodOfItsDeal) {
    struct Case {
        const char* how;
        std::function<void()> restart;
    };
    const Case cases[] = {
        {"Ctrl+B", [] { CmdReplayHand(); }},
        {"new opponents", [] { Game().Table->setDifficulty(4, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        eng->m_flgNewGame = false;
        int dealtDeadwood = -1, deadwoodAgain = -1;
        int stage = 0;   // 0 first offer, 1 playing on, 2 offered again after the restart
        g.host->human = [&] {
            const bool offered = eng->IsUpcardOffer() && Game().Indicator->GetPosition() == SOUTH;
            if (stage == 0 && offered) {
                dealtDeadwood = hand->GetDeadwoodPoints(SOUTH);
                stage = 1;
            } else if (stage == 1 && eng->IsDiscarding() && eng->GetRummyTurn() >= 3 && hand->GetPassSelectCount() == 0) {
                stage = 2;
                c.restart();
                return;
            } else if (stage == 2 && offered) {
                deadwoodAgain = hand->GetDeadwoodPoints(SOUTH);
                stock->SetStockClicked(true);   // South passes the upcard
                eng->m_Input.m_flgNotSelected = false;
                stage = 3;
                return;
            } else if (stage == 3) {
                eng->m_flgNewGame = true;
                return;
            }
            person();
        };
        NewGame();
        ASSERT_EQ(stage, 3);
        EXPECT_EQ(deadwoodAgain, dealtDeadwood);
        const std::string pass = "South Pass (DW: " + std::to_string(dealtDeadwood) + ")";
        EXPECT_NE(board->GetPlayHistory().find(pass), std::string::npos) << board->GetPlayHistory();
    }
}
