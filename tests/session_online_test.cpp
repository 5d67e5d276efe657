// The online commands against a scripted service: the configuration check
// and its copy, the release check, the terms, the tournament, and the line
// said at once when no service is set up.
#include "addons/clsDownload.h"
#include "addons/clsDownloadWrapper.h"
#include "addons/download_dialog.h"
#include "addons/sha256.h"
#include "core/clsEngRummy.h"
#include "core/host_services.h"
#include "core/waits.h"
#include "session/clsNetwork.h"
#include "session/release_number.h"
#include "session/news.h"
#include "session/online.h"
#include "session/online_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// A static site: path (without the query) to body; anything else is a 404.
// A path in raw gets that whole answer instead, one in endless a body that
// never ends.
struct Site {
    std::map<std::string, std::string> files;
    // A raw answer is sent exactly as written, status line included, and replaces a files entry
    // for the same path.
    std::map<std::string, std::string> raw;
    std::set<std::string> endless;
    // Each requested path in the order asked, without its query, so tests can check what was
    // fetched and how often.
    std::vector<std::string> asked;
};

// Serves the Site over the socket interface. Send reads the request line and picks the answer.
// Take then gives one event per call: the connection, then the whole answer in one piece, then
// either endless zero-filled chunks or the close.
class SiteSocket : public INetSocket {
public:
    explicit SiteSocket(Site& s) : m_site(s) {}
    void Connect(const std::string&, int, bool) override { m_connected = true; }
    void Send(std::string_view bytes) override {
        const std::string req(bytes);
        // "GET /config/pro.shtml?v=2 HTTP/1.0" is cut after the first space, then at the next
        // space, then at '?', which leaves "/config/pro.shtml".
        std::string path = req.substr(req.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        path = path.substr(0, path.find('?'));
        m_site.asked.push_back(path);
        auto it = m_site.files.find(path);
        m_answer = it == m_site.files.end()
                       ? "HTTP/1.0 404 Not Found\r\n\r\n"
                       : "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(it->second.size()) + "\r\n\r\n" + it->second;
        if (auto r = m_site.raw.find(path); r != m_site.raw.end()) m_answer = r->second;
        m_endless = m_site.endless.count(path) > 0;
        // Headers alone with no Content-Length, so the body only ever grows through Take's
        // zero-filled chunks.
        if (m_endless) m_answer = "HTTP/1.0 200 OK\r\n\r\n";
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
            // m_done lets the call after the answer report the close. The endless branch is tested
            // first, so an endless path never closes.
            m_done = true;
        } else if (m_endless) {
            e.data.assign(64 * 1024, '\0');
        } else if (m_done) {
            e.closed = true;
        }
        return e;
    }

private:
    Site& m_site;
    std::string m_answer;
    bool m_connected = false, m_done = false, m_endless = false;
};

// A service that takes the connection and then never finishes: silent, or
// sending its answer one byte at a time, often enough that no idle limit ends it.
class StallingSocket : public INetSocket {
public:
    // The count goes up in the constructor, so each socket the host's factory makes counts as one
    // connection attempt.
    StallingSocket(int& connects, bool trickle) : m_trickle(trickle) { ++connects; }
    void Connect(const std::string&, int, bool) override { m_connected = true; }
    void Send(std::string_view) override { m_asked = true; }
    void Close() override {}
    bool IsConnected() const override { return true; }
    Events Take() override {
        Events e;
        if (m_connected) {
            m_connected = false;
            e.connected = true;
        } else if (m_trickle && m_asked && ++m_looks % 5 == 0) {
            static const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n";
            e.data = m_sent < head.size() ? head.substr(m_sent, 1) : std::string("x");
            ++m_sent;
        }
        return e;
    }

private:
    bool m_trickle, m_connected = false, m_asked = false;
    int m_looks = 0;
    size_t m_sent = 0;
};

