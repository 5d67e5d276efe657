/*
 * Carries out the person's menu and keyboard commands against the running game's engine, table, AI
 * and network objects. Each command gets the engine through Need, which reports a missing one,
 * unlike Eng, which answers quietly. It then checks the tutorial, practice-option and rated-game
 * guards, may ask a question, and sets flags such as m_flgNewGame, m_flgUndoPlay, m_flgPlayout or
 * m_flgRebidHand. The engine's loops act on those flags. Confirmed asks only when the engine's
 * flgConfirmPractice is set. The playout commands share m_flgPlayout, m_flgPlayoutGame and
 * m_flgDemoMode; among these commands, only CmdPlayout turns them off again.
 */
#include "core/commands.h"

#include "options/clsOptsDlg.h"

#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "core/tutorial.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"
#include "table/clsTable.h"

#include <string>

namespace {
// Shared by hint, play history, take-back, recommended play and playout whenever the engine's
// flgAllowPractice is false.
constexpr const char* kPracticeRefusal =
    "Practice Options are currently disabled. You can enable Practice Options in the Practice Menu.";

// The menus ask the questions below while they are built, which may be during
// start-up or shutdown: without an engine they answer quietly. A command itself
// only comes from a window the game has made, so a missing engine there is reported.
clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }

// The games the computer played alone: they never go into a person's statistics.
constexpr const char* kMachineGames = "AutoTestGames";

// True only when a network object exists and reports a rated, ladder or tournament game; with no
// game or no network it is false, so offline games allow playout-game and demo mode.
bool RatedGame() {
    const clsNetwork* net = HasGame() ? Game().Network.get() : nullptr;
    return net && (net->IsRated() || net->IsLadder() || net->IsTourney());
}

// With confirmation on, the question decides; otherwise the command goes ahead.
bool Confirmed(const char* question) {
    // Returns true with no engine, and also when confirmation is switched off; only otherwise does
    // the person's answer decide.
    const clsEngRummy* eng = Eng();
    return !eng || !eng->flgConfirmPractice || ConfirmYesNo(question);
}
}  // namespace

// A step above zero means the lesson is running; zero or below, or no engine, means it is not.
bool IsInTutorial() { return Eng() && Eng()->m_iTutorialStep > 0; }

bool IsHandInPlay() {
    if (!Eng()) return false;
    // Counts the new-hand state as well as every state IsInPlay accepts.
    return Eng()->IsState(gamestate::kNewHand) || Eng()->IsInPlay();
}

bool GameHasScoredHands() {
    // Hand numbers above 1 mean the game already has a hand behind it: on hand 1 CmdNewGame asks
    // nothing.
    return HasGame() && Game().Scorecard && Game().Scorecard->GetHandNumInGame() > 1;
}

void CmdNewGame() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdNewGame");
    if (!eng) return;
    if (IsInTutorial()) {
        // Leaving the lesson this way asks nothing: the lesson is no game to lose.
        StopTutorial();
        return;
    }
    // While the computer plays out the whole game the command does nothing.
    if (eng->m_flgPlayoutGame) return;
    // A game with hands behind it is not thrown away by a slip of the keys.
    if (GameHasScoredHands() && !ConfirmYesNo(kNewGameQuestion)) return;
    // The variation of the new game is chosen first; cancelling it keeps this game.
    if (Game().OptsDlg && !Game().OptsDlg->PromptGameVariation()) return;
    // Set only after every question has been answered, so a cancel at any step leaves the running
    // game untouched.
    eng->m_flgNewGame = true;
}

void CmdHint() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdHint");
    if (!eng || !Game().AIRummy) return;
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
        return;
    }
    // In auto-hint mode hints come unasked, so the question is skipped; CmdAutoHint relies on this
    // when it calls CmdHint right after turning the mode on.
    const bool autoHint = Game().Table && Game().Table->m_flgAutoHintMode;
    if (!autoHint && !Confirmed("Are you sure you want a hint?")) return;
    // False asks for the hint only; CmdPlayRecommended calls the same method with true to have the
    // move made.
    Game().AIRummy->PlayHint(false);
    ShowPrompt("");
    RefreshTable();
}

void CmdPlayHistory() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
        return;
    }
    // Between hands the board still holds the history of the hand just scored.
    const bool previous = !eng->IsInPlay() && Game().Scorecard && Game().Scorecard->m_flgHandScored;
    if (!Confirmed(previous ? "Are you sure you want to view the play history for the previous hand?"
                            : "Are you sure you want to view the play history for this hand?"))
        return;
    Host().ShowPlayHistory();
}

