#include "core/clsEngRummy.h"

#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/seats.h"
#include "core/waits.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsStock.h"
#include "core/runtime.h"
#include "session/clsNetwork.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

// The deal and the turns are still to come; until then a hand is one wait for
// the person followed by a drawn result, so the game loop can run and be steered.

void clsEngRummy::NewBidBlind() {
    m_iRummyTurn = 0;
    m_flgRebidHand = false;
    GameObjects& g = Game();
    if (!m_flgReplayToRound && g.Hand) g.Hand->ResetPassCards();
    if (!m_flgSuperRebid) {
        if (m_flgNewGame || m_flgRedealHand) return;
        g.Stock->ClearDiscards(false);
        if (!m_flgPlayoutGame) SetStatusText("Shuffling and dealing cards...");
        g.Deck->ShuffleCards(0);
        if (!HasGame() || !Game().Eng) return;
        g.Hand->SortHands();
        g.Hand->SaveDealtHands();
    }
    int top = g.Stock->GetDiscard(g.Stock->GetDiscardCount());
    g.Scorecard->SetFirstUpcardRank(top == NO_CARD ? NO_CARD : CardRank(top));
    g.Scorecard->CalcKnockLimit();
    m_flgSuperRebid = false;
}

void clsEngRummy::NewBid() {
    if (!m_flgRebidHand) return;
    m_flgRebidHand = false;
    m_flgSuperRebid = false;
    Game().Hand->RestoreCards(true);
    Game().Stock->ResetToOriginal();
}

void clsEngRummy::NewPlay() {
    m_flgReplayHand = false;
    m_flgUndoPlay = false;
    m_iUserHasPlayed = 0;
    m_iRummyTurn = 1;
    m_strGameState = "Pickup";
    if (auto* net = Game().Network.get()) net->SetState(6);
    if (auto* table = Game().Table.get()) {
        table->m_iSelected = -2;
        table->m_timePauseStart = Host().TickCount();
    }
    ShowPrompt("Your turn: click the table or press Space to play the hand.");
    WaitForHuman();
    ShowPrompt("");
    if (IsRestartPending() || m_flgReplayHand || m_flgUndoPlay) return;
    // No deal yet, so the hand ends as if the stock had run out.
    if (auto* stock = Game().Stock.get()) stock->SetStockRanOut(true);
    if (auto* score = Game().Scorecard.get()) score->m_iWhoWonLastHand = NOBODY;
    EndHand();
}
