// Reading game files back: the whole file is read and checked first, and only a
// file that holds a complete, possible game is put in place of the running one.
#include "options/game_file.h"

#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "options/game_file_text.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"
#include "table/clsTable.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string RefusalText() {
    return "Unable to load saved game.  Either your file does not exist, it is not really a saved " + std::string(kTitle) +
           " hand, it is missing carriage returns, or the file is corrupt.  Cancelling restoration from load file.";
}

void PlaceSeats(const gamefile::GameFileData& d) {
    clsScorecard& score = *Game().Scorecard;
    clsSeatState& player = *Game().Seats();
    bool sideSeats = d.playing[WEST] || d.playing[EAST] || d.disqualified[WEST] || d.disqualified[EAST] || d.disqualified[NORTH];
    int config = sideSeats ? 3 : 0;
    if (score.GetPlayerConfigOption() != config) score.SetPlayerConfigOption(config);
    player.SetNotPlayingFlags();
    for (int s = 0; s < 4; ++s) {
        player.SetOutOfGame(s, config == 3 && d.disqualified[static_cast<size_t>(s)]);
        player.SetNotPlaying(s, !d.playing[static_cast<size_t>(s)]);
    }
}

void PlaceCards(const gamefile::GameFileData& d) {
    GameObjects& g = Game();
    clsHand& hand = *g.Hand;
    hand.ClearCards();
    for (int s = 0; s < 4; ++s) {
        const auto& cards = d.dealt[static_cast<size_t>(s)];
        for (size_t k = 0; k < cards.size() && k < static_cast<size_t>(clsHand::MAX_CARDS); ++k)
            hand.SetCardDealt(s, static_cast<int>(k), cards[k]);
    }
    hand.SortHands();
    hand.SaveDealtHands();
    clsStock& stock = *g.Stock;
    stock.ClearStock();
    stock.ClearDiscards(true);
    for (int c : d.stock) stock.AddStockCard(c);
    if (d.upcard >= 0) stock.SetOriginalDiscard(d.upcard);
}

void PlaceScores(const std::array<int, 4>& scores, const gamefile::GameFileData& d, int handNumber) {
    clsScorecard& score = *Game().Scorecard;
    clsSeatState& player = *Game().Seats();
    for (int s = 0; s < 4; ++s) {
        score.SetScoreHidden(s, scores[static_cast<size_t>(s)]);
        score.SetBoxesWon(s, d.boxes[static_cast<size_t>(s)]);
    }
    score.ResetScoreHistory();
    if (!d.handPoints.empty()) {
        // The hands are booked again one by one; the file's own scores stay the ones in force.
        // A hand from handNumber on is still to be played (or played again, after a
        // rebid): its points in the file are not the ones it will score.
        for (int s = 0; s < 4; ++s) score.SetScoreHidden(s, 0);
        score.ResetScoreHistory();
        const size_t booked = std::min(d.handPoints.size(), static_cast<size_t>(std::max(handNumber, 0)));
        for (size_t h = 0; h < booked; ++h) {
            score.SetHandNumInGame(static_cast<int>(h));
            for (int s = 0; s < 4; ++s) score.AddScore(s, d.handPoints[h][static_cast<size_t>(s)], true);
        }
        score.SetEndScoreHistory();
        for (int s = 0; s < 4; ++s) score.SetScoreHidden(s, scores[static_cast<size_t>(s)]);
    }
    auto t = [&](int s) { return std::to_string(scores[static_cast<size_t>(s)]); };
    score.SetOldScore1(" S: " + t(SOUTH));
    std::string rest;
    for (int s : {WEST, NORTH, EAST})
        if (!player.IsNotPlaying(s)) rest += (rest.empty() ? " " : ", ") + SeatName(s).substr(0, 1) + ": " + t(s);
    score.SetOldScore2(rest);
    score.SetHandNumInGame(handNumber);
    score.SetMaxHandsPlayed(handNumber);
}

