// One ordinary turn: the draw, then the discard or the knock.
#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/shown_cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/tutorial.h"
#include "core/waits.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "sound/sound_slots.h"
#include "sound/taunts.h"
#include "table/clsTable.h"

// Plays one seat's turn. It clears the turn's flags, decides the pile by waiting for the person,
// asking the AI, or reading the history during a silent replay, then draws and discards through
// DiscardUntilThrown. When a redeal, rebid, new game or release is pending it returns early with
// nothing drawn, leaving those flags for the caller.
void clsEngRummy::NewTurn(int seat) {
    GameObjects& g = Game();
    clsTable& table = *g.Table;
    clsStock& stock = *g.Stock;
    clsSeatState& player = *g.Seats();
    // The delay setting scales all pacing: with 1 second, the computer's pause below is
    // Pace(start, 0.2, about 0.083); with 0, no prompt sound plays.
    const double m = m_sngDelaySecs;

    m_flgAlreadyMelded = m_flgAlreadyLaidOff = m_flgWasMultiplePickup = false;
    table.m_timePauseStart = Host().TickCount();
    m_Input.m_iSelected = NO_CARD;
    SetStatusText("");
    m_strGameState = gamestate::kPickup;
    // During a replay the history decides, so the pass selections are left alone.
    if (!m_flgReplayToRound) g.Hand->ResetPassCards();
    g.Network->SetState(6);
    if (IsHumanTurn(seat) && !m_flgReplayToRound) AdvanceTutorial();

    int choice = NO_CARD;
    // Repeats when the person's wait is handed to a playout or replay, or when the replay ends, so
    // the seat is decided again the other way.
    for (bool decided = false; !decided;) {
        if (IsHumanTurn(seat)) {
            // A take-back or a reload may have moved the position since the last move was kept.
            KeepAutosaveCurrent();
            if (m > 0) PlaySoundSlot(soundslot::kPrompt);
            if (g.AIShared && g.AIShared->m_flgAutoHint) g.AIRummy->PlayHint(false);
            stock.SetStockClicked(false);
            stock.SetDiscardClicked(NO_CARD);
            m_Input.m_iSelected = NO_CARD;
            bool handedOver = false;
            // Waits until a pile is clicked; from the second round on the status text is flagged
            // and a bad-play sound plays.
            for (int round = 0; !stock.GetStockClicked() && stock.GetDiscardClicked() == NO_CARD; ++round) {
                if (m_flgUndoPlay) HandleTakeBack();
                if (m_flgRedealHand || m_flgRebidHand || m_flgNewGame) return;
                if (IsPlayingOut() || m_flgReplayToRound) {
                    handedOver = true;
                    break;
                }
                // A tutorial correction stays on screen instead of the usual prompt.
                if (CurrentPrompt().find(" as shown in the tutorial") == std::string::npos) {
                    ShowPrompt("Click stock or discard pile to draw...");
                    SetStatusText("Click on a card in either the stock or discard pile", round > 0);
                }
                if (round > 0) PlaySoundSlot(soundslot::kBadPlay);
                // A knock before drawing is refused and the knocker reset, silently during a
                // replay.
                if (g.Scorecard->IsKnockerClicked()) {
                    g.Scorecard->SetKnockerClicked(0);
                    if (!m_flgReplayToRound) ShowMessage("Sorry, you must first select a discard before you can knock!");
                }
                m_Input.m_flgNotSelected = true;
                WaitForHuman();
                if (GameReleased()) return;
                if (m_flgRedealHand || m_flgReplayHand || m_flgNewGame) return;
                // In the tutorial the AI's pick for SOUTH is the expected one; a click on the
                // other pile is undone, so the loop waits again.
                if (m_iTutorialStep > 0 && (stock.GetStockClicked() || stock.GetDiscardClicked() != NO_CARD)) {
                    int expected = g.AIRummy->ChoosePickup(SOUTH);
                    if (expected == PICK_STOCK && stock.GetDiscardClicked() != NO_CARD) {
                        SetStatusText("Sorry, you must draw from the stock as shown in the tutorial!");
                        stock.SetDiscardClicked(NO_CARD);
                    } else if (expected != PICK_STOCK && stock.GetStockClicked()) {
                        SetStatusText("Sorry, you must pickup the " + CardToShownText(stock.GetDiscard(stock.GetDiscardCount())) +
                                      " as shown in the tutorial!");
                        stock.SetStockClicked(false);
                    }
                }
            }
            if (handedOver) continue;   // decide again as a playout or replay
            if (g.AIShared) g.AIShared->m_flgHinting = false;
            ShowPrompt("");
            SetStatusText("");
            // The stock wins when both flags are set.
            choice = stock.GetStockClicked() ? PICK_STOCK : stock.GetDiscardClicked();
            decided = true;
        } else {
            // Outside playout and replay the computer's turn is announced and given a pause; a
            // release or pending restart ends the turn.
            if (!IsPlayingOut() && !m_flgReplayToRound) {
                SetStatusText("It is " + player.GetName(seat) + "'s turn to play...");
                Delay(-1, 1);
                if (GameReleased() || IsRestartPending()) return;
            }
            // The replay reads the recorded move: Pkup takes the top discard, Draw the stock; with
            // neither recorded, the replay has caught up, so it ends and the loop decides again
            // live.
            if (m_flgReplayToRound) {
                if (!g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Pkup").empty()) {
                    choice = stock.GetDiscardCount();
                } else if (!g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Draw").empty()) {
                    choice = PICK_STOCK;
                } else {
                    EndSilentReplay();
                    continue;
                }
            } else {
                choice = g.AIRummy->ChoosePickup(seat);
            }
            decided = true;
        }
    }
    // Counts South's draws for CmdTakeBack's check.
    if (seat == SOUTH) ++m_iUserHasPlayed;
    // Only computer or playout turns are paced, never during a replay.
    if ((!IsHumanTurn(seat) || IsPlayingOut()) && !m_flgReplayToRound) Pace(table.m_timePauseStart, m / 5, m / 12);

    const turnrules::PilesOpen piles = turnrules::PilesThatMayBeTaken(turnrules::DrawKind::Ordinary, stock.GetDiscardCount());
    // The stock is used when chosen, or when the rules for this discard count do not open the
    // discard pile.
    if (choice == PICK_STOCK || !piles.discardPile) DrawFromStock(seat);
    else TakeFromDiscardPile(seat);
    if (!m_flgReplayToRound) RefreshTable();
    if (m_iTutorialStep > 0) Delay(-1, 1);

    // False means the turn was cut short; the taunt and the clearing of pickup records are
    // skipped.
    if (!DiscardUntilThrown(seat)) return;
    if (g.AIShared) g.AIShared->m_flgHinting = false;
    TauntAfterTurn();
    // Cleared after the turn so the next discard check, which reads m_iLastPickupFromDiscards,
    // does not see this seat's pickup.
    stock.m_iLastPickup = NO_CARD;
    stock.m_iLastPickupFromDiscards = NO_CARD;
}