// Every piece of a download left anywhere under the folder.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) found.push_back(name);
        if (name == "config.tmp") found.push_back(name);
    }
    return found;
}

// A fixed 53-byte body: used as the banner already on disk, as the banner served for news, and
// inside answers that must be refused.
const std::string kGif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(40, '\x01');

// Every socket the game asks for serves this test's Site. ClearServiceDown undoes MarkServiceDown,
// which would otherwise stop requests for the rest of the run.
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
    // Only a body ending in "EOF=Validated" counts as a whole configuration; passing false builds
    // one that must be refused.
    static std::string Config(const std::string& version, bool validated = true) {
        return "GinVersion=" + version + "\nNews=December 1, 2026|New characters are in.\nZoneServer=zone.example.org\n" +
               (validated ? "EOF=Validated\n" : "EOF=Nope\n");
    }
};

// With an empty service address, each of the four commands posts kNoOnlineService and sends no
// request.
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
    // GinVersion "1.5" reads as 1.05: the digits after the dot count hundredths, not tenths.
    EXPECT_FLOAT_EQ(wrapper.CheckVersionOnline(), 1.05f);
    EXPECT_EQ(ReadFile(clsDownloadWrapper::ConfigFile()), Config("1.5"));
    ASSERT_TRUE(Game().Network);
    EXPECT_EQ(Game().Network->m_strConfigZoneServer, "zone.example.org");
    // The config's "date|text" News value is stored with the bar turned into a line break.
    EXPECT_EQ(Game().Network->m_strConfigNews, "December 1, 2026\r\nNew characters are in.");
    EXPECT_FALSE(GetSetting("Registration", "VersionLastChecked").empty());
    // After the configuration the check asks for the monthly banner; the config is request 0.
    EXPECT_EQ(site.asked.at(1), "/images/monthlybanner.gif");
}

// The saved copy from before must stay byte for byte when the new answer lacks its validated end.
TEST_F(OnlineFixture, AConfigurationWithoutItsValidatedEndIsNeverInstalled) {
    WriteFile(clsDownloadWrapper::ConfigFile(), Config("1.4"));
    site.files["/config/pro.shtml"] = Config("9.9", false);
    EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f);
    EXPECT_EQ(ReadFile(clsDownloadWrapper::ConfigFile()), Config("1.4"));
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back().rfind("Unable to download game versioning and config info", 0), 0u);
}

// With no files the config request gets a 404. The single yes answer accepts the offer, which
// opens firewall.html under the service address.
TEST_F(OnlineFixture, AnUnreachableServiceOffersTheFirewallPage) {
    game.host->yesNoAnswers = {true};
    EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f);
    ASSERT_EQ(game.host->openedAddresses.size(), 1u);
    EXPECT_EQ(game.host->openedAddresses[0], "http://gin.example.org/firewall.html");
}

// Three cases: the same release as our own, an older one, and a newer one. The newer one, with a
// yes answer, opens releases.html instead of posting a message.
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
        // Reset on every pass so that answers a case does not use are not carried into the next
        // one.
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

// The terms appear in a text window. The copy written under "Common Files/Images" is gone
// afterwards, and a missing file gives a message that names the service's host.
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

// A "file:" G-Info value opens nothing and gives the failure message. The count of opened
// addresses stays at one from the first call.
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

