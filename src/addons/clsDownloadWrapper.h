#pragma once
// The online configuration file and the commands built on it: the release
// check, the terms of service and the tournament information. Every transfer
// goes through the download client; with no online service set up each
// command says so at once.
#include <cstdint>
#include <functional>
#include <string>

class clsDownloadWrapper {
public:
    // The latest release number the service publishes; 0 when the check
    // failed (the person has been told why) or one is already running.
    float CheckVersionOnline();
    // The same within limitMs of the game's clock in all, giving way as soon
    // as giveWay says so: then it returns 0 with interrupted set, having asked
    // and shown nothing.
    float CheckVersionOnline(int64_t limitMs, const std::function<bool()>& giveWay, bool& interrupted);
    // The longest a release check may take, however slowly the service sends.
    static constexpr int64_t kCheckLimitMs = 20000;
    // The configuration is a short text; anything longer is not it.
    static constexpr int64_t kConfigMaxBytes = int64_t{1} << 20;
    static constexpr int64_t kBannerMaxBytes = int64_t{4} << 20;
    // "&Check for a newer release..."; shift goes straight to the upgrade.
    void CheckForNewerRelease(bool shift);
    // Tells of a newer release and offers its page.
    void ApplyUpgradePatchOnline(bool fullVersion, std::string gameName);
    // Fetches a file through the download window; the local path on
    // success, "" otherwise (the person has been told). Without a local path
    // the file goes into the program folder under the address's file name.
    // fetchedFrom, when given, receives the address the file came from after
    // any redirects.
    std::string DownloadFile(const std::string& displayName, const std::string& url, std::string localPath,
                             std::string* fetchedFrom = nullptr);
    // "Read the latest &news...": a fresh check, then the news.
    void ReadLatestNews();
    // Shows the news of the configuration copy; with checkDate only when it
    // is newer than the news last read.
    void DisplayNews(bool checkDate);
    // "View Terms of Service (TOS)..."
    void ViewTermsOfService();
    // "Info on next &tournament..."
    void ShowTournamentInfo();

    // The local copy of the configuration, its path and one key of it.
    static std::string ConfigFile();
    static std::string ConfigValue(const std::string& key);

    // This program's release as a number.
    static float OwnReleaseNumber();

private:
    bool m_checking = false;
    bool m_showingNews = false;
    float m_online = 0;
};

// Today as the settings keep dates: "December 13, 2026".
std::string TodayText();
