/*
 * Keeps the online service's address in the settings and hands back a trimmed copy, or "" when the
 * stored text does not parse as a URL. A process-wide flag marks the service as unreachable until
 * it is cleared. AskOnlineServiceAddress prompts for a new address, treats a bare scheme as
 * clearing it and refuses non-web text. Saving a new address also clears the unreachable flag.
 */
#include "session/online_service.h"

#include "addons/http_wire.h"
#include "core/host_services.h"
#include "session/release_number.h"

namespace {
// Starts false on every run, since nothing stores it; only MarkServiceDown sets it and only
// ClearServiceDown resets it.
bool g_serviceDown = false;
}

const char* const kNoOnlineService =
    "No online service is set up: choose \"Online service address...\" in the Online menu and give the address of one.";

std::string OnlineServiceAddress() {
    std::string a = GetSetting("Online", "Service");
    while (!a.empty() && (a.back() == '/' || a.back() == ' ')) a.pop_back();
    while (!a.empty() && a.front() == ' ') a.erase(a.begin());
    // Text with no recognisable scheme reads as "no service", so callers only need to test for
    // empty.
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

void AskOnlineServiceAddress() {
    const std::string current = OnlineServiceAddress();
    const std::string answer = InputText("The address of the online service (http:// or https://); \"https://\" alone for none:",
                                         "Online service", current.empty() ? "https://" : current, 200);
    if (answer.empty()) return;   // cancelled
    std::string a = answer;
    while (!a.empty() && (a.back() == ' ' || a.back() == '/')) a.pop_back();
    while (!a.empty() && a.front() == ' ') a.erase(a.begin());
    if (a.empty() || a == "https:" || a == "http:") {
        SetOnlineServiceAddress("");
        return;
    }
    if (!ParseDownloadUrl(a).IsWeb()) {
        ShowMessage("\"" + a + "\" is not a web address: it must begin with http:// or https://.");
        return;
    }
    SetOnlineServiceAddress(a);
    // A newly saved address gets another try, even if the old one was marked down.
    ClearServiceDown();
}
