// Take-back, the silent replay and the keyboard during a hand.
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsTable.h"

// Runs inside the wait loops when m_flgUndoPlay is seen. It removes the last play from the board's
// history, resets hand, stock, melds and scores to the hand's start, and arms a silent replay up
// to the current turn with rebid and forced playout. The turn loops then replay the history and
// stop where the removed play was.
void clsEngRummy::HandleTakeBack() {
    GameObjects& g = Game();
    // The history is cut first, so the replay runs out of records just before the play taken back.
    g.Board->UndoPlayFromHistory();
    m_flgUndoPlay = false;
    // Guarded so the count never drops below zero.
    if (m_iUserHasPlayed > 0) --m_iUserHasPlayed;
    // The replay plays every seat from the history; the playout state returns afterwards.
    m_flgWasPlayout = m_flgPlayout;
    m_flgWasPlayoutGame = m_flgPlayoutGame;
    m_flgRebidHand = true;
    m_flgReplayToRound = true;
    m_flgPlayout = true;
    m_iRoundToPlayTo = m_iRummyTurn;
    g.Hand->ResetPassCards();
    g.Hand->RestoreCards(false);
    g.Stock->ResetToOriginal();
    g.Board->ClearMelds();
    g.Scorecard->ResetToOldScores();
}

// Called when the history runs out: no pickup or draw is recorded, or a recorded discard fails.
// Except in demo mode, where playout stays on, it restores the playout state HandleTakeBack saved.
void clsEngRummy::EndSilentReplay() {
    GameObjects& g = Game();
    m_flgWasAutoTestMode = false;
    m_flgReplayToRound = false;
    if (!m_flgDemoMode) {
        m_flgPlayout = m_flgWasPlayout;
        m_flgPlayoutGame = m_flgWasPlayoutGame;
        m_flgWasPlayout = m_flgWasPlayoutGame = false;
    }
    ShowPrompt("");
    // The replay skipped table refreshes, so melds for all four seats are recomputed and the hands
    // sorted before the table is drawn.
    for (int s = 0; s < 4; ++s) g.Hand->CalcMelds(s, false);
    g.Hand->SortHands();
    ShowPrompt("");
    RefreshTable();
}

// Returns true when the key was used; false lets the caller offer it elsewhere.
bool clsEngRummy::KeyUp(int keyCode, bool shift) {
    if (!NeedAll("clsEngRummy::KeyUp", &GameObjects::Table, &GameObjects::Stock, &GameObjects::Hand)) return false;
    GameObjects& g = Game();
    clsStock& stock = *g.Stock;
    const bool drawing = IsDrawing();
    // Outside the draw, the hand gets the key first.
    if (!drawing && g.Hand->KeyUp(keyCode, shift)) {
        RefreshTable();
        return true;
    }
    bool handled = false;
    // While drawing, 37 selects the stock and 39 the top of the discard pile; neither yet sets a
    // click flag.
    if (drawing && keyCode == 37) {
        m_Input.m_iSelected = PICK_STOCK;
        RefreshTable();
        return true;   // choosing a pile does not end the wait yet
    }
    if (drawing && keyCode == 39) {
        m_Input.m_iSelected = stock.GetDiscardCount();
        RefreshTable();
        return true;
    }
    if (drawing && keyCode == 13) {
        // Key 13 takes the selected pile, or the hinted pickup when none is selected; it counts as
        // handled only for PICK_STOCK or a discard index above zero.
        int pick = m_Input.m_iSelected != NO_CARD ? m_Input.m_iSelected : stock.m_iHintedPickup;
        if (pick == PICK_STOCK) stock.SetStockClicked(true);
        else if (pick > 0) stock.SetDiscardClicked(pick);
        handled = pick == PICK_STOCK || pick > 0;
    } else if (keyCode == 'D') {
        stock.SetDiscardClicked(stock.GetDiscardCount());
        handled = true;
    } else if (keyCode == 'S') {
        stock.SetStockClicked(true);
        handled = true;
    } else if (keyCode == 'K') {
        g.Scorecard->SetKnockerClicked(1);
        handled = true;
    } else if (keyCode == 13 && !drawing) {
        const std::string& prompt = CurrentPrompt();
        bool mentions = prompt.find("Enter") != std::string::npos || prompt.find("Knock") != std::string::npos;
        if ((prompt.empty() || !mentions) && (!IsDiscarding() || g.Hand->GetPassSelections(0) == NO_CARD))
            return false;   // nothing for the engine: the chat panel may take it
        int slot = g.Hand->GetCardPopup();
        if (slot != NO_CARD) m_Input.m_iSelected = slot;
        std::string hint = g.AIShared ? g.AIShared->m_strHintText : std::string();
        // When the hint proposes knocking, key 13 presses the knocker; otherwise, unless the
        // prompt mentions a meld or layoff, it discards the raised card at once.
        if (hint.find("knock and ") != std::string::npos) g.Scorecard->SetKnockerClicked(1);
        else if (prompt.find("meld") == std::string::npos && prompt.find("layoff") == std::string::npos)
            m_Input.m_flgDiscardImmediately = true;
        handled = true;
    }
    // Clearing m_flgNotSelected ends HumanDiscard's wait loop.
    if (handled) m_Input.m_flgNotSelected = false;
    return handled;
}
