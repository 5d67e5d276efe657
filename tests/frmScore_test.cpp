// The hand-score, winner and score-history windows, driven offscreen.
#include "platform/qt_dialog_run.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/frmScore.h"
#include "rules/frmScoreHistory.h"
#include "rules/frmWinner.h"
#include "rules/score_windows.h"
#include "sound/frmVolumes.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/frmConfirm.h"
#include "table/frmView.h"
#include "qt_table_window.h"
#include "test_support.h"
#include "qt_poll.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A game with the generated art and a two-player hand ready to be scored.
struct ScoreGame {
    // Members are built in declaration order, so the temporary folder exists before the host is
    // given paths inside it, and destroyed in reverse, so the game scope ends before the host and
    // the folder go.
    TempDir dir;
    HeadlessHost host{dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg" / "settings.ini"};
    GameScope scope{host};
    // Each test builds its own ScoreGame, so each one starts from reset options, a zero score and
    // an emptied score history.
    ScoreGame() {
        BuildCardTables();
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        clsScorecard& s = *Game().Scorecard;
        s.ResetVariation();
        s.SetPlayerConfigOption(0);
        Game().Player->SetNotPlayingFlags();
        // North is named Lumi here, which is why the history table's second column is headed
        // "Lumi".
        Game().Player->SetPosition(NORTH, "Lumi");
        s.ResetScore();
        s.ResetScoreHistory();
        s.SetEndScoreHistory();
        // The stock starts as not run out, so a hand counts as a draw only after ScoreADraw sets
        // this flag.
        Game().Stock->SetStockRanOut(false);
    }
    // Reads two-character card tokens separated by whitespace, adds each to the seat's hand, and
    // works out melds only once the whole hand is in.
    void Give(int seat, const std::string& cards) {
        std::istringstream in(cards);
        for (std::string t; in >> t;) Game().Hand->AddCard(seat, TextToCard(t));
        Game().Hand->CalcMelds(seat, false);
    }
    // South knocks with a little deadwood against North's full hand of deadwood.
    void ScoreAKnock() {
        // Ten cards each: South's form three groups of three plus the ace of clubs.
        Give(SOUTH, "2H 3H 4H 5C 5D 5S 9S 9H 9D AC");
        Give(NORTH, "KS QD JC 8H 7S 6D 4C 3S 2D TD");
        // The gone-out flag together with the indicator on South makes ScoreHand score this hand
        // as South going out, not as a draw.
        Game().Scorecard->m_flgPlayerHasGoneOut = true;
        Game().Indicator->SetPosition(SOUTH);
        Game().Scorecard->ScoreHand();
    }
    // With no one out and the stock run out, ScoreHand takes the drawn-hand path; the score window
    // then shows a single line that contains "draw".
    void ScoreADraw() {
        Game().Scorecard->m_flgPlayerHasGoneOut = false;
        Game().Stock->SetStockRanOut(true);
        Game().Scorecard->ScoreHand();
    }
};

// Looks the button up by object name, which is why the tests use names such as "butOther"; it
// gives null when no button has that name.
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromUtf8(name)); }

// Returns false for a null button, and tests visibility against the parent, so the answer reflects
// the button-set switching rather than whether the window itself is on screen.
bool Shown(QPushButton* b) { return b && b->isVisibleTo(b->parentWidget()); }

}  // namespace