namespace {

// Both spellings are served because the socket matches the path exactly as requested. The saved
// file still gets the unescaped name "My File.zip".
TEST_F(OnlineFixture, ADownloadGoesThroughItsWindowAndSaysWhenItFailed) {
    site.files["/files/My File.zip"] = "zipped";
    site.files["/files/My%20File.zip"] = "zipped";
    std::vector<std::string> texts;
    // The host hands the dialog to this hook. onChange records each text the dialog shows, from
    // the first "Downloading" to the final result.
    game.host->downloadDialog = [&](DownloadDialog& d) {
        d.onChange = [&] { texts.push_back(d.text()); };
        d.Start();
    };
    const std::string path = wrapper.DownloadFile("Gin", "http://gin.example.org/files/My%20File.zip", "");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).filename(), "My File.zip");
    EXPECT_EQ(ReadFile(path), "zipped");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Downloading Gin\r\nPlease be patient...");
    EXPECT_EQ(texts.back(), "Download completed successfully.");

    EXPECT_EQ(wrapper.DownloadFile("Gin", "http://gin.example.org/files/none.zip", ""), "");
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back().rfind("Download of Gin failed.  You can try again", 0), 0u);
    // A file name from the server never picks the folder.
    site.files["/files/.."] = "x";
    const std::string odd = wrapper.DownloadFile("Gin", "http://gin.example.org/files/..", "");
    if (!odd.empty()) EXPECT_EQ(fs::path(odd).parent_path(), game.home());
}

TEST_F(OnlineFixture, APausedDownloadContinuesAndACancelledOneLeavesNothing) {
    site.files["/files/a.bin"] = std::string(5000, 'a');
    game.host->downloadDialog = [&](DownloadDialog& d) {
        // Pauses once, as soon as progress is above zero. The "&Pause" caption and the empty
        // result stop this from pausing again after it continues.
        d.onChange = [&] {
            if (d.running() && d.percent() > 0 && d.pauseCaption() == "&Pause" && d.result().empty()) d.PauseOrContinue();
        };
        d.Start();
        // Start returns while paused. The second PauseOrContinue, with the hook cleared, finishes
        // the download.
        EXPECT_EQ(d.result(), "Paused");
        EXPECT_EQ(d.pauseCaption(), "&Continue");
        EXPECT_FALSE(d.finished());
        d.onChange = nullptr;
        d.PauseOrContinue();
        EXPECT_EQ(d.result(), "success");
    };
    const std::string path = wrapper.DownloadFile("Gin", "http://gin.example.org/files/a.bin", "");
    EXPECT_EQ(ReadFile(path), std::string(5000, 'a'));

    game.host->downloadDialog = [&](DownloadDialog& d) {
        d.onChange = [&] {
            if (d.running() && d.percent() > 0) d.Cancel();
        };
        d.Start();
    };
    const fs::path target = game.home() / "b.bin";
    // Cancelling at the first progress returns "" and leaves neither the target nor its .part
    // file.
    EXPECT_EQ(wrapper.DownloadFile("Gin", "http://gin.example.org/files/a.bin", target.string()), "");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string())));
    EXPECT_EQ(game.host->messages.back().rfind("Download of Gin cancelled.", 0), 0u);
}

