#pragma once
// The rules engine: the game state word and the flags through which menus, the
// table and saved games steer the running game. Loops test the flags after
// every wait and unwind; handlers only ever set them.

#include <string>

class clsEngRummy {
public:
    std::string m_strGameState;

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
    bool m_flgMenuOnStartup = true;
    bool m_flgShuttingDown = false;
    bool flgAllowPractice = true;
    bool flgConfirmPractice = false;
    bool m_flgInsideDevEnv = false;

    // Forced move of the next turn (set by the tutorial and the coach), -2 none.
    int m_posForcePlay = -2;
    int m_iForcePlayCard = -2;

    bool IsRestartPending() const { return m_flgNewGame || m_flgRedealHand || m_flgRebidHand; }
    int GetRummyTurn() const { return m_iRummyTurn; }
    void AdvanceTurn() { ++m_iRummyTurn; }

    // The phases of one hand.
    void NewBidBlind();
    void NewBid();
    void NewPlay();

private:
    int m_iRummyTurn = 0;
};
