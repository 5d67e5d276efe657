#include "core/clsEngRummy.h"

#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/seats.h"
#include "core/waits.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "core/clsStock.h"
#include "session/clsNetwork.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

// The deal and the turns are still to come; until then a hand is one wait for
// the person followed by a drawn result, so the game loop can run and be steered.

void clsEngRummy::NewBidBlind() {
    m_iRummyTurn = 0;
    if (auto* stock = Game().Stock.get()) stock->SetStockRanOut(false);
}

void clsEngRummy::NewBid() {
    if (!m_flgRebidHand) return;
    m_flgRebidHand = false;
    m_flgSuperRebid = false;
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
    WaitForHuman();
    if (IsRestartPending() || m_flgReplayHand || m_flgUndoPlay) return;
    // No deal yet, so the hand ends as if the stock had run out.
    if (auto* stock = Game().Stock.get()) stock->SetStockRanOut(true);
    if (auto* score = Game().Scorecard.get()) score->m_iWhoWonLastHand = NOBODY;
    EndHand();
}
