/*
 * Plays a game as a loop of hands. NewGame resets the score and seats and may load the autosave or
 * start a fresh game over it. It then calls NewHand until EvaluateEndOfGame names a winner, and
 * hands that winner to GameOver. NewHand moves between the engine's deal, bid and play steps,
 * following the redeal, rebid and replay flags the engine sets. EndHand and GameOver wrap their
 * statistics writes in a BeginCount/FinishCount pair, which must always be called together. They
 * also refresh the autosave after scoring, so a restart finds the result already recorded.
 */
#include "core/games.h"

#include "ai/clsAIShared.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup_state.h"
#include "core/text_util.h"
#include "core/tutorial.h"
#include "core/waits.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "sound/sound_form.h"
#include "sound/sound_slots.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <utility>

namespace {

// Prefixes a statistics key with the trimmed offline name, so each offline name keeps its own
// counters.
std::string StatKey(const std::string& suffix) { return Trim(GetMyOfflineName()) + suffix; }

// Both helpers answer false while no engine exists.
bool PlayoutGame() { return Game().Eng && Game().Eng->m_flgPlayoutGame; }

bool AutoTestMode() { return Game().Eng && Game().Eng->m_flgDemoMode; }

// Whether the store wrote every change at once before the count held its writes back.
bool g_autoFlushBeforeCount = true;

// The statistics of a hand ("Hand") or of a game ("Game") are counted at most once
// per key of the scorecard: the counters and the key go to the settings in one
// write, so after a crash either both are there or neither is, and a hand the
// autosave replays finds its key counted. True when the count is still to be made.
bool BeginCount(const char* what) {
    clsScorecard& score = *Game().Scorecard;
    const std::string& key = score.CountKey();
    // The tutorial, the demonstration and the automatic test count nothing.
    const bool fresh = StatisticsCounted() && GetSetting("Statistics", StatKey(std::string("-Counted") + what), "") != key;
    // The flag stays false for a repeated count until FinishCount sets it back to true, and
    // FinishCount does so in every case.
    score.m_flgCountStatistics = fresh;
    if (fresh) {
        // Remembered only when fresh, because FinishCount restores it only when fresh.
        g_autoFlushBeforeCount = Host().Settings().IsAutoFlush();
        // Held writes let the counters and the key go out together in FinishCount's single Flush.
        Host().Settings().SetAutoFlush(false);
    }
    return fresh;
}

void FinishCount(const char* what, bool fresh) {
    clsScorecard& score = *Game().Scorecard;
    score.m_flgCountStatistics = true;
    if (!fresh) return;
    // The key written here is the value a later BeginCount compares against, so the same hand or
    // game is not counted twice.
    SaveSetting("Statistics", StatKey(std::string("-Counted") + what), score.m_strCountKey);
    // The counters and the key reach the disk together, whatever batching the host does.
    SettingsStore& store = Host().Settings();
    store.Flush();
    store.SetAutoFlush(g_autoFlushBeforeCount);
}

}  // namespace

