// The online commands and the download client against our generated site,
// served by real servers on 127.0.0.1: lighttpd for HTTP and pyftpdlib for FTP.
#include "addons/clsDownload.h"
#include "addons/clsDownloadWrapper.h"
#include "addons/sha256.h"
#include "core/game_objects.h"
#include "core/host_services.h"
#include "platform/qt_socket.h"
#include "session/clsNetwork.h"
#include "session/online_service.h"
#include "session/release_number.h"
#include "test_support.h"
#include "support/local_server.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

}  // namespace

// The three servers are started once for the whole class and shared; every test gets a new
// HeadlessGame served from the HTTP port.
class QtOnlineSiteTest : public QObject {
    Q_OBJECT

    TempDir root;
    fs::path docs;
    QProcess web, ftp, tls;
    int webPort = 0, ftpPort = 0, tlsPort = 0;
    fs::path caFile;
    // 300000 bytes repeating a 23-letter run, so data resumed at the wrong offset differs from the
    // original.
    std::string big;
    std::unique_ptr<HeadlessGame> game;

private slots:
    void initTestCase() {
        docs = root.path() / "site";
        // The site is copied first, so tests can rewrite its files without touching the generated
        // original.
        fs::copy(CRESTGIN_SITE, docs, fs::copy_options::recursive);
        big.resize(300000);
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 23);
        WriteFile(docs / "files" / "big.bin", big);

        webPort = FreePort();
        const fs::path conf = root.path() / "lighttpd.conf";
        WriteFile(conf, LighttpdConf(docs, webPort,
                        "server.modules += ( \"mod_redirect\" )\n"
                        // The test rewrites files between requests; the server must see each change.
                        "server.stat-cache-engine = \"disable\"\n"
                        "url.redirect = ( \"^/old/(.*)$\" => \"/$1\" )\n"
                        "mimetype.assign = ( \".txt\" => \"text/plain\", \".html\" => \"text/html\", \"\" => \"application/octet-stream\" )\n"));
        // -D keeps lighttpd in the foreground, so the QProcess owns it and terminate stops it.
        web.start(QStringLiteral("lighttpd"), {QStringLiteral("-D"), QStringLiteral("-f"), QString::fromStdString(conf.string())});
        QVERIFY2(web.waitForStarted(5000), "lighttpd is needed for these tests (scripts/setup.sh installs it)");
        QVERIFY(WaitForPort(webPort));

