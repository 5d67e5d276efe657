// The add-on manager window driven the way a person does: tabs by where they
// are clicked, ticks, double clicks, keys and buttons, and the progress bar of
// a fetch from a server that stalls until the window is closed.
#include "addons/frmPlugin.h"
#include "addons/plugin_manager.h"
#include "core/game_objects.h"
#include "platform/qt_socket.h"
#include "session/online_service.h"
#include "test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;
using Tab = IHost::PluginTab;

class FrmPluginTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessGame> game;
    // Folders under "Common Files" next to the game's home; set in init and filled by each test
    // before its window opens.
    fs::path plugins, skins;

    // The window hands its clicks on through queued calls, which may queue more.
    static void Settle() {
        // Each round delivers what the previous round queued, so a chain of queued calls up to
        // five deep is drained before the test reads the window.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init() {
        game = std::make_unique<HeadlessGame>();
        // The window's tab strip and bar are drawn from these images; overwrite_existing lets the
        // copy succeed when the files are already there.
        fs::copy(fs::path(CRESTGIN_DATA) / "Images", game->home() / "Images",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Game().CreateAll();
        // The manager's network calls go through Qt sockets, so they run on the same event loop as
        // the local test server below.
        game->host->sockets = [] { return NewQtSocket(); };
        // Pumps the Qt loop whenever the game waits; the fetch test replaces this hook to act in
        // the middle of a download.
        game->host->events = [] { QCoreApplication::processEvents(); };
        // The fetch test sets its own local server's address here.
        SetOnlineServiceAddress("");
        plugins = game->home().parent_path() / "Common Files" / "Plugins";
        skins = game->home().parent_path() / "Common Files" / "Skins";
    }
    void cleanup() { game.reset(); }

    void tabsTicksKeysAndButtonsGoToTheManager() {
        // Two plugin folders and one skin archive: the Plugins tab expects two rows and the Skins
        // tab one.
        WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
        WriteFile(plugins / "Players - Cats" / "Pers.txt", "Name0=Tom\n");
        WriteFile(skins / "Skin - Brass.zip", "zip");
        // The whole walk runs twice, closing once by Return and once by Escape; both must hide the
        // window and mark the manager closed.
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            PluginManager manager;
            frmPlugin window(manager);
            window.show();
            // Retried because the list is filled through queued calls after show.
            QTRY_COMPARE(window.lstPlugins()->count(), 2);
            QCOMPARE(window.lstPlugins()->item(1)->text(), QStringLiteral("Players - Cats"));
            QCOMPARE(window.lstPlugins()->item(1)->checkState(), Qt::Checked);
            QCOMPARE(window.lblAuthor()->text(), QStringLiteral("Author: N/A"));
            QVERIFY(!window.picTabs()->pixmap().isNull());

            struct Click {
                int x;
                Tab tab;
                int rows;
            };
            // Points on the strip at y 18: x 200 gives Skins with the archive's one row, x 300
            // Music with none, x 10 Plugins again with two; Export shows only on Skins.
            for (const Click& c : {Click{200, Tab::Skins, 1}, Click{300, Tab::Music, 0}, Click{10, Tab::Plugins, 2}}) {
                QTest::mouseClick(window.picTabs(), Qt::LeftButton, {}, QPoint(c.x, 18));
                QTRY_COMPARE(manager.tab, c.tab);
                Settle();
                QCOMPARE(window.lstPlugins()->count(), c.rows);
                QCOMPARE(window.butExport()->isVisible(), c.tab == Tab::Skins);
            }
            // Taking a tick away asks to delete; No leaves it ticked.
            game->host->yesNoAnswers = {false, false};
            game->host->messages.clear();
            window.lstPlugins()->item(0)->setCheckState(Qt::Unchecked);
            Settle();
            QCOMPARE(window.lstPlugins()->item(0)->checkState(), Qt::Checked);
            // A person's double click: a click, then the second press.
            const QPoint second = window.lstPlugins()->visualItemRect(window.lstPlugins()->item(1)).center();
            // Click, press, then double click repeats the press order a real double click
            // produces.
            QTest::mouseClick(window.lstPlugins()->viewport(), Qt::LeftButton, {}, second);
            QTest::mousePress(window.lstPlugins()->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseDClick(window.lstPlugins()->viewport(), Qt::LeftButton, {}, second);
            Settle();
            QCOMPARE(game->host->messages.size(), 2u);
            QVERIFY(game->host->messages[1].find("delete the Players - Cats plugin?") != std::string::npos);
            // Answering No keeps the folder on disk.
            QVERIFY(fs::exists(plugins / "Players - Cats"));
            // Delete asks about the chosen entry.
            game->host->yesNoAnswers = {false};
            QTest::mouseClick(window.butDelete(), Qt::LeftButton);
            Settle();
            // Delete adds a third message, about the entry the double click left chosen.
            QCOMPARE(game->host->messages.size(), 3u);
            // Browse opens the archive chooser in the skins folder.
            QTest::mouseClick(window.butBrowse(), Qt::LeftButton);
            Settle();
            // The recorded dialog has the form "open:" folder "|" title.
            QCOMPARE(game->host->fileDialogs.back(), "open:" + skins.string() + "|Load skin from");
            // Back to Skins, since Export is visible only there; pressing it must leave the window
            // open.
            QTest::mouseClick(window.picTabs(), Qt::LeftButton, {}, QPoint(200, 18));
            QTRY_VERIFY(window.butExport()->isVisible());
            QTest::mouseClick(window.butExport(), Qt::LeftButton);
            Settle();
            QVERIFY(window.isVisible());
            QTest::keyClick(&window, static_cast<Qt::Key>(key));
            QTRY_VERIFY(!window.isVisible());
            QVERIFY(manager.closed);
        }
        // A third window checks that the Close button also hides it.
        PluginManager manager;
        frmPlugin window(manager);
        window.show();
        QTRY_COMPARE(window.lstPlugins()->count(), 2);
        QTest::mouseClick(window.butClose(), Qt::LeftButton);
        QTRY_VERIFY(!window.isVisible());
    }

    void theProgressBarShowsAFetchAndCloseDropsIt() {
        // A solid blue preview served as the Cats picture; the same colour is looked for later in
        // the screenshot.
        QImage preview(160, 100, QImage::Format_RGB32);
        preview.fill(QColor(40, 90, 160));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        preview.save(&buffer, "PNG");
        QTcpServer server;
        // Port 0 takes any free port; its number goes into the service address.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                // Each reply is chosen by matching the path in one read of the request, and then
                // the connection is closed.
                QObject::connect(s, &QTcpSocket::readyRead, s, [&png, s] {
                    const std::string request = s->readAll().toStdString();
                    auto reply = [s](const QByteArray& body) {
                        s->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                        s->disconnectFromHost();
                    };
                    if (request.find("/plugins/listing.txt") != std::string::npos)
                        reply("Players - Cats\r\nDecks - Birds\r\nTables - Oak\r\nMusic - Jazz\r\n");
                    else if (request.find("Players%20-%20Cats.png") != std::string::npos)
                        reply(png);
                    else if (request.find("Players%20-%20Cats.txt") != std::string::npos)
                        reply("Desc = Eight cats who play gin.\r\nAuthor = Crestmark\r\nUpdated = 2026-04-01\r\n");
                    else if (request.find(".zip") != std::string::npos) {
                        // The archive promises 100000 bytes, sends 30000 and keeps the connection
                        // open, so the download holds at 30% until something stops it.
                        s->write("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n");
                        s->write(QByteArray(30000, 'z'));
                    } else {
                        s->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                        s->disconnectFromHost();
                    }
                });
            }
        });
        SetOnlineServiceAddress("http://127.0.0.1:" + std::to_string(server.serverPort()));
        WriteFile(plugins / "Art - Felt" / "Images" / "a.png", "png");
        PluginManager manager;
        frmPlugin window(manager);
        window.show();
        // Four rows, with the local Art - Felt shown first.
        QTRY_COMPARE(window.lstPlugins()->count(), 4);
        QTRY_COMPARE(window.lblName()->text(), QStringLiteral("Art - Felt"));
        // Row 1 is the Cats entry; its author, preview and description come from the server.
        window.lstPlugins()->setCurrentRow(1);
        QTRY_COMPARE(window.lblAuthor()->text(), QStringLiteral("Author: Crestmark"));
        QTRY_VERIFY(!window.picPreview()->pixmap().isNull());
        QCOMPARE(window.lblDescription()->text(), QStringLiteral("Eight cats who play gin."));
        const QImage shot = window.grab().toImage();
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        shot.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/plugin-manager.png"));
        // The preview's blue shows where the preview is.
        const QPoint inPreview = window.picPreview()->geometry().center();
        // Geometry is in logical pixels, so the point is scaled to the grab's pixel ratio.
        QCOMPARE(shot.pixelColor(inPreview * shot.devicePixelRatio()), QColor(40, 90, 160));

        // The fetch runs inside the click; the person acts while it waits for data.
        bool barShown = false, applyDisabled = false, brassFilled = false;
        QString percentText;
        // Runs while the click's fetch waits for data; it acts only once the download has reached
        // 30% and the window is not yet closed, and after Close sets closed every later call
        // returns early.
        game->host->events = [&] {
            QCoreApplication::processEvents();
            if (!manager.m_flgDownloading || manager.percent < 30 || manager.closed) return;
            // One more pass so the widgets show the latest progress before they are read.
            QCoreApplication::processEvents();
            barShown = window.picProgressHole()->isVisible();
            percentText = window.lblProgress()->text();
            applyDisabled = !window.butApply()->isEnabled();
            const QImage bar = window.picProgressHole()->grab().toImage();
            // At 30% the bar's point at one fifth of its width (20%) lies in the filled part and
            // must be brass-red, while the point at four fifths (80%) is still unfilled.
            brassFilled = bar.pixelColor(bar.width() / 5, bar.height() / 2).red() > 150 &&
                          bar.pixelColor(bar.width() * 4 / 5, bar.height() / 2).red() < 60;
            QTest::mouseClick(window.butClose(), Qt::LeftButton);
        };
        // Yes to the apply question starts the download.
        game->host->yesNoAnswers = {true};
        // Returns only after the fetch ends, which happens once the hook has pressed Close.
        QTest::mouseClick(window.butApply(), Qt::LeftButton);
        QVERIFY(barShown);
        QCOMPARE(percentText, QStringLiteral("30%"));
        QVERIFY(applyDisabled);
        // The bar is filled to its percentage with brass.
        QVERIFY(brassFilled);
        QTRY_VERIFY(!manager.m_flgDownloading);
        QTRY_VERIFY(!window.isVisible());
        // Closing mid-download leaves neither the archive, its partial file nor an unpacked
        // folder.
        QVERIFY(!fs::exists(plugins / "Players - Cats.zip"));
        QVERIFY(!fs::exists(plugins / "Players - Cats.zip.part"));
        QVERIFY(!fs::exists(plugins / "Players - Cats"));
    }
};

// Creates the QApplication and runs each slot between init and cleanup.
QTEST_MAIN(FrmPluginTest)
#include "frmPlugin_test.moc"