void PlaceWindowFromSettings() {
    IHost& host = Host();
    // The start-up picture stays up for three seconds at least, and goes as soon as they are over.
    constexpr uint32_t kSplashMinimumMs = 3000;
    while (host.IsSplashShown()) {
        // Unsigned subtraction stays correct across a wrap of the tick counter. For example, with
        // the picture shown at tick 500 and now 1000, shown is 500 and left is 2500, which gives
        // Delay(-1, 2.5).
        const uint32_t shown = host.TickCount() - Startup().SplashShownTick;
        if (shown >= kSplashMinimumMs) break;
        const uint32_t left = kSplashMinimumMs - shown;
        // Delay keeps the sounds going meanwhile, but lets no time pass for a wait this short.
        if (left > 20) Delay(-1, left / 1000.0);
        else host.WaitMs(static_cast<int>(left));
    }
    host.HideSplash();
    WriteStartupLog("STEP 5: Loading screen size... ");
    int height = static_cast<int>(SettingNumber("Size", "Height", 0));
    int width = static_cast<int>(SettingNumber("Size", "Width", 0));
    int left = static_cast<int>(SettingNumber("Size", "Left", 0));
    int top = static_cast<int>(SettingNumber("Size", "Top", 0));
    // A missing width or height (0) forces a maximized window, whatever was stored.
    bool maximized = GetSetting("Size", "Maximized", "True") == "True" || width == 0 || height == 0;
    // Keeps the window on screen. With a screen 1280 wide, width 1000 and left 400, min(400, 280)
    // gives 280; a window wider than the screen gets a negative bound, which max lifts to 0.
    left = std::max(0, std::min(left, host.ScreenWidth() - width));
    top = std::max(0, std::min(top, host.ScreenHeight() - height));
    WriteStartupLog("STEP 17: Sizing and moving main view screen... ");
    host.BringMainWindowToFront();
    host.PlaceMainWindow(left, top, width, height, maximized);
    if (Game().Player) Game().Player->SizeFaces();
    // At tutorial step 1 the main window is left hidden.
    if (!Game().Eng || Game().Eng->m_iTutorialStep != 1) host.ShowMainWindow(true);
    RefreshTable();
}

void LayOutTable() {
    if (!HasGame()) return;
    if (Game().Player) Game().Player->SizeFaces();
    if (Game().Stock) Game().Stock->Resize();
    UpdateCaption();
    RefreshTable();
}

void ResetPlayoutFlags() {
    clsEngRummy& eng = *Game().Eng;
    clsAIShared* ai = Game().AIShared.get();
    // After a timed run, reports the average per call: 5000 ms over 250 calls shows 20 ms. The
    // counters are then zeroed and both playout flags cleared, even in the automatic test.
    if (ai && ai->m_lPerfTimer > 0 && ai->m_lCallsToPlay > 0) {
        int64_t elapsed = static_cast<int64_t>(Host().TickCount()) - ai->m_lPerfTimer;
        ShowMessage(std::to_string(ai->m_lCallsToPlay) + " AIGame.ChoosePlay calls took roughly " +
                    std::to_string(elapsed / ai->m_lCallsToPlay) + " ms each time.");
        ai->m_lPerfTimer = 0;
        ai->m_lCallsToPlay = 0;
        eng.m_flgPlayoutGame = false;
        eng.m_flgPlayout = false;
    } else if (!AutoTestMode()) {
        eng.m_flgPlayoutGame = false;
        eng.m_flgPlayout = false;
    }
}

int ChooseDealer() {
    clsPlayer& player = *Game().Player;
    clsScorecard& score = *Game().Scorecard;
    int dealer = player.GetDealer();
    // After the stock ran out, the same dealer deals again, whatever the dealer mode.
    if (Game().Stock && Game().Stock->IsStockRanOut()) return dealer;
    std::string mode = score.GetDealerMode();
    if (mode == "Rotate") return player.NextPlayer(dealer);
    int lastWinner = score.m_iWhoWonLastHand;
    // A last winner outside 0..3, as after a drawn hand, keeps the current dealer. Any mode other
    // than "Rotate" or "Winner" takes the path below.
    if (mode == "Winner") return lastWinner >= 0 && lastWinner <= 3 ? lastWinner : dealer;
    // "Loser": the seat after the last winner; after a drawn hand, after the dealer.
    return player.NextPlayer(lastWinner >= 0 && lastWinner <= 3 ? lastWinner : dealer);
}