TEST_F(OnlineFixture, AnUpgradeIsOfferedOnlyFromAnHttpsServiceAndOpenedOnlyWhenItsChecksumMatches) {
    const std::string package = "crestgin_9.9_amd64.deb";
    site.files["/releases/" + package] = "package bytes";
    struct Case {
        std::string service, listed, sha;
        // The first answer is to the offer of the upgrade, and the second is to opening the
        // downloaded file. A case that should never reach the file gives only one answer.
        std::deque<bool> answers;   // to the offer and, once the file is here, to opening it
        bool downloaded;
        bool opened;
    } cases[] = {
        {"https://gin.example.org", package, Sha256Hex("package bytes"), {true, true}, true, true},
        {"https://gin.example.org", package, Sha256Hex("package bytes"), {true, false}, true, false},
        {"https://gin.example.org", package, Sha256Hex("something else"), {true, true}, true, false},
        // Over plain http the package and its checksum could both be anybody's: only the page is offered.
        {"http://gin.example.org", package, Sha256Hex("package bytes"), {true, true}, false, false},
        {"https://gin.example.org", "Install-Gin-Patch.exe", Sha256Hex("package bytes"), {true}, false, false},
        {"https://gin.example.org", "../" + package, Sha256Hex("package bytes"), {true}, false, false},
    };
    for (const Case& c : cases) {
        // A label for the failure output, marking the case whose open was declined.
        const std::string what = c.service + " " + c.listed + (c.answers.size() > 1 && !c.answers[1] ? " (declined)" : "");
        SetOnlineServiceAddress(c.service);
        // The configuration is written straight to the saved copy, with the package name and its
        // checksum added, rather than served by the site.
        WriteFile(clsDownloadWrapper::ConfigFile(),
                  Config("9.9") + "LinuxPackage=" + c.listed + "\nLinuxPackageSHA256=" + c.sha + "\n");
        game.host->openedDocuments.clear();
        game.host->openedAddresses.clear();
        game.host->messages.clear();
        site.asked.clear();
        game.host->yesNoAnswers = c.answers;
        wrapper.ApplyUpgradePatchOnline(false, "");
        // Where an accepted download is expected: the Downloads folder under home, named after the
        // package itself.
        const fs::path saved = game.home() / "Downloads" / package;
        EXPECT_EQ(game.host->openedDocuments.size(), c.opened ? 1u : 0u) << what;
        if (c.opened) {
            EXPECT_EQ(game.host->openedDocuments[0], saved.string());
        }
        const bool fetched = std::find(site.asked.begin(), site.asked.end(), "/releases/" + package) != site.asked.end();
        EXPECT_EQ(fetched, c.downloaded) << what;
        // Plain http, an .exe name or a name with "../" fetches nothing; only the releases page
        // opens.
        if (!c.downloaded) {
            EXPECT_FALSE(fs::exists(saved)) << what;
            ASSERT_EQ(game.host->openedAddresses.size(), 1u) << what;
            EXPECT_EQ(game.host->openedAddresses[0], c.service + "/releases.html");
            continue;
        }
        ASSERT_FALSE(game.host->messages.empty()) << what;
        EXPECT_NE(game.host->messages.front().find("from https://gin.example.org/releases/" + package), std::string::npos)
            << game.host->messages.front();
        // A matching checksum brings a second message naming the source and the saved path before
        // anything opens. A mismatch deletes the file and says that the checksum does not match.
        if (c.sha == Sha256Hex("package bytes")) {
            // Before anything opens it, the person is told where the file came from and where it is.
            ASSERT_EQ(game.host->messages.size(), 2u) << what;
            EXPECT_EQ(game.host->messages[1].rfind(package + " came from https://gin.example.org/releases/" + package, 0), 0u)
                << game.host->messages[1];
            EXPECT_NE(game.host->messages[1].find(saved.string()), std::string::npos) << game.host->messages[1];
        } else {
            EXPECT_FALSE(fs::exists(saved)) << what;
            EXPECT_NE(game.host->messages.back().find("does not match its published SHA-256 checksum"), std::string::npos);
        }
        // Removed so that each case starts without the package on disk.
        fs::remove(saved);
    }
}