// Prepares the discard state, then sends the turn to the silent replay, the person or the
// computer, returning that path's result; 0 after a replayed discard or a release.
int clsEngRummy::DiscardPhase(int seat) {
    GameObjects& g = Game();
    m_strGameState = gamestate::kDiscardOrMeld;
    g.Stock->SetDiscardClicked(NO_CARD);
    m_Input.m_iSelected = NO_CARD;
    g.Table->m_timePauseStart = Host().TickCount();
    // A replayed discard that succeeds returns at once; an empty record or a failed discard ends
    // the replay, and the seat then discards live.
    if (m_flgReplayToRound) {
        std::string text = g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Discard");
        // A recorded card the seat does not hold ends the replay here rather than looping on it.
        if (!text.empty() && Discard(seat, TextToCard(text), "Discard")) return 0;
        EndSilentReplay();
    }
    int result;
    // During a playout South's discard goes to the computer as well.
    if (seat == SOUTH && !IsPlayingOut()) {
        result = HumanDiscard(seat);
        if (GameReleased()) return 0;
        if (g.AIShared && g.AIShared->m_flgHinting) {
            g.AIShared->m_flgHinting = false;
            RefreshTable();
        }
    } else {
        result = ComputerDiscard(seat);
    }
    if (!m_flgReplayToRound) {
        g.Hand->ResetPassCards();
        RefreshTable();
    }
    return result;
}