EndOfGameResult EvaluateEndOfGame() {
    EndOfGameResult r;
    clsScorecard& score = *Game().Scorecard;
    clsPlayer& player = *Game().Player;
    r.winPos = score.GetWinPos();
    // In player configuration 3, with South out of the game, the lowest score among West, North
    // and East wins, overriding GetWinPos. On equal scores the seat earlier in that order is kept.
    if (score.GetPlayerConfigOption() == 3 && player.IsOutOfGame(SOUTH)) {
        int best = NOBODY;
        for (int s : {WEST, NORTH, EAST})
            if (best == NOBODY || score.GetScore(s) < score.GetScore(best)) best = s;
        r.winPos = best;
    }
    bool limit = score.GetHandNumInGame() >= score.GetMaxHands();
    r.reason = limit ? "handlimit" : "scorelimit";
    bool teams = score.m_flgIsTeams;
    if (teams) {
        r.ours = score.GetScore(TEAM_NORTH_SOUTH);
        r.theirs = score.GetScore(TEAM_WEST_EAST);
    } else {
        r.ours = score.GetScore(SOUTH);
        // With every player on 6.61 or later, seats not playing are left out of the opponents'
        // maximum, except West; older versions count them all.
        bool newVersions = player.GetMinVersion() >= 6.61;
        bool first = true;
        for (int s : {WEST, NORTH, EAST}) {
            if (newVersions && s != WEST && player.IsNotPlaying(s)) continue;
            // theirs ends as the highest opponent score. first makes the first counted seat set
            // it, even when that score is negative.
            if (first || score.GetScore(s) > r.theirs) r.theirs = score.GetScore(s);
            first = false;
        }
    }
    int end = score.m_iGameEndScore;
    r.wouldEnd = limit || r.ours >= end || r.theirs >= end;
    // A team tie never ends the game, even past the score or hand limit.
    if (teams && r.ours == r.theirs) r.wouldEnd = false;
    // For single players, a limit that is met already sets wouldEnd, so only a team tie reaches
    // these messages.
    if (!r.wouldEnd && r.ours == r.theirs && !PlayoutGame()) {
        if (r.ours >= end)
            r.message = "The game would normally end at " + std::to_string(end) +
                        " points, except the winner(s) are currently tied.  Therefore another hand will be played "
                        "until one player emerges the winner!";
        else if (limit)
            r.message = "The game would normally end at " + std::to_string(score.GetMaxHands()) +
                        " hands, except the winner(s) are currently tied.  Therefore another hand will be played "
                        "until one player emerges the winner!";
    }
    return r;
}