void CmdAutoHint() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdAutoHint");
    clsTable* table = HasGame() ? Game().Table.get() : nullptr;
    if (!eng || !table) return;
    // Only switching the mode on asks; switching it off goes ahead silently.
    if (!table->m_flgAutoHintMode && !Confirmed("Are you sure you want to have the game autohint for you on every play?"))
        return;
    table->m_flgAutoHintMode = !table->m_flgAutoHintMode;
    // The AI's copy follows the table's flag, because the turn loops read m_flgAutoHint to hint on
    // each play.
    if (Game().AIShared) Game().AIShared->m_flgAutoHint = table->m_flgAutoHintMode;
    // Turning the mode on hints at once for the present position rather than waiting for the next
    // turn.
    if (table->m_flgAutoHintMode) {
        CmdHint();
        RefreshTable();
    }
}

void CmdPlayRecommended() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdPlayRecommended");
    if (!eng || !Game().AIRummy) return;
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
    } else if (eng->flgConfirmPractice && !eng->m_flgInsideDevEnv &&
               !ConfirmYesNo("Are you sure you want to have the computer play for you?")) {
        return;
    }
    Game().AIRummy->PlayHint(true);
}

void CmdTakeBack() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdTakeBack");
    if (!eng) return;
    if (IsInTutorial()) {
        ShowMessage("Sorry, you cannot Undo in the Tutorial.");
        return;
    }
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
        return;
    }
    // Nothing to take back until South has drawn this hand: NewTurn raises m_iUserHasPlayed for
    // SOUTH and HandleTakeBack lowers it.
    if (eng->m_iUserHasPlayed <= 0) return;
    if (!Confirmed("Are you sure you want to take back your previous card play?")) return;
    MarkGameAssisted();
    // HandleTakeBack does the work when a wait loop next sees this flag.
    eng->m_flgUndoPlay = true;
}

void CmdPlayout() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdPlayout");
    if (!eng) return;
    // Turning playout off is always allowed; only turning it on needs practice options.
    if (!eng->m_flgPlayout && !eng->flgAllowPractice) {
        ShowMessage(IsInTutorial() ? "Sorry, but practice options are not allowed in the tutorial." : kPracticeRefusal);
        return;
    }
    // A toggle, except that in demo mode the result is always false, so this command also ends
    // demo mode below.
    eng->m_flgPlayout = !eng->m_flgPlayout && !eng->m_flgDemoMode;
    // A declined question sets playout back to false, and the code then runs the cancel path
    // below.
    if (eng->m_flgPlayout && eng->flgConfirmPractice && !ConfirmYesNo("Are you sure you want to playout?"))
        eng->m_flgPlayout = false;
    if (eng->m_flgPlayout) {
        MarkGameAssisted();
        SetStatusText("The computer is playing out the hand...");
        ShowPrompt("");
        // No character gloats over a hand the computer plays for you.
        if (clsSeatState* player = HasGame() ? Game().Seats() : nullptr) {
            for (int seat = SOUTH; seat <= EAST; ++seat) player->SetHappy(seat, false);
            RefreshTable();
        }
        return;
    }
    // Cancel path: a whole-game playout stops with the hand playout.
    eng->m_flgPlayoutGame = false;
    if (eng->m_flgDemoMode) {
        // Demo mode ran at two seconds a step; leaving it restores one second.
        eng->m_sngDelaySecs = 1.0f;
        eng->m_flgDemoMode = false;
    }
    SetStatusText("Computer playout cancelled...");
    // Auto-test mode is recognised by the caption suffix CmdAutoTestMode added; the suffix is
    // removed and the games played are reported.
    if (ContainsNoCase(Host().Caption(), "Autoplay test")) {
        std::string caption = Host().Caption();
        size_t at = caption.find(" - Autoplay test");
        if (at != std::string::npos) caption.erase(at);
        Host().SetCaption(caption);
        // Games played during the test: the counter now minus the value saved at the start, e.g.
        // 1250 - 1200 = 50 games.
        long games = SettingNumber("Statistics", kMachineGames) - SettingNumber("Statistics", "AutoTestStart");
        std::string text = "Autotested for a total of " + std::to_string(games) + " games.";
        if (clsChat* chat = GameChat(); chat && chat->m_flgIsVisible) chat->AddChat(text);
        ShowPrompt(text);
        SetStatusText(text);
    }
    // Clears the busy cursor that CmdPlayoutGame sets.
    Host().SetBusyCursor(false);
    RefreshTable();
}