// Always returns 0. It asks the AI for a slot, pauses, knocks when the AI's mood is 2, and then
// throws the card.
int clsEngRummy::ComputerDiscard(int seat) {
    GameObjects& g = Game();
    if (!IsPlayingOut()) SetStatusText("It is " + g.Seats()->GetName(seat) + "'s turn to discard...");
    uint32_t start = Host().TickCount();
    // An empty hand has nothing to throw.
    if (g.Hand->CountCards(seat) == 0) return 0;
    int slot = g.AIRummy->ChooseDiscard(seat);
    int card = g.Hand->GetCard(seat, slot);
    if (card == NO_CARD) {
        // A choice that names no card falls back to the last card held.
        for (int i = clsHand::MAX_CARDS - 1; i >= 0 && card == NO_CARD; --i) card = g.Hand->GetCard(seat, i);
    }
    // With a 2-second delay the pacing arguments are 0.5 and about 0.17.
    Pace(start, m_sngDelaySecs / 4, m_sngDelaySecs / 12);
    // Mood 2 is the knock, the same test the tutorial checks in HumanDiscard use. The taunt
    // differs between zero deadwood and any other amount.
    if (g.AIRummy->ChooseMood(seat) == 2) {
        g.Scorecard->m_flgPlayerHasGoneOut = true;
        if (!m_flgReplayToRound) g.Seats()->ShowTaunt(g.Hand->GetDeadwoodPoints(seat) == 0 ? 12 : 11, seat, NOBODY);
        PlaySoundSlot(soundslot::kKnock);
        RefreshTable();
        if (!m_flgPlayoutGame && !m_flgReplayToRound) Delay(-1, 0.5);
    }
    // The computer's knock is recorded through m_flgPlayerHasGoneOut, and its card is thrown with
    // the Discard label; the person's knock passes Knock instead.
    Discard(seat, card, "Discard");
    return 0;
}

