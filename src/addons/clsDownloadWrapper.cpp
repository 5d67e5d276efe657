/*
 * Fetches the online service's configuration and runs the menu commands built on it.
 * CheckVersionOnline downloads the configuration into a temporary file, checks it, and moves it
 * over the local copy. ConfigValue then reads single keys from that copy for the upgrade offer,
 * the news and the network settings. m_online keeps the last checked release number for
 * ApplyUpgradePatchOnline. m_checking and m_showingNews stop a command from starting again while
 * its own transfer is still waiting, because a fetch keeps the windows alive during that wait.
 */
#include "addons/clsDownloadWrapper.h"

#include "addons/clsDownload.h"
#include "addons/download_dialog.h"
#include "addons/http_wire.h"
#include "addons/sha256.h"
#include "addons/key_value.h"
#include "core/host.h"
#include "core/host_access.h"
#include "core/host_services.h"
#include "core/game_queries.h"
#include "session/clsChat.h"
#include "session/clsNetwork.h"
#include "session/news.h"
#include "session/online_service.h"
#include "session/release_number.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a missing or unreadable file gives "", because nothing can be
// copied from an unopened stream.
std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The service answers; "" (and the person told) when none is set up.
std::string ServiceOrSay() {
    const std::string service = OnlineServiceAddress();
    if (service.empty()) ShowMessage(kNoOnlineService, kTitle);
    return service;
}

// Reads at most the first 32 bytes; gcount trims the view for shorter files, so an empty file
// hands LooksLikePicture an empty view. Used as the accept test for downloaded banners.
bool IsPictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[32] = {};
    in.read(head, sizeof head);
    return LooksLikePicture(std::string_view(head, static_cast<size_t>(in.gcount())));
}

void SetStatus(const std::string& text) {
    if (HasGame()) Host().SetStatusText(text, false);
}

// Opens only what clsChat::SafeAddress returns non-empty, skips mailto: addresses, and does
// nothing without a game.
void OpenIfWeb(const std::string& address) {
    const std::string safe = clsChat::SafeAddress(address);
    if (!safe.empty() && safe.rfind("mailto:", 0) != 0 && HasGame()) Host().OpenAddress(safe);
}

}  // namespace

// tm_mon runs 0 to 11 and indexes months directly; tm_year counts from 1900, so 126 becomes 2026.
std::string TodayText() {
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return std::string(months[tm.tm_mon]) + " " + std::to_string(tm.tm_mday) + ", " + std::to_string(tm.tm_year + 1900);
}

std::string clsDownloadWrapper::ConfigFile() { return GameFileWritable("..\\Common Files\\Images\\config.gif").string(); }

std::string clsDownloadWrapper::ConfigValue(const std::string& key) {
    return ReadKeyValueText(ReadWhole(ConfigFile()), key);
}

float clsDownloadWrapper::OwnReleaseNumber() { return VersionToNumber(ExtractVersion(ProductIdentifierText())); }

float clsDownloadWrapper::CheckVersionOnline() {
    bool interrupted = false;
    return CheckVersionOnline(kCheckLimitMs, {}, interrupted);
}