// The scores as they stand before (or, finished, after) the file's hand, and the
// next hand dealt afresh by the same dealer.
void RestoreBetweenHands(const gamefile::GameFileData& d, bool finished) {
    GameObjects& g = Game();
    clsEngRummy& eng = *g.Eng;
    PlaceScores(finished ? d.scoresAfter : d.scoresBefore, d, d.handNumber + (finished ? 1 : 0));
    if (d.dealer >= 0 && d.dealer <= 3) g.Seats()->SetDealer(d.dealer);
    g.Hand->ClearCards();
    g.Stock->Clear();
    g.Board->ClearPlayHistory(0);
    eng.m_flgSuperRebid = false;
    eng.m_flgRedealHand = true;
    eng.m_flgReplayToRound = false;
    eng.m_iRoundToPlayTo = -2;
}

}  // namespace

std::string ReadGameTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text(gamefile::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

void LoadOptionsBlock(const std::string& block) {
    if (!HasGame() || !Game().Opts || block.empty()) return;
    Game().Opts->ResetOptions("");
    Game().Opts->SetOptsString(block);
}

bool LoadGameFile(const std::string& fileName, bool flgFromMenu, bool flgToRound, int roundToPlayTo, bool flgAsk) {
    GameObjects& g = Game();
    if (!HasGame() || !g.Eng || !g.Scorecard || !g.Player || !g.Hand || !g.Stock || !g.Board) return false;
    clsEngRummy& eng = *g.Eng;
    std::string name = fileName;
    if (name.empty()) name = Host().ChooseGameFile(false, GameFileWritable("SaveGame\\Gin").string());
    if (name.empty()) return false;
    fs::path path = fs::path(name).is_absolute() ? fs::path(name) : GameFileFind(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    if (!g.Network || g.Network->IsSolo()) ShowPrompt("Please wait while the game state is restored...");

    gamefile::ParseResult parsed = gamefile::ParseGameFile(ReadGameTextFile(path));
    if (!parsed.data.hasGinMarker) {
        bool tryIt = ConfirmYesNo(name + " does not appear to be a valid " + "Gin" +
                                  " hand.  Do you still want to try to load this hand?  If you do try and have "
                                  "problems, use Redeal to deal a fresh, legal hand of cards.");
        if (!tryIt) {
            ShowPrompt("");
            return false;
        }
    }
    if (parsed.data.check == gamefile::Check::Bad) {
        // The text is not what the game wrote: a damaged disk or copy, or a hand that
        // edited it. Only the person can say which; without a yes it is not played.
        const std::string why = " was changed after the game wrote it: its check line does not match what it holds "
                                "(a damaged disk or copy, or an edit by hand), so it may not be the game that was saved.";
        const bool goOn = flgFromMenu
                              ? ConfirmYesNo(name + why + "  Load it as it is now?")
                              : ConfirmYesNo("Your saved game " + path.string() + why +
                                             "  Go on with it as it is now?  No keeps it aside and deals a new hand.");
        if (!goOn) {
            if (flgFromMenu) {
                ShowPrompt("");
                return false;
            }
            parsed.ok = false;
            parsed.sectionsRead = false;
            parsed.error = "it was changed after the game wrote it";
        }
    }
    if (!parsed.ok) {
        // Nothing of the running game has been touched; a damaged autosave is kept aside for a look.
        if (flgFromMenu) {
            ShowMessage(RefusalText() + "\r\n\r\n(" + parsed.error + ".)");
            ShowPrompt("");
            return false;
        }
        const fs::path bad(path.string() + ".bad");
        fs::copy_file(path, bad, fs::copy_options::overwrite_existing, ec);
        const gamefile::GameFileData& d = parsed.data;
        if (parsed.sectionsRead && d.optionsWhole && !d.gameOver) {
            // The hand cannot go on, but the score, the characters and the person's
            // options are whole: the game goes on with the hand dealt again.
            ShowMessage(RefusalText() + "\r\n\r\n(" + parsed.error + ".)\r\n\r\nThe score and your options are kept and " +
                        "the hand is dealt again.  The damaged file was kept as " + bad.string() + ".");
            g_flgLoadingToRound = true;
            LoadOptionsBlock(d.options);
            PlaceSeats(d);
            if (!d.presetName.empty() && g.Opts) g.Opts->m_strCachedPresetName = d.presetName;
            RestoreBetweenHands(d, false);
            g_flgLoadingToRound = false;
            ShowPrompt("");
            RefreshTable();
            return true;
        }
        ShowMessage(RefusalText() + "\r\n\r\n(" + parsed.error + ".)\r\n\r\nThe damaged file was kept as " + bad.string() +
                    ".");
        SetStatusText("Savegame is corrupted, starting a new game...");
        // Nothing of the file's hand is left to replay: the next hand is dealt afresh.
        if (eng.m_flgSuperRebid) {
            eng.m_flgSuperRebid = false;
            eng.m_flgRedealHand = true;
        }
        ShowPrompt("");
        return false;
    }
    const gamefile::GameFileData& d = parsed.data;
    // The key the file's hand is counted under goes on with the hand it resumes; a game
    // loaded from the menu is played again and counted as a new one.
    g.Scorecard->m_strCountKey = flgFromMenu ? std::string() : d.countKey;
    // A game whose end was counted, though the file still shows its last hand scored
    // (the program stopped before it could save the end): it is over all the same.
    const bool endCounted = !d.countKey.empty() && d.handFinished &&
                            GetSetting("Statistics", Trim(GetMyOfflineName()) + "-CountedGame", "") == d.countKey;

    g_flgLoadingToRound = true;
    const bool superRebid = eng.m_flgSuperRebid;
    const bool normalStart = GetSetting("Network", "Startup", "Normal") == "Normal";
    bool replay = flgFromMenu ? (flgToRound && !eng.m_flgNewGame) : (normalStart && !superRebid && !eng.m_flgNewGame);

    if (!(superRebid && !flgFromMenu)) {
        if (g.Network && !g.Network->m_strNewOpts.empty()) Game().Opts->ResetOptions(g.Network->m_strNewOpts);
        LoadOptionsBlock(d.options);
    }
    PlaceSeats(d);
    if (!d.presetName.empty() && g.Opts) g.Opts->m_strCachedPresetName = d.presetName;
    SetDealSeed(d.seed);

    bool anyCards = !d.stock.empty() || d.upcard >= 0;
    for (const auto& h : d.dealt) anyCards = anyCards || !h.empty();
    bool held = false;
    for (const auto& h : d.current) held = held || !h.empty();

    if ((d.gameOver || endCounted) && !flgFromMenu) {
        // The stored game had ended: a new one starts, dealt by the seat after West.
        g.Seats()->SetDealer(g.Seats()->NextPlayer(WEST));
        g.Scorecard->ResetScore();
        eng.m_flgNewGame = true;
    } else if ((d.handFinished && !superRebid && !flgFromMenu) || !anyCards || (!held && !d.handFinished)) {
        // Between hands: the scores as they stand, and the next hand is dealt afresh.
        RestoreBetweenHands(d, d.handFinished && anyCards);
    } else {
        // From the menu the hands are the file's; whether its score and its place in
        // the hand come too is the person's choice (a developer's build takes both).
        bool wholeGame = true;
        if (flgFromMenu && flgAsk && !eng.m_flgInsideDevEnv)
            wholeGame = ConfirmYesNo("Player's hands have been successfully restored.  The game state has also been "
                                     "saved (score, dealer, options, etc).  Do you wish to also restore the game state "
                                     "to a round of play?");
        if (!wholeGame) replay = false;
        // The hand goes on from its deal; with the game state its scores are those
        // before it, since the hand is played (or replayed) to its end again.
        if (wholeGame) PlaceScores(d.scoresBefore, d, d.handNumber);
        // Without it, a hand already scored in the running game stays counted: the
        // file's hands are its next hand.
        else if (g.Scorecard->m_flgHandScored) g.Scorecard->SetHandNumInGame(g.Scorecard->GetHandNumInGame() + 1);
        g.Seats()->SetDealer(d.dealer);
        PlaceCards(d);
        g.Board->ClearMelds();
        g.Board->ResetLayoffs();
        if (d.history.empty()) g.Board->ClearPlayHistory(0);
        else g.Board->NewHistory(d.HistoryText());
        g.Scorecard->m_flgPlayerHasGoneOut = false;
        g.Scorecard->m_flgHandScored = false;
        eng.m_flgSuperRebid = true;
        eng.m_flgRebidHand = true;
        eng.m_flgNewGame = false;
        eng.m_flgRedealHand = false;
        eng.m_flgReplayHand = false;
        if (replay && !d.history.empty()) {
            eng.m_flgWasPlayout = false;
            eng.m_flgWasPlayoutGame = false;
            eng.m_flgReplayToRound = true;
            eng.m_iRoundToPlayTo = roundToPlayTo > 0 && roundToPlayTo <= 500 ? roundToPlayTo : 500;
            eng.m_flgPlayout = true;
            eng.m_flgPlayoutGame = true;
            g.Eng->m_Input.m_flgNotSelected = true;
            g.Eng->m_Input.m_iSelected = -2;
        } else {
            eng.m_flgReplayToRound = false;
            eng.m_iRoundToPlayTo = -2;
        }
    }
    if (g.Network) g.Network->m_strNewOpts.clear();
    g_flgLoadingToRound = false;
    ShowPrompt("");
    RefreshTable();
    return true;
}

bool LoadGameFileOptions(const std::string& fileName) {
    if (!HasGame() || !Game().Opts) return false;
    const fs::path path = fs::path(fileName).is_absolute() ? fs::path(fileName) : GameFileFind(fileName);
    std::error_code ec;
    gamefile::ParseResult parsed;
    if (!path.empty() && fs::is_regular_file(path, ec)) parsed = gamefile::ParseGameFile(ReadGameTextFile(path));
    const bool whole = (parsed.ok || parsed.sectionsRead) && parsed.data.optionsWhole && !parsed.data.options.empty();
    // Either way the person's own picture and skin are not theirs to lose here.
    const bool wasLoading = std::exchange(g_flgLoadingToRound, true);
    if (whole) {
        LoadOptionsBlock(parsed.data.options);
        if (!parsed.data.presetName.empty()) Game().Opts->m_strCachedPresetName = parsed.data.presetName;
    } else {
        Game().Opts->ResetOptions("");
    }
    g_flgLoadingToRound = wasLoading;
    return whole;
}

namespace {
// The menu's Load: fileName empty asks for the file.
void LoadFromMenu(const std::string& fileName, bool toChosenRound) {
    GameObjects& g = Game();
    if (!HasGame() || !g.Eng || (g.Network && !g.Network->IsSolo())) return;
    int round = 500;
    if (toChosenRound) {
        if (g.Eng->flgConfirmPractice && !ConfirmYesNo("Are you sure you want to reload the hand to a specific round?")) return;
        std::string answer = Host().InputText("Replay the saved hand up to which turn?", "Load to round", "500", 3);
        if (Trim(answer).empty()) return;
        round = static_cast<int>(ToNumber(answer));
        if (round < 1) return;
    }
    if (!g.Eng->m_flgDemoMode) {
        g.Eng->m_flgPlayout = false;
        g.Eng->m_flgPlayoutGame = false;
    }
    Host().SetBusyCursor(false);
    // Playing a saved hand again up to a chosen turn is a replay.
    if (LoadGameFile(fileName, true, true, round) && toChosenRound) MarkGameAssisted();
}
}  // namespace

void MenuLoadGame(bool toChosenRound) { LoadFromMenu("", toChosenRound); }

void MenuOpenGameFile(const std::string& path) { LoadFromMenu(path, false); }