// Loops until the person's discard or knock is accepted or the wait is abandoned, and returns 0 on
// every path, including the hand-over to ComputerDiscard. Each pass redraws the prompt from the
// selection, waits, reads the selection again, and then tries the knocker, the discard request and
// a card click, in that order.
int clsEngRummy::HumanDiscard(int seat) {
    GameObjects& g = Game();
    clsStock& stock = *g.Stock;
    clsHand& hand = *g.Hand;
    clsScorecard& score = *g.Scorecard;
    KeepAutosaveCurrent();
    score.SetKnockerClicked(0);
    stock.SetStockClicked(false);
    stock.SetDiscardClicked(NO_CARD);
    hand.ResetPassCards();
    AdvanceTutorial();
    // refusedKnock and invalidClick carry one pass's failure into the next pass's prompt; hinted
    // limits auto-hint to once per discard.
    bool refusedKnock = false, invalidClick = false, hinted = false;
    for (;;) {
        // The knocker is live only with one card raised; the prompt says what a click does now.
        int selected = hand.GetPassSelectCount() == 1 ? hand.GetPassSelections(0) : NO_CARD;
        bool knockerEnabled = hand.GetPassSelectCount() == 1 && score.CanKnock(seat);
        score.SetKnockerEnabled(knockerEnabled);
        if (!IsPlayingOut() && !m_flgReplayToRound) {
            if (selected != NO_CARD) {
                if (knockerEnabled)
                    ShowPrompt(turnrules::MayGoOut(hand.GetDeadwoodPoints(seat), score.GetKnockLimit()) == turnrules::GoingOut::Gin
                                   ? "Click the scorecard knocker to Gin or here to discard..."
                                   : "Click the scorecard knocker to Knock or here to discard...");
                else
                    ShowPrompt("Click here or press Enter to confirm your discard...");
                if (refusedKnock) SetStatusText("You cannot knock until your deadwood is under the knock limit!", true);
                else if (invalidClick)
                    SetStatusText(knockerEnabled ? "You must discard or Knock to end your turn" : "Click here to confirm your discard...",
                                  true);
                else
                    SetStatusText(knockerEnabled ? "You must discard or Knock to end your turn"
                                                 : "You must discard: Click the card again, or the discard pile, to discard");
            } else {
                ShowPrompt("Click one of your cards to discard for the " + CardToShownText(stock.m_iLastPickup) + "...");
                if (!refusedKnock) SetStatusText("You must discard: Click on a card to select it", invalidClick);
            }
        }
        // A refused knock is explained; the coach hints once per discard.
        if (refusedKnock && !m_flgReplayToRound) {
            PlaySoundSlot(soundslot::kBadPlay);
            ShowMessage("Sorry, but you cannot knock until your deadwood is under the limit of " +
                        std::to_string(score.GetKnockLimit()) + " and you have selected a discard!");
        }
        // Cleared after its message, so the message shows once per refusal.
        refusedKnock = false;
        if (g.AIShared && g.AIShared->m_flgAutoHint && !hinted) {
            g.AIRummy->PlayHint(false);
            hinted = true;
        }
        // Wait for a card, the pile, the knocker or a playout.
        m_Input.m_flgNotSelected = true;
        m_Input.m_iSelected = NO_CARD;
        m_Input.m_flgDiscardImmediately = false;
        stock.SetStockClicked(false);
        stock.SetDiscardClicked(NO_CARD);
        score.SetKnockerClicked(0);
        // Ends on a selection, the knocker or a playout; a take-back is handled inside, and an
        // abandoned wait or a release returns.
        while (m_Input.m_flgNotSelected && !score.IsKnockerClicked() && !IsPlayingOut()) {
            if (m_flgUndoPlay) HandleTakeBack();
            if (IsWaitAbandoned()) return 0;
            WaitForHuman();
            if (GameReleased()) return 0;
            if (IsWaitAbandoned()) return 0;
        }
        // The wait is over (a click on the felt keeps the prompt); a playout, or a seat
        // handed to the computer, discards for the person.
        if (m_Input.m_iSelected != -1) ShowPrompt("");
        if (g.Seats()->GetStyle(SOUTH) != -3 || IsPlayingOut()) return ComputerDiscard(seat);
        if (IsWaitAbandoned()) return 0;
        invalidClick = false;
        // The coach, a menu or a key may have raised another card while we waited: the
        // card thrown and the knocker's state are those of the hand as it is now.
        selected = hand.GetPassSelectCount() == 1 ? hand.GetPassSelections(0) : NO_CARD;
        // Melds are recalculated for the raised card before CanKnock is asked.
        if (selected != NO_CARD) hand.CalcMelds(SOUTH, true);
        knockerEnabled = selected != NO_CARD && score.CanKnock(seat);
        if (m_Input.m_flgDiscardImmediately && m_Input.m_iSelected >= 0) {
            // A double click, or a card carried to the pile, may come before the click
            // that raised the card was seen: the card thrown is the one it names.
            const int card = hand.GetCard(SOUTH, m_Input.m_iSelected);
            if (card != NO_CARD && !hand.GetPopupStatus(card)) {
                hand.SetPassSelectionString(CardToText(card));
                hand.CalcMelds(SOUTH, true);
            }
            selected = hand.GetPassSelectCount() == 1 ? hand.GetPassSelections(0) : NO_CARD;
        }
        // A discard-pile click or an immediate discard takes precedence over the knocker when both
        // are set.
        const bool discardRequest = stock.GetDiscardClicked() != NO_CARD || m_Input.m_flgDiscardImmediately;
        // The knocker.
        if (!discardRequest && score.IsKnockerClicked()) {
            // A refused knock goes back to the top of the loop, where its message is shown.
            if (!knockerEnabled) {
                score.SetKnockerClicked(0);
                refusedKnock = true;
                continue;
            }
            if (m_iTutorialStep > 0) {
                bool knockExpected = g.AIRummy->ChooseMood(SOUTH) == 2;
                std::string text = CardToText(selected);
                // In the tutorial a knock is accepted only when the AI would knock and the raised
                // card is QC or KC.
                if (!knockExpected || (text != "QC" && text != "KC")) {
                    SetStatusText(!knockExpected ? "Sorry, you must wait to knock as shown in the tutorial!"
                                                 : "Sorry, you must discard the QC or KC as shown in the tutorial!");
                    PlaySoundSlot(soundslot::kBadPlay);
                    continue;
                }
            }
            if (m_sngDelaySecs > 0) PlaySoundSlot(soundslot::kKnock);
            // Set before Discard and cleared if Discard refuses the card, so a refused card leaves
            // no knock recorded.
            score.m_flgPlayerHasGoneOut = true;
            if (!Discard(seat, selected, "Knock")) {
                score.m_flgPlayerHasGoneOut = false;
                invalidClick = true;
                continue;
            }
            return 0;
        }
        // A discard request.
        if (discardRequest) {
            // The verdict comes from the selection count, the card, whether the seat holds it, the
            // card just taken from the pile, and whether this is the tutorial.
            turnrules::DiscardFacts facts;
            facts.selectedCount = hand.GetPassSelectCount();
            facts.card = selected;
            facts.held = selected != NO_CARD && hand.HasCardValue(seat, selected);
            facts.justTakenFromPile = stock.m_iLastPickupFromDiscards;
            facts.tutorialHand = m_iTutorialStep > 0;
            const turnrules::DiscardVerdict verdict = turnrules::JudgeDiscard(facts);
            // The raised cards are lowered and the melds recalculated, so the person chooses again
            // from the whole hand.
            if (verdict == turnrules::DiscardVerdict::JustTakenFromPile) {
                ShowPrompt("Sorry, you can't discard the card you just drew from the discard pile");
                Delay(-1, 2);
                PlaySoundSlot(soundslot::kBadPlay);
                hand.ResetPassCards();
                hand.CalcMelds(seat, true);
                continue;
            }
            if (verdict == turnrules::DiscardVerdict::NotOneCard) {
                PlaySoundSlot(soundslot::kBadPlay);
                invalidClick = true;
                continue;
            }
            if (m_iTutorialStep > 0) {
                bool knockExpected = g.AIRummy->ChooseMood(SOUTH) == 2;
                // The expected discard is the card in the slot the AI would choose for SOUTH.
                int expected = hand.GetCard(SOUTH, g.AIRummy->ChooseDiscard(SOUTH));
                if (knockExpected || expected != selected) {
                    std::string e = CardToText(expected);
                    SetStatusText(knockExpected ? "Sorry, you must knock as shown in the tutorial!"
                                  : (e == "QC" || e == "KC") ? "Sorry, you must discard the QC or KC as shown in the tutorial!"
                                                             : "Sorry, you must discard the " + CardToShownText(expected) + " as shown in the tutorial!");
                    hand.ResetPassCards();
                    hand.CalcMelds(seat, true);
                    PlaySoundSlot(soundslot::kBadPlay);
                    continue;
                }
            }
            // Any verdict other than Allowed, or a Discard that fails, counts as a bad click.
            if (verdict != turnrules::DiscardVerdict::Allowed || !Discard(seat, selected, "Discard")) {
                PlaySoundSlot(soundslot::kBadPlay);
                invalidClick = true;
                continue;
            }
            return 0;
        }
        // A card of the hand: raise it, lower it, or raise it in place of another.
        int slot = m_Input.m_iSelected;
        // -1 is the felt click: nothing to raise or lower, so the loop waits again.
        if (slot == -1) continue;
        int card = hand.GetCard(SOUTH, slot);
        // Slots outside 0 to 16, or slots holding no card, are invalid clicks.
        if (slot < 0 || slot > 16 || card == NO_CARD) {
            invalidClick = true;
            continue;
        }
        // With the 5H raised, a click on 5H lowers it and a click on 9S raises 9S in its place;
        // with nothing raised, 9S is simply raised.
        if (hand.GetPopupStatus(card)) {
            hand.TogglePassCard(card);   // deselect
        } else if (hand.GetPassSelections(0) != NO_CARD) {
            hand.SetPassSelectionString(CardToText(card));
            hand.CalcMelds(SOUTH, true);
        } else {
            hand.TogglePassCard(card);
            RefreshTable();   // the score pad shows whether the knocker is live
        }
    }
}
