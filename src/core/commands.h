#pragma once
// The commands by which the person steers the running game: new game, hint,
// take back, computer playout, replaying and redealing the hand. None runs game
// logic itself; each checks its guard, asks its question and sets an engine flag
// that the loops notice after their next wait.

// The computer players' level, 0 Beginner .. 4 Master (not during the tutorial).
void CmdSetDifficulty(int level);
// Seats characters chosen at random (not during the tutorial).
void CmdRandomPlayers();
// Seats the characters of the table's level again without asking, as when the
// game's own look and characters come back.
void ReseatDifficultyLevel();
// The characters were renamed from outside the person's own editing (a skin):
// the table keeps them at the next change of level.
void MarkCharactersCustomized();
// The hand in play restarts from its own deal, so everything on the table is
// drawn again (not during the tutorial).
void RestartHandFromSameDeal();
// Leaving the program during the tutorial asks first; true when it may end.
bool ConfirmExit();

// The tutorial is running.
bool IsInTutorial();
// The game states in which a hand is being played (hints and playout make sense).
bool IsHandInPlay();

// A hand of the running game has been scored, so a new game would lose its score.
bool GameHasScoredHands();
inline constexpr const char* kNewGameQuestion = "Start a new game?  The current game's score will be lost.";
// Starts the next game; asks first when that would lose a score.
void CmdNewGame();
void CmdHint();
void CmdAutoHint();
// The coach makes the person's move.
void CmdPlayRecommended();
void CmdTakeBack();
// The play history of the hand: a practice command (refused or asked like the others).
void CmdPlayHistory();
// Toggles the computer playout of the hand.
void CmdPlayout();
// The hand starts again from the cards as dealt.
void CmdReplayHand();
// The cards are shuffled and dealt again.
void CmdRedealHand();
// The computer plays the whole game for the person (asks first).
void CmdPlayoutGame();
// Demonstration mode: the computer plays every seat at a watchable pace (asks first).
void CmdDemoMode();
// Endless computer playout for testing (asks first).
void CmdAutoTestMode();
