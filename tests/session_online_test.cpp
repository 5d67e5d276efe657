// The online commands against a scripted service: the configuration check
// and its copy, the release check, the terms, the tournament, and the line
// said at once when no service is set up.
#include "addons/clsDownload.h"
#include "addons/clsDownloadWrapper.h"
#include "core/clsEngRummy.h"
#include "core/host_services.h"
#include "session/clsNetwork.h"
#include "session/release_number.h"
#include "session/online_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// A static site: path (without the query) to body; anything else is a 404.
struct Site {
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

class SiteSocket : public INetSocket {
public:
    explicit SiteSocket(Site& s) : m_site(s) {}
    void Connect(const std::string&, int, bool) override { m_connected = true; }
    void Send(std::string_view bytes) override {
        const std::string req(bytes);
        std::string path = req.substr(req.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        path = path.substr(0, path.find('?'));
        m_site.asked.push_back(path);
        auto it = m_site.files.find(path);
        m_answer = it == m_site.files.end()
                       ? "HTTP/1.0 404 Not Found\r\n\r\n"
                       : "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(it->second.size()) + "\r\n\r\n" + it->second;
    }
    void Close() override {}
    bool IsConnected() const override { return true; }
    Events Take() override {
        Events e;
        if (m_connected) {
            m_connected = false;
            e.connected = true;
        } else if (!m_answer.empty()) {
            e.data = std::move(m_answer);
            m_answer.clear();
            m_done = true;
        } else if (m_done) {
            e.closed = true;
        }
        return e;
    }

private:
    Site& m_site;
    std::string m_answer;
    bool m_connected = false, m_done = false;
};

struct OnlineFixture : ::testing::Test {
    HeadlessGame game;
    Site site;
    clsDownloadWrapper wrapper;
    void SetUp() override {
        Game().CreateAll();
        game.host->sockets = [this] { return std::make_unique<SiteSocket>(site); };
        SetOnlineServiceAddress("http://gin.example.org");
        ClearServiceDown();
    }
    static std::string Config(const std::string& version, bool validated = true) {
        return "GinVersion=" + version + "\nNews=December 1, 2026|New characters are in.\nZoneServer=zone.example.org\n" +
               (validated ? "EOF=Validated\n" : "EOF=Nope\n");
    }
};

TEST_F(OnlineFixture, WithNoServiceEveryCommandSaysSoAtOnce) {
    SetOnlineServiceAddress("");
    wrapper.CheckForNewerRelease(false);
    wrapper.ViewTermsOfService();
    wrapper.ShowTournamentInfo();
    EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f);
    ASSERT_EQ(game.host->messages.size(), 4u);
    for (const std::string& m : game.host->messages) EXPECT_EQ(m, kNoOnlineService);
    EXPECT_TRUE(site.asked.empty());
}

TEST_F(OnlineFixture, AValidatedConfigurationIsInstalledAndCached) {
    site.files["/config/pro.shtml"] = Config("1.5");
    EXPECT_FLOAT_EQ(wrapper.CheckVersionOnline(), 1.05f);
    EXPECT_EQ(ReadFile(clsDownloadWrapper::ConfigFile()), Config("1.5"));
    ASSERT_TRUE(Game().Network);
    EXPECT_EQ(Game().Network->m_strConfigZoneServer, "zone.example.org");
    EXPECT_EQ(Game().Network->m_strConfigNews, "December 1, 2026\r\nNew characters are in.");
    EXPECT_FALSE(GetSetting("Registration", "VersionLastChecked").empty());
    EXPECT_EQ(site.asked.at(1), "/images/monthlybanner.gif");
}

TEST_F(OnlineFixture, AConfigurationWithoutItsValidatedEndIsNeverInstalled) {
    WriteFile(clsDownloadWrapper::ConfigFile(), Config("1.4"));
    site.files["/config/pro.shtml"] = Config("9.9", false);
    EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f);
    EXPECT_EQ(ReadFile(clsDownloadWrapper::ConfigFile()), Config("1.4"));
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back().rfind("Unable to download game versioning and config info", 0), 0u);
}