void CmdReplayHand() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdReplayHand");
    // Refused silently when practice is off or a saved-game replay is running.
    if (!eng || !eng->flgAllowPractice || eng->m_flgReplayToRound) return;
    if (!Confirmed("Are you sure you want to replay this hand?")) return;
    MarkGameAssisted();
    // The rebid flag, also set by HandleTakeBack and RestartHandFromSameDeal, restarts the hand
    // from its deal.
    eng->m_flgRebidHand = true;
}

void CmdRedealHand() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdRedealHand");
    // Allowed with practice options, or during the silent replay even without them.
    if (!eng || !(eng->flgAllowPractice || eng->m_flgReplayToRound)) return;
    if (!Confirmed("Are you sure you want to redeal the cards for this hand?")) return;
    // A redeal inside the silent replay of a saved game is part of loading it.
    if (!eng->m_flgReplayToRound) MarkGameAssisted();
    eng->m_flgRedealHand = true;
}

void CmdPlayoutGame() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdPlayoutGame");
    if (!eng) return;
    // Used again while any playout runs, the command cancels it through CmdPlayout.
    if (eng->m_flgPlayout) {
        CmdPlayout();
        return;
    }
    if (RatedGame()) {
        ShowMessage("Sorry, but playout-game functionality is disabled in rated, ladder, and tournament games.");
        return;
    }
    if (!ConfirmYesNo("Are you sure you want to have the computer playout an entire game for you?")) return;
    SetStatusText("The computer is playing out an entire game...");
    MarkGameAssisted();
    eng->m_flgPlayout = true;
    eng->m_flgPlayoutGame = true;
    Host().SetBusyCursor(true);
}

void CmdDemoMode() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdDemoMode");
    if (!eng) return;
    if (RatedGame()) {
        ShowMessage("Sorry, but demo mode is disabled in rated, ladder, and tournament games.");
        return;
    }
    if (!ConfirmYesNo("Are you absolutely sure you want to enter demo mode?  Once started, a click on the table, "
                      "Ctrl+P or closing the window stops it."))
        return;
    // Two seconds between steps; CmdPlayout sets one second when demo mode ends.
    eng->m_sngDelaySecs = 2.0f;
    eng->m_flgPlayout = true;
    eng->m_flgDemoMode = true;
    if (Game().Network) Game().Network->SetTimeLimit(5);
    SetStatusText("The computer is in demo mode...");
}

void CmdAutoTestMode() {
    clsEngRummy* eng = Need(&GameObjects::Eng, "CmdAutoTestMode");
    if (!eng) return;
    if (!eng->m_flgInsideDevEnv) {
        ShowMessage("Sorry, but auto-test mode is only available to those with special access.");
        return;
    }
    // Used again while playing out, the command stops the playout through CmdPlayout.
    if (eng->m_flgPlayout) {
        CmdPlayout();
        return;
    }
    if (!ConfirmYesNo("Are you absolutely sure you want to enter autoplay test mode?  Once started, Ctrl+P or the close "
                      "box are the only ways to stop it."))
        return;
    eng->m_flgPlayout = true;
    eng->m_flgPlayoutGame = true;
    SetStatusText("The computer is in autoplay test mode...");
    Host().SetCaption(Host().Caption() + " - Autoplay test");
    // Keeps the current machine-game count so CmdPlayout can report how many games ran since.
    SaveSetting("Statistics", "AutoTestStart", std::to_string(SettingNumber("Statistics", kMachineGames)));
}

void CmdSetDifficulty(int level) {
    if (IsInTutorial()) return;
    if (clsTable* table = Need(&GameObjects::Table, "CmdSetDifficulty")) table->setDifficulty(level, true);
}

void ReseatDifficultyLevel() {
    if (HasGame() && Game().Table) Game().Table->setDifficulty(Game().Table->m_iDifficultyLevel, false);
}

void MarkCharactersCustomized() {
    if (HasGame() && Game().Table) Game().Table->m_flgCustomized = true;
}

void RestartHandFromSameDeal() {
    // Only outside the tutorial and while a hand is in play; otherwise nothing changes.
    if (clsEngRummy* eng = Eng(); eng && !IsInTutorial() && IsHandInPlay()) eng->m_flgRebidHand = true;
}

void CmdRandomPlayers() {
    if (IsInTutorial()) return;
    if (clsTable* table = Need(&GameObjects::Table, "CmdRandomPlayers")) table->SeatRandomPlayers();
}

bool ConfirmExit() {
    // Outside the tutorial the program may end without a question.
    if (!IsInTutorial()) return true;
    return ConfirmYesNo(std::string("Are you sure you want to exit ") + kTitle + "?" +
                        "  (To exit the tutorial, use 'New Game' on the File menu instead).");
}
