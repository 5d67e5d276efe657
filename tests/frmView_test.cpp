// The main window and the whole program under the offscreen platform.
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace fs = std::filesystem;

namespace {

QStringList Args(const TempDir& dir, const QStringList& extra = {}) {
    QStringList a{QStringLiteral("--home"), QString::fromStdString((dir.path() / "Gin").string()), QStringLiteral("--config"),
                  QString::fromStdString((dir.path() / "cfg").string())};
    return a + extra;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}

bool LogHas(const fs::path& log, const std::string& line) {
    return ReadFile(log).find(line) != std::string::npos;
}

}  // namespace

class FrmViewTest : public QObject {
    Q_OBJECT
private slots:
    // The real start-up in this process: the table shows, a click ends the wait,
    // closing the window runs the orderly shutdown and removes the log.
    void runsAndClosesThroughShutdown() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        bool sawPickup = false, clickEndedWait = false;
        QColor feltPixel;
        int step = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck) return;
            const bool waiting = Game().Table->m_flgNotSelected;
            if (Game().Deck->m_flgCuttingDeck && waiting) {
                // Our turn to cut: any click on the table does it.
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
            } else if (step == 0 && Game().Eng->m_strGameState == "PickupOrPass" && waiting && view.isVisible()) {
                sawPickup = true;
                QImage shot = view.grab().toImage();
                feltPixel = shot.pixelColor(shot.width() / 2, shot.height() / 4);
                QTest::keyClick(&view, Qt::Key_S);   // the stock: pass on the upcard
                step = 1;
            } else if (step == 1 && waiting && Game().Eng->m_strGameState != "PickupOrPass") {
                // The offer went on: the person now draws or discards.
                clickEndedWait = true;
                step = 2;
                view.close();
            } else if (step == 1 && waiting) {
                QTest::keyClick(&view, Qt::Key_S);
            }
        });
        RunGuards guards(host, 30000);
        driver.start(200);
        int rc = Main("", "crestgin");
        QCOMPARE(rc, 0);
        QVERIFY(sawPickup);
        QVERIFY(clickEndedWait);
        // Blue felt in the middle of the table.
        QVERIFY2(feltPixel.blue() > feltPixel.red() + 30, qPrintable(feltPixel.name()));
        QVERIFY(!fs::exists(dir.path() / "Gin" / "StartupLog.txt"));
        QVERIFY(fs::exists(dir.path() / "Gin" / "SaveGame" / "Gin" / "Guest.txt"));
        QVERIFY(!view.isVisible());
    }

    void paintsPromptAndStatus() {
        TempDir dir;
        ProgramFolder folder(dir.path(), CRESTGIN_DATA);
        frmView view(folder);
        QVERIFY(ShowAt(view, 800, 600));
        QImage before = view.grab().toImage();
        view.SetStatus(QStringLiteral("The hand is complete."));
        view.SetPrompt(QStringLiteral("Your turn"));
        QImage after = view.grab().toImage();
        // The status bar darkens the bottom strip; the prompt balloon lightens the centre.
        QColor b0 = before.pixelColor(5, 595), b1 = after.pixelColor(5, 595);
        QVERIFY(b1.lightness() < b0.lightness());
        QColor c0 = before.pixelColor(400 - 250, 300), c1 = after.pixelColor(400 - 250, 300);
        QVERIFY(c1.lightness() > c0.lightness() + 80);
    }

    // The window's place and size are kept under "Size" and come back at the next
    // start; a place off the screen is pulled back onto it.
    void placementSurvivesARestart() {
        TempDir dir;
        const fs::path settings = dir.path() / "cfg" / "settings.ini";
        // One real run: at the first wait act, note the window, then close it.
        auto run = [&](const std::function<void(frmView&)>& act) {
            QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
            GameScope scope(host);
            frmView& view = host.View();
            bool acted = false;
            QTimer driver;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                if (acted || !HasGame() || !Game().Table || !Game().Table->m_flgNotSelected || !view.isVisible()) return;
                acted = true;
                act(view);
                view.close();
            });
            RunGuards guards(host, 30000);
            driver.start(100);
            const int rc = Main("", "crestgin");
            return acted && rc == 0;
        };
        const QRect wanted(40, 30, 700, 500);
        QVERIFY(run([&](frmView& view) {
            view.showNormal();
            view.setGeometry(wanted);
        }));
        const std::string stored = ReadFile(settings);
        QVERIFY2(stored.find("Width=700") != std::string::npos && stored.find("Maximized=False") != std::string::npos,
                 stored.c_str());

        QRect seen;
        bool maximized = true;
        QVERIFY(run([&](frmView& view) {
            seen = view.geometry();
            maximized = view.isMaximized();
        }));
        QVERIFY(!maximized);
        QCOMPARE(seen, wanted);

        // Moved far off the screen (a screen that is gone): it comes back fully on it.
        QVERIFY(run([&](frmView& view) { view.setGeometry(QRect(5000, 4000, 700, 500)); }));
        QVERIFY(run([&](frmView& view) {
            seen = view.geometry();
            maximized = view.isMaximized();
        }));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(!maximized);
        QCOMPARE(seen.size(), wanted.size());
        QVERIFY2(screen.contains(seen), qPrintable(QStringLiteral("%1,%2").arg(seen.x()).arg(seen.y())));

        // Maximised stays maximised.
        QVERIFY(run([&](frmView& view) { view.showMaximized(); }));
        QVERIFY(run([&](frmView& view) { maximized = view.isMaximized(); }));
        QVERIFY(maximized);
    }

    // Without a launcher the bug report's file is not opened, and nothing is said on
    // the terminal about it (the message names the file instead).
    void openingAFileWithoutALauncherStaysQuiet() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        WriteFile(dir.path() / "badhand.txt", "report");
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString((dir.path() / "no-programs-here").string()));
        static QStringList warnings;
        warnings.clear();
        QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            warnings << m;
        });
        host.OpenDocument((dir.path() / "badhand.txt").string());
        qInstallMessageHandler(previous);
        qputenv("PATH", path);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Two real processes sharing one settings store.
    void secondCopyBringsTheFirstForwardAndEnds() {
        TempDir dir;
        QProcess first;
        first.start(QStringLiteral(CRESTGIN_BIN), Args(dir));
        QVERIFY(first.waitForStarted());
        fs::path log = dir.path() / "Gin" / "StartupLog.txt";
        QVERIFY(WaitFor([&] { return LogHas(log, "NEWGAME: Entering NewHand"); }, 20000));

        QProcess second;
        second.start(QStringLiteral(CRESTGIN_BIN), Args(dir));
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        // The first copy's log is untouched by the second.
        QVERIFY(LogHas(log, "NEWGAME: Entering NewHand"));

        QProcess multiple;
        multiple.start(QStringLiteral(CRESTGIN_BIN), Args(dir, {QStringLiteral("/multiple")}));
        QVERIFY(multiple.waitForStarted());
        QVERIFY(!multiple.waitForFinished(3000));
        multiple.kill();
        multiple.waitForFinished();

        // Killing the program leaves its log as a sign of the crash.
        first.kill();
        first.waitForFinished();
        QVERIFY(fs::exists(log));
    }
};

QTEST_MAIN(FrmViewTest)
#include "frmView_test.moc"
