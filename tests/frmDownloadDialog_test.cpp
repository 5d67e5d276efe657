// The download window over a server that sends slowly: its progress, Pause,
// Continue and Cancel, clicked as a person would.
#include "addons/clsDownload.h"
#include "addons/download_dialog.h"
#include "addons/frmDownloadDialog.h"
#include "platform/qt_socket.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Sends a file in small pieces a few milliseconds apart, honouring a Range.
class SlowServer {
public:
    // Bytes served for every request; the tests fill it after construction, and each timer tick
    // reads it, so it must stay unchanged while a download runs.
    std::string body;
    SlowServer() {
        // Port 0 lets the system pick a free port, which Url reads back through serverPort.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // Request text for one connection, gathered across readyRead calls until the
                // headers end; it is freed when that socket disconnects.
                auto* request = new std::string;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, request] {
                    const QByteArray in = s->readAll();
                    request->append(in.constData(), static_cast<size_t>(in.size()));
                    // The blank line that ends the headers has not arrived yet, so wait for more
                    // data.
                    if (request->find("\r\n\r\n") == std::string::npos) return;
                    size_t from = 0;
                    // The offset 13 skips the length of "Range: bytes=", and stoul stops at the
                    // dash; "Range: bytes=60000-" gives from = 60000, so a 200000-byte body is
                    // answered with Content-Length 140000.
                    if (const size_t r = request->find("Range: bytes="); r != std::string::npos) from = std::stoul(request->substr(r + 13));
                    // Only a nonzero start gets 206; a range starting at 0 is answered like a
                    // plain request.
                    const std::string head = from ? "HTTP/1.0 206 Partial\r\n" : "HTTP/1.0 200 OK\r\n";
                    s->write((head + "Content-Length: " + std::to_string(body.size() - from) + "\r\n\r\n").c_str());
                    // Parented to the socket, so the timer goes when the socket is deleted.
                    auto* timer = new QTimer(s);
                    // Offset shared across the ticks of this connection's timer.
                    auto* at = new size_t(from);
                    QObject::connect(timer, &QTimer::timeout, s, [this, s, timer, at] {
                        // Closing after the last byte ends the body for the client and fires the
                        // disconnected cleanup below.
                        if (*at >= body.size()) {
                            timer->stop();
                            s->disconnectFromHost();
                            return;
                        }
                        // At most 2000 bytes every 3 ms: a 200000-byte body takes 100 pieces, at
                        // least about 300 ms, so the window can show several percentages and be
                        // paused midway.
                        const size_t n = std::min<size_t>(2000, body.size() - *at);
                        s->write(body.data() + *at, static_cast<qint64>(n));
                        *at += n;
                    });
                    timer->start(3);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, request] {
                    delete request;
                    s->deleteLater();
                });
            }
        });
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/file.bin"; }

private:
    QTcpServer m_server;
};

}  // namespace

class DownloadDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGame> game;
    fs::path target;

    QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Reads the label named "percent", such as "42%", as the number 42.
    int Percent(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("percent"))->text().remove('%').toInt(); }

private slots:
    void init() {
        game = std::make_unique<HeadlessGame>();
        // The download uses real Qt sockets against the local server.
        game->host->sockets = [] { return NewQtSocket(); };
        // The server runs in this same thread, so its slots can only answer while Qt events are
        // processed.
        game->host->events = [] { QCoreApplication::processEvents(); };
        target = game->home() / "Downloads" / "file.bin";
    }
    void cleanup() { game.reset(); }

    void progressPauseAndContinueBringTheWholeFile() {
        SlowServer server;
        server.body.assign(200000, 'z');
        DownloadDialog state("Gin", server.Url(), target.string());
        frmDownloadDialog window(state);
        std::set<int> seen;
        bool paused = false, continued = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const int p = Percent(window);
            seen.insert(p);
            // The first reading at or above 30% takes the screenshot and clicks Pause, once.
            if (!paused && p >= 30) {
                paused = true;
                QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
                QVERIFY(window.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/download-window.png")));
                QTest::mouseClick(Button(window, "pause"), Qt::LeftButton);
            } else if (paused && !continued && !state.running() && state.result() == "Paused") {
                QCOMPARE(Button(window, "pause")->text(), QStringLiteral("&Continue"));
                QVERIFY(window.isVisible());
                QVERIFY(!fs::exists(target));
                QVERIFY(fs::file_size(clsDownload::PartFile(target.string())) > 0);
                continued = true;
                QTest::mouseClick(Button(window, "pause"), Qt::LeftButton);
            }
        });
        watch.start(2);
        // exec runs the modal loop that also drives the download and the watch timer, and returns
        // when the window closes.
        const int outcome = window.exec();
        watch.stop();
        QCOMPARE(outcome, int(QDialog::Accepted));
        QVERIFY(continued);
        QCOMPARE(state.result(), std::string("success"));
        // After the resume the joined file must equal the whole body byte for byte.
        QCOMPARE(ReadFile(target), server.body);
        // The percentage climbed in steps, not in one jump.
        QVERIFY(std::count_if(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; }) >= 3);
    }

    void cancelLeavesNoFileBehind() {
        SlowServer server;
        server.body.assign(200000, 'c');
        // An existing file at the target must survive a cancelled download.
        WriteFile(target, "an older copy");
        DownloadDialog state("Gin", server.Url(), target.string());
        frmDownloadDialog window(state);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // Escape at 20% or more is the person's cancel; it ends exec with Rejected.
            if (Percent(window) >= 20) QTest::keyClick(&window, Qt::Key_Escape);
        });
        watch.start(2);
        const int outcome = window.exec();
        watch.stop();
        QCOMPARE(outcome, int(QDialog::Rejected));
        QCOMPARE(state.result(), std::string("cancelled"));
        QCOMPARE(ReadFile(target), std::string("an older copy"));
        // The partial download is removed on cancel.
        QVERIFY(!fs::exists(clsDownload::PartFile(target.string())));
    }
};

QTEST_MAIN(DownloadDialogTest)
#include "frmDownloadDialog_test.moc"