float clsDownloadWrapper::CheckVersionOnline(int64_t limitMs, const std::function<bool()>& giveWay, bool& interrupted) {
    interrupted = false;
    // A check already in progress returns 0 without a message, unlike a missing service, where
    // ServiceOrSay tells the person.
    if (m_checking) return 0;
    const std::string service = ServiceOrSay();
    if (service.empty()) return 0;
    SetStatus("Checking for game updates from Larkspire...");
    m_checking = true;
    // A stale temporary copy is removed first, so the fs::exists test below can only see a file
    // fetched by this run.
    const std::string temp = GameFileWritable("Images\\config.tmp").string();
    std::error_code ec;
    fs::remove(temp, ec);
    // The start tick lets the banner fetch use only what is left of limitMs.
    const uint32_t begun = HasGame() ? Host().TickCount() : 0;
    clsDownload transfer;
    transfer.transferLimitMs = limitMs;
    transfer.stopWhen = giveWay;
    transfer.maxBytes = kConfigMaxBytes;
    float number = 0;
    if (!transfer.GetFileFull(temp, service + "/config/pro.shtml", false, -1, false)) {
        // Only a stopWhen interruption sets interrupted; any other failure may ask to open the
        // firewall page.
        interrupted = transfer.Interrupted();
        if (interrupted) {
            // The person moved first; the caller tries again later.
        } else if (HasGame() &&
            Host().ConfirmYesNo("Sorry!  Larkspire's Web site could not be reached...  Please check your Internet connection and try bringing up " +
                                    service +
                                    " in your browser.  If you can reach us via your browser and you have some kind of personal firewall or Internet security software, make sure it is set to allow our games to use the Internet.  Would you like more information on configuring your network to work with our games?",
                                kTitle))
            OpenIfWeb(service + "/firewall.html");
    } else {
        const std::string text = ReadWhole(temp);
        // GinVersion is preferred; ProVersion is read only when GinVersion is absent or empty.
        std::string release = ReadKeyValueText(text, "GinVersion");
        if (release.empty()) release = ReadKeyValueText(text, "ProVersion");
        number = VersionToNumber(release);
        SaveSetting("Registration", "VersionLastChecked", TodayText());
        clsDownload banner;
        // The subtraction is done in uint32_t, so it survives the tick counter wrapping: begun
        // 0xFFFFFF00 and now 0x00000100 give 512 ms.
        const int64_t used = HasGame() ? static_cast<int64_t>(static_cast<uint32_t>(Host().TickCount() - begun)) : 0;
        // The floor is 1 because 0 would mean no limit at all; with limitMs 20000 and 25000 ms
        // already used, the banner still gets 1 ms, not unlimited time.
        banner.transferLimitMs = std::max<int64_t>(1, limitMs - used);
        banner.stopWhen = giveWay;
        banner.maxBytes = kBannerMaxBytes;
        banner.accept = IsPictureFile;
        // The banner's result is ignored; a missing banner never changes the release number.
        banner.GetFileFull(GameFileWritable("Images\\monthlybanner.gif").string(), service + "/images/monthlybanner.gif", false, -1, false);
        if (number != 0 && fs::exists(temp, ec)) {
            // A copy without EOF set to Validated is refused and the result is forced to 0, even
            // though a version was read from it.
            if (ReadKeyValueText(text, "EOF") != "Validated") {
                ShowMessage("Unable to download game versioning and config info from Larkspire's site at " + OnlineServiceHost() +
                                ".  Please check your Internet connection and try bringing up " + service +
                                " in your browser.  If this continues to happen, please visit " + service + "/support.html",
                            kTitle);
                number = 0;
            } else {
                const fs::path config = ConfigFile();
                fs::create_directories(config.parent_path(), ec);
                // Adds owner read and write so an existing read-only copy can be replaced; errors
                // are absorbed by ec.
                fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
                // A rename puts the checked copy in place whole, never half written.
                fs::rename(temp, config, ec);
                // When the rename fails (for example across file systems), the copy is made by
                // overwriting instead, and the temporary file is removed afterwards.
                if (ec) {
                    fs::copy_file(temp, config, fs::copy_options::overwrite_existing, ec);
                    fs::remove(temp, ec);
                }
                // Network settings are taken from the copy now in place, not from the temporary
                // text.
                if (clsNetwork* network = GameNetwork()) network->CacheNetworkSettingsFromConfig(ReadWhole(config));
            }
        }
        // Clears any temporary copy left behind by a refused or failed install; after a successful
        // rename there is nothing left and ec absorbs the error.
        fs::remove(temp, ec);
    }
    SetStatus("");
    m_checking = false;
    // A failed check also stores 0, which sends ApplyUpgradePatchOnline back to reading the local
    // configuration.
    m_online = number;
    return number;
}

void clsDownloadWrapper::CheckForNewerRelease(bool shift) {
    if (OnlineServiceAddress().empty()) return (void)ServiceOrSay();
    // With shift the check is skipped and the upgrade offer uses m_online or the local
    // configuration.
    if (shift) return ApplyUpgradePatchOnline(false, "");
    const float online = CheckVersionOnline();
    const float own = OwnReleaseNumber();
    // A failed check returns silently, because CheckVersionOnline has already told the person.
    if (online == 0) return;
    if (online > own) return ApplyUpgradePatchOnline(false, "");
    // During startup only a newer release is reported; equal or newer-local versions stay quiet.
    if (IsGameStartingUp()) return;
    if (online != own)
        ShowMessage(std::string("The most current version of ") + kTitle + " is " + FormatRelease(online) + ". You have version " +
                        FormatRelease(own) + ", which appears to be an even newer pre-release version.",
                    kTitle);
    else
        ShowMessage(std::string("You already have have the most current release of ") + kTitle + ", version " + FormatRelease(online) + ".",
                    kTitle);
}

