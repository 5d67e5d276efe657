// The introductory lesson played through the real window, as a newcomer would:
// pages turned by clicks and by Enter, the coach's moves made with the mouse on
// the piles, the cards and the knocker, and the score window's Continue.
#include "ai/clsAIRummy.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/startup.h"
#include "core/tutorial.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "core/runtime.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

class FrmTutorialTest : public QObject {
    Q_OBJECT
private slots:
    // Runs the real program with "/tutorial" in this process, and a 40 ms timer acts as the
    // student. Each tick does at most one thing and returns, so every action sees the window
    // redrawn after the previous one. Main returns only once the tick closes the window after the
    // lesson.
    void theWholeLessonByMouseAndKeys() {
        TempDir dir;
        StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Student");
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();

        // The student's answer at one lesson step. upcard takes the discard pile's card instead of
        // the stock, knock goes out through the knocker, and card is the one to raise and discard.
        struct Move {
            bool upcard = false, knock = false;
            int card = NO_CARD;
        };
        // Keyed by lesson step, so the AI is asked only once per step. Later ticks at the same
        // step, such as after the card is raised, replay the same answer.
        std::map<int, Move> moves;
        std::vector<int> steps;   // the lesson step at every answer the test gave
        bool knocked = false, continued = false, afterwards = false, chatShown = false;
        QImage pageThree, stockShot;
        QRect piles;
        auto click = [&](QPoint at) { QTest::mouseClick(&view, Qt::LeftButton, {}, at); };

        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Stock || !Game().AIRummy || !view.isVisible()) return;
            clsEngRummy& eng = *Game().Eng;
            // With no delay the computer's turns do not hold up the ticks.
            eng.m_sngDelaySecs = 0;
            // While any dialog is open the table is left alone. Only a visible Continue button is
            // clicked.
            if (QWidget* top = TopDialog()) {
                // The score window of the lesson's hand: Continue ends the lesson.
                if (auto* cont = top->findChild<QPushButton*>(QStringLiteral("butContinue")); cont && cont->isVisible()) {
                    continued = true;
                    QTest::mouseClick(cont, Qt::LeftButton);
                }
                return;
            }
            // After Continue the test waits for tutorial step 0 with a hand in play, then closes
            // the window, which makes Main return.
            if (continued) {
                // The lesson is over and an ordinary game has begun.
                if (eng.m_iTutorialStep == 0 && eng.IsInPlay()) {
                    afterwards = true;
                    view.close();
                }
                return;
            }
            const int step = eng.m_iTutorialStep;
            // Acts only during the lesson, and only while the engine is waiting for the student's
            // input.
            if (step <= 0 || !eng.m_Input.m_flgNotSelected) return;
            clsHand& hand = *Game().Hand;
            clsStock& stock = *Game().Stock;
            // Taken once, at the first tick in steps 5 to 8. The pile rectangle runs from the
            // stock's left edge to the discard pile's right edge and is one card high.
            if (step >= 5 && step <= 8 && stockShot.isNull()) {
                stockShot = view.grab().toImage();
                piles = QRect(QPoint(stock.m_iStockPileLeft, stock.GetTop()),
                              QPoint(stock.m_iDiscardPileLeft + CardW(), stock.GetTop() + CardH()));
            }
            // The opening pages show while the state is still NewHand.
            if (eng.IsState("NewHand")) {
                chatShown = GameChat() && GameChat()->m_flgIsVisible;
                if (step == 3 && pageThree.isNull()) pageThree = view.grab().toImage();
                steps.push_back(step);
                // Odd pages turn with a click on the felt, even ones with Enter.
                if (step % 2) click(QPoint(view.width() / 2, view.height() / 3));
                else QTest::keyClick(&view, Qt::Key_Return);
                return;
            }
            // Moves are made only when the indicator points at SOUTH.
            if (!Game().Indicator || Game().Indicator->GetPosition() != SOUTH) return;
            if (!moves.count(step)) {
                Move m;
                if (eng.IsDrawing()) {
                    m.upcard = Game().AIRummy->ChoosePickup(SOUTH) != PICK_STOCK;
                } else if (eng.IsDiscarding()) {
                    m.knock = Game().AIRummy->ChooseMood(SOUTH) == clsAIRummy::MOOD_GO_OUT;
                    // ChooseDiscard gives a position in SOUTH's hand. GetCard turns it into the
                    // card, so CardCentre can find where that card is shown.
                    m.card = hand.GetCard(SOUTH, Game().AIRummy->ChooseDiscard(SOUTH));
                    // Clears the pass selection that the AI's choice may have left, so the first
                    // discarding tick sees no card raised.
                    hand.ResetPassCards();
                } else {
                    return;
                }
                moves[step] = m;
            }
            const Move& m = moves[step];
            // Recorded at every answer, so one step can appear several times, for example for
            // drawing, raising and discarding.
            steps.push_back(step);
            const QPoint stockAt(stock.m_iStockPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
            const QPoint discardAt(stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
            // Discarding takes two ticks. The first raises the card; the second ends the turn by
            // knocker, by Enter at step 9, or by a click on the discard pile.
            if (eng.IsDrawing()) {
                click(m.upcard ? discardAt : stockAt);
            } else if (hand.GetPassSelectCount() == 0) {
                click(CardCentre(m.card));
            } else if (m.knock) {
                knocked = true;
                clsScorecard& pad = *Game().Scorecard;
                click(QPoint(pad.GetKnockerLeft() + pad.GetKnockerWidth() / 2, pad.GetKnockerTop() + pad.GetKnockerHeight() / 2));
            } else if (step == 9) {
                // Enter confirms the raised card, in the lesson as in any game.
                QTest::keyClick(&view, Qt::Key_Return);
            } else {
                click(discardAt);
            }
        });
        RunGuards guards(host, 90000);
        guards.StopAnswering();
        driver.start(40);
        // The run must end with exit code 0 once the tick has closed the window.
        QCOMPARE(Main("/tutorial", "crestgin"), 0);