TEST_F(OnlineFixture, AnUnreachableServiceOffersTheFirewallPage) {
    game.host->yesNoAnswers = {true};
    EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f);
    ASSERT_EQ(game.host->openedAddresses.size(), 1u);
    EXPECT_EQ(game.host->openedAddresses[0], "http://gin.example.org/firewall.html");
}

TEST_F(OnlineFixture, TheReleaseCheckComparesInHundredths) {
    const float own = clsDownloadWrapper::OwnReleaseNumber();
    ASSERT_GT(own, 0.0f);
    struct Case {
        std::string online;
        const char* said;   // the start of the message, or "" for the offer of a newer one
    } cases[] = {
        {FormatRelease(own), "You already have have the most current release of "},
        {"0.5", "The most current version of "},
        {"99.1", ""},
    };
    for (const Case& c : cases) {
        game.host->messages.clear();
        game.host->openedAddresses.clear();
        game.host->yesNoAnswers = {true};
        site.files["/config/pro.shtml"] = Config(c.online);
        wrapper.CheckForNewerRelease(false);
        if (*c.said) {
            ASSERT_EQ(game.host->messages.size(), 1u) << c.online;
            EXPECT_EQ(game.host->messages[0].rfind(c.said, 0), 0u) << game.host->messages[0];
            EXPECT_TRUE(game.host->openedAddresses.empty());
        } else {
            ASSERT_EQ(game.host->openedAddresses.size(), 1u) << c.online;
            EXPECT_EQ(game.host->openedAddresses[0], "http://gin.example.org/releases.html");
        }
    }
}

TEST_F(OnlineFixture, TheTermsAreShownAndTheirFileRemoved) {
    site.files["/tos.txt"] = "Play nicely.";
    wrapper.ViewTermsOfService();
    ASSERT_EQ(game.host->textWindows.size(), 1u);
    EXPECT_EQ(game.host->textWindows[0].second, "Play nicely.");
    EXPECT_FALSE(fs::exists(game.home().parent_path() / "Common Files" / "Images" / "TOS.txt"));
    site.files.erase("/tos.txt");
    wrapper.ViewTermsOfService();
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back().rfind("I'm sorry, but gin.example.org cannot be contacted", 0), 0u);
}

TEST_F(OnlineFixture, TheTournamentPageOpensOnlyWhenItIsAWebAddress) {
    site.files["/config/tourneycfg.txt"] = "G-Info=https://gin.example.org/tourney.html\n";
    wrapper.ShowTournamentInfo();
    ASSERT_EQ(game.host->openedAddresses.size(), 1u);
    EXPECT_EQ(game.host->openedAddresses[0], "https://gin.example.org/tourney.html");
    site.files["/config/tourneycfg.txt"] = "G-Info=file:///etc/passwd\n";
    wrapper.ShowTournamentInfo();
    EXPECT_EQ(game.host->openedAddresses.size(), 1u);
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back(), "Unable to retreive http://gin.example.org/config/tourneycfg.txt");
}

TEST_F(OnlineFixture, TheServiceAddressIsAskedForAndChecked) {
    game.host->inputAnswers = {"ftp://nope.example.org", "https://mine.example.org/gin/", "", "https://"};
    AskOnlineServiceAddress();
    EXPECT_EQ(OnlineServiceAddress(), "http://gin.example.org");
    AskOnlineServiceAddress();
    EXPECT_EQ(OnlineServiceAddress(), "https://mine.example.org/gin");
    AskOnlineServiceAddress();   // cancelled: unchanged
    EXPECT_EQ(OnlineServiceAddress(), "https://mine.example.org/gin");
    AskOnlineServiceAddress();
    EXPECT_EQ(OnlineServiceAddress(), "");
}

}  // namespace