void clsDownloadWrapper::ApplyUpgradePatchOnline(bool fullVersion, std::string gameName) {
    const std::string service = ServiceOrSay();
    if (service.empty()) return;
    if (gameName.empty()) gameName = "Gin";
    if (HasGame() && Host().IsSplashShown()) Host().HideSplash();
    float online = m_online;
    // GinVersion is preferred, as in CheckVersionOnline.
    if (online == 0) online = VersionToNumber(ConfigValue("GinVersion").empty() ? ConfigValue("ProVersion") : ConfigValue("GinVersion"));
    const std::string release = FormatRelease(online);
    // Only a package this system can install is offered, only from a service
    // reached over https (the checksum comes from the same server as the
    // package, so over plain http both could be anybody's), and only with the
    // checksum the configuration publishes for it; anything else (the old
    // Windows installers) gets the release's page instead.
    const std::string package = ConfigValue("LinuxPackage");
    const std::string published = ConfigValue("LinuxPackageSHA256");
    const bool secure = ParseDownloadUrl(service).scheme == DownloadUrl::Scheme::Https;
    // The package name must be a bare file name (no separators and no ".."), must end in ".deb"
    // with at least one character before it, and the checksum must be exactly 64 characters long.
    const bool installable = secure && !package.empty() && package.find_first_of("/\\") == std::string::npos &&
                             package.find("..") == std::string::npos && published.size() == 64 &&
                             (package.size() > 4 && package.compare(package.size() - 4, 4, ".deb") == 0);
    if (!installable) {
        const std::string page = service + "/releases.html";
        if (HasGame() && Host().ConfirmYesNo(std::string("Release ") + release + " of " + kTitle +
                                                 " is out. Would you like to read about it and get it from " + page + "?",
                                             kTitle))
            OpenIfWeb(page);
        return;
    }
    const std::string address = service + "/releases/" + package;
    if (!HasGame() || !Host().ConfirmYesNo(std::string("Release ") + release + " of " + kTitle + " is out. Download " + package +
                                               " from " + address + " and open it with your system's package installer?\r\n"
                                               "Its SHA-256 checksum must be " + published + ".",
                                           kTitle))
        return;
    std::string origin;
    // origin receives the address the file actually came from after redirects, which is shown in
    // the second confirmation.
    const std::string path = DownloadFile(gameName, address, GameFileWritable("Downloads\\" + package).string(), &origin);
    if (path.empty()) return;
    std::string actual = Sha256FileHex(path);
    std::string expected = published;
    // The published checksum is lowercased before the exact comparison with Sha256FileHex's text,
    // so an uppercase checksum still matches.
    for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (actual != expected) {
        // A mismatched package is deleted so it cannot be opened later by mistake.
        fs::remove(path, ec);
        ShowMessage("The downloaded " + package + " does not match its published SHA-256 checksum, so it was deleted and nothing was opened.",
                    kTitle);
        return;
    }
    // The person sees where the file came from before anything opens it.
    if (!HasGame() || !Host().ConfirmYesNo(package + " came from " + (origin.empty() ? address : origin) +
                                               " and matches its published SHA-256 checksum.\r\nIt is saved as " + path +
                                               ".\r\nOpen it with your system's package installer now?",
                                           kTitle))
        return;
    // Host() is reached only with a game, because the confirmation above returns when there is
    // none.
    Host().OpenDocument(path);
    (void)fullVersion;
}

std::string clsDownloadWrapper::DownloadFile(const std::string& displayName, const std::string& url, std::string localPath,
                                             std::string* fetchedFrom) {
    if (localPath.empty()) {
        std::string name = url.substr(0, url.find('?'));
        name = name.substr(name.rfind('/') + 1);
        for (size_t at; (at = name.find("%20")) != std::string::npos;) name.replace(at, 3, " ");
        // The server names the file; it never chooses the folder.
        if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos) name = "download";
        localPath = GameFileWritable(name).string();
    }
    DownloadDialog dialog(displayName, url, localPath);
    // When there is no game, or the host does not run the dialog, the dialog starts the transfer
    // itself.
    if (!HasGame() || !Host().RunDownloadDialog(dialog)) dialog.Start();
    // Only "success" counts; "cancelled" and every other result lead to the message below and an
    // empty path.
    if (dialog.result() == "success") {
        if (fetchedFrom) *fetchedFrom = dialog.transfer().FetchedFrom();
        return localPath;
    }
    const std::string service = OnlineServiceAddress();
    ShowMessage("Download of " + displayName + (dialog.result() == "cancelled" ? " cancelled" : " failed") +
                    ".  You can try again or manually download the full game (or just the update patch) from " +
                    (service.empty() ? std::string("the game's release page") : service + "/releases.html"),
                kTitle);
    return {};
}

