// The main window and the whole program under the offscreen platform.
#include "platform/qt_dialog_run.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/startup.h"
#include "platform/atomic_file.h"
#include "rules/frmScore.h"
#include "stats/frmProfile.h"
#include "platform/qt_host.h"
#include "table/clsTable.h"
#include "table/frmConfirm.h"
#include "table/frmView.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QElapsedTimer>
#include <QPointer>
#include <QInputDialog>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <optional>
#include <sys/mount.h>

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

// Drives a real run as the person: cuts the deck when asked, and hands every other
// wait and every window that shows to the test's step. Only a stuck run is closed.
struct PersonRun {
    TempDir dir;
    QtHost host{dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg"};
    GameScope scope{host};
    QTimer driver, guard;
    int rc = -1;
    qint64 closedAt = -1, endedAt = -1;
    QElapsedTimer clock;

    fs::path Autosave() const { return dir.path() / "Gin" / "SaveGame" / "Gin" / "Guest.txt"; }
    void Close() {
        if (closedAt < 0) closedAt = clock.elapsed();
        host.View().close();
    }
    // step: called every 50 ms once the table is up; the modal window showing, if any.
    void Run(const std::function<void(QWidget* modal)>& step) {
        frmView& view = host.View();
        // Straight to an ordinary game: the start menu's first button would begin the
        // lesson, there being no game to continue.
        host.Settings().Set("Player Options", "MenuOnStartup", "N");
        QObject::connect(&driver, &QTimer::timeout, [&, step] {
            // The guest at the first start keeps playing as the guest.
            if (auto* profile = qobject_cast<frmProfile*>(TopDialog())) {
                profile->reject();
                return;
            }
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !view.isVisible()) return;
            QWidget* modal = TopDialog();
            if (!modal && Game().Deck->m_flgCuttingDeck && Game().Eng->m_Input.m_flgNotSelected) {
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            step(modal);
        });
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &view, [&] {
            Close();
            host.CloseOpenDialogs();
        });
        clock.start();
        guard.start(60000);
        driver.start(50);
        rc = Main("", "crestgin");
        endedAt = clock.elapsed();
        driver.stop();
        guard.stop();
    }
};