TEST_F(OnlineFixture, StartUpsCheckNeverHoldsTheTableAndGivesUpWithinItsLimit) {
    // The whole check gets 1200 ms of the host's tick count. Each stalling socket case must give
    // up within that, plus some slack.
    constexpr int64_t limit = 1200;
    for (const bool trickle : {false, true}) {
        SCOPED_TRACE(trickle ? "a service that sends a byte at a time" : "a silent service");
        int connects = 0;
        game.host->sockets = [&] { return std::make_unique<StallingSocket>(connects, trickle); };
        game.host->messages.clear();
        // Declines up to two yes/no questions the failing check may ask.
        game.host->yesNoAnswers = {false, false};
        // The person acts through the window, 200 ms into each wait for a move.
        uint32_t clickAt = 0;
        game.host->human = [] {};
        // Acts as the person's move: once the tick passes clickAt, clearing m_flgNotSelected ends
        // the current WaitForHuman.
        game.host->events = [&] {
            if (HasGame() && Game().Eng && game.host->TickCount() >= clickAt) Game().Eng->m_Input.m_flgNotSelected = false;
        };
        const uint32_t first = game.host->TickCount();
        StartVersionCheck(limit);
        int moves = 0;
        while (IsVersionCheckPending() && moves < 100) {
            const uint32_t before = game.host->TickCount();
            clickAt = before + 200;
            WaitForHuman();
            // The move is taken when it is made, not when the check is done.
            EXPECT_LE(game.host->TickCount() - before, 200u + 150u) << "move " << moves;
            ++moves;
        }
        EXPECT_FALSE(IsVersionCheckPending());
        EXPECT_LE(game.host->TickCount() - first, uint32_t(limit) + 400u);
        EXPECT_GE(moves, 3);
        // Set aside at each move and taken up again at the next wait.
        EXPECT_GE(connects, 2);
        EXPECT_FALSE(fs::exists(clsDownloadWrapper::ConfigFile()));
        // A check that gave up writes no configuration and leaves no partial files.
        EXPECT_EQ(Leftovers(game.dir.path()), std::vector<std::string>{});

        // With nobody moving, the check ends within its limit all the same, and says so.
        game.host->events = nullptr;
        game.host->messages.clear();
        const uint32_t start = game.host->TickCount();
        StartVersionCheck(limit);
        // With no moves, RunPendingVersionCheck alone must reach the limit, end within 50 ms of
        // slack, and post exactly one message.
        RunPendingVersionCheck();
        EXPECT_FALSE(IsVersionCheckPending());
        EXPECT_LE(game.host->TickCount() - start, uint32_t(limit) + 50u);
        ASSERT_EQ(game.host->messages.size(), 1u);
        EXPECT_EQ(game.host->messages[0].rfind("Sorry!  Larkspire's Web site could not be reached", 0), 0u);
        EXPECT_EQ(Leftovers(game.dir.path()), std::vector<std::string>{});
    }
}