void clsDownloadWrapper::ViewTermsOfService() {
    const std::string service = ServiceOrSay();
    if (service.empty()) return;
    const std::string file = GameFileWritable("..\\Common Files\\Images\\TOS.txt").string();
    std::error_code ec;
    // The old copy is removed first, so the exists test reports this fetch; GetFileFull's own
    // result is not used.
    fs::remove(file, ec);
    clsDownload transfer;
    transfer.GetFileFull(file, service + "/tos.txt", false, -1, false);
    if (!fs::exists(file, ec)) {
        ShowMessage("I'm sorry, but " + OnlineServiceHost() +
                        " cannot be contacted to view the TOS (Terms of Service).  Please check your Internet connection and try again in a few minutes.  If the problem persists you may need to reboot and/or reinstall the game.",
                    kTitle);
        return;
    }
    const std::string text = ReadWhole(file);
    // The copy is deleted once read; an empty text is reported as corruption instead of being
    // shown.
    fs::remove(file, ec);
    if (text.empty()) {
        ShowMessage("I'm sorry, unable to view " + OnlineServiceHost() +
                        " (Terms of service) due to corruption.   Please check your Internet connection and try again in a few minutes.  If the problem persists you may need to reboot and/or reinstall the game.  If it still persists after a reinstall, you can try downloading TOS.txt manually with your browser and place it in " +
                        AppPath(),
                    kTitle);
        return;
    }
    if (HasGame()) Host().ShowTextWindow("Terms of Service", text);
}

void clsDownloadWrapper::ShowTournamentInfo() {
    const std::string service = ServiceOrSay();
    if (service.empty()) return;
    const std::string file = GameFileWritable("Images\\tourneycfg.txt").string();
    if (DownloadWithRetries(file, service + "/config/tourneycfg.txt", false, -1, false)) {
        const std::string page = ReadKeyValueText(ReadWhole(file), "G-Info");
        // The G-Info page is opened only when SafeAddress accepts it; otherwise the failure
        // message names the configured zone server, or the service host when there is none.
        if (!clsChat::SafeAddress(page).empty()) return OpenIfWeb(page);
    }
    std::string zone = GameNetwork() ? GameNetwork()->m_strConfigZoneServer : std::string();
    if (zone.empty()) zone = OnlineServiceHost();
    ShowMessage("Unable to retreive http://" + zone + "/config/tourneycfg.txt", kTitle);
}

void clsDownloadWrapper::ReadLatestNews() {
    if (OnlineServiceAddress().empty()) return (void)ServiceOrSay();
    CheckVersionOnline();
    DisplayNews(false);
}

void clsDownloadWrapper::DisplayNews(bool checkDate) {
    const std::string service = OnlineServiceAddress();
    // Nothing happens until a configuration copy exists; m_showingNews blocks a second display
    // while this one waits on transfers.
    if (service.empty() || IsServiceDown() || m_showingNews || !fs::exists(ConfigFile())) return;
    m_showingNews = true;
    std::string news = ConfigValue("News");
    if (news.empty()) {
        // When there is no News key, one fresh check is made and the key is read again.
        CheckVersionOnline();
        news = ConfigValue("News");
    }
    if (!news.empty()) {
        const int banners = std::atoi(ConfigValue("Banners").c_str());
        static std::mt19937 draw{std::random_device{}()};
        // atoi gives 0 for a missing or non-numeric Banners, so k stays 1; with Banners 3, k is
        // drawn from 1 to 3. The generator is seeded once per run.
        const int k = banners > 1 ? std::uniform_int_distribution<int>(1, banners)(draw) : 1;
        const std::string name = NewsBannerName("news", banners, k);
        const std::string banner = GameFileWritable("Images\\" + name + ".gif").string();
        // A failed or non-picture banner is removed, so the fs::exists test below shows the news
        // without a picture.
        if (!DownloadWithRetries(banner, service + "/banners/" + name + ".gif", false, -1, false, IsPictureFile))
            std::remove(banner.c_str());
        // The news's first line is taken as its date; the date last read defaults to January 1,
        // 1990, so news is shown the first time.
        const int dated = NewsDateNumber(news.substr(0, news.find_first_of("\r\n")));
        const int lastRead = NewsDateNumber(GetSetting("Registration", "NewsLastRead", "January 1, 1990"));
        if (!checkDate || dated > lastRead) {
            // The read date is saved before the window opens, so the same news is not shown again
            // by a dated display that starts meanwhile.
            SaveSetting("Registration", "NewsLastRead", TodayText());
            if (HasGame())
                Host().ShowNews(NewsCaption(news, kTitle), "\r\n" + news, fs::exists(banner) ? banner : std::string(),
                                service + "/banners/" + name + ".html");
        }
    }
    m_showingNews = false;
}
