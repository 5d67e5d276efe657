// The add-on manager against a served catalogue: lighttpd on 127.0.0.1 serves a
// small catalogue the test packs itself; a scripted server that stalls stands in
// for a slow connection closed halfway.
#include "addons/plugin_folders.h"
#include "addons/plugin_manager.h"
#include "addons/zip_archive.h"
#include "core/game_objects.h"
#include "core/host_services.h"
#include "options/clsOpts.h"
#include "platform/qt_socket.h"
#include "session/online_service.h"
#include "test_support.h"
#include "support/local_server.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;
using Tab = IHost::PluginTab;

namespace {

// Reduces the manager's entries to name and ticked pairs in the manager's own order, so a whole
// list compares in one QCOMPARE.
std::vector<std::pair<std::string, bool>> Rows(const PluginManager& m) {
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& e : m.entries) rows.emplace_back(e.name, e.ticked);
    return rows;
}

}  // namespace

// One lighttpd serves the catalogue for every test from files built once under root; each test
// gets a fresh game pointed at it.
class QtPluginManagerTest : public QObject {
    Q_OBJECT

    TempDir root;
    fs::path docs;
    QProcess web;
    int webPort = 0;
    std::unique_ptr<HeadlessGame> game;
    fs::path plugins, skins;

    // Writes each file under root/src/name, then zips that folder into folder/name.zip;
    // ZipFolder's error text becomes the failure message.
    void Pack(const fs::path& folder, const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path src = root.path() / "src" / name;
        for (const auto& [f, text] : files) WriteFile(src / f, text);
        std::string error;
        QVERIFY2(ZipFolder(src.string(), (folder / (name + ".zip")).string(), error), error.c_str());
    }
    // True only for a message equal to text in full, not one that merely contains it.
    bool Shown(const std::string& text) const {
        for (const std::string& m : game->host->messages)
            if (m == text) return true;
        return false;
    }

private slots:
    void initTestCase() {
        docs = root.path() / "site";
        // The plugins listing mixes real names with a parent-folder path, a drive path, a repeated
        // name, a blank line and a 150-character name; Decks - Birds is listed but neither packed
        // nor described, and the lone skin has no files at all.
        const fs::path p = docs / "plugins", s = docs / "skins";
        // Hostile lines are never fetched nor listed.
        WriteFile(p / "listing.txt", "Players - Cats\r\nMusic - Jazz\r\nDecks - Birds\r\n../../escape\r\nC:\\evil\r\n"
                                     "Players - Cats\r\n\r\n" + std::string(150, 'x') + "\r\n");
        // Players - Cats gets an archive, a key = value description and a preview; Music - Jazz
        // gets only an archive.
        Pack(p, "Players - Cats", {{"Pers.txt", "Name0=Tabby\nName1=Ginger\n"}, {"Faces/Tabby.png", "png"}});
        WriteFile(p / "Players - Cats.txt", "Desc = Eight cats at the table\nAuthor = Crestmark\nUpdated = 2026-04-01\n");
        WriteFile(p / "Players - Cats.png", "preview");
        Pack(p, "Music - Jazz", {{"Music/one.mid", "MThd"}});
        WriteFile(s / "listing.txt", "Skin - Harbour\n");
        webPort = FreePort();
        const fs::path conf = root.path() / "lighttpd.conf";
        // Everything but .txt is served as octet-stream, so archives and previews arrive as raw
        // bytes.
        WriteFile(conf, LighttpdConf(docs, webPort,
                        "mimetype.assign = ( \".txt\" => \"text/plain\", \"\" => \"application/octet-stream\" )\n"));
        // -D keeps lighttpd in the foreground, so the QProcess owns it and cleanupTestCase can end
        // it.
        web.start(QStringLiteral("lighttpd"), {QStringLiteral("-D"), QStringLiteral("-f"), QString::fromStdString(conf.string())});
        QVERIFY2(web.waitForStarted(5000), "lighttpd is needed for these tests (scripts/setup.sh installs it)");
        // Requests are only made once the port accepts connections.
        QVERIFY(WaitForPort(webPort));
    }
    void cleanupTestCase() {
        web.terminate();
        web.waitForFinished(3000);
    }
    void init() {
        // Each test starts on a new game served from the lighttpd port; add-ons live in Common
        // Files beside the game's home.
        game = GameServedFrom(webPort);
        plugins = game->home().parent_path() / "Common Files" / "Plugins";
        skins = game->home().parent_path() / "Common Files" / "Skins";
    }
    // Releases the game after each test; the next init builds a new one.
    void cleanup() { game.reset(); }