void NewGame() {
    clsEngRummy& eng = *Game().Eng;
    IHost& host = Host();
    if (Game().Player) {
        Game().Player->SizeFaces();
        Game().Player->m_iPiesLeft = 20;
    }
    RefreshTable();
    eng.m_flgReplayToRound = false;
    // A shutdown leaves before the game state or the score is touched.
    if (eng.m_flgShuttingDown) return;
    eng.m_strGameState = gamestate::kNewGame;
    eng.m_flgNewGame = false;
    Game().Network->SetState(9);
    ResetPlayoutFlags();
    if (Game().AIShared) Game().AIShared->m_flgHinting = false;
    eng.m_posForcePlay = -2;
    eng.m_iForcePlayCard = -2;

    clsScorecard& score = *Game().Scorecard;
    clsPlayer& player = *Game().Player;
    // A super rebid keeps the running score.
    if (!eng.m_flgSuperRebid && !eng.m_flgReplayToRound) score.ResetScore();
    Game().Stock->Clear();
    // The first hand's dealer follows from North as the last winner: North itself in "Winner"
    // mode, the seat after North in "Loser" mode.
    score.m_iWhoWonLastHand = NORTH;
    // Configuration 0 seats out West and East. Configuration 3 brings every seat back into play
    // and into the game.
    if (score.GetPlayerConfigOption() == 0) {
        player.SetNotPlaying(WEST, true);
        player.SetNotPlaying(EAST, true);
    } else if (score.GetPlayerConfigOption() == 3 && !eng.m_flgReplayToRound) {
        for (int s = 0; s < 4; ++s) {
            player.SetNotPlaying(s, false);
            player.SetOutOfGame(s, false);
        }
    }
    player.SetNotPlayingFlags();

    // The saved game is looked at on a super rebid, or on the first game outside the tutorial when
    // no tutorial start was requested.
    bool continueSaved = eng.m_flgSuperRebid ||
                         (eng.m_iTutorialStep == 0 && eng.m_flgFirstGame && !Startup().StartTutorialRequested);
    // A game goes on (from the autosave, or a hand played again) with its practice-help mark.
    if (!eng.m_flgSuperRebid &&
        !(continueSaved && !MainMenuRequest().m_flgNewGame && GameFileExists(AutoSaveNameFor(GetMyOfflineName()))))
        ClearGameAssisted();
    if (continueSaved) {
        WriteStartupLog("NEWGAME: Loading savegame... ");
        std::string path = AutoSaveNameFor(GetMyOfflineName());
        player.m_strAutoSaveFn = path;
        // A new game chosen on the start menu leaves the saved one where it is.
        const bool newChosen = MainMenuRequest().m_flgNewGame;
        if (!newChosen && GameFileExists(path)) {
            LoadGameFile(path, false, false);
            // Options that came over the network replace the loaded ones once and are then
            // cleared.
            if (!Game().Network->m_strNewOpts.empty()) {
                Game().Opts->ResetOptions(Game().Network->m_strNewOpts);
                Game().Network->m_strNewOpts.clear();
            }
            RefreshTable();
        } else {
            // A new game over a saved one keeps the saved game's options and leaves its
            // hands; with nothing saved, the defaults.
            const bool kept = LoadGameFileOptions(path);
            // The sound choices live in the settings as well as in the autosave; with no
            // autosave yet they must not fall back to the defaults (music on again).
            if (!kept)
                if (SoundForm* form = GetSoundForm()) form->RestoreSoundSettings();
        }
        eng.m_flgFirstGame = false;
        // CmdNewGame runs after the saved options were kept, so the fresh game starts with them.
        if (newChosen) {
            CmdNewGame();
            MainMenuRequest().m_flgNewGame = false;
        }
        // After an upgrade, the loaded game is set to be replaced by a new one.
        if (Startup().NewGameAfterUpgrade) {
            Startup().NewGameAfterUpgrade = false;
            eng.m_flgNewGame = true;
        }
        OpenRequestedGameFile();
    }

    if (!host.IsMainWindowVisible()) PlaceWindowFromSettings();

    WriteStartupLog("NEWGAME: Load tutorial if necessary... ");
    LoadTutorialHand();

    // Each pass plays one hand. A new-game request or a missing engine leaves the loop without
    // scoring the game.
    for (;;) {
        WriteStartupLog("NEWGAME: Entering NewHand... ");
        NewHand();
        if (!Game().Eng || Game().Eng->m_flgNewGame) return;
        EndOfGameResult r = EvaluateEndOfGame();
        if (!r.message.empty()) ShowMessage(r.message);
        if (r.winPos != NOBODY) PlaySoundSlot(r.winPos == SOUTH ? soundslot::kGameWon : soundslot::kGameLost);
        // The hand number grows by one even on the hand that ends the game.
        int hand = score.GetHandNumInGame() + 1;
        score.SetHandNumInGame(hand);
        score.SetMaxHandsPlayed(hand);
        if (r.winPos != NOBODY) {
            eng.m_strGameState = gamestate::kGameOver;
            GameOver(r.winPos, r.ours, r.theirs, r.reason);
            return;
        }
    }
}

