#include "core/clsEngRummy.h"

#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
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
#include "table/clsIndicator.h"
#include "table/clsTable.h"

void clsEngRummy::NewBidBlind() {
    m_iRummyTurn = 0;
    m_flgRebidHand = false;
    GameObjects& g = Game();
    if (!m_flgReplayToRound && g.Hand) g.Hand->ResetPassCards();
    if (!m_flgSuperRebid) {
        if (m_flgNewGame || m_flgRedealHand) return;
        g.Stock->ClearDiscards(false);
        if (!m_flgPlayoutGame) SetStatusText("Shuffling and dealing cards...");
        // A fresh deal is a hand whose statistics have not been counted yet.
        if (g.Scorecard) g.Scorecard->m_strCountKey.clear();
        g.Deck->ShuffleCards(0);
        // The person cuts the deck inside the shuffle; the game may close meanwhile.
        if (GameReleased()) return;
        g.Hand->SortHands();
        g.Hand->SaveDealtHands();
    }
    int top = g.Stock->GetDiscard(g.Stock->GetDiscardCount());
    g.Scorecard->SetFirstUpcardRank(top == NO_CARD ? NO_CARD : CardRank(top));
    g.Scorecard->CalcKnockLimit();
    m_flgSuperRebid = false;
    if (!TutorialIntro()) m_flgNewGame = true;
}

void clsEngRummy::NewBid() {
    if (!m_flgRebidHand) return;
    m_flgRebidHand = false;
    m_flgSuperRebid = false;
    Game().Hand->RestoreCards(true);
    Game().Stock->ResetToOriginal();
}

int clsEngRummy::CurrentSeat() const {
    return HasGame() && Game().Indicator ? Game().Indicator->GetPosition() : SOUTH;
}

void clsEngRummy::SetTurnSeat(int seat) {
    if (Game().Indicator) Game().Indicator->SetPosition(seat);
    if (!IsPlayingOut() && !m_flgReplayToRound) RefreshTable();
}

int clsEngRummy::NextPlayingSeat() const { return Game().Seats()->NextPlayer(CurrentSeat()); }

bool clsEngRummy::IsHumanTurn(int seat) const { return seat == SOUTH && !IsPlayingOut() && !m_flgReplayToRound; }

void clsEngRummy::Pace(uint32_t start, double normal, double handPlayout) const {
    if (m_flgPlayoutGame) return;
    Delay(start, m_flgPlayout ? handPlayout : normal);
}

void clsEngRummy::CheckReplayTarget() {
    if (m_flgReplayToRound && m_iRummyTurn >= m_iRoundToPlayTo) {
        EndSilentReplay();
        Game().Board->ClearPlayHistory(m_iRummyTurn - 1);
    }
}

void clsEngRummy::TakeFromDiscardPile(int seat) {
    GameObjects& g = Game();
    std::string text = g.Stock->PickUpDiscard(g.Stock->GetDiscardCount());
    int card = TextToCard(text);
    if (card == NO_CARD) return;
    g.Hand->AddCard(seat, card);
    g.Hand->CalcMelds(seat, true);
    g.Hand->SortHandRummy(seat);
    if (!m_flgReplayToRound) g.Board->AddPlayToHistory(seat, text, "Pkup");
    MoveMade("pickup", seat);
}

