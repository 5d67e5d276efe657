#include "session/online.h"

#include "addons/clsDownloadWrapper.h"
#include "session/online_service.h"

namespace {
bool g_pending = false;
}

void StartVersionCheck() { g_pending = !OnlineServiceAddress().empty(); }

void RunPendingVersionCheck() {
    if (!g_pending) return;
    g_pending = false;
    clsDownloadWrapper check;
    check.CheckVersionOnline();
}