// A copy of "1.4" is already saved. Each answer below is refused: a non-200 status, a non-HTTP
// reply, or an endless body. Each must leave that copy intact, return 0, and leave no partial
// files.
TEST_F(OnlineFixture, OnlyAWholeConfigurationAnsweredWith200ReplacesTheCopy) {
    WriteFile(clsDownloadWrapper::ConfigFile(), Config("1.4"));
    struct Case {
        const char* what;
        std::string answer;   // "" for a body that never ends
    } cases[] = {
        {"busy", "HTTP/1.0 503 Service Unavailable\r\nContent-Length: 48\r\n\r\n" + Config("99.0").substr(0, 48)},
        {"too many requests", "HTTP/1.1 429 Too Many Requests\r\n\r\n" + Config("99.0")},
        {"moved with nowhere to go", "HTTP/1.0 302 Found\r\n\r\n" + Config("99.0")},
        {"not a web server's answer", "SSH-2.0-OpenSSH_9.6\r\n\r\n" + Config("99.0")},
        {"a body that never ends", ""},
    };
    for (const Case& c : cases) {
        site.raw.clear();
        site.endless.clear();
        // An empty answer stands for a body that never ends.
        if (c.answer.empty()) site.endless.insert("/config/pro.shtml");
        else site.raw["/config/pro.shtml"] = c.answer;
        // Declines the firewall page that a failed check offers.
        game.host->yesNoAnswers = {false};
        EXPECT_EQ(wrapper.CheckVersionOnline(), 0.0f) << c.what;
        EXPECT_EQ(ReadFile(clsDownloadWrapper::ConfigFile()), Config("1.4")) << c.what;
        EXPECT_EQ(Leftovers(game.dir.path()), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(OnlineFixture, TheBannerIsReplacedOnlyByAPicture) {
    const fs::path banner = game.home() / "Images" / "monthlybanner.gif";
    site.files["/config/pro.shtml"] = Config("1.4");
    // The only answer in the cases below that may replace the banner: a 200 status with a png
    // body.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, 'p');
    struct Case {
        const char* what;
        std::string answer;
        bool replaced;
    } cases[] = {
        {"not a web server's answer", "SSH-2.0-OpenSSH_9.6\r\n\r\n" + kGif, false},
        {"a web page", "HTTP/1.0 200 OK\r\n\r\n<html><body>Oops</body></html>", false},
        {"an error page", "HTTP/1.0 503 Service Unavailable\r\n\r\n" + kGif, false},
        {"a picture", "HTTP/1.0 200 OK\r\n\r\n" + png, true},
    };
    for (const Case& c : cases) {
        // The banner is put back to kGif before each case, so a wrong replacement cannot pass on
        // from an earlier case.
        WriteFile(banner, kGif);
        site.raw["/images/monthlybanner.gif"] = c.answer;
        // A refused banner never fails the check: "1.4" is still read as 1.04 every time.
        EXPECT_FLOAT_EQ(wrapper.CheckVersionOnline(), 1.04f) << c.what;
        EXPECT_EQ(ReadFile(banner), c.replaced ? png : kGif) << c.what;
        EXPECT_EQ(Leftovers(game.dir.path()), std::vector<std::string>{}) << c.what;
    }
}

// 55 bytes is the longest message whose padding and length still fit one 64-byte block. At 64
// bytes the padding needs a whole second block. The million-byte input runs through many blocks.
TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Across the 55/56/64-byte padding edges.
    EXPECT_EQ(Sha256Hex(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(Sha256Hex(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace

namespace {

// ReadLatestNews shows the news at once. The text starts with a line break, the banner is fetched
// from /banners/news.gif, and the banner's page is the matching .html.
TEST_F(OnlineFixture, TheNewsShowsWithItsBannerAndOnlyOnceWhenDated) {
    site.files["/config/pro.shtml"] = Config("1.4");
    site.files["/banners/news.gif"] = kGif;
    wrapper.ReadLatestNews();
    ASSERT_EQ(game.host->news.size(), 1u);
    EXPECT_EQ(game.host->news[0].caption, std::string("Dec 1 Online News - ") + kTitle);
    EXPECT_EQ(game.host->news[0].text, "\r\nDecember 1, 2026\r\nNew characters are in.");
    EXPECT_EQ(ReadFile(game.host->news[0].bannerFile), kGif);
    EXPECT_EQ(game.host->news[0].bannerPage, "http://gin.example.org/banners/news.html");
    // Read today: the dated check shows nothing more until newer news comes.
    wrapper.DisplayNews(true);
    EXPECT_EQ(game.host->news.size(), 1u);
    SaveSetting("Registration", "NewsLastRead", "November 30, 2026");
    wrapper.DisplayNews(true);
    EXPECT_EQ(game.host->news.size(), 2u);
    // An unreachable service stops the news for the rest of the run.
    MarkServiceDown();
    wrapper.DisplayNews(false);
    EXPECT_EQ(game.host->news.size(), 2u);
}

}  // namespace

namespace {

TEST_F(OnlineFixture, StartUpsCheckWaitsForThePersonAndRunsOnce) {
    site.files["/config/pro.shtml"] = Config("1.4");
    // Starting the check sends nothing. RunPendingVersionCheck does the work once, and a second
    // run asks for nothing more.
    StartVersionCheck();
    EXPECT_TRUE(site.asked.empty());
    RunPendingVersionCheck();
    EXPECT_TRUE(fs::exists(clsDownloadWrapper::ConfigFile()));
    const size_t asked = site.asked.size();
    RunPendingVersionCheck();
    EXPECT_EQ(site.asked.size(), asked);

    // With no service address, a started check sends no request and posts no message.
    SetOnlineServiceAddress("");
    StartVersionCheck();
    RunPendingVersionCheck();
    EXPECT_EQ(site.asked.size(), asked);
    EXPECT_TRUE(game.host->messages.empty());
}

}  // namespace