void NewHand() {
    clsEngRummy& eng = *Game().Eng;
    clsPlayer& player = *Game().Player;
    clsHand& hand = *Game().Hand;
    Game().Scorecard->SetKnockerClicked(0);
    hand.m_iHighLight = -2;
    eng.m_strGameState = gamestate::kNewHand;
    if (!eng.m_flgInsideDevEnv) {
        hand.m_flgViewCards = false;
        hand.m_flgViewPartnersCards = false;
        player.SizeFaces();
    }
    // With the "Random.gif" deck, a picture is drawn for every hand; an empty pick keeps the
    // current one.
    if (Game().Table && Game().Deck && EqualsNoCase(Game().Table->m_theme.m_strDeckFname, "Random.gif")) {
        std::string pick = Game().Deck->PickRandom();
        if (!pick.empty()) Game().Table->m_theme.m_strDeckPicture = pick;
    }
    // A super rebid keeps the dealer of the hand being bid again.
    if (!eng.m_flgSuperRebid) player.SetDealer(ChooseDealer());

    // Deal calls NewBidBlind, Restart calls NewBid and Play calls NewPlay. After each call, the
    // engine's redeal, rebid and replay flags choose the next step.
    enum class Phase { Deal, Restart, Play } phase = Phase::Deal;
    for (;;) {
        switch (phase) {
            case Phase::Deal:
                if (Game().AIShared) Game().AIShared->m_flgHinting = false;
                eng.m_strGameState = gamestate::kNewHand;
                // Cleared at every deal, so a request made during the last hand is not acted on
                // again.
                eng.m_flgRedealHand = eng.m_flgRebidHand = eng.m_flgReplayHand = eng.m_flgUndoPlay = false;
                player.m_iPosTaunting = -2;
                // A replay with an offset reloads the autosave once before the cards are dealt.
                if (eng.m_flgReplayWithOffset && !eng.m_flgReplayToRound) {
                    eng.m_flgReplayWithOffset = false;
                    LoadAutosave(player.m_strAutoSaveFn);
                }
                if (!eng.m_flgSuperRebid) hand.ClearCards();
                if (Game().Indicator) Game().Indicator->SetPosition(player.GetDealer());
                Game().Table->m_strErrorReport.clear();
                if (!eng.m_flgReplayToRound) RefreshTable();
                eng.NewBidBlind();
                if (eng.m_flgNewGame) return;
                // A redeal stays in Deal and clears the flags again.
                if (eng.m_flgRedealHand) continue;
                // A replay that does not rebid goes straight to play with the cards already dealt.
                phase = (eng.m_flgReplayHand && !eng.m_flgRebidHand) ? Phase::Play : Phase::Restart;
                break;
            case Phase::Restart:
                eng.NewBid();
                if (eng.m_flgNewGame) return;
                if (eng.m_flgRedealHand) phase = Phase::Deal;
                else if (!eng.m_flgRebidHand) phase = Phase::Play;
                break;
            case Phase::Play:
                if (Game().AIShared) Game().AIShared->m_flgHinting = false;
                eng.NewPlay();
                // The engine may be gone after play, so Game().Eng is checked before eng is read.
                if (!Game().Eng || eng.m_flgNewGame) return;
                if (eng.m_flgRedealHand) phase = Phase::Deal;
                else if (eng.m_flgRebidHand) phase = Phase::Restart;
                else if (!eng.m_flgReplayHand) return;
                break;
        }
    }
}

void EndHand() {
    clsEngRummy& eng = *Game().Eng;
    clsScorecard& score = *Game().Scorecard;
    clsPlayer& player = *Game().Player;
    IHost& host = Host();
    // The hand counter is written only when this count key has not yet been counted.
    const bool fresh = BeginCount("Hand");
    if (fresh) AddToSettingNumber("Statistics", StatKey("-Hands"), 1);
    // Scoring runs between BeginCount and FinishCount, while the count flag says whether this is a
    // first count.
    score.ScoreHand();
    FinishCount("Hand", fresh);
    score.SetEndScoreHistory();
    // Saved after scoring, so a restart does not score the hand again.
    KeepAutosaveCurrent();
    Host().AfterMove("endhand", NOBODY);
    if (!PlayoutGame()) {
        SetStatusText("The hand is complete.  Viewing all cards for analysis.");
        AdvanceTutorial();
        host.SetBusyCursor(false);
    }
    if (!PlayoutGame() && !host.IsMainWindowMinimized() && !eng.m_flgReplayToRound) {
        // Every hand lies face up, as melds and deadwood, while the result is read.
        Game().Hand->m_flgViewCards = true;
        player.SizeFaces();
        RefreshTable();
        host.ShowScoreWindow();
    }
    // A saved game loaded while the result was read brings its own hands: they are
    // not cleared away with this hand's.
    if (!Game().Eng || eng.m_flgReplayToRound || (eng.m_flgSuperRebid && eng.m_flgRebidHand)) return;
    Game().Hand->m_flgViewCards = false;
    if (!PlayoutGame()) {
        player.SizeFaces();
        RefreshTable();
    }
    Game().Hand->ClearCards();
    // Keeps the scores before the next hand as two lines. With four players, this gives " S: 45"
    // and " W: 10, N: 30, E: 5"; three players show West and East, and fewer show North.
    auto s = [&](int seat) { return std::to_string(score.GetScore(seat)); };
    int playing = player.GetNumPlaying();
    if (playing == 4) {
        score.SetOldScore1(" S: " + s(SOUTH));
        score.SetOldScore2(" W: " + s(WEST) + ", N: " + s(NORTH) + ", E: " + s(EAST));
    } else if (playing == 3) {
        score.SetOldScore1(" S: " + s(SOUTH));
        score.SetOldScore2(" W: " + s(WEST) + ", E: " + s(EAST));
    } else {
        score.SetOldScore1(" S: " + s(SOUTH));
        score.SetOldScore2(" N: " + s(NORTH));
    }
    // Playouts skip the redraw.
    if (!eng.m_flgPlayout) RefreshTable();
}

