/*
 * Builds what the hand-score and score-history windows show, and carries out their buttons, from
 * the current game's engine, scorecard, seat state and board. Most functions first check Ready()
 * and return an empty string, an empty list or false when any of those objects is missing.
 * RebidPlayFromScoreWindow writes the autosave and then only sets engine flags that ask for the
 * hand to be played again; nothing restarts inside this file. ScoreHistoryText lays the
 * scorecard's history out as a table of fixed-width cells built by Cell.
 */
#include "rules/score_windows.h"

#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "core/tutorial.h"
#include "options/game_file.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Width in characters of one table column; a partnership column is two of these.
constexpr size_t kCell = 9;

// The text centred in a field of the given width and cut to it.
std::string Cell(const std::string& text, size_t width = kCell) {
    std::string t = text.substr(0, width);
    // Cutting first keeps width minus size from going negative; e.g. "Total:" (6) in 9 gives 1
    // blank before and 2 after.
    size_t left = (width - t.size()) / 2;
    return std::string(left, ' ') + t + std::string(width - t.size() - left, ' ');
}

// Every public function here except PlayHistoryText requires all four objects.
bool Ready() { return HasGame() && Game().Eng && Game().Scorecard && Game().Player; }

}  // namespace

std::string ScoreWindowCaption() {
    if (!Ready()) return {};
    // Opened again from the score pad during a later hand, it still shows the hand scored last.
    const clsScorecard& score = *Game().Scorecard;
    // A scored hand number of 0 or less falls back to the hand now in progress.
    const int hand = score.GetScoredHandNum() > 0 ? score.GetScoredHandNum() : score.GetHandNumInGame();
    return "Scoring results for hand #" + std::to_string(hand);
}

std::vector<std::string> ScoreWindowLines() {
    std::vector<std::string> lines;
    if (!Ready()) return lines;
    for (int i = 0; i < clsScorecard::NUM_SCORE_LINES; ++i) {
        // Blank lines are trimmed away and dropped, so fewer than NUM_SCORE_LINES may come back.
        std::string t = Trim(Game().Scorecard->GetScoreText(i));
        if (!t.empty()) lines.push_back(t);
    }
    return lines;
}

bool IsRebidAllowed() { return Ready() && Game().Eng->flgAllowPractice && Game().Eng->m_iTutorialStep <= 0; }

void OnScoreWindowShown() {
    if (!Ready()) return;
    if (!Game().Eng->m_flgDemoMode) Game().Eng->m_flgPlayout = false;
}

void OnScoreWindowContinued() {
    if (!Ready()) return;
    clsEngRummy& eng = *Game().Eng;
    if (!eng.m_flgDemoMode) eng.m_flgPlayout = false;
    // The lesson is one hand long.
    if (eng.m_iTutorialStep > 0) StopTutorial();
}

bool RebidPlayFromScoreWindow() {
    if (!Ready() || !IsRebidAllowed()) return false;
    clsSeatState& player = *Game().Seats();
    if (player.m_strAutoSaveFn.empty()) player.m_strAutoSaveFn = AutosaveName();
    fs::path file = GameFileFind(player.m_strAutoSaveFn);
    std::error_code ec;
    // Read-only only when the file is found and lacks the owner-write bit; a missing file is
    // written fresh.
    bool readOnly = !file.empty() && (fs::status(file, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
    if (!readOnly) {
        if (Game().Scorecard->GetPlayerConfigOption() == 3) {
            // The seats as they were when the hand was dealt.
            for (int s = 0; s < 4; ++s) {
                bool out = player.IsOutOfGameAtStartOfHand(s);
                player.SetOutOfGame(s, out);
                player.SetNotPlaying(s, out);
            }
        }
        // The autosave name is kept on the seat state, so later rebids reuse the same file.
        SaveGameFile(player.m_strAutoSaveFn);
    }
    // Success is judged by the file existing, so a read-only autosave that exists still allows the
    // rebid from its older contents.
    if (!GameFileExists(player.m_strAutoSaveFn)) return false;
    MarkGameAssisted();
    Game().Eng->m_flgSuperRebid = true;
    Game().Eng->m_flgNewGame = true;
    return true;
}

std::string PlayHistoryText() {
    if (!HasGame() || !Game().Board) return {};
    return Game().Board->GetPlayHistory();
}

bool ScoreHistoryAvailable() {
    if (!Ready()) return false;
    if (!Trim(Game().Scorecard->GetScoreText(0)).empty()) return true;
    ShowMessage("Sorry, you must play a full hand first.");
    return false;
}

std::string ScoreHistoryText() {
    if (!Ready()) return {};
    const clsScorecard& score = *Game().Scorecard;
    const clsSeatState& player = *Game().Seats();
    const bool teams = score.m_flgIsTeams;
    std::vector<int> seats;   // the columns: seats, or one seat standing for each partnership
    std::string out = Cell("Player:");
    if (teams) {
        out += Cell(player.GetName(SOUTH) + " and " + player.GetName(NORTH), 2 * kCell) +
               Cell(player.GetName(WEST) + " and " + player.GetName(EAST), 2 * kCell);
        seats = {TEAM_NORTH_SOUTH, TEAM_WEST_EAST};
    } else {
        for (int s = 0; s < 4; ++s) {
            // A seat that was knocked out still gets a column; only a seat not playing and never
            // out is skipped.
            if (player.IsNotPlaying(s) && !player.IsOutOfGame(s)) continue;
            out += Cell(player.GetName(s));
            seats.push_back(s);
        }
    }
    const size_t width = teams ? 2 * kCell : kCell;
    auto row = [&](const std::string& label, auto value) {
        std::string r = Cell(label);
        for (int s : seats) r += Cell(value(s), width);
        return r;
    };
    out += "\r\n" + row("Start at:", [&](int s) { return score.GetScoreHistory(s, 0); }) + "\r\n";
    out += std::string(45, '-') + "\r\n";
    // Without the box bonus the last counted hand is left out; e.g. 5 hands played gives 4 rows,
    // or 5 rows with the bonus, the last labelled "Boxes" once somebody has won.
    int hands = score.GetMaxHandsPlayed() - (score.GetBoxBonusOption() > 0 ? 0 : 1);
    hands = std::min(hands, clsScorecard::MAX_HISTORY_HANDS);
    const bool boxesRow = score.GetBoxBonusOption() > 0 && score.GetWinPos() != NOBODY;
    for (int h = 1; h <= hands; ++h) {
        std::string label = boxesRow && h == hands ? std::string("Boxes") : "Hand #" + std::to_string(h) + (teams ? ":" : "");
        bool allZero = true;
        for (int s : seats) allZero = allZero && score.GetScoreHistory(s, h) == "0";
        // Only a four-column table whose cells are all "0" gets the notice instead of a row.
        if (seats.size() == 4 && allZero) {
            out += Cell(label) + " Old hand scoring no longer available\r\n";
            continue;
        }
        out += row(label, [&](int s) { return score.GetScoreHistory(s, h); }) + "\r\n";
    }
    out += "\r\n" + std::string(45, '-') + "\r\n";
    out += row("Total:", [&](int s) { return std::to_string(score.GetEndScoreHistory(s)); });
    return out;
}
