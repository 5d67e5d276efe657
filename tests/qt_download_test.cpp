// The download client over real sockets against a scripted server on
// 127.0.0.1 that behaves well and badly.
#include "addons/clsDownload.h"
#include "platform/qt_socket.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers each request with what the script returns; an empty "close" leaves
// the connection open and silent.
struct Reply {
    // The packets are written in order, each flushed and given up to a second to leave.
    std::vector<std::string> packets;
    // When this is true and there is no trickle, the server disconnects after the last packet.
    bool close = true;
    // Then one more byte at every tick of this many milliseconds, for ever.
    int trickleMs = 0;
};

class ScriptedServer {
public:
    std::function<Reply(const std::string& request)> script;
    std::vector<std::string> requests;

    ScriptedServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Each connection has its own buffer, which is deleted when that connection
                // disconnects.
                auto* buffer = new std::string;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    const QByteArray in = s->readAll();
                    buffer->append(in.constData(), static_cast<size_t>(in.size()));
                    // A request counts as whole once a blank line ends its headers; until then the
                    // bytes pile up in the buffer.
                    if (buffer->find("\n\r\n") == std::string::npos && buffer->find("\n\n") == std::string::npos) return;
                    // Every whole request is kept, so tests can count retries and redirects.
                    requests.push_back(*buffer);
                    const Reply r = script(*buffer);
                    // The buffer is emptied so the same connection can carry a further request.
                    buffer->clear();
                    for (const std::string& p : r.packets) {
                        s->write(p.data(), static_cast<qint64>(p.size()));
                        s->flush();
                        s->waitForBytesWritten(1000);
                    }
                    if (r.trickleMs > 0) {
                        // The timer belongs to the socket, so it stops and is freed with it.
                        auto* timer = new QTimer(s);
                        QObject::connect(timer, &QTimer::timeout, s, [s] { s->write("x", 1); });
                        timer->start(r.trickleMs);
                    } else if (r.close) {
                        s->disconnectFromHost();
                    }
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
                    delete buffer;
                    s->deleteLater();
                });
            }
        });
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path; }

private:
    QTcpServer m_server;
};

// A 200 reply with an exact Content-Length for the given body.
std::string Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

class QtDownloadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGame> game;
    fs::path target;

private slots:
    void init() {
        game = std::make_unique<HeadlessGame>();
        // The client's waits pump the Qt event loop through this hook, and only then can the
        // ScriptedServer, on the same thread, answer.
        game->host->sockets = [] { return NewQtSocket(); };
        game->host->events = [] { QCoreApplication::processEvents(); };
        target = game->home() / "Images" / "file.bin";
    }
    void cleanup() { game.reset(); }

    void aFileArrivesWholeAndResumesWithARange() {
        ScriptedServer server;
        // First the whole 200000 bytes are fetched; then a part file holding the first 100000
        // makes the resumed fetch ask for bytes=100000-, and only the rest is sent.
        const std::string body(200000, 'g');
        server.script = [&](const std::string& req) {
            if (req.find("Range: bytes=100000-") != std::string::npos)
                return Reply{{"HTTP/1.0 206 Partial\r\nContent-Length: 100000\r\n\r\n" + body.substr(100000)}};
            return Reply{{Ok(body)}};
        };
        clsDownload d;
        QVERIFY(d.GetFileFull(target.string(), server.Url("/big.bin"), false, -1, false));
        QCOMPARE(fs::file_size(target), body.size());
        WriteFile(clsDownload::PartFile(target.string()), body.substr(0, 100000));
        QVERIFY(d.GetFileFull(target.string(), server.Url("/big.bin"), true, -1, true));
        QCOMPARE(ReadFile(target), body);
    }

    void misbehavingServersFailCleanly_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("truncated header") << 0;
        QTest::newRow("lying content length") << 1;
        QTest::newRow("stops sending") << 2;
        QTest::newRow("gigantic header line") << 3;
        QTest::newRow("redirect loop") << 4;
        QTest::newRow("binary junk") << 5;
        QTest::newRow("lying chunk sizes") << 6;
        QTest::newRow("nobody listening") << 7;
    }
    void misbehavingServersFailCleanly() {
        QFETCH(int, kind);
        ScriptedServer server;
        server.script = [&](const std::string&) -> Reply {
            switch (kind) {
            case 0: return {{"HTTP/1.0 200 OK\r\nContent-Len"}};
            case 1: return {{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"}};
            case 2: return {{"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nsome"}, false};
            case 3: return {{"HTTP/1.0 200 OK\r\nX-Huge: " + std::string(200000, 'h') + "\r\n\r\nbody"}};
            case 4: return {{"HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n"}};
            case 5: return {{std::string("\x89PNG\x00\x01\x02\xff\xfe\r\n\x00\x00", 14)}};
            default: return {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort\r\n0\r\n\r\n"}};
            }
        };
        // In every case the earlier copy must survive the failed fetch.
        WriteFile(target, "the good old copy");
        clsDownload d;
        // A 400 ms idle limit keeps the cases with a silent server short.
        d.idleLimitMs = 400;
        const std::string url = kind == 7 ? "http://127.0.0.1:1/nothing" : server.Url("/f.bin");
        QVERIFY(!d.GetFileFull(target.string(), url, false, -1, false));
        QCOMPARE(ReadFile(target), std::string("the good old copy"));
        QVERIFY(!d.lastError.empty());
        // A redirect loop ends after the first request plus kMaxRedirects follow-ups.
        if (kind == 4) QCOMPARE(server.requests.size(), size_t(clsDownload::kMaxRedirects + 1));
        if (kind == 1) QCOMPARE(server.requests.size(), size_t(clsDownload::kMaxRetries + 2));
    }

    // However steadily a server keeps the connection busy, the whole fetch ends
    // at its limit on the game's clock, and leaves nothing behind.
    void aServerThatNeverFinishesIsGivenUpAtTheTransferLimit_data() {
        QTest::addColumn<int>("trickleMs");
        QTest::newRow("silent") << 0;
        QTest::newRow("a byte every few milliseconds") << 5;
    }
    void aServerThatNeverFinishesIsGivenUpAtTheTransferLimit() {
        QFETCH(int, trickleMs);
        ScriptedServer server;
        // Headers with no length and an open connection, then either silence or a byte at every
        // tick.
        server.script = [&](const std::string&) { return Reply{{"HTTP/1.0 200 OK\r\n\r\n"}, false, trickleMs}; };
        WriteFile(target, "the good old copy");
        clsDownload d;
        d.transferLimitMs = 400;
        // The elapsed time is measured on the game's TickCount, and it must land between 400 and
        // 420 ms.
        const uint32_t start = game->host->TickCount();
        QVERIFY(!d.GetFileFull(target.string(), server.Url("/config/pro.shtml?from=VX"), false, -1, false));
        const uint32_t took = game->host->TickCount() - start;
        QVERIFY2(took >= 400 && took <= 420, std::to_string(took).c_str());
        QCOMPARE(ReadFile(target), std::string("the good old copy"));
        QVERIFY(!fs::exists(clsDownload::PartFile(target.string())));
        // Only one request is made: the fetch is not retried once the transfer limit has passed.
        QCOMPARE(server.requests.size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(QtDownloadTest)
#include "qt_download_test.moc"