// A full disk under one folder: a small file system mounted there and filled up
// where the test may mount one (as root), else every write into the folder fails
// as a full disk's does. MakeRoom frees it again.
class FullDisk {
public:
    explicit FullDisk(fs::path folder) : m_folder(std::move(folder)) {
        fs::create_directories(m_folder);
        if (::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=64k") == 0) {
            m_mounted = true;
            std::ofstream filler(m_folder / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
        } else {
            SetFullDiskFolderForTests(m_folder);
        }
    }
    ~FullDisk() {
        SetFullDiskFolderForTests({});
        if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    void MakeRoom() {
        std::error_code ec;
        fs::remove(m_folder / "filler", ec);
        SetFullDiskFolderForTests({});
    }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

// What the window manager's close does: Qt drops it while a Qt-modal window
// blocks the window, else the window hears it as a spontaneous close.
bool WindowManagerClose(QWidget& w) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && modal != w.windowHandle()) return false;
    QCloseEvent e;
    QCoreApplication::sendEvent(w.windowHandle(), &e);
    return true;
}

// Counts the input that reaches a window past the game's own lock.
struct InputCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
                ++count;
                break;
            default:
                break;
        }
        return false;
    }
};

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
            const bool waiting = Game().Eng->m_Input.m_flgNotSelected;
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

    // When the game cannot be written at close the person is asked, with the table
    // still showing, and may try again, or quit without it, which the exit code says.
    void aFailedSaveAtCloseAsksAndTheExitCodeSaysSo() {
        struct Case {
            const char* name;
            QStringList answers;   // what the person picks each time the question shows
            bool freeTheFolderFirst;
            int rc;
            int asked;
        };
        const Case cases[] = {
            {"retry after the disk has room", {QStringLiteral("Try again")}, true, 0, 1},
            {"retry in vain, then quit", {QStringLiteral("Try again"), QStringLiteral("Quit without saving")}, false, kExitSaveFailed, 2},
            {"quit at once", {QStringLiteral("Quit without saving")}, false, kExitSaveFailed, 1},
        };
        for (const Case& c : cases) {
            PersonRun run;
            std::optional<FullDisk> disk;
            std::string beforeClose;  // what the full disk shows of the game's file
            int asked = 0;
            bool tableShowing = true;
            QString question;
            run.Run([&](QWidget* modal) {
                if (auto* box = qobject_cast<QInputDialog*>(modal)) {
                    tableShowing = tableShowing && run.host.View().isVisible();
                    question = box->labelText();
                    const QString answer = c.answers.value(asked, QStringLiteral("Quit without saving"));
                    ++asked;
                    if (c.freeTheFolderFirst) disk->MakeRoom();
                    box->setTextValue(answer);
                    box->accept();
                    return;
                }
                if (modal || run.closedAt >= 0 || !Game().Eng->m_Input.m_flgNotSelected) return;
                // The disk that holds the game's file is full from now on.
                disk.emplace(run.Autosave().parent_path());
                if (fs::exists(run.Autosave())) beforeClose = ReadFile(run.Autosave());
                run.Close();
            });
            QVERIFY2(run.rc == c.rc, c.name);
            QVERIFY2(asked == c.asked, c.name);
            QVERIFY2(tableShowing, c.name);
            QVERIFY2(question.contains(QStringLiteral("could not be saved")), qPrintable(question));
            const std::string after = fs::exists(run.Autosave()) ? ReadFile(run.Autosave()) : std::string();
            if (c.rc == 0) QVERIFY2(after.find("-* END OF GAME *-") != std::string::npos, c.name);
            else QVERIFY2(after == beforeClose, c.name);
            const std::string log = ReadFile(run.dir.path() / "Gin" / "ErrorLog.txt");
            QVERIFY2(log.find("Unable to save the game") != std::string::npos, c.name);
            QCOMPARE(log.find("Closed without saving") != std::string::npos, c.rc != 0);
        }
    }

    // A close from the window manager reaches the game whatever window is open over
    // the table: the window goes, and the close runs the shutdown. Qt drops the close
    // of a window that a Qt-modal one blocks, so nothing may be Qt-modal; the table
    // still takes no click, key or shortcut while the window is open.
    void theWindowManagersCloseEndsAnyWindowOverTheTable() {
        struct Case {
            const char* name;
            std::function<void(QtHost&)> open;
            const char* windowClass;  // what takes input while it is open
            bool shutsDown;           // the window's own caller shuts down at once
        };
        const Case cases[] = {
            {"score", [](QtHost& h) { h.ShowScoreWindow(); }, "frmScore", true},
            {"winner", [](QtHost& h) { h.ShowWinnerWindow({"South wins the game."}); }, "frmWinner", true},
            {"message", [](QtHost& h) { h.ShowMessage("The hand is a draw.", "Gin"); }, "frmConfirm", false},
            {"list question", [](QtHost& h) { h.ChooseFromList("Save", "Where?", {"Here", "There"}, 0); }, "QInputDialog", false},
            {"message over message",
             [](QtHost& h) {
                 QTimer::singleShot(100, [&h] { h.ShowMessage("The second one.", "Gin"); });
                 h.ShowMessage("The first one.", "Gin");
             },
             "QMessageBox", false},  // one brass box at a time: the second is the plain one
        };
        for (const Case& c : cases) {
            TableWindow t;
            frmView& view = t.host.View();
            QVERIFY(ShowAt(view, 900, 700));
            InputCounter reached;
            view.installEventFilter(&reached);
            QPointer<QWidget> open;
            QString openClass;
            bool qtModal = true, heard = false, stillOpen = false;
            // Once the window the case opens is up (over a message, the second one).
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                QWidget* top = TopDialog();
                if (!top || !top->isVisible() || QString::fromLatin1(top->metaObject()->className()) != QLatin1String(c.windowClass))
                    return;
                look.stop();
                open = top;
                openClass = QString::fromLatin1(open->metaObject()->className());
                qtModal = QGuiApplication::modalWindow() != nullptr;
                // The person clicks, types and uses a shortcut on the table underneath.
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(450, 500));
                QTest::keyClick(&view, Qt::Key_S);
                QTest::keyClick(&view, Qt::Key_M, Qt::ControlModifier);
                stillOpen = open && TopDialog() == open && open->isVisible();
                heard = WindowManagerClose(view);
            });
            look.start(20);
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] {
                for (int i = 0; i < 3; ++i)
                    if (QWidget* w = TopDialog()) w->close();
            });
            guard.start(30000);   // only for a window that never closes
            bool ended = false;
            try {
                c.open(t.host);
            } catch (const ProcessEnd&) {
                ended = true;
            }
            QVERIFY2(openClass == QLatin1String(c.windowClass), qPrintable(QStringLiteral("%1: %2").arg(c.name, openClass)));
            QVERIFY2(!qtModal, c.name);
            QVERIFY2(stillOpen, c.name);
            QVERIFY2(reached.count == 0, c.name);
            QVERIFY2(heard, c.name);
            QVERIFY2(view.IsCloseRequested(), c.name);
            QVERIFY2(!TopDialog(), c.name);
            QVERIFY2(guard.isActive(), c.name);
            QCOMPARE(ended, c.shutsDown);
        }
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

    // The note that the game is not being saved stays across the top of the table
    // whatever the status line shows after it, and only its own clearing takes it away.
    void theNotSavedNoteOutlastsEveryStatusText() {
        TempDir dir;
        ProgramFolder folder(dir.path(), CRESTGIN_DATA);
        frmView view(folder);
        QVERIFY(ShowAt(view, 800, 600));
        const QImage before = view.grab().toImage();
        const QString note = QStringLiteral("Your game is NOT being saved: /home/ann/Gin/SaveGame/Gin/Ann.txt cannot be written");
        view.SetSaveWarning(note);
        const std::pair<QString, bool> statusTexts[] = {{QStringLiteral("Unable to save game, is game directory writeable?"), true},
                                                        {QStringLiteral("Saving game state..."), false},
                                                        {QString(), false},
                                                        {QStringLiteral("Tad discards the 7 of clubs."), true}};
        for (const auto& [text, contrast] : statusTexts) {
            view.SetStatus(text, contrast);
            QCOMPARE(view.SaveWarning(), note);
            const QImage shown = view.grab().toImage();
            const QColor c = shown.pixelColor(3, 3);
            QVERIFY2(c.red() > 120 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
            QVERIFY(view.SaveWarningRect().contains(QPoint(400, 3)));
        }
        view.SetSaveWarning(QString());
        QVERIFY(view.SaveWarningRect().isEmpty() || (view.grab(), view.SaveWarningRect().isEmpty()));
        QCOMPARE(view.grab().toImage().pixelColor(3, 3), before.pixelColor(3, 3));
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
                if (acted || !HasGame() || !Game().Table || !Game().Eng->m_Input.m_flgNotSelected || !view.isVisible()) return;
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
        StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Tester");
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
