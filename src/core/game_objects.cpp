/*
 * Owns the pointer to the current set of game objects, which Game() dereferences. GameScope
 * installs a set as current together with its host and the random clock, and on leaving restores
 * whatever set was current before. CreateAll and ReleaseAll run the per-slot Create and Release
 * templates in fixed orders, each appending to the lifecycle log. The few free functions answer
 * questions about the current set, and ReportMissing logs and, in debug builds, asserts when a
 * needed object is absent.
 */
#include "core/game_objects.h"
#include "core/game_queries.h"

#include "addons/clsDownloadWrapper.h"
#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "platform/sysinfo.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "session/clsEmote.h"
#include "session/clsNetwork.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/clsWin32.h"

#include <cassert>
#include <ctime>

namespace {
// Null outside any GameScope; Game() dereferences it without a check.
GameObjects* g_current = nullptr;
}

GameObjects::GameObjects(IHost& h) : host(h) {}

GameObjects::~GameObjects() { ReleaseAll(); }

namespace {
// False when there is no set or no engine, so the session object may ask at any point, even before
// the engine is created or after it is released.
bool ReplayingToRound() { return HasGame() && Game().Eng && Game().Eng->m_flgReplayToRound; }
}  // namespace

clsNetwork* GameObjects::Create(std::unique_ptr<clsNetwork>& slot, const char* name) {
    // The replay query is installed only when this call builds the object; an object already in
    // the slot is left as it is.
    const bool fresh = !slot;
    clsNetwork* network = Create<clsNetwork>(slot, name);
    if (fresh) network->SetReplayQuery(&ReplayingToRound);
    return network;
}

clsSeatState* GameObjects::Seats() const { return Player.get(); }

void GameObjects::CreateAll() {
    Create(Eng, "clsEngRummy");
    Create(Animate, "clsAnimate");
    Create(DownloadWrapper, "clsDownloadWrapper");
    Create(Network, "clsNetwork");
    Create(Win32, "clsWin32");
    Create(Hand, "clsHand");
    Create(Player, "clsPlayer");
    Create(Opts, "clsOpts");
    Create(OptsDlg, "clsOptsDlg");
    Create(Table, "clsTable");
    Create(Stock, "clsStock");
    Create(Board, "clsBoard");
    Create(Scorecard, "clsScorecard");
    Create(DX, "clsDX");
    Create(AIShared, "clsAIShared");
    Create(Bot, "clsBot");
    Create(AIRummy, "clsAIRummy");
    Create(Chat, "clsChat");
    Create(Emote, "clsEmote");
    Create(Indicator, "clsIndicator");
    Create(Deck, "clsDeck");
}

// The release order is not the reverse of creation: Stock, Board and Deck go first, Eng and
// Animate last, and the sound form is reset just before DX.
void GameObjects::ReleaseAll() {
    Release(Stock, "clsStock");
    Release(Board, "clsBoard");
    Release(Deck, "clsDeck");
    Release(Indicator, "clsIndicator");
    Release(Chat, "clsChat");
    Release(Emote, "clsEmote");
    Release(AIRummy, "clsAIRummy");
    Release(AIShared, "clsAIShared");
    Release(Bot, "clsBot");
    Release(Scorecard, "clsScorecard");
    Release(Player, "clsPlayer");
    Release(Win32, "clsWin32");
    Release(Network, "clsNetwork");
    Release(DownloadWrapper, "clsDownloadWrapper");
    Release(Hand, "clsHand");
    SoundFormObj.reset();
    Release(DX, "clsDX");
    Release(Opts, "clsOpts");
    Release(OptsDlg, "clsOptsDlg");
    Release(Table, "clsTable");
    Release(Eng, "clsEngRummy");
    Release(Animate, "clsAnimate");
}

GameObjects& Game() { return *g_current; }

void ReportMissing(std::string_view where) {
    // If localtime fails the stamp stays empty, and the line is still written without a time.
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", local);
    WriteErrorLog(std::string(stamp) + "  A game object is missing in " + std::string(where) + ".");
    // Only debug builds stop here; release builds return, and the caller goes on to its own way
    // out.
    assert(!"a game object is missing: the call came out of order");
}

// Also true when no set is current at all.
bool GameReleased() { return !HasGame() || !Game().Eng; }

namespace {
// While a game is open its host keeps the time, so a headless run that counts
// its own milliseconds also decides where an unseeded deal starts.
uint32_t GameTick() { return HasGame() ? Host().TickCount() : TickCount(); }
}  // namespace

// m_objects is declared first, so the new set exists before m_previous captures the old pointer;
// the new set then becomes current.
GameScope::GameScope(IHost& host) : m_objects(std::make_unique<GameObjects>(host)), m_previous(g_current) {
    g_current = m_objects.get();
    SetCurrentHost(&host);
    SetRandomClock(&GameTick);
}

GameScope::~GameScope() {
    // The objects are destroyed while g_current still points at them, so their destructors
    // (ReleaseAll via ~GameObjects) still reach their own set through Game().
    m_objects.reset();
    g_current = m_previous;
    // The host goes back to the previous set's host, or to null when there was no previous set.
    SetCurrentHost(m_previous ? &m_previous->host : nullptr);
}

clsNetwork* GameNetwork() { return HasGame() ? Game().Network.get() : nullptr; }

// Counts as starting up when there is no set or no engine yet.
bool IsGameStartingUp() { return !HasGame() || !Game().Eng || Game().Eng->IsStartingUp(); }
