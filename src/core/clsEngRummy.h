#pragma once
// The rules engine: the game state word, the flags through which menus, the
// table and saved games steer the running game, and the turns of one hand.
// Loops test the flags after every wait and unwind; handlers only ever set them.

#include "core/game_state.h"
#include "core/person_input.h"
#include "rules/turn_rules.h"

#include <cstdint>
#include <string>

class clsEngRummy {
public:
    std::string m_strGameState;   // one of the words of core/game_state.h
    bool IsDrawing() const { return gamestate::IsDrawing(m_strGameState); }
    bool IsUpcardOffer() const { return gamestate::IsUpcardOffer(m_strGameState); }
    bool IsDiscarding() const { return gamestate::IsDiscarding(m_strGameState); }
    bool IsInPlay() const { return gamestate::IsInPlay(m_strGameState); }
    bool IsStartingUp() const { return gamestate::IsStartingUp(m_strGameState); }
    bool IsShuttingDown() const { return gamestate::IsShuttingDown(m_strGameState); }
    bool IsState(std::string_view word) const { return m_strGameState == word; }

    bool m_flgNewGame = false;
    bool m_flgRedealHand = false;
    bool m_flgRebidHand = false;
    bool m_flgReplayHand = false;
    bool m_flgSuperRebid = false;
    bool m_flgUndoPlay = false;
    bool m_flgReplayToRound = false;
    int m_iRoundToPlayTo = -2;
    bool m_flgReplayWithOffset = false;
    bool m_flgPlayout = false;
    bool m_flgPlayoutGame = false;
    bool m_flgAutoplayModeLast = false;
    bool m_flgDemoMode = false;
    bool m_flgWasPlayout = false;
    bool m_flgWasPlayoutGame = false;
    bool m_flgWasAutoTestMode = false;
    bool m_flgAlreadyMelded = false;
    bool m_flgAlreadyLaidOff = false;
    bool m_flgWasMultiplePickup = false;
    int m_iUserHasPlayed = 0;
    bool m_flgHighlight = true;
    bool m_flgPlayAhead = true;
    float m_sngDelaySecs = 1.0f;
    int m_iTutorialStep = 0;
    bool m_flgFirstGame = false;
    // From the start of the program until its first game is on the table whole (the
    // saved game read to its last move, or a hand dealt): a save in between would
    // write part of the game, or none of it, over the saved one.
    bool m_flgGameNotOnTableYet = false;
    bool m_flgMenuOnStartup = true;
    bool m_flgShuttingDown = false;
    bool flgAllowPractice = true;
    bool flgConfirmPractice = false;
    bool m_flgInsideDevEnv = false;

    // The person's answer to the current wait.
    PersonInput m_Input;

    // Forced move of the next turn (set by the tutorial and the coach), -2 none.
    int m_posForcePlay = -2;
    int m_iForcePlayCard = -2;

    bool IsRestartPending() const { return m_flgNewGame || m_flgRedealHand || m_flgRebidHand; }
    // A wait for the person ends for good: a restart, or the hand is to be replayed.
    bool IsWaitAbandoned() const { return IsRestartPending() || m_flgReplayHand; }
    int GetRummyTurn() const { return m_iRummyTurn; }
    void AdvanceTurn() { ++m_iRummyTurn; }

    // The phases of one hand.
    void NewBidBlind();
    void NewBid();
    void NewPlay();

    void UpcardRound();
    // Both answer true when a restart cut the decision short.
    bool HumanUpcardChoice(bool& took, bool mustDraw);
    void ComputerUpcardChoice(bool& took);
    void NewTurn(int seat);
    int DiscardPhase(int seat);
    int HumanDiscard(int seat);
    int ComputerDiscard(int seat);
    bool KeyUp(int keyCode, bool shift);
    int NextPlayingSeat() const;
    void EndSilentReplay();

    // Moves the turn indicator (and redraws it unless playing out or replaying).
    void SetTurnSeat(int seat);
    int CurrentSeat() const;
    // The person at this machine plays the seat (South, no playout, no replay).
    bool IsHumanTurn(int seat) const;
    bool IsPlayingOut() const { return m_flgPlayout || m_flgPlayoutGame; }

private:
    // Undoes the person's last move: the hand restarts and replays silently to it.
    void HandleTakeBack();
    // Waits until `seconds` after `start` unless playing out (then the playout times apply).
    void Pace(uint32_t start, double normal, double handPlayout) const;
    // Ends a silent replay that has reached its turn and cuts the history after the previous one.
    void CheckReplayTarget();
    void TakeFromDiscardPile(int seat);
    void DrawFromStock(int seat);
    // Throws a card the seat holds; false (and nothing changes) for any other card.
    bool Discard(int seat, int card, const char* action);
    // Runs the discard phase until the seat has really thrown a card; false when a
    // restart or a replay cut the turn short.
    bool DiscardUntilThrown(int seat);
    // The seats, the dealer and the options that decide who is offered the upcard.
    turnrules::UpcardOfferInput UpcardOfferFacts() const;
    // Keeps the autosave up to date with a finished move, then tells the host of it.
    void MoveMade(const char* what, int seat);

    int m_iRummyTurn = 0;
};