class FrmScoreTest : public QObject {
    Q_OBJECT
private slots:
    // A drawn hand gives one result line, and a knock gives the lines of ScoreWindowLines, so the
    // knock window must come out taller than the draw window.
    void showsTheResultLinesAndGrowsWithThem() {
        ScoreGame g;
        g.ScoreADraw();
        frmScore draw;
        draw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&draw));
        QCOMPARE(draw.Lines().size(), 1);   // a drawn hand has one line
        QVERIFY(draw.Lines()[0].contains(QStringLiteral("draw")));
        // The draw window's height is kept before it closes so the later knock window can be
        // compared with it.
        const int drawHeight = draw.height();
        draw.close();

        ScoreGame k;
        k.ScoreAKnock();
        frmScore dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QStringList expected;
        for (const std::string& l : ScoreWindowLines()) expected << QString::fromStdString(l);
        // At least two lines are required, so the knock is guaranteed more lines than the one-line
        // draw and the height comparison below has meaning.
        QVERIFY(expected.size() >= 2);
        QCOMPARE(dlg.Lines(), expected);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Scoring results for hand #1"));
        QCOMPARE(dlg.width(), 400);
        QVERIFY(dlg.height() > drawHeight);
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        // Painted in brass and felt: the frame's edge differs from the face.
        QImage shot = dlg.grab().toImage();
        // Sampled halfway down: x=2 lies in the frame and x=12 lies on the face inside it.
        QColor edge = shot.pixelColor(2, shot.height() / 2), face = shot.pixelColor(12, shot.height() / 2);
        QVERIFY2(edge.red() > edge.blue() + 40, qPrintable(edge.name()));
        QVERIFY2(face.green() > face.red(), qPrintable(face.name()));
    }

    void buttonSetsAndKeys() {
        ScoreGame g;
        g.ScoreAKnock();
        // The desktop is pointed at a folder inside the temporary directory, so the report file
        // can be looked for there.
        g.host.desktop = (g.dir.path() / "Desktop").string();
        fs::create_directories(g.host.desktop);
        frmScore dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The first set shows Other and Help, hides View Plays, Report and Rebid, and labels the
        // Continue button "&Continue".
        auto firstSet = [&] {
            return Shown(Button(dlg, "butOther")) && Shown(Button(dlg, "butHelp")) && !Shown(Button(dlg, "butViewPlays")) &&
                   !Shown(Button(dlg, "butReport")) && !Shown(Button(dlg, "butRebid")) &&
                   Button(dlg, "butContinue")->text() == QStringLiteral("&Continue");
        };
        QVERIFY(firstSet());
        // "p" means nothing while Rebid/Play is not on show.
        QTest::keyClick(&dlg, Qt::Key_P);
        QVERIFY(dlg.isVisible());
        // The new-game flag staying false shows that "p" did not trigger Rebid/Play.
        QVERIFY(!Game().Eng->m_flgNewGame);
        // Other switches to the second set, where the same Continue button is relabelled
        // "&Cancel".
        QTest::mouseClick(Button(dlg, "butOther"), Qt::LeftButton);
        QVERIFY(dlg.IsSecondSet());
        QCOMPARE(Button(dlg, "butContinue")->text(), QStringLiteral("&Cancel"));
        QVERIFY(Shown(Button(dlg, "butViewPlays")) && Shown(Button(dlg, "butReport")) && Shown(Button(dlg, "butRebid")));
        QVERIFY(!Shown(Button(dlg, "butOther")));
        // Escape in the second set only brings back the first.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QVERIFY(firstSet());
        // "o", then "r": the report is written and the first set returns.
        QTest::keyClick(&dlg, Qt::Key_O);
        QVERIFY(dlg.IsSecondSet());
        QTest::keyClick(&dlg, Qt::Key_R);
        // The report ends up on the host's desktop as badhand.txt, and writing it brings the first
        // button set back.
        QVERIFY(fs::exists(fs::path(g.host.desktop) / "badhand.txt"));
        QVERIFY(firstSet());
        // "h" opens the help at the window's page; "v" shows the plays of the hand over the table.
        QTest::keyClick(&dlg, Qt::Key_H);
        // The headless host records each help topic it is asked for, so the call can be checked
        // without a help viewer.
        QCOMPARE(g.host.helpTopics, (std::vector<std::string>{"Score"}));
        // The board gets a two-line play history with CRLF line endings; the plays window checked
        // below must contain its second line.
        Game().Board->NewHistory("01 North Pass (DW: 40)\r\n02 South Draw 7H Discard 7H  (DW: 1)\r\n");
        QTest::keyClick(&dlg, Qt::Key_O);
        QString caption, plays;
        // The plays window opens modally, so this poll is armed before the key is pressed. It
        // waits for a visible frmScoreHistory on top, copies its caption and text, then closes it
        // with Escape.
        Until(&dlg, [&] {
            auto* h = qobject_cast<frmScoreHistory*>(TopDialog());
            if (!h || !h->isVisible()) return false;
            caption = h->Caption();
            plays = h->Text();
            QTest::keyClick(h, Qt::Key_Escape);
            return true;
        });
        QTest::keyClick(&dlg, Qt::Key_Delete);
        QCOMPARE(caption, QStringLiteral("Play History"));
        QVERIFY(plays.contains(QStringLiteral("02 South Draw 7H Discard 7H")));
        // Escape returns from the second set to the first without closing the window.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(firstSet());
        // Space continues: the window closes and the game goes on.
        QTest::keyClick(&dlg, Qt::Key_Space);
        QVERIFY(!dlg.isVisible());
        // Accepted here, together with no new game being flagged, tells continuing apart from
        // Rebid/Play.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!Game().Eng->m_flgNewGame);
    }

    void rebidPlayRestartsFromTheSavedHand() {
        ScoreGame g;
        g.ScoreAKnock();
        // Rebid/Play restarts from the autosave, so the test supplies a game state and an autosave
        // name written with backslashes.
        Game().Eng->m_strGameState = "DiscardOrMeld";
        Game().Player->m_strAutoSaveFn = "SaveGame\\Gin\\Guest.txt";
        frmScore dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_O);
        // Outside a tutorial, Rebid is enabled in the second set.
        QVERIFY(Button(dlg, "butRebid")->isEnabled());
        QTest::keyClick(&dlg, Qt::Key_P);
        QVERIFY(!dlg.isVisible());
        QVERIFY(Game().Eng->m_flgSuperRebid);
        QVERIFY(Game().Eng->m_flgNewGame);
        // The backslash name "SaveGame\Gin\Guest.txt" is resolved under the host's Gin folder,
        // giving Gin/SaveGame/Gin/Guest.txt in the temporary directory.
        QVERIFY(fs::exists(g.dir.path() / "Gin" / "SaveGame" / "Gin" / "Guest.txt"));
    }

    void duringATutorialRebidIsOffAndContinueEndsIt() {
        ScoreGame g;
        g.ScoreAKnock();
        // Any nonzero tutorial step puts the window into tutorial mode for this test.
        Game().Eng->m_iTutorialStep = 4;
        frmScore dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_O);
        QVERIFY(!Button(dlg, "butRebid")->isEnabled());
        QTest::keyClick(&dlg, Qt::Key_P);
        // With Rebid disabled, "p" does nothing: the window stays open and no super rebid is
        // flagged.
        QVERIFY(dlg.isVisible());
        QVERIFY(!Game().Eng->m_flgSuperRebid);
        QTest::mouseClick(Button(dlg, "butContinue"), Qt::LeftButton);   // reads Cancel here
        // Cancel during a tutorial resets the step to 0 and flags a new game.
        QCOMPARE(Game().Eng->m_iTutorialStep, 0);
        QVERIFY(Game().Eng->m_flgNewGame);
    }

    void draggingMovesTheWindow() {
        ScoreGame g;
        g.ScoreADraw();
        frmScore dlg;
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QPoint start = dlg.pos();
        // Press at (20,20), move to (60,45), release there: the window should move by (60−20,
        // 45−20) = (40,25).
        QTest::mousePress(&dlg, Qt::LeftButton, {}, QPoint(20, 20));
        // The move event is built by hand so that its button state reports the left button held,
        // as it would be during a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 45), dlg.mapToGlobal(QPointF(60, 45)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move);
        QTest::mouseRelease(&dlg, Qt::LeftButton, {}, QPoint(60, 45));
        QCOMPARE(dlg.pos() - start, QPoint(40, 25));
    }

    // Each brass window placed the way the game places it: it keeps the size its
    // contents need, and every part of it lies inside it.
    void everyBrassWindowHoldsItsContentsOnceShown() {
        ScoreGame g;
        g.ScoreAKnock();
        // The first line of this winner text is the one measured against the window's width
        // further down.
        const QString longWinner = QStringLiteral("Lumi won this game and the next one\n150 to 35!");
        struct Case {
            const char* name;
            // Each case holds a factory, so every window is built fresh inside the loop and freed
            // at the end of its iteration.
            std::function<std::unique_ptr<BrassDialog>()> make;
            QSize atLeast;
        };
        const Case cases[] = {
            {"score", [] { return std::make_unique<frmScore>(); }, QSize(400, 120)},
            {"winner", [&] { return std::make_unique<frmWinner>(std::vector<std::string>{longWinner.toStdString(), "Guest has now won 0 out of 1 solo games."}); },
             QSize(520, 230)},
            {"history", [] { return std::make_unique<frmScoreHistory>(QStringLiteral("Game Scoring History"), QStringLiteral("Hand 1: 35 to 0")); },
             QSize(200, 120)},
            {"volumes", [] { return std::make_unique<frmVolumes>(); }, QSize(200, 120)},
        };
        for (const Case& c : cases) {
            std::unique_ptr<BrassDialog> dlg = c.make();
            dlg->CentreOver(nullptr);
            dlg->show();
            QVERIFY2(QTest::qWaitForWindowExposed(dlg.get()), c.name);
            QVERIFY2(dlg->width() >= c.atLeast.width() && dlg->height() >= c.atLeast.height(),
                     qPrintable(QStringLiteral("%1 is %2 x %3").arg(QString::fromUtf8(c.name)).arg(dlg->width()).arg(dlg->height())));
            // Each visible child that is not a window of its own is mapped into dialog
            // coordinates, and its full rectangle must fit inside the dialog.
            for (QWidget* child : dlg->findChildren<QWidget*>()) {
                if (!child->isVisibleTo(dlg.get()) || child->isWindow()) continue;
                const QRect r(child->mapTo(dlg.get(), QPoint(0, 0)), child->size());
                QVERIFY2(dlg->rect().contains(r), qPrintable(QStringLiteral("%1: %2 lies outside").arg(QString::fromUtf8(c.name), child->objectName())));
            }
            if (auto* w = dynamic_cast<frmWinner*>(dlg.get())) {
                // The winner's longest line fits between the edges.
                QFont f(QStringLiteral("Comic Sans MS"), 18, QFont::Bold);
                // The window has to be at least as wide as the first line in 18-point bold Comic
                // Sans MS, plus 40 pixels.
                QVERIFY(w->width() >= QFontMetrics(f).horizontalAdvance(longWinner.section(QLatin1Char('\n'), 0, 0)) + 40);
            }
            // Closing before the next iteration keeps just one brass window on screen at a time.
            dlg->close();
        }
    }

    void winnerWindowLinesAwardsAndButtons() {
        ScoreGame g;
        // The raw line has two leading spaces and a CRLF break; WinnerLine should trim the leading
        // spaces, turn CRLF into "\n", and keep the trailing space.
        frmWinner dlg({"  Lumi won this game \r\n105 to 40!", "Guest has now won 0 out of 1 solo games."});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("We have a winner!"));
        QCOMPARE(dlg.WinnerLine(), QStringLiteral("Lumi won this game \n105 to 40!"));
        // Either award is accepted, since the test does not fix which one the window picks.
        QVERIFY(dlg.Award() == QStringLiteral("Trophy") || dlg.Award() == QStringLiteral("Medal"));
        const char* names[4] = {"butContinue", "butStatistics", "butHistory", "butExit"};
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = Button(dlg, names[i]);
            QVERIFY(b);
            // The four buttons are centred at one, three, five and seven eighths of the width,
            // within one pixel; for a width of 800 that is 100, 300, 500 and 700.
            QVERIFY(qAbs(b->x() + b->width() / 2 - dlg.width() * (2 * i + 1) / 8) <= 1);
        }
        // The winner line is drawn in gold near the top; the award stands at both ends.
        QImage shot = dlg.grab().toImage();
        bool gold = false;
        // Rows 20 to 59 across the whole width are searched for any gold pixel (red above 220,
        // green above 180, blue below 160).
        for (int x = 0; x < shot.width() && !gold; ++x)
            for (int y = 20; y < 60 && !gold; ++y) {
                QColor c = shot.pixelColor(x, y);
                gold = c.red() > 220 && c.green() > 180 && c.blue() < 160;
            }
        QVERIFY(gold);
        // A row 30 pixels above the buttons is used; its colour at the centre stands for the felt,
        // and a 40-pixel strip at each end must contain some other colour.
        int top = Button(dlg, "butContinue")->y() - 30;
        QColor felt = shot.pixelColor(dlg.width() / 2, top);
        auto differs = [&](int x0) {
            for (int x = x0; x < x0 + 40; ++x)
                if (shot.pixelColor(x, top) != felt) return true;
            return false;
        };
        QVERIFY(differs(20));
        QVERIFY(differs(dlg.width() - 60));

        QTest::keyClick(&dlg, Qt::Key_S);   // the statistics window opens over the winner window
        // The host records each information window it is asked to open, so the statistics request
        // shows up here as "statistics".
        QVERIFY(!g.host.infoWindows.empty());
        QCOMPARE(QString::fromStdString(g.host.infoWindows.back()), QStringLiteral("statistics"));
        QVERIFY(dlg.isVisible());
        QTest::keyClick(&dlg, Qt::Key_E);
        QVERIFY(!dlg.isVisible());
        // "e" hides the window and records ExitGame as its answer; Escape in the second window
        // below records Continue instead.
        QVERIFY(dlg.GetAnswer() == frmWinner::Answer::ExitGame);

        frmWinner again({"x", "y"});
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!again.isVisible());
        QVERIFY(again.GetAnswer() == frmWinner::Answer::Continue);
    }

    void historyFromTheWinnerWindow() {
        ScoreGame g;
        g.ScoreAKnock();
        frmWinner dlg({"Guest won", "line"});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QString seen;
        // Ctrl+M opens the score history modally, so this poll is armed first; it reads the
        // caption and closes the history with Return, and the winner window must still be open
        // afterwards.
        Until(&dlg, [&] {
            auto* h = qobject_cast<frmScoreHistory*>(TopDialog());
            if (!h || !h->isVisible()) return false;
            seen = h->Caption();
            QTest::keyClick(h, Qt::Key_Return);
            return true;
        });
        QTest::keyClick(&dlg, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(seen, QStringLiteral("Game Scoring History"));
        QVERIFY(dlg.isVisible());
    }

    // The score pad's menu opens the score history once a hand has been scored, and
    // refuses before.
    void scorePadMenuShowsTheHistory() {
        TempDir dir;
        // This test uses the Qt host and its real table view, because the pad's menu comes from
        // clicking on the drawn table.
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        BuildCardTables();
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        clsScorecard& s = *Game().Scorecard;
        s.ResetVariation();
        s.SetPlayerConfigOption(0);
        Game().Player->SetNotPlayingFlags();
        s.ResetScore();
        s.ResetScoreHistory();
        s.SetEndScoreHistory();
        Game().Eng->m_strGameState = "Pickup";
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        // The view is painted once by grab before the pad's rectangle is read to work out the
        // click point.
        view.grab();
        // Left of the knocker, below the rows: the pad's own menu.
        const QPoint onPad(s.m_iLeft + 30, s.m_iTop + s.m_iHeight / 2);
        // Clicks the pad and returns whatever came of picking "Show &score history...": the
        // history's caption, the refusal box's label text, or an empty string when the item is
        // missing or disabled.
        auto pickHistory = [&] {
            QString seen;
            Until(&view, [&seen, &view] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return false;
                QAction* history = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text() == QStringLiteral("Show &score history...") && a->isEnabled()) history = a;
                menu->close();
                // Returning true stops the poll even when no enabled item was found, leaving seen
                // empty.
                if (!history) return true;
                // The history, or the refusal in its place.
                Until(&view, [&seen] {
                    QWidget* w = TopDialog();
                    if (!w || !w->isVisible()) return false;
                    if (auto* h = dynamic_cast<frmScoreHistory*>(w)) seen = h->Caption();
                    else if (auto* box = dynamic_cast<frmConfirm*>(w))
                        for (QLabel* label : box->findChildren<QLabel*>()) seen += label->text() + QLatin1Char('\n');
                    else return false;
                    QTest::keyClick(w, Qt::Key_Return);
                    return true;
                });
                history->trigger();
                return true;
            });
            QTest::mouseClick(&view, Qt::LeftButton, {}, onPad);
            return seen;
        };
        const QString refused = pickHistory();
        // Before any hand is scored the item is still enabled, but it leads to a confirm box;
        // since its labels are joined with newlines, the refusal ends in "\n".
        QVERIFY2(refused.contains(QStringLiteral("Sorry, you must play a full hand first.\n")), qPrintable(refused));
        // The same two hands that ScoreGame::ScoreAKnock deals, dealt by hand because this test
        // has no ScoreGame.
        for (const auto& [seat, cards] : {std::pair{SOUTH, "2H 3H 4H 5C 5D 5S 9S 9H 9D AC"}, std::pair{NORTH, "KS QD JC 8H 7S 6D 4C 3S 2D TD"}}) {
            std::istringstream in(cards);
            for (std::string t; in >> t;) Game().Hand->AddCard(seat, TextToCard(t));
            Game().Hand->CalcMelds(seat, false);
        }
        s.m_flgPlayerHasGoneOut = true;
        Game().Indicator->SetPosition(SOUTH);
        s.ScoreHand();
        s.SetEndScoreHistory();
        QCOMPARE(pickHistory(), QStringLiteral("Game Scoring History"));
    }

    void scoreHistoryTable() {
        ScoreGame g;
        // Before any hand is scored the command refuses.
        QVERIFY(!ScoreHistoryAvailable());
        QCOMPARE(QString::fromStdString(g.host.messages.back()), QStringLiteral("Sorry, you must play a full hand first."));

        clsScorecard& s = *Game().Scorecard;
        // Box bonus option 0 goes with the absence of any "Boxes" row, which is checked after the
        // table.
        s.SetBoxBonusOption(0);
        s.SetHandNumInGame(1);
        // Hand 1 gives South 25 and hand 2 gives North 31; each hand's row is closed with
        // SetEndScoreHistory before the hand counters move on.
        s.AddScore(SOUTH, 25, true);
        s.SetEndScoreHistory();
        s.SetMaxHandsPlayed(2);
        s.SetHandNumInGame(2);
        s.AddScore(NORTH, 31, true);
        s.SetEndScoreHistory();
        s.SetMaxHandsPlayed(3);
        g.ScoreADraw();   // the window's first line exists now
        QVERIFY(ScoreHistoryAvailable());
        // Totals are the column sums, 25 and 31; the drawn third hand adds no numbered row, only
        // the blank line before the closing rule.
        const QString expected = QStringLiteral(
            " Player:   South    Lumi   \n"
            "Start at:    0        0    \n"
            "---------------------------------------------\n"
            " Hand #1    25        0    \n"
            " Hand #2     0       31    \n"
            "\n"
            "---------------------------------------------\n"
            " Total:     25       31    ");
        frmScoreHistory dlg(QStringLiteral("Game Scoring History"), QString::fromStdString(ScoreHistoryText()));
        QCOMPARE(dlg.Text(), expected);
        QVERIFY(!dlg.Text().contains(QStringLiteral("Boxes")));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* text = dlg.findChild<QWidget*>();
        QVERIFY(text);
        // The same dialog is shown twice: Escape ends it Rejected, and Return ends it Accepted.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot in turn; the
// moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(FrmScoreTest)
#include "frmScore_test.moc"
