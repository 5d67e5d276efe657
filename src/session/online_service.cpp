#include "session/online_service.h"

#include "addons/http_wire.h"
#include "core/host_services.h"
#include "session/release_number.h"

namespace {
bool g_serviceDown = false;
}

const char* const kNoOnlineService =
    "No online service is set up. Set its address under Online / Service in the settings (see the README).";

std::string OnlineServiceAddress() {
    std::string a = GetSetting("Online", "Service");
    while (!a.empty() && (a.back() == '/' || a.back() == ' ')) a.pop_back();
    while (!a.empty() && a.front() == ' ') a.erase(a.begin());
    if (ParseDownloadUrl(a).scheme == DownloadUrl::Scheme::None) return {};
    return a;
}

void SetOnlineServiceAddress(const std::string& address) { SaveSetting("Online", "Service", address); }

std::string OnlineServiceHost() {
    const std::string a = OnlineServiceAddress();
    return a.empty() ? std::string() : ParseDownloadUrl(a).host;
}

std::string ProductIdentifierText() { return ProductIdentifier(VersionNumber(), "Linux"); }

void MarkServiceDown() { g_serviceDown = true; }
bool IsServiceDown() { return g_serviceDown; }
void ClearServiceDown() { g_serviceDown = false; }