void clsEngRummy::DrawFromStock(int seat) {
    GameObjects& g = Game();
    int top = g.Stock->GetStockCard(g.Stock->GetStockCount());
    // The card flies first: while it is in the air the game may be saved, and
    // the record must not yet say it was drawn.
    int card = g.Stock->PickUpStock();
    // A replay draws the forced card without asking the history; a take-back may
    // have cut that line, and the record must still show the draw.
    if (!m_flgReplayToRound || g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Draw").empty())
        g.Board->AddPlayToHistory(seat, CardToText(top), "Draw");
    if (card == NO_CARD) return;
    g.Hand->AddCard(seat, card);
    g.Hand->CalcMelds(seat, true);
    g.Hand->SortHandRummy(seat);
    MoveMade("draw", seat);
}

bool clsEngRummy::Discard(int seat, int card, const char* action) {
    GameObjects& g = Game();
    if (card == NO_CARD || !g.Hand->HasCardValue(seat, card)) return false;
    g.Stock->PutDiscard(card);
    g.Hand->RemoveCard(seat, card);
    if (!m_flgReplayToRound) g.Board->AddPlayToHistory(seat, CardToText(card), action);
    if (seat == SOUTH) {
        g.Hand->ResetPassCards();
        // The frame of the arrow keys went with the card; left on its slot it would
        // stand on another card once the hand closes up.
        g.Hand->m_iHighLight = NO_CARD;
    }
    g.Hand->CalcMelds(seat, true);
    g.Hand->SortHandRummy(seat);
    MoveMade(action, seat);
    return true;
}

bool clsEngRummy::DiscardUntilThrown(int seat) {
    const int held = Game().Hand->CountCards(seat);
    for (;;) {
        const int result = DiscardPhase(seat);
        if (GameReleased() || IsRestartPending() || m_flgReplayHand) return false;
        // A phase that ended without a card thrown would pass the turn with one card too many.
        if (result == 0 && (held == 0 || Game().Hand->CountCards(seat) < held)) return true;
    }
}

void clsEngRummy::MoveMade(const char* what, int seat) {
    KeepAutosaveCurrent();
    Host().AfterMove(what, seat);
    // A whole game played out for the person has no waits: the window still hears a
    // close (or a click) between its moves; a pump costs microseconds.
    if (m_flgPlayoutGame && !m_flgReplayToRound) PumpEvents();
}

void clsEngRummy::NewPlay() {
    GameObjects& g = Game();
    clsSeatState& player = *g.Seats();
    clsScorecard& score = *g.Scorecard;
    clsBoard& board = *g.Board;

    // A clean table and history for the hand.
    SetStatusText("");
    board.ResetLayoffs();
    board.ClearMelds();
    for (int s = 0; s < 4; ++s) player.SetOutOfGameAtStartOfHand(s, player.IsOutOfGame(s));
    MoveMade("deal", NOBODY);
    m_strGameState = gamestate::kNewHand;
    m_flgReplayHand = false;
    m_flgUndoPlay = false;
    score.m_flgPlayerHasGoneOut = false;
    score.m_flgHandScored = false;
    if (!m_flgReplayToRound) board.ClearPlayHistory(0);
    m_iUserHasPlayed = 0;
    if (score.GetHandNumInGame() == 1 && !m_flgReplayToRound) {
        score.ResetScore();
        score.ResetScoreHistory();
        score.SetEndScoreHistory();
        score.SetMaxHandsPlayed(1);
    }

    // The turn starts at the seat that opens the hand.
    ShowPrompt("");
    RefreshTable();
    m_iRummyTurn = 0;
    SetTurnSeat(player.GetDealer());
    SetTurnSeat(turnrules::FirstSeatOfHand(UpcardOfferFacts()));

    // The upcard offer, unless the last card was dealt to the first seat, then its discard.
    if (!score.IsDealLastToPlayer()) {
        UpcardRound();
        if (IsWaitAbandoned() || GameReleased()) return;
    }
    if (!DiscardUntilThrown(CurrentSeat())) return;

    // Turns until somebody goes out or the stock runs out.
    while (!score.m_flgPlayerHasGoneOut) {
        ++m_iRummyTurn;
        CheckReplayTarget();
        SetTurnSeat(NextPlayingSeat());
        if (g.Stock->IsStockRanOut()) break;
        g.Stock->m_iLastPickup = NO_CARD;
        g.Stock->m_iLastPickupFromDiscards = NO_CARD;
        NewTurn(CurrentSeat());
        if (IsRestartPending() || m_flgReplayHand) return;
    }

    // Layoffs against the knocker, the score, and seats knocked out of the game leave it.
    g.Hand->m_iHighLight = NO_CARD;
    if (score.m_flgPlayerHasGoneOut) board.GinDoLayoffs(CurrentSeat(), ComputerLayoff);
    EndHand();
    // The hand's end waits on its windows, and closing the game there releases it.
    if (!HasGame() || !Game().Player) return;
    if (score.GetPlayerConfigOption() == 3)
        for (int s = 0; s < 4; ++s)
            if (player.IsOutOfGame(s)) player.SetNotPlaying(s, true);
    board.ResetLayoffs();
    board.ClearMelds();
}

turnrules::UpcardOfferInput clsEngRummy::UpcardOfferFacts() const {
    const GameObjects& g = Game();
    turnrules::UpcardOfferInput in;
    in.dealer = g.Seats()->GetDealer();
    for (int s = 0; s < 4; ++s) {
        in.playing[static_cast<size_t>(s)] = !g.Seats()->IsNotPlaying(s);
        in.outOfGame[static_cast<size_t>(s)] = g.Seats()->IsOutOfGame(s);
    }
    in.everyOneForHimself = g.Scorecard->GetPlayerConfigOption() == 3;
    in.tutorialHand = m_iTutorialStep > 0;
    return in;
}

void clsEngRummy::UpcardRound() {
    GameObjects& g = Game();
    clsSeatState& player = *g.Seats();
    m_strGameState = gamestate::kPickupOrPass;
    m_iRummyTurn = 1;
    const turnrules::UpcardOfferInput facts = UpcardOfferFacts();
    const turnrules::UpcardOffer plan = turnrules::PlanUpcardOffer(facts);
    const double m = m_sngDelaySecs;
    for (size_t offer = 0; offer < plan.seats.size(); ++offer) {
        const int seat = plan.seats[offer];
        CheckReplayTarget();
        uint32_t start = Host().TickCount();
        bool took = false, decided = false;
        if (m_flgReplayToRound) {
            if (!g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Pkup").empty()) {
                took = decided = true;
            } else if (g.Board->GetPlayFromHistory(m_iRummyTurn, seat, "Pass") == "Pass") {
                decided = true;
            } else {
                bool reached = m_iRummyTurn >= m_iRoundToPlayTo;
                EndSilentReplay();
                if (!reached) g.Board->ClearPlayHistory(m_iRummyTurn - 1);
            }
            if (decided && seat == SOUTH) ++m_iUserHasPlayed;
        }
        if (!decided) {
            if (IsHumanTurn(seat)) {
                if (HumanUpcardChoice(took, false)) return;
            } else {
                ComputerUpcardChoice(took);
            }
            if (IsWaitAbandoned() || GameReleased()) return;
            if (!IsHumanTurn(seat) && !IsPlayingOut()) {
                std::string name = player.GetName(seat);
                SetStatusText(took ? name + " draws upcard and choosing discard..." : name + " will pass.");
            }
            if (!IsHumanTurn(seat) || IsPlayingOut()) Pace(start, m + 0.5, m / 2);
        }
        if (took) {
            TakeFromDiscardPile(seat);
            return;
        }
        if (!m_flgReplayToRound) g.Board->AddPlayToHistory(seat, "", "Pass");
        if (!player.IsNotPlaying(seat)) PlaySoundSlot(soundslot::kPass);
        // "will pass" announced the pass during the pause; once it is made the line says so.
        if (!IsHumanTurn(seat) && !IsPlayingOut() && !m_flgReplayToRound) SetStatusText(player.GetName(seat) + " passed.");
        MoveMade("pass", seat);
        SetTurnSeat(turnrules::NextSeat(facts.playing, seat));
        ++m_iRummyTurn;
    }

    // Everybody passed: the first seat must draw from the stock.
    if (IsRestartPending()) return;
    CheckReplayTarget();
    uint32_t start = Host().TickCount();
    const int seat = plan.forcedDrawSeat;
    SetTurnSeat(seat);
    if (!m_flgReplayToRound) {
        if (IsHumanTurn(seat)) {
            bool took = false;
            if (HumanUpcardChoice(took, true)) return;
            if (IsWaitAbandoned() || GameReleased()) return;
        } else {
            SetStatusText(player.GetName(seat) + " must draw from the stock, it is now their turn");
        }
    }
    if (!IsPlayingOut()) Delay(start, m + 0.75);
    DrawFromStock(seat);
}

bool clsEngRummy::HumanUpcardChoice(bool& took, bool mustDraw) {
    GameObjects& g = Game();
    clsStock& stock = *g.Stock;
    if (m_iTutorialStep == 6 || m_iTutorialStep == 7) AdvanceTutorial();
    KeepAutosaveCurrent();
    m_Input.m_flgNotSelected = true;
    stock.SetStockClicked(false);
    stock.SetDiscardClicked(NO_CARD);
    for (int round = 0;; ++round) {
        if (stock.GetStockClicked() || stock.GetDiscardClicked() != NO_CARD) {
            if (m_iTutorialStep > 0) {
                int expected = g.AIRummy->ChoosePickup(SOUTH);
                if (expected == PICK_STOCK && stock.GetDiscardClicked() != NO_CARD) {
                    SetStatusText(m_iTutorialStep == 7 ? "Sorry, you must pass as shown in the tutorial!"
                                                       : "Sorry, you must draw from the stock as shown in the tutorial!");
                    stock.SetDiscardClicked(NO_CARD);
                    continue;
                }
                if (expected != PICK_STOCK && stock.GetStockClicked()) {
                    SetStatusText("Sorry, you must pickup the " + CardToText(stock.GetDiscard(stock.GetDiscardCount())) +
                                  " as shown in the tutorial!");
                    stock.SetStockClicked(false);
                    continue;
                }
            }
            if (!IsPlayingOut()) {
                SetStatusText("");
                ShowPrompt("");
            }
            // The move made, the coach's advice for it goes.
            auto moved = [&] {
                if (g.AIShared && g.AIShared->m_flgHinting) {
                    g.AIShared->m_flgHinting = false;
                    RefreshTable();
                }
            };
            if (mustDraw) {
                if (stock.GetStockClicked()) {
                    moved();
                    took = false;
                    return false;
                }
                // The upcard is no longer on offer: a click on it waits on.
                if (!turnrules::PilesThatMayBeTaken(turnrules::DrawKind::ForcedStockDraw, stock.GetDiscardCount()).discardPile)
                    stock.SetDiscardClicked(NO_CARD);
                m_Input.m_flgNotSelected = true;
            } else {
                moved();
                took = stock.GetDiscardClicked() != NO_CARD;
                ++m_iUserHasPlayed;
                return false;
            }
        }
        if (m_flgUndoPlay) HandleTakeBack();
        // A replay request ends this wait too; waiting on would only spin.
        if (IsWaitAbandoned()) return true;
        if (IsPlayingOut()) break;
        if (g.AIShared && g.AIShared->m_flgAutoHint) g.AIRummy->PlayHint(false);
        if (!mustDraw) {
            ShowPrompt(g.Seats()->GetDealer() == SOUTH
                           ? "Click the Upcard to draw it, or the Stock to pass too..."
                           : "Click the Upcard to draw it, or the Stock to pass...");
        } else {
            ShowPrompt("You must draw, click the stock...");
            SetStatusText("Everyone passed the upcard, you must draw from the stock...", round > 0);
        }
        if (round > 0) PlaySoundSlot(soundslot::kBadPlay);
        m_Input.m_flgNotSelected = true;
        WaitForHuman();
        if (GameReleased()) return true;
    }
    if (!mustDraw) ComputerUpcardChoice(took);
    return false;
}

void clsEngRummy::ComputerUpcardChoice(bool& took) {
    GameObjects& g = Game();
    int seat = CurrentSeat();
    g.Stock->m_iLastPickup = NO_CARD;
    g.Stock->m_iLastPickupFromDiscards = NO_CARD;
    int choice = g.AIRummy->ChoosePickup(seat);
    took = choice != PICK_STOCK && choice >= 0;
    if (!took) g.Stock->m_iLastPickupFromDiscards = g.Stock->GetDiscard(g.Stock->GetCurrDiscardIdx());
    if (!m_flgReplayToRound && !IsPlayingOut()) Delay(-1, m_sngDelaySecs + 0.75);
}
