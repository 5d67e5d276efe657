/*
 * Runs the online version check from module state: StartVersionCheck arms it when a service
 * address is set, and each call from a wait runs it once, rearming it only if the person
 * interrupted it.
 */
#include "session/online.h"

#include "addons/clsDownloadWrapper.h"
#include "core/host.h"
#include "core/host_access.h"
#include "session/online_service.h"

namespace {
bool g_pending = false;
bool g_begun = false;
uint32_t g_firstTry = 0;
int64_t g_limitMs = kVersionCheckLimitMs;
}  // namespace

void StartVersionCheck(int64_t limitMs) {
    g_pending = !OnlineServiceAddress().empty();
    g_begun = false;
    g_limitMs = limitMs;
}

bool IsVersionCheckPending() { return g_pending; }

void RunPendingVersionCheck(const std::function<bool()>& personActed) {
    if (!g_pending || !HasGame() || (personActed && personActed())) return;
    const uint32_t now = Host().TickCount();
    if (!g_begun) g_begun = true, g_firstTry = now;
    // The time limit counts from the first try; with 20000 ms, a first try at 5000 and now 12000,
    // 13000 ms are left.
    const int64_t left = g_limitMs - static_cast<int64_t>(static_cast<uint32_t>(now - g_firstTry));
    // Not pending while it runs: a wait inside it must not start it again.
    g_pending = false;
    if (left <= 0) return;
    clsDownloadWrapper check;
    bool interrupted = false;
    check.CheckVersionOnline(left, personActed, interrupted);
    g_pending = interrupted;
}
