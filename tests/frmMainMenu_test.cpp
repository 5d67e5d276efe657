// The start menu over the table, driven offscreen: the pointer, the arrows, each
// key, dragging, the help pictures, and every choice at start-up and later.
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/game_state.h"
#include "core/host.h"
#include "core/startup.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_host.h"
#include "table/frmHelp.h"
#include "table/frmMainMenu.h"
#include "table/frmView.h"
#include "table/start_menu.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"
#include "qt_poll.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace fs = std::filesystem;
using namespace startmenu;

namespace {

// The autosave file sits under the fixture's own directory; its presence alone is what the tests
// toggle to change the menu's first button and the start-up rows.
fs::path AutosaveOf(const TableWindow& t) { return t.dir.path() / "Gin" / "SaveGame" / "Gin" / "Guest.txt"; }

// Writes a file holding the text "saved" when present is true, else removes it;
// std::filesystem::remove returns false rather than throwing when the file is already gone, so
// removing twice is harmless.
void SetAutosave(const TableWindow& t, bool present) {
    if (present) WriteFile(AutosaveOf(t), "saved");
    else fs::remove(AutosaveOf(t));
}

// kStartupDone makes a row count as "start-up" and kNewHand as "later", the two cases
// eachChoiceDuringStartupAndLater compares.
void SetStartingUp(bool startingUp) {
    Game().Eng->m_strGameState = std::string(startingUp ? gamestate::kStartupDone : gamestate::kNewHand);
}

// The brightness of a button's middle, where the highlight's white lies over the picture.
int Brightness(const QImage& img, const QRect& r) {
    // Sums red, green and blue per sampled pixel, so the mean lies in 0..765; a long keeps large
    // rectangles from overflowing the sum.
    long sum = 0;
    int n = 0;
    // Every third pixel is sampled, with a 4-pixel inset to keep off the button's edge; for a
    // rectangle whose x runs 0..39 that is x = 4, 7, …, 34, eleven columns. A rectangle under
    // about 9 pixels wide or high samples nothing and gives 0.
    for (int y = r.top() + 4; y < r.bottom() - 4; y += 3)
        for (int x = r.left() + 4; x < r.right() - 4; x += 3) {
            const QColor c = img.pixelColor(x, y);
            sum += c.red() + c.green() + c.blue();
            ++n;
        }
    return n ? static_cast<int>(sum / n) : 0;
}

// Button rectangles come from the presenter's layout, in the menu's own pixels, so they can feed
// both grab() and QTest clicks directly.
QRect ButtonRect(const frmMainMenu& m, int b) {
    const Rect r = m.Presenter().GetLayout().buttons[b];
    return QRect(r.x, r.y, r.w, r.h);
}

// Runs the start menu through the host the way start-up does; `act` gets the menu once it is up.
// Answers whatever dialog follows (the variation picker) with its first picture.
struct MenuRun {
    // shown keeps act to a single run even though the poll fires every 30 ms while the menu stays
    // on top; ended records that the run left through ProcessEnd.
    bool shown = false, ended = false;
    void operator()(QtHost& host, const std::function<void(frmMainMenu&)>& act) {
        QTimer poll;
        // While the menu is the top dialog, act runs once. Any other top dialog is answered by
        // clicking its first tool button, or closed if it has none.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* top = TopDialog();
            if (auto* menu = qobject_cast<frmMainMenu*>(top)) {
                if (shown) return;
                shown = true;
                act(*menu);
            } else if (top) {
                const QList<QToolButton*> cells = top->findChildren<QToolButton*>();
                if (!cells.isEmpty()) QTest::mouseClick(cells.first(), Qt::LeftButton);
                else top->close();
            }
        });
        // ShowStartMenu does not return until a choice is made, so these timers are started
        // beforehand and fire from inside that call.
        poll.start(30);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* w = TopDialog()) w->close();
        });
        // The guard closes whatever dialog is on top after 30 s, so a menu that never ends fails
        // the test instead of hanging it.
        guard.start(30000);   // only for a menu that never ends
        try {
            // The exit choice leaves through a ProcessEnd exception; catching it lets the exit
            // rows check ended and the missing engine.
            host.ShowStartMenu();
        } catch (const ProcessEnd&) {
            ended = true;
        }
    }
};

}  // namespace

class FrmMainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void firstButtonFollowsTheAutosave() {
        TableWindow t;
        // Indexed by the bool: pictures[0] is taken with no autosave, pictures[1] with one. A
        // fresh menu is built after each change to the file.
        QImage pictures[2];
        for (bool saved : {false, true}) {
            SetAutosave(t, saved);
            frmMainMenu menu;
            QVERIFY(ShowActive(menu));
            QCOMPARE(QString::fromLatin1(menu.FirstButtonPicture()),
                     QString::fromLatin1(saved ? "\\Images\\butTitleContinue.gif" : "\\Images\\butTitleTutorial.gif"));
            pictures[saved] = menu.grab(ButtonRect(menu, kContinue)).toImage();
        }
        QVERIFY2(pictures[0] != pictures[1], "the first button looks the same either way");
    }

    void layoutAndShimmerFromTheGeneratedArt() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        // The lower area is drawn: the arrows reach all seven buttons.
        QCOMPARE(menu.Presenter().VisibleButtons(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
        QCOMPARE(menu.width(), 636);
        QVERIFY(menu.ShimmerFrameCount() >= 3);
        QCOMPARE(menu.ShimmerFrame(), 0);
        // One second in, the sweep has moved on; the strip shows a different picture.
        const QRect strip(40, 54, 372, 61);
        const QImage still = menu.grab(strip).toImage();
        // Waits up to 20 s for frame 4, so the strip grabbed at frame 0 must differ.
        QTRY_VERIFY_WITH_TIMEOUT(menu.ShimmerFrame() >= 4, 20000);
        QVERIFY(menu.grab(strip).toImage() != still);
    }

    void pointerLightsAButtonAndClickChooses() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        // The light starts on kContinue, so the Exit button is still unlit when its dark
        // brightness is measured.
        QCOMPARE(menu.Presenter().Highlighted(), kContinue);
        const QRect exit = ButtonRect(menu, kExit);
        const int dark = Brightness(menu.grab().toImage(), exit);
        QTest::mouseMove(&menu, exit.center());
        QTRY_COMPARE(menu.Presenter().Highlighted(), kExit);
        // The 20 is on the 0..765 scale of summed channels.
        QVERIFY2(Brightness(menu.grab().toImage(), exit) > dark + 20, "the lit button is not lighter");
        // Pressed on a button and let go elsewhere: nothing is chosen.
        QTest::mousePress(&menu, Qt::LeftButton, {}, exit.center());
        // Released at x = 5 on the same row, off the button, so press and release do not land on
        // the same choice.
        QTest::mouseRelease(&menu, Qt::LeftButton, {}, QPoint(5, exit.center().y()));
        QVERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, exit.center());
        QCOMPARE(menu.Choice(), kExit);
        QVERIFY(!menu.isVisible());
    }

    // Traced from kContinue: Up wraps to button 8, Right wraps back to kContinue, Down twice
    // reaches kExit, Left from kExit lands on kNewGame.
    void arrowsWrapAndEnterChooses() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        QTest::keyClick(&menu, Qt::Key_Up);
        QCOMPARE(menu.Presenter().Highlighted(), 8);
        QTest::keyClick(&menu, Qt::Key_Right);
        QCOMPARE(menu.Presenter().Highlighted(), kContinue);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QCOMPARE(menu.Presenter().Highlighted(), kExit);
        QTest::keyClick(&menu, Qt::Key_Left);
        QCOMPARE(menu.Presenter().Highlighted(), kNewGame);
        QTest::keyClick(&menu, Qt::Key_Return);
        QCOMPARE(menu.Choice(), kNewGame);
    }

    // Escape, C, T and both Enter keys all choose kContinue; N chooses kNewGame with or without
    // Shift or Alt. Modifiers are stored as int to fit the int data column.
    void eachKeyChooses_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("chosen");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << kContinue;
        QTest::newRow("C") << int(Qt::Key_C) << 0 << kContinue;
        QTest::newRow("T") << int(Qt::Key_T) << 0 << kContinue;
        QTest::newRow("N") << int(Qt::Key_N) << 0 << kNewGame;
        QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << kNewGame;
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << kNewGame;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << kContinue;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << kContinue;
    }
    void eachKeyChooses() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, chosen);
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        // A key that only comes up (it went down in the window before) does nothing.
        QKeyEvent up(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(&menu, &up);
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Choice(), kNone);
        QTest::keyClick(&menu, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(menu.Choice(), chosen);
        QVERIFY(!menu.isVisible());
    }

    void otherKeysDoNothing() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        // Keys with no meaning on the menu, F1 included, leave it open and unchosen.
        for (Qt::Key k : {Qt::Key_X, Qt::Key_Space, Qt::Key_E, Qt::Key_F1}) QTest::keyClick(&menu, k);
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Choice(), kNone);
    }

    void draggedByItsBackground() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        menu.move(100, 100);
        const QPoint start = menu.pos();
        // A point in the caption strip, away from every button, so the press starts a drag and not
        // a choice.
        const QPoint grip(300, 18);  // the caption strip
        QTest::mousePress(&menu, Qt::LeftButton, {}, grip);
        // Built by hand so the move event reports the left button as held, with matching global
        // coordinates for the drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 25)), menu.mapToGlobal(QPointF(grip + QPoint(40, 25))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&menu, &move);
        QTest::mouseRelease(&menu, Qt::LeftButton, {}, grip + QPoint(40, 25));
        // The window moves by exactly the pointer's delta, (40, 25).
        QCOMPARE(menu.pos(), start + QPoint(40, 25));
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Choice(), kNone);
    }

    void helpPicturesOpenTheHelpAndKeepTheMenu() {
        TableWindow t;
        frmMainMenu menu;
        QVERIFY(ShowActive(menu));
        QString page;
        // The watcher is set up before the click, so it is waiting when the help window opens; it
        // records the page and closes the window.
        Until(&menu, [&] {
            auto* help = qobject_cast<frmHelp*>(TopDialog());
            if (!help || !help->isVisible()) return false;
            page = help->CurrentPage();
            help->close();
            return true;
        });
        // Button 7 is a help picture: it opens the scoring page and chooses nothing.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, ButtonRect(menu, 7).center());
        QCOMPARE(page, QStringLiteral("scoring.md"));
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.Choice(), kNone);
    }

    // Through the host, as start-up and the game open it, with and without an autosave.
    void eachChoiceDuringStartupAndLater_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("startingUp");
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("tutorialRequested");
        QTest::addColumn<bool>("menuNewGame");
        QTest::addColumn<bool>("engineNewGame");
        QTest::addColumn<bool>("ended");
        QTest::newRow("continue, start-up, saved") << int(Qt::Key_C) << true << true << false << false << false << false;
        QTest::newRow("tutorial, start-up") << int(Qt::Key_T) << true << false << true << false << false << false;
        QTest::newRow("continue, later, saved") << int(Qt::Key_Escape) << false << true << false << false << false << false;
        QTest::newRow("tutorial, later") << int(Qt::Key_T) << false << false << false << false << true << false;
        QTest::newRow("new, start-up, saved") << int(Qt::Key_N) << true << true << false << true << false << false;
        QTest::newRow("new, start-up") << int(Qt::Key_N) << true << false << false << true << false << false;
        QTest::newRow("new, later") << int(Qt::Key_N) << false << true << false << false << true << false;
        // Key_Escape + 1 is not sent as a key; it marks the exit rows, which the act below reaches
        // by arrows and Enter.
        QTest::newRow("exit, start-up") << int(Qt::Key_Escape + 1) << true << false << false << false << false << true;
        QTest::newRow("exit, later") << int(Qt::Key_Escape + 1) << false << true << false << false << false << true;
    }
    void eachChoiceDuringStartupAndLater() {
        QFETCH(int, key);
        QFETCH(bool, startingUp);
        QFETCH(bool, autosave);
        QFETCH(bool, tutorialRequested);
        QFETCH(bool, menuNewGame);
        QFETCH(bool, engineNewGame);
        QFETCH(bool, ended);
        TableWindow t;
        // The start-up and menu-request state is global, so it is reset to avoid one row's flags
        // leaking into the next.
        Startup() = StartupState{};
        MainMenuRequest() = MainMenuState{};
        SetAutosave(t, autosave);
        SetStartingUp(startingUp);
        MenuRun run;
        bool hiddenWhenChosen = false;
        run(t.host, [&](frmMainMenu& menu) {
            // Two Down presses from the initial kContinue light reach kExit, as traced in
            // arrowsWrapAndEnterChooses.
            if (key == Qt::Key_Escape + 1) {
                // Exit: walk the light to it, then Enter.
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            } else {
                QTest::keyClick(&menu, Qt::Key(key));
            }
            // Read inside act, right after the key, so it records the menu hiding at the moment of
            // choice, not later.
            hiddenWhenChosen = !menu.isVisible();
        });
        QVERIFY(run.shown);
        QVERIFY(hiddenWhenChosen);
        QVERIFY(!TopDialog());
        QCOMPARE(run.ended, ended);
        if (ended) {
            // After exit no engine remains, so the remaining flags cannot be read.
            QVERIFY(!Game().Eng);
            return;
        }
        QCOMPARE(Startup().StartTutorialRequested, tutorialRequested);
        QCOMPARE(MainMenuRequest().m_flgNewGame, menuNewGame);
        // Later choices reach the engine directly: a new game sets its flag and a tutorial starts
        // its steps, so either one counts.
        QCOMPARE(Game().Eng->m_flgNewGame || Game().Eng->m_iTutorialStep > 0, engineNewGame);
    }

    // The real start-up: the menu comes up over the table before the first game.
    void showsAtStartupOverTheTable() {
        TableWindow t;
        // A named player: a guest would be asked for a name before the menu.
        t.host.Settings().Set("Player options", "South", "Tester");
        frmView& view = t.host.View();
        bool menuSeen = false, tableVisible = false;
        QImage shot;
        QTimer driver;
        // Runs from inside Main's event loop. Only the first sight of the menu is handled; the
        // menu is its own window, so its grab is painted onto the table's at the offset between
        // their global origins.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<frmMainMenu*>(TopDialog());
            if (!menu || menuSeen) return;
            menuSeen = true;
            tableVisible = view.isVisible();
            // The picture is taken once the shimmer has moved on.
            QTest::qWaitFor([menu] { return menu->ShimmerFrame() >= 2; }, 20000);
            shot = view.grab().toImage();
            QPainter p(&shot);
            p.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - view.mapToGlobal(QPoint(0, 0)), menu->grab());
            p.end();
            QTest::keyClick(menu, Qt::Key_T);
        });
        bool closed = false;
        // Once start-up is over and a game runs, closing the table lets Main return, and its
        // result is checked as 0 below.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (menuSeen && !closed && HasGame() && Game().Eng && !Game().Eng->IsStartingUp()) {
                closed = true;
                view.close();
            }
        });
        RunGuards guards(t.host, 60000);
        guards.StopAnswering();
        driver.start(50);
        // Runs the whole real start-up; the driver's 50 ms timer does all the work while this call
        // is under way.
        QCOMPARE(Main("", "crestgin"), 0);
        QVERIFY(menuSeen);
        QVERIFY(tableVisible);
        QVERIFY(Startup().StartTutorialRequested);
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(shot.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/start-menu.png")));
    }
};

QTEST_MAIN(FrmMainMenuTest)
#include "frmMainMenu_test.moc"
