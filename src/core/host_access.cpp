/*
 * Holds the current host pointer behind free functions the logic calls.
 */
#include "core/host_access.h"

namespace {
IHost* g_host = nullptr;
}

bool HasGame() { return g_host != nullptr; }
IHost& Host() { return *g_host; }
void SetCurrentHost(IHost* host) { g_host = host; }
