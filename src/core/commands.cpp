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
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"
#include "table/clsTable.h"

#include <string>

namespace {
constexpr const char* kPracticeRefusal =
    "Practice Options are currently disabled. You can enable Practice Options in the Practice Menu.";

clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }

// The person's count of games played in the statistics.
std::string GamesKey() { return Trim(GetMyOfflineName()) + "-Games"; }

bool RatedGame() {
    const clsNetwork* net = HasGame() ? Game().Network.get() : nullptr;
    return net && (net->IsRated() || net->IsLadder() || net->IsTourney());
}

// With confirmation on, the question decides; otherwise the command goes ahead.
bool Confirmed(const char* question) {
    const clsEngRummy* eng = Eng();
    return !eng || !eng->flgConfirmPractice || ConfirmYesNo(question);
}
}  // namespace

bool IsInTutorial() { return Eng() && Eng()->m_iTutorialStep > 0; }

bool IsHandInPlay() {
    if (!Eng()) return false;
    return Eng()->IsState(gamestate::kNewHand) || Eng()->IsInPlay();
}

bool GameHasScoredHands() {
    return HasGame() && Game().Scorecard && Game().Scorecard->GetHandNumInGame() > 1;
}

void CmdNewGame() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (IsInTutorial()) {
        eng->m_iTutorialStep = 0;
        eng->m_flgNewGame = true;
        return;
    }
    if (eng->m_flgPlayoutGame) return;
    // A game with hands behind it is not thrown away by a slip of the keys.
    if (GameHasScoredHands() && !ConfirmYesNo(kNewGameQuestion)) return;
    // The variation of the new game is chosen first; cancelling it keeps this game.
    if (Game().OptsDlg && !Game().OptsDlg->PromptGameVariation()) return;
    eng->m_flgNewGame = true;
}

void CmdHint() {
    clsEngRummy* eng = Eng();
    if (!eng || !Game().AIRummy) return;
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
        return;
    }
    const bool autoHint = Game().Table && Game().Table->m_flgAutoHintMode;
    if (!autoHint && !Confirmed("Are you sure you want a hint?")) return;
    Game().AIRummy->PlayHint(false);
    ShowPrompt("");
    RefreshTable();
}

void CmdAutoHint() {
    clsEngRummy* eng = Eng();
    clsTable* table = HasGame() ? Game().Table.get() : nullptr;
    if (!eng || !table) return;
    if (!table->m_flgAutoHintMode && !Confirmed("Are you sure you want to have the game autohint for you on every play?"))
        return;
    table->m_flgAutoHintMode = !table->m_flgAutoHintMode;
    if (Game().AIShared) Game().AIShared->m_flgAutoHint = table->m_flgAutoHintMode;
    if (table->m_flgAutoHintMode) {
        CmdHint();
        RefreshTable();
    }
}

void CmdPlayRecommended() {
    clsEngRummy* eng = Eng();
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
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (IsInTutorial()) {
        ShowMessage("Sorry, you cannot Undo in the Tutorial.");
        return;
    }
    if (!eng->flgAllowPractice) {
        ShowMessage(kPracticeRefusal);
        return;
    }
    if (eng->m_iUserHasPlayed <= 0) return;
    if (!Confirmed("Are you sure you want to take back your previous card play?")) return;
    eng->m_flgUndoPlay = true;
}

void CmdPlayout() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (!eng->m_flgPlayout && !eng->flgAllowPractice) {
        ShowMessage(IsInTutorial() ? "Sorry, but practice options are not allowed in the tutorial." : kPracticeRefusal);
        return;
    }
    eng->m_flgPlayout = !eng->m_flgPlayout && !eng->m_flgDemoMode;
    if (eng->m_flgPlayout && eng->flgConfirmPractice && !ConfirmYesNo("Are you sure you want to playout?"))
        eng->m_flgPlayout = false;
    if (eng->m_flgPlayout) {
        SetStatusText("The computer is playing out the hand...");
        ShowPrompt("");
        // No character gloats over a hand the computer plays for you.
        if (clsSeatState* player = HasGame() ? Game().Seats() : nullptr) {
            for (int seat = SOUTH; seat <= EAST; ++seat) player->SetHappy(seat, false);
            RefreshTable();
        }
        return;
    }
    eng->m_flgPlayoutGame = false;
    if (eng->m_flgDemoMode) {
        eng->m_sngDelaySecs = 1.0f;
        eng->m_flgDemoMode = false;
    }
    SetStatusText("Computer playout cancelled...");
    if (ContainsNoCase(Host().Caption(), "Autoplay test")) {
        std::string caption = Host().Caption();
        size_t at = caption.find(" - Autoplay test");
        if (at != std::string::npos) caption.erase(at);
        Host().SetCaption(caption);
        long games = SettingNumber("Statistics", GamesKey()) - SettingNumber("Statistics", "AutoTestStart");
        std::string text = "Autotested for a total of " + std::to_string(games) + " games.";
        ShowPrompt(text);
        SetStatusText(text);
    }
    Host().SetBusyCursor(false);
    RefreshTable();
}

void CmdReplayHand() {
    clsEngRummy* eng = Eng();
    if (!eng || !eng->flgAllowPractice || eng->m_flgReplayToRound) return;
    if (!Confirmed("Are you sure you want to replay this hand?")) return;
    eng->m_flgRebidHand = true;
}

void CmdRedealHand() {
    clsEngRummy* eng = Eng();
    if (!eng || !(eng->flgAllowPractice || eng->m_flgReplayToRound)) return;
    if (!Confirmed("Are you sure you want to redeal the cards for this hand?")) return;
    eng->m_flgRedealHand = true;
}

void CmdPlayoutGame() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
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
    eng->m_flgPlayout = true;
    eng->m_flgPlayoutGame = true;
    Host().SetBusyCursor(true);
}

void CmdDemoMode() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (RatedGame()) {
        ShowMessage("Sorry, but demo mode is disabled in rated, ladder, and tournament games.");
        return;
    }
    if (!ConfirmYesNo("Are you absolutely sure you want to enter demo mode?  Once started, a click on the table, "
                      "Ctrl+P or closing the window stops it."))
        return;
    eng->m_sngDelaySecs = 2.0f;
    eng->m_flgPlayout = true;
    eng->m_flgDemoMode = true;
    if (Game().Network) Game().Network->SetTimeLimit(5);
    SetStatusText("The computer is in demo mode...");
}

void CmdAutoTestMode() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (!eng->m_flgInsideDevEnv) {
        ShowMessage("Sorry, but auto-test mode is only available to those with special access.");
        return;
    }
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
    SaveSetting("Statistics", "AutoTestStart", std::to_string(SettingNumber("Statistics", GamesKey())));
}

void CmdSetDifficulty(int level) {
    if (!IsInTutorial() && HasGame() && Game().Table) Game().Table->setDifficulty(level, true);
}

void CmdRandomPlayers() {
    if (!IsInTutorial() && HasGame() && Game().Table) Game().Table->SeatRandomPlayers();
}

bool ConfirmExit() {
    if (!IsInTutorial()) return true;
    return ConfirmYesNo(std::string("Are you sure you want to exit ") + kTitle + "?" +
                        "  (To exit the tutorial, use 'New Game' on the File menu instead).");
}