        // A certificate authority of the test's own and a server certificate for 127.0.0.1 signed by it.
        const fs::path pki = root.path() / "pki";
        fs::create_directories(pki);
        caFile = pki / "ca.pem";
        // Runs openssl in the pki folder, so the relative names land there; it succeeds only when
        // openssl ends within 30 seconds with exit code 0.
        auto openssl = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(QString::fromStdString(pki.string()));
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(30000) && p.exitCode() == 0;
        };
        WriteFile(pki / "san.cnf", "subjectAltName=IP:127.0.0.1\n");
        QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                         "-subj", "/CN=Crestmark Gin test authority"}));
        QVERIFY(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"}));
        QVERIFY(openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                         "server.crt", "-days", "2", "-extfile", "san.cnf"}));
        // lighttpd reads the certificate and the key from the one pemfile.
        WriteFile(pki / "server.pem", ReadFile(pki / "server.crt") + ReadFile(pki / "server.key"));
        tlsPort = FreePort();
        const fs::path tlsConf = root.path() / "lighttpd-tls.conf";
        WriteFile(tlsConf, LighttpdConf(docs, tlsPort,
                           "server.modules += ( \"mod_openssl\" )\n"
                           "ssl.engine = \"enable\"\n"
                           "ssl.pemfile = \"" + (pki / "server.pem").string() + "\"\n"));
        tls.start(QStringLiteral("lighttpd"), {QStringLiteral("-D"), QStringLiteral("-f"), QString::fromStdString(tlsConf.string())});
        QVERIFY(tls.waitForStarted(5000));
        QVERIFY2(WaitForPort(tlsPort), "lighttpd's TLS module is needed (scripts/setup.sh installs lighttpd-mod-openssl)");

        ftpPort = FreePort();
        // pyftpdlib serves the same site folder on its own port, with the one user the FTP test
        // logs in as.
        ftp.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                   QStringLiteral("-p"), QString::number(ftpPort), QStringLiteral("-d"), QString::fromStdString(docs.string()),
                   QStringLiteral("-u"), QStringLiteral("gin"), QStringLiteral("-P"), QStringLiteral("s3cret")});
        QVERIFY2(ftp.waitForStarted(5000), "python3-pyftpdlib is needed for these tests (scripts/setup.sh installs it)");
        QVERIFY(WaitForPort(ftpPort));
    }
    // All three are told to stop first, so their shutdowns overlap, and then each is given three
    // seconds.
    void cleanupTestCase() {
        web.terminate();
        ftp.terminate();
        tls.terminate();
        tls.waitForFinished(3000);
        web.waitForFinished(3000);
        ftp.waitForFinished(3000);
    }
    void init() {
        game = GameServedFrom(webPort);
        // Every test starts from a new game, and the service is no longer marked as down.
        ClearServiceDown();
    }
    void cleanup() { game.reset(); }

    void theConfigurationTermsAndTournamentComeFromTheSite() {
        clsDownloadWrapper wrapper;
        // The site's release, as a number, equals the program's own release number.
        QCOMPARE(wrapper.CheckVersionOnline(), VersionToNumber(VersionNumber()));
        QVERIFY(ReadFile(clsDownloadWrapper::ConfigFile()).find("EOF=Validated") != std::string::npos);
        QVERIFY(!Game().Network->m_strConfigNews.empty());
        QVERIFY(fs::file_size(game->home() / "Images" / "monthlybanner.gif") > 100);

        wrapper.CheckForNewerRelease(false);
        QCOMPARE(game->host->messages.size(), size_t(1));
        QVERIFY(game->host->messages[0].rfind("You already have have the most current release of ", 0) == 0);

        wrapper.ViewTermsOfService();
        QCOMPARE(game->host->textWindows.size(), size_t(1));
        QVERIFY(game->host->textWindows[0].second.find("Terms of Service") == 0);

        wrapper.ShowTournamentInfo();
        QCOMPARE(game->host->openedAddresses.size(), size_t(1));
        QVERIFY(QString::fromStdString(game->host->openedAddresses[0]).endsWith("/tournament.html"));
    }

    void theReleaseCheckNewsAndAnUpgradeAgainstTheServedSite() {
        const fs::path config = docs / "config" / "pro.shtml";
        const std::string original = ReadFile(config);
        // Replaces whatever follows GinVersion= up to the line's end; when not validated, the 13
        // characters of "EOF=Validated" become "EOF=Pending".
        auto withRelease = [&](const std::string& release, bool validated) {
            std::string text = original;
            const size_t at = text.find("GinVersion=");
            text.replace(at, text.find('\n', at) - at, "GinVersion=" + release);
            if (!validated) text.replace(text.find("EOF=Validated"), 13, "EOF=Pending");
            WriteFile(config, text);
        };
        clsDownloadWrapper wrapper;
        // An older release only gets a message; a newer one, with the queued yes, opens the
        // releases page; an unvalidated file gets the download failure message.
        struct Case {
            std::string release;
            bool validated;
            const char* said;   // the start of the message; "" for the offer of the release page
        } cases[] = {
            {"0.9", true, "The most current version of "},
            {"99.0", true, ""},
            {"99.0", false, "Unable to download game versioning and config info"},
        };
        for (const Case& c : cases) {
            withRelease(c.release, c.validated);
            game->host->messages.clear();
            game->host->openedAddresses.clear();
            // One queued yes, for the offer of the release page.
            game->host->yesNoAnswers = {true};
            wrapper.CheckForNewerRelease(false);
            if (*c.said) {
                QVERIFY(!game->host->messages.empty());
                QVERIFY2(game->host->messages.back().rfind(c.said, 0) == 0, game->host->messages.back().c_str());
            } else {
                QCOMPARE(game->host->openedAddresses.size(), size_t(1));
                QVERIFY(QString::fromStdString(game->host->openedAddresses[0]).endsWith("/releases.html"));
            }
        }

        // Over plain http a package is never fetched: the release's page is offered instead.
        const std::string package = "crestgin_99.0_amd64.deb";
        const fs::path saved = game->home() / "Downloads" / package;
        WriteFile(docs / "releases" / package, "the package");
        // The site now names a package for Linux, and that package's checksum.
        WriteFile(config, original + "LinuxPackage=" + package + "\nLinuxPackageSHA256=" + Sha256Hex("the package") + "\n");
        QVERIFY(wrapper.CheckVersionOnline() > 0);
        game->host->yesNoAnswers = {true, true};
        game->host->openedDocuments.clear();
        game->host->openedAddresses.clear();
        wrapper.ApplyUpgradePatchOnline(false, "");
        QVERIFY(game->host->openedDocuments.empty());
        QVERIFY(!fs::exists(saved));
        QCOMPARE(game->host->openedAddresses.size(), size_t(1));
        QVERIFY(QString::fromStdString(game->host->openedAddresses[0]).endsWith("/releases.html"));

        // Over https, with the server's certificate trusted, it is.
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusted = before;
        trusted.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(caFile.string())));
        QSslConfiguration::setDefaultConfiguration(trusted);
        const std::string secure = "https://127.0.0.1:" + std::to_string(tlsPort);
        SetOnlineServiceAddress(secure);
        struct Upgrade {
            std::string sha;
            bool opened;
        } upgrades[] = {{std::string(64, 'a'), false}, {Sha256Hex("the package"), true}};
        for (const Upgrade& u : upgrades) {
            WriteFile(config, original + "LinuxPackage=" + package + "\nLinuxPackageSHA256=" + u.sha + "\n");
            const float online = wrapper.CheckVersionOnline();
            game->host->yesNoAnswers = {true, true};
            game->host->openedDocuments.clear();
            game->host->messages.clear();
            // The upgrade is tried only if the version check succeeded; otherwise the last message
            // shown explains the failed check.
            if (online > 0) wrapper.ApplyUpgradePatchOnline(false, "");
            QVERIFY2(online > 0, game->host->messages.empty() ? "" : game->host->messages.back().c_str());
            QCOMPARE(game->host->openedDocuments.size(), size_t(u.opened ? 1 : 0));
            if (u.opened) {
                // The person was shown where the file came from before it was opened.
                QVERIFY2(game->host->messages.back().rfind(package + " came from " + secure + "/releases/" + package, 0) == 0,
                         game->host->messages.back().c_str());
                QCOMPARE(ReadFile(saved), std::string("the package"));
            } else {
                QVERIFY(!fs::exists(saved));
                QVERIFY(game->host->messages.back().find("does not match its published SHA-256 checksum") != std::string::npos);
            }
        }
        // Both the trust and the address are put back, so later tests use plain HTTP and the
        // default certificates.
        QSslConfiguration::setDefaultConfiguration(before);
        SetOnlineServiceAddress("http://127.0.0.1:" + std::to_string(webPort));

        WriteFile(config, original);
        wrapper.ReadLatestNews();
        QCOMPARE(game->host->news.size(), size_t(1));
        QVERIFY(game->host->news[0].text.find("own online service") != std::string::npos);
        QVERIFY(!game->host->news[0].bannerFile.empty());
        QVERIFY(fs::file_size(game->host->news[0].bannerFile) > 100);
    }

    void aLargeFileResumesWithARangeAndARedirectIsFollowed() {
        const fs::path target = game->home() / "Downloads" / "big.bin";
        // A part file holding the first 123456 bytes must be completed from the server into the
        // whole file.
        WriteFile(clsDownload::PartFile(target.string()), big.substr(0, 123456));
        clsDownload d;
        QVERIFY(d.GetFileFull(target.string(), "http://127.0.0.1:" + std::to_string(webPort) + "/files/big.bin", true, -1, true));
        QVERIFY(ReadFile(target) == big);

        const fs::path moved = game->home() / "Downloads" / "tos.txt";
        // lighttpd redirects /old/tos.txt to /tos.txt; the client must follow and save the file
        // that is served there.
        QVERIFY(d.GetFileFull(moved.string(), "http://127.0.0.1:" + std::to_string(webPort) + "/old/tos.txt", false, -1, false));
        QVERIFY(ReadFile(moved) == ReadFile(docs / "tos.txt"));

        // A missing file fails, and the copy saved before stays as it was.
        QVERIFY(!d.GetFileFull(moved.string(), "http://127.0.0.1:" + std::to_string(webPort) + "/missing.txt", false, -1, false));
        QVERIFY(ReadFile(moved) == ReadFile(docs / "tos.txt"));
    }

    void httpsChecksTheCertificateAndNeverFallsBack() {
        const std::string url = "https://127.0.0.1:" + std::to_string(tlsPort) + "/files/big.bin";
        const fs::path target = game->home() / "Downloads" / "secure.bin";
        // Not trusted yet: refused, with the reason for the person.
        clsDownload d;
        // Before the authority is trusted the fetch fails, writes no file, and lastError mentions
        // the certificate.
        QVERIFY(!d.GetFileFull(target.string(), url, false, -1, false));
        QVERIFY(!fs::exists(target));
        QVERIFY2(d.lastError.find("certificate") != std::string::npos, d.lastError.c_str());

        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(QString::fromStdString(caFile.string()));
        QCOMPARE(ca.size(), 1);
        trusted.addCaCertificates(ca);
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration::setDefaultConfiguration(trusted);
        clsDownload ok;
        const bool fetched = ok.GetFileFull(target.string(), url, false, -1, false);
        // The trust is removed before the check, because a failing QVERIFY returns at once and
        // would leave it in place for later tests.
        QSslConfiguration::setDefaultConfiguration(before);
        QVERIFY2(fetched, ok.lastError.c_str());
        QVERIFY(ReadFile(target) == big);
    }

    void ftpFetchesWithALoginAndRefusesAWrongOne() {
        const fs::path target = game->home() / "Downloads" / "ftp.bin";
        clsDownload d;
        const std::string at = "@127.0.0.1:" + std::to_string(ftpPort) + "/files/big.bin";
        QVERIFY2(d.GetFileFull(target.string(), "ftp://gin:s3cret" + at, false, -1, false), d.lastError.c_str());
        QVERIFY(ReadFile(target) == big);
        // ftpinfo.txt in the home must not record the login's password.
        QVERIFY(ReadFile(game->home() / "ftpinfo.txt").find("s3cret") == std::string::npos);

        fs::remove(target);
        // The wrong login gets three seconds before the fetch is given up.
        d.idleLimitMs = 3000;
        QVERIFY(!d.GetFileFull(target.string(), "ftp://gin:wrong" + at, false, -1, false));
        QVERIFY(!fs::exists(target));
    }
};

QTEST_GUILESS_MAIN(QtOnlineSiteTest)
#include "qt_online_site_test.moc"