void GameOver(int winner, int ourScore, int theirScore, const std::string& /*reason*/) {
    (void)ourScore;
    (void)theirScore;
    clsEngRummy& eng = *Game().Eng;
    clsScorecard& score = *Game().Scorecard;
    clsPlayer& player = *Game().Player;
    const bool fresh = BeginCount("Game");
    // The counters are read before the result, then raised and written back below only on a first
    // count.
    long wins = SettingNumber("Statistics", StatKey("-Wins"));
    long losses = SettingNumber("Statistics", StatKey("-Losses"));
    long played = SettingNumber("Statistics", StatKey("-GamesPlayed"));

    Host().AfterMove("gameover", winner);
    // The winner line from ScoreGameGin is used as is for single players, and replaced for teams.
    std::string line = score.ScoreGameGin(winner);
    int size = 10;
    bool ourSide = winner == SOUTH || winner == TEAM_NORTH_SOUTH;
    bool handLimit = score.GetHandNumInGame() >= score.GetMaxHands();
    if (score.m_flgIsTeams) {
        std::string name = score.GetName(winner);
        int other = winner == TEAM_NORTH_SOUTH ? TEAM_WEST_EAST : TEAM_NORTH_SOUTH;
        int w = score.GetScore(winner), o = score.GetScore(other);
        std::string base = "  " + name + " won this game " + std::to_string(w) + " to " + std::to_string(o);
        // A team also wins when the other team falls to the negative limit while it is still below
        // the end score. With a limit of -100, a 80 to -120 result reads "(below -100)!".
        if (o <= score.m_iNegGameEndScore && w < score.m_iGameEndScore) {
            size = 11;
            line = base + " (below " + std::to_string(score.m_iNegGameEndScore) + ")!";
        } else if (handLimit) {
            size = 11;
            line = base + " (" + std::to_string(score.GetMaxHands()) + "-hand limit)!";
        } else {
            line = base + "!";
        }
    } else if (handLimit && score.GetScore(winner) < score.m_iGameEndScore) {
        size = 11;
        line += " (" + std::to_string(score.GetMaxHands()) + "-hand limit)";
    }
    (void)size;
    // Breaks the line after "won this game " (14 characters) when it has no line break, so the
    // score goes on a second line.
    if (line.find('\n') == std::string::npos) {
        size_t p = line.find("won this game ");
        if (p != std::string::npos) line.insert(p + 14, "\r\n");
    }
    if (!PlayoutGame()) PlaySoundSlot(ourSide ? soundslot::kGameWon : soundslot::kGameLost);
    // Rated network games leave the local wins and losses alone.
    if (fresh && !Game().Network->IsRated()) (ourSide ? wins : losses) += 1;

    if (!AutoTestMode()) {
        // Games played is never recorded as fewer than wins plus losses.
        played = std::max(played, wins + losses);
        if (eng.m_iTutorialStep <= 0 && fresh) {
            SaveSetting("Statistics", StatKey("-Wins"), std::to_string(wins));
            SaveSetting("Statistics", StatKey("-Losses"), std::to_string(losses));
            SaveSetting("Statistics", StatKey("-GamesPlayed"), std::to_string(played));
            if (IsGameAssisted()) AddToSettingNumber("Statistics", StatKey("-Assisted"), 1);
            AddToSettingNumber("", "GamesCompleted", 1);
            clsAIShared* ai = Game().AIShared.get();
            // Seats count against their personality when AIShared exists, and against the seat
            // number otherwise.
            auto pers = [&](int seat) { return ai ? ai->GetPers(seat) : seat; };
            if (ourSide) {
                // When South's side wins, every playing opponent gets a WonTo count. North counts
                // only outside teams, since there North is South's partner.
                for (int s : {WEST, EAST})
                    if (!player.IsNotPlaying(s)) AddToSettingNumber("Statistics", StatKey("-WonTo" + std::to_string(pers(s))), 1);
                if (!player.IsNotPlaying(NORTH) && !score.m_flgIsTeams)
                    AddToSettingNumber("Statistics", StatKey("-WonTo" + std::to_string(pers(NORTH))), 1);
            } else if (winner == TEAM_WEST_EAST) {
                for (int s : {WEST, EAST}) AddToSettingNumber("Statistics", StatKey("-LostTo" + std::to_string(pers(s))), 1);
            } else if (winner >= WEST && winner <= EAST) {
                AddToSettingNumber("Statistics", StatKey("-LostTo" + std::to_string(pers(winner))), 1);
            }
        }
    }
    // The automatic test and the demonstration count their own games here; the tutorial does not.
    if (!StatisticsCounted() && eng.m_iTutorialStep <= 0) AddToSettingNumber("Statistics", "AutoTestGames", 1);
    FinishCount("Game", fresh);
    // Saved with the count: a restart finds the game over rather than its last hand scored.
    KeepAutosaveCurrent();
    // The automatic test shows only its running total and opens no winner window.
    if (AutoTestMode()) {
        SetStatusText("AUTOTESTING: Played " + std::to_string(SettingNumber("Statistics", "AutoTestGames")) +
                      " games so far.");
        return;
    }
    std::string second = eng.m_iTutorialStep > 0
                             ? std::string("The tutorial cannot change your win/loss statistics.")
                             : Trim(GetMyOfflineName()) + " has now won " + std::to_string(wins) + " out of " +
                                   std::to_string(wins + losses) + " solo games.";
    Host().ShowMainWindow(true);
    Host().ShowWinnerWindow({line, second});
    if (Game().Network) Game().Network->SetState(1);
}

