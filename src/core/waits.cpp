#include "core/waits.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "session/online.h"
#include "sound/sound_form.h"
#include "table/clsTable.h"

#include <chrono>
#include <thread>

void PumpEvents() {
    if (!HasGame()) return;
    Host().PumpEvents();
}

void Delay(double start, double seconds) {
    PumpEvents();
    if (!HasGame() || seconds <= 0.02 || !Game().Eng) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    IHost& host = Host();
    uint32_t begin = start < 0 ? host.TickCount() : static_cast<uint32_t>(start);
    uint32_t end = begin + static_cast<uint32_t>(seconds * 1000.0);
    // The sound timer ticks inside the waits, as every timer of the window does.
    if (SoundForm* form = LoadedSoundForm()) form->PollSoundTimer(host.TickCount());
    if (g_musicTickPending && host.IsMainWindowVisible()) {
        g_musicTickPending = false;
        if (SoundForm* form = LoadedSoundForm()) form->PlayNextMidiSong(false, false);
        if (!HasGame() || !Game().Eng) return;
    }
    const clsEngRummy& eng = *Game().Eng;
    if (eng.m_flgPlayoutGame || eng.m_flgNewGame) return;
    uint32_t now = host.TickCount();
    // Past the end, or the tick count wrapped below the start.
    if (now < begin || static_cast<int32_t>(end - now) <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    host.WaitMs(static_cast<int>(end - now));
}

namespace {
int g_humanWaits = 0;

// Counts the waits for the person in progress (a handler may start another inside).
struct HumanWaitMark {
    HumanWaitMark() { ++g_humanWaits; }
    ~HumanWaitMark() { --g_humanWaits; }
};
}  // namespace

bool IsWaitingForHuman() { return g_humanWaits > 0; }

namespace {
// The person chose, or something ended the wait for the person's choice.
bool HumanWaitIsOver() {
    // Handlers run inside the waits and may release objects on the way out.
    if (!HasGame() || !Game().Table || !Game().Eng) return true;
    const clsEngRummy& eng = *Game().Eng;
    return !eng.m_Input.m_flgNotSelected || eng.m_flgUndoPlay || eng.m_flgPlayout || eng.m_flgRebidHand ||
           eng.m_flgReplayHand || eng.m_flgRedealHand || eng.m_flgNewGame;
}
}  // namespace

void WaitForHuman() {
    if (!HasGame() || !Game().Table || !Game().Eng) return;
    Game().Eng->m_Input.m_flgNotSelected = true;
    // The person has the game in front of them: from here a close keeps it.
    if (!Game().Eng->m_flgReplayToRound) Game().Eng->m_flgGameNotOnTableYet = false;
    HumanWaitMark mark;
    for (;;) {
        if (HumanWaitIsOver()) return;
        Host().HumanWaitSlice();
        // The release check gives way the moment the person acts.
        RunPendingVersionCheck(HumanWaitIsOver);
        if (!HasGame() || !Game().Table || !Game().Eng) return;
        const float delay = Game().Eng->m_sngDelaySecs;
        if (Host().IsMainWindowMinimized()) Delay(-1, 0.15);
        else if (delay >= 0.5f) Delay(-1, 0.1);
        else if (delay != 0.0f) Delay(-1, 0.03);
        else PumpEvents();
    }
}