    void theServedCatalogueFollowsTheInstalledAddOns() {
        // Oak is installed but not listed, Birds both installed and listed; installed add-ons come
        // first and ticked, offered ones follow unticked, and the repeated and hostile lines do
        // not appear.
        WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
        WriteFile(plugins / "Tables - Oak" / "Tables" / "Oak.png", "png");
        bool ran = false;
        game->host->pluginManagerDialog = [&](PluginManager& m) {
            ran = true;
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{
                                  {"Decks - Birds", true}, {"Tables - Oak", true}, {"Players - Cats", false}}));
            // Selecting Cats fetches its description, turning Author = Crestmark into Author:
            // Crestmark, and its preview, which lands in the plugins folder.
            m.Select(2);
            QCOMPARE(m.nameLabel, std::string("Players - Cats"));
            QCOMPARE(m.authorLabel, std::string("Author: Crestmark"));
            QCOMPARE(m.updatedLabel, std::string("Updated: 2026-04-01"));
            QCOMPARE(m.description, std::string("Eight cats at the table"));
            QCOMPARE(m.previewFile, (plugins / "Players - Cats.png").string());
            m.SelectTab(Tab::Music);
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Music - Jazz", false}}));
            m.SelectTab(Tab::Skins);
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Skin - Harbour", false}}));
            // Its description is not served: the labels say so (the first failure said why, once).
            QCOMPARE(m.authorLabel, std::string("Author: N/A"));
            // Back on the plugins tab, Birds is selected; its preview is not served, and that is
            // the one failure message checked after the dialog.
            m.SelectTab(Tab::Plugins);
            m.Select(0);
        };
        game->host->ShowPluginManager(Tab::Plugins);
        QVERIFY(ran);
        // The listing is read and gone; nothing hostile became a file.
        QVERIFY(!fs::exists(plugins / "listing.txt"));
        QVERIFY(!fs::exists(skins / "listing.txt"));
        QVERIFY(!fs::exists(game->dir.path() / "escape"));
        // Exactly one download failure is reported, and it names the Birds preview address.
        int unable = 0;
        for (const std::string& msg : game->host->messages) unable += msg.rfind("Unable to download ", 0) == 0 ? 1 : 0;
        QCOMPARE(unable, 1);
        QVERIFY(Shown("Unable to download http://127.0.0.1:" + std::to_string(webPort) +
                      "/plugins/Decks - Birds.png.  Please check your Internet connection."));
    }

    void tickingAnOfferedAddOnFetchesAndInstallsIt() {
        std::vector<std::string> statuses;
        // Two yes answers are queued for the confirmations this test triggers.
        game->host->yesNoAnswers = {true, true};
        game->host->pluginManagerDialog = [&](PluginManager& m) {
            m.SelectTab(Tab::Music);
            // Ticking an offered add-on asks first, then downloads and installs it while the
            // dialog stays open, reporting success in status.
            m.SetTicked(0, true);
            statuses.push_back(m.status);
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Music - Jazz", true}}));
            m.SelectTab(Tab::Plugins);
            // Ticking a characters add-on closes the manager instead, and the opponents window is
            // then requested for it.
            m.SetTicked(0, true);
            QVERIFY(m.closed);
        };
        game->host->ShowPluginManager(Tab::Plugins);
        QCOMPARE(statuses, std::vector<std::string>{"Music - Jazz downloaded and installed!"});
        bool asked = false;
        for (const std::string& msg : game->host->messages)
            asked = asked || msg.find("Proceed with downloading Music - Jazz?  ") != std::string::npos;
        QVERIFY(asked);
        QCOMPARE(ReadFile(plugins / "Music - Jazz" / "Music" / "one.mid"), std::string("MThd"));
        // Installing music points the Sounds/Music setting at the new folder by a relative,
        // backslash-separated path and turns music on.
        QCOMPARE(GetSetting("Sounds", "Music"), std::string("..\\Common Files\\Plugins\\Music - Jazz\\Music\\"));
        QVERIFY(Game().Opts->m_flgMusicOn);
        // Characters: installed, then the opponents window opens on them.
        QCOMPARE(ReadFile(plugins / "Players - Cats" / "Faces" / "Tabby.png"), std::string("png"));
        QCOMPARE(game->host->opponentsRequests, std::vector<std::string>{"Players - Cats"});
        QCOMPARE(GetAllPlayerPlugins(), std::string("Players - Cats"));
    }

    void noServiceLeavesTheInstalledListAlone() {
        // An empty address means no service: only installed add-ons are listed, the Skins tab is
        // empty and no message appears.
        SetOnlineServiceAddress("");
        WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
        game->host->pluginManagerDialog = [&](PluginManager& m) {
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Decks - Birds", true}}));
            m.SelectTab(Tab::Skins);
            QVERIFY(m.entries.empty());
        };
        game->host->ShowPluginManager(Tab::Plugins);
        QVERIFY(game->host->messages.empty());
    }

    void closingDuringAFetchLeavesNothingHalfInstalled() {
        // Sends the listing, then half of the archive, then nothing more.
        QTcpServer server;
        // Port 0 lets the system choose a free port, read back below for the service address.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        std::vector<std::string> asked;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Each request's first line is recorded; the listing is answered in full, an
                // archive gets a header promising 100000 bytes but only 40000 with the connection
                // left open, and anything else gets 404.
                QObject::connect(s, &QTcpSocket::readyRead, s, [&asked, s] {
                    const std::string request = s->readAll().toStdString();
                    asked.push_back(request.substr(0, request.find('\r')));
                    if (request.find("listing.txt") != std::string::npos) {
                        const std::string body = "Decks - Slow\r\n";
                        s->write(("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body).c_str());
                        s->disconnectFromHost();
                    } else if (request.find(".zip") != std::string::npos) {
                        s->write("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n");
                        s->write(QByteArray(40000, 'z'));
                    } else {
                        s->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                        s->disconnectFromHost();
                    }
                });
            }
        });
        SetOnlineServiceAddress("http://127.0.0.1:" + std::to_string(server.serverPort()));
        int percentSeen = -1;
        PluginManager* open = nullptr;
        game->host->events = [&] {
            // Processing events here lets the in-process server above answer; the close happens
            // once, when at least 40 percent has arrived and the window is still open.
            QCoreApplication::processEvents();
            // The person closes the window once part of the archive has arrived.
            if (open && open->m_flgDownloading && open->percent >= 40 && !open->closed) {
                percentSeen = open->percent;
                QVERIFY(open->progressVisible);
                open->Close();
            }
        };
        // One yes confirms the download.
        game->host->yesNoAnswers = {true};
        game->host->pluginManagerDialog = [&](PluginManager& m) {
            QCOMPARE(Rows(m), (std::vector<std::pair<std::string, bool>>{{"Decks - Slow", false}}));
            open = &m;
            // Apply runs the download until the hook closes the window; once it returns, the
            // downloading flag and the progress display are both cleared.
            m.Apply();
            open = nullptr;
            QVERIFY(m.closed);
            QVERIFY(!m.m_flgDownloading);
            QVERIFY(!m.progressVisible);
        };
        game->host->ShowPluginManager(Tab::Plugins);
        // 40000 of 100000 bytes gives the 40 percent at which the window closed.
        QCOMPARE(percentSeen, 40);
        QVERIFY(Shown("Download of Decks - Slow.zip cancelled."));
        // The cancelled download leaves no archive, no .part file and no installed folder.
        QVERIFY(!fs::exists(plugins / "Decks - Slow.zip"));
        QVERIFY(!fs::exists(plugins / "Decks - Slow.zip.part"));
        QVERIFY(!fs::exists(plugins / "Decks - Slow"));
        // No deck chooser after a close.
        QVERIFY(std::find(game->host->statusTexts.begin(), game->host->statusTexts.end(), "Select a deck back to use...") ==
                game->host->statusTexts.end());
    }
};

QTEST_MAIN(QtPluginManagerTest)
#include "qt_plugin_manager_test.moc"