bool SaveAutosave(const std::string& name) { return SaveGameFile(name); }

void KeepAutosaveCurrent() {
    // Nothing is written while a game is being loaded to a round.
    if (!HasGame() || !Game().Eng || !Game().Player || g_flgLoadingToRound) return;
    const clsEngRummy& eng = *Game().Eng;
    if (eng.m_flgReplayToRound || eng.m_flgPlayoutGame || eng.m_flgDemoMode || eng.m_iTutorialStep > 0) return;
    Game().Eng->m_flgGameNotOnTableYet = false;
    clsPlayer& player = *Game().Player;
    // The autosave name is chosen once and kept for the rest of the game.
    if (player.m_strAutoSaveFn.empty()) player.m_strAutoSaveFn = AutosaveName();
    WriteAutosaveQuietly(player.m_strAutoSaveFn);
}

bool LoadAutosave(const std::string& name) { return LoadGameFile(name, false, false); }

void OpenRequestedGameFile() {
    if (Startup().GameFileToOpen.empty() || !HasGame() || !Game().Eng) return;
    // Taking the name clears the request, so the file is opened only once.
    const std::string file = std::exchange(Startup().GameFileToOpen, std::string());
    // Loaded as the person would load it from the menu the moment the game is
    // there, replayed to its last move; refused, the running game goes on.
    clsEngRummy& eng = *Game().Eng;
    // The new-game request is suspended during the load and restored when the file is refused.
    const bool newGame = std::exchange(eng.m_flgNewGame, false);
    if (!LoadGameFile(file, true, true)) eng.m_flgNewGame = newGame;
}