        QVERIFY(chatShown);
        // Every opening page was turned, and the hand's steps came in order.
        for (int page = 1; page <= 13; ++page) QVERIFY2(std::count(steps.begin(), steps.end(), page) > 0, qPrintable(QString::number(page)));
        // Sorted means the recorded steps never went back to an earlier step.
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QVERIFY(knocked);
        QVERIFY(continued);
        QVERIFY(afterwards);
        QVERIFY(!pageThree.isNull());
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(pageThree.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/tutorial-page-3.png")));
        // The lesson names the stock with a label beside it, whole, on free felt.
        QVERIFY(!stockShot.isNull());
        QVERIFY(stockShot.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/tutorial-stock-label.png")));
        QRect label;
        const qreal dpr = stockShot.devicePixelRatio();
        // Each pixel of the label colour is divided by the device pixel ratio to get window
        // coordinates, which is where piles is measured. With a ratio of 2, pixel (300, 100)
        // becomes (150, 50).
        for (int y = 0; y < stockShot.height(); ++y)
            for (int x = 0; x < stockShot.width(); ++x)
                if (stockShot.pixelColor(x, y) == QColor(0, 0, 160)) label |= QRect(int(x / dpr), int(y / dpr), 1, 1);
        QVERIFY(!label.isEmpty());
        QVERIFY2(!label.intersects(piles), "the label lies on the piles");
        // A label at least twice as wide as it is high shows its text in full rather than clipped.
        QVERIFY2(label.width() >= 2 * label.height(), qPrintable(QStringLiteral("only %1 x %2 of the label shows").arg(label.width()).arg(label.height())));
    }
};

QTEST_MAIN(FrmTutorialTest)
#include "frmTutorial_test.moc"
