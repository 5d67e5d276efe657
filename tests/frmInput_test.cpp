// The table played for real under the offscreen platform, once with the mouse and
// once with the keyboard alone, up to South's knock; the message box's forms and
// keys; the menus opened by clicks.
#include "platform/qt_dialog_run.h"
#include "ai/clsAIRummy.h"
#include "options/clsOpts.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmConfirm.h"
#include "table/frmView.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QApplication>
#include <algorithm>
#include <vector>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTimer>
#include <QToolButton>

namespace {

enum class By { Mouse, Keyboard };

// What a run up to South's knock saw.
struct KnockRun {
    bool finished = false;
    int stockDraws = 0;
    int discards = 0;
    int knockCard = NO_CARD;
    int handAfterKnock = -1;
    int topAfterKnock = NO_CARD;
    bool wentOut = false;
    std::string history;
    bool drawClickIgnored = false;   // a click on the hand during the draw left the wait alone
    bool anyMouse = false;
    int settingsWrites = -1;         // times the settings file was written in the session
};

// Stacks South's hand (and so the rest of the deck) for a quick knock: three runs,
// a two and a king to throw, taken from whoever holds them; South's other cards go
// back in their place. Cards on the discard pile stay where they are.
// Answers the card to throw with the knock.
int StackSouthsHandForAKnock() {
    clsHand& h = *Game().Hand;
    clsStock& s = *Game().Stock;
    std::vector<int> wanted;
    auto free = [&](int c) { return s.IsCardInDiscard(c) == NO_CARD && std::find(wanted.begin(), wanted.end(), c) == wanted.end(); };
    for (int suit = 0; suit < 4 && wanted.size() < 9; ++suit)
        for (int r = 1; r + 2 <= 11 && wanted.size() < 9; r += 3)   // threes up to kings, never the ace
            if (free(MakeCard(r, suit)) && free(MakeCard(r + 1, suit)) && free(MakeCard(r + 2, suit)))
                for (int k = 0; k < 3; ++k) wanted.push_back(MakeCard(r + k, suit));
    for (int suit = 0; suit < 4 && wanted.size() < 10; ++suit)
        if (free(MakeCard(0, suit))) wanted.push_back(MakeCard(0, suit));   // a two: 2 points
    for (int suit = 0; suit < 4 && wanted.size() < 11; ++suit)
        if (free(MakeCard(11, suit))) wanted.push_back(MakeCard(11, suit));   // a king to throw
    std::vector<int> give;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
        const int c = h.GetCard(SOUTH, i);
        if (c != NO_CARD && std::find(wanted.begin(), wanted.end(), c) == wanted.end()) give.push_back(c);
    }
    for (int w : wanted) {
        if (h.HasCardValue(SOUTH, w) || give.empty()) continue;
        const int g = give.back();
        give.pop_back();
        if (int holder = h.WhoHasCardValue(w); holder >= 0) {
            h.RemoveCard(holder, w);
            h.AddCard(holder, g);
        } else if (s.IsCardInStock(w) != NO_CARD) {
            std::vector<int> stock;
            for (int i = 1; i <= s.GetStockCount(); ++i) stock.push_back(s.GetStockCard(i) == w ? g : s.GetStockCard(i));
            s.ClearStock();
            for (int c : stock) s.AddStockCard(c);
        }
        h.RemoveCard(SOUTH, g);
        h.AddCard(SOUTH, w);
    }
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        h.CalcMelds(seat, true);
        h.SortHandRummy(seat);
    }
    return wanted.back();
}

// Plays South as the coach would (always drawing from the stock) until South knocks.
KnockRun PlayUntilSouthKnocks(By by) {
    KnockRun run;
    TempDir dir;
    QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
    GameScope scope(host);
    frmView& view = host.View();
    bool triedDrawClick = false, stacked = false;
    int knockWith = NO_CARD;
    int pendingKnock = NO_CARD;
    auto click = [&](QPoint at) {
        run.anyMouse = true;
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    };
    auto key = [&](Qt::Key k) { QTest::keyClick(&view, k); };
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !Game().Stock || !Game().AIRummy || !view.isVisible())
            return;
        Game().Eng->m_sngDelaySecs = 0;
        clsTable& table = *Game().Table;
        clsHand& hand = *Game().Hand;
        const clsStock& stock = *Game().Stock;
        clsScorecard& pad = *Game().Scorecard;
        const std::string state = Game().Eng->m_strGameState;
        if (!table.Input().m_flgNotSelected) return;
        if (Game().Deck->m_flgCuttingDeck) {
            if (by == By::Mouse) click(QPoint(view.width() / 2, view.height() / 3));
            else key(Qt::Key_Space);
            return;
        }
        if (!Game().Indicator || Game().Indicator->GetPosition() != SOUTH) return;
        const QPoint stockAt(stock.m_iStockPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
        const QPoint discardAt(stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
        if (state == "PickupOrPass" || state == "Pickup") {
            if (by == By::Mouse && state == "Pickup" && !triedDrawClick) {
                // A card of the hand is no answer to the draw: the wait goes on, unlit.
                triedDrawClick = true;
                click(CardCentre(hand.GetCard(SOUTH, clsTable::SlotOfVisualIndex(2))));
                run.drawClickIgnored = table.Input().m_flgNotSelected && table.Input().m_iSelected == NO_CARD && !view.IsStatusHighlighted();
                return;
            }
            if (state == "Pickup") ++run.stockDraws;
            if (by == By::Mouse) click(stockAt);
            else key(Qt::Key_S);
            return;
        }
        if (state != "DiscardOrMeld") return;
        if (run.discards >= 1 && !stacked && hand.GetPassSelectCount() == 0) {
            // After a plain turn, a hand that can knock after one more discard.
            stacked = true;
            knockWith = StackSouthsHandForAKnock();
            view.RefreshTable();
            return;
        }
        if (hand.GetPassSelectCount() == 0) {
            int slot = knockWith != NO_CARD ? hand.Card2Index(SOUTH, knockWith) : Game().AIRummy->ChooseDiscard(SOUTH);
            int card = hand.GetCard(SOUTH, slot);
            for (int i = 0; (card == NO_CARD || card == stock.m_iLastPickupFromDiscards) && i < clsHand::MAX_CARDS; ++i)
                card = hand.GetCard(SOUTH, slot = i);
            if (by == By::Mouse) {
                click(CardCentre(card));
            } else if (hand.m_iHighLight != slot) {
                key(Qt::Key_Right);   // one step per tick, as a person would
            } else {
                key(Qt::Key_Up);
            }
            return;
        }
        const int raised = hand.GetPassSelections(0);
        if (pad.IsKnockerEnabled()) {
            pendingKnock = raised;
            if (by == By::Mouse) click(QPoint(pad.GetKnockerLeft() + pad.GetKnockerWidth() / 2, pad.GetKnockerTop() + pad.GetKnockerHeight() / 2));
            else key(Qt::Key_K);
        } else {
            ++run.discards;
            if (by == By::Mouse) click(discardAt);
            else key(Qt::Key_Return);
        }
    });
    QTimer watch;   // the knock ends the hand before the next wait: look after every move
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (run.finished || !HasGame() || !Game().Board || pendingKnock == NO_CARD) return;
        const std::string history = Game().Board->GetPlayHistory();
        // The turn's line: "NN South Draw XX Knock YY  (DW: n)".
        const size_t knock = history.find(" Knock " + CardToText(pendingKnock));
        if (knock == std::string::npos) return;
        const size_t line = history.rfind('\n', knock);
        if (history.substr(line == std::string::npos ? 0 : line + 1, knock).find(" South ") == std::string::npos) return;
        run.finished = true;
        run.knockCard = pendingKnock;
        run.history = history;
        run.handAfterKnock = Game().Hand->CountCards(SOUTH);
        run.topAfterKnock = Game().Stock->GetDiscard(Game().Stock->GetDiscardCount());
        run.wentOut = Game().Scorecard->m_flgPlayerHasGoneOut;
        view.close();
    });
    RunGuards guards(host, 50000);
    driver.start(by == By::Mouse ? 60 : 30);
    watch.start(5);
    Main("", "crestgin");
    run.settingsWrites = host.Settings().WriteCount();
    return run;
}

// Answers the next modal dialog with a key, once it shows.
void AnswerNextDialogWith(Qt::Key k, const QString& typed = {}) {
    QTimer::singleShot(50, [k, typed] {
        QWidget* w = TopDialog();
        if (!w) return AnswerNextDialogWith(k, typed);
        if (!typed.isEmpty()) QTest::keyClicks(w->focusWidget() ? w->focusWidget() : w, typed);
        QTest::keyClick(w, k);
    });
}

// Clicks a picture of the next picture menu once it shows; what it saw goes to
// `seen` (the window's title and the pictures' names).
void AnswerNextPictureMenu(int cell, QStringList* seen = nullptr) {
    QTimer::singleShot(50, [cell, seen] {
        QWidget* w = TopDialog();
        const QList<QToolButton*> cells = w ? w->findChildren<QToolButton*>() : QList<QToolButton*>();
        if (cells.isEmpty()) return AnswerNextPictureMenu(cell, seen);
        if (seen) {
            *seen << w->windowTitle();
            for (QToolButton* c : cells) *seen << c->accessibleName();
        }
        if (cell < 0) qobject_cast<QDialog*>(w)->reject();
        else QTest::mouseClick(cells.value(cell), Qt::LeftButton);
    });
}

}  // namespace

class FrmInputTest : public QObject {
    Q_OBJECT
private slots:
    void mouseGameUpToSouthsKnock() {
        KnockRun run = PlayUntilSouthKnocks(By::Mouse);
        QVERIFY2(run.finished, "South never knocked");
        QVERIFY(run.stockDraws >= 1);
        QVERIFY(run.drawClickIgnored);
        QVERIFY2(run.history.find("South Draw ") != std::string::npos, run.history.c_str());
        QCOMPARE(run.handAfterKnock, 10);
        QCOMPARE(run.topAfterKnock, run.knockCard);
        QVERIFY(run.wentOut);
        // A first start, a hand and a close write the settings a handful of times (the
        // start-up's bursts, the hand's statistics, the close), not once per change:
        // the start-up alone changes over fifty keys.
        QVERIFY2(run.settingsWrites > 0 && run.settingsWrites <= 10, qPrintable(QString::number(run.settingsWrites)));
    }

    void keyboardGameUpToSouthsKnock() {
        KnockRun run = PlayUntilSouthKnocks(By::Keyboard);
        QVERIFY2(run.finished, "South never knocked");
        QVERIFY(!run.anyMouse);
        QVERIFY(run.stockDraws >= 1);
        QVERIFY2(run.history.find("South Draw ") != std::string::npos, run.history.c_str());
        QCOMPARE(run.handAfterKnock, 10);
        QCOMPARE(run.topAfterKnock, run.knockCard);
        QVERIFY(run.wentOut);
    }

    // Every form's buttons and the keys that answer it.
    void confirmKeysAnswerAsAPlayerExpects() {
        TempDir dir;
        ProgramFolder folder(dir.path() / "Gin", CRESTGIN_DATA);
        struct Case {
            int style;
            Qt::Key key;
            int answer;
        } cases[] = {
            {0, Qt::Key_Return, frmConfirm::OK}, {0, Qt::Key_Escape, frmConfirm::Cancel}, {0, Qt::Key_O, frmConfirm::OK},
            {0, Qt::Key_Space, frmConfirm::OK},  {1, Qt::Key_C, frmConfirm::Cancel},      {1, Qt::Key_N, frmConfirm::Cancel},
            {1, Qt::Key_Y, frmConfirm::OK},      {3, Qt::Key_N, frmConfirm::No},          {3, Qt::Key_Y, frmConfirm::Yes},
            {3, Qt::Key_C, frmConfirm::Cancel},  {3, Qt::Key_Escape, frmConfirm::Cancel}, {4, Qt::Key_Return, frmConfirm::Yes},
            {4, Qt::Key_Y, frmConfirm::Yes},     {4, Qt::Key_N, frmConfirm::No},
        };
        const QStringList captions[5] = {{"OK"}, {"OK", "&Cancel"}, {}, {"&Yes", "&No", "&Cancel"}, {"&Yes", "&No"}};
        for (const Case& c : cases) {
            frmConfirm box(nullptr, QStringLiteral("Shall we?"), c.style, QStringLiteral("Crestmark Gin"), &folder);
            QStringList shown;
            for (QPushButton* b : box.Buttons()) shown << b->text();
            QCOMPARE(shown, captions[c.style]);
            AnswerNextDialogWith(c.key);
            QCOMPARE(box.exec(), c.answer);
        }
        // A button click answers too.
        frmConfirm box(nullptr, QStringLiteral("Shall we?"), 3, QStringLiteral("t"), &folder);
        QTimer::singleShot(50, [&box] { QTest::mouseClick(box.Buttons()[1], Qt::LeftButton); });
        QCOMPARE(box.exec(), int(frmConfirm::No));
    }

    // The frame is drawn from the game's brass pictures around a dark surface.
    void confirmWearsTheBrassFrame() {
        TempDir dir;
        ProgramFolder folder(dir.path() / "Gin", CRESTGIN_DATA);
        frmConfirm box(nullptr, QStringLiteral("Are you sure you want to have the computer playout an entire game for you?"), 3,
                       QStringLiteral("Are you sure?"), &folder);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QImage shot = box.grab().toImage();
        if (const char* keep = std::getenv("CRESTGIN_CONFIRM_SHOT")) shot.save(QString::fromUtf8(keep));
        const QColor edge = shot.pixelColor(int(box.width() / 2 * shot.devicePixelRatio()), int(4 * shot.devicePixelRatio()));
        const QColor inside = shot.pixelColor(int(box.width() / 2 * shot.devicePixelRatio()), int(box.height() / 2 * shot.devicePixelRatio()));
        QVERIFY2(edge.red() > edge.blue() + 40 && edge.lightness() > 80, qPrintable(edge.name()));   // brass
        QVERIFY2(inside.green() > inside.red() && inside.lightness() < 90, qPrintable(inside.name()));   // felt
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    }

    // Without the frame pictures the platform's box stands in.
    void confirmFallsBackWithoutItsPictures() {
        TempDir dir;
        ProgramFolder bare(dir.path() / "Gin", dir.path() / "nothing");
        QString seen;
        QTimer::singleShot(50, [&seen] {
            QWidget* w = TopDialog();
            seen = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
            if (w) QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(frmConfirm::Ask(nullptr, QStringLiteral("Sure?"), 4, QStringLiteral("t"), &bare), int(frmConfirm::No));
        QCOMPARE(seen, QStringLiteral("QMessageBox"));
    }

    void inputFormReturnsWhatWasTyped() {
        TempDir dir;
        ProgramFolder folder(dir.path() / "Gin", CRESTGIN_DATA);
        AnswerNextDialogWith(Qt::Key_Return, QStringLiteral("42"));
        QCOMPARE(frmConfirm::Input(nullptr, QStringLiteral("Enter desired score for Tad"), QStringLiteral("Debug cheat"),
                                   QStringLiteral(""), 0, &folder),
                 QStringLiteral("42"));
        AnswerNextDialogWith(Qt::Key_Escape, QStringLiteral("13"));
        QCOMPARE(frmConfirm::Input(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("7"), 0, &folder), QString());
        // The proposal stands selected; typing replaces it, up to the length allowed.
        AnswerNextDialogWith(Qt::Key_Return, QStringLiteral("123456"));
        QCOMPARE(frmConfirm::Input(nullptr, QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("7"), 4, &folder),
                 QStringLiteral("1234"));
        // Letters that answer the message box are text here.
        AnswerNextDialogWith(Qt::Key_Return, QStringLiteral("ync"));
        QCOMPARE(frmConfirm::Input(nullptr, QStringLiteral("p"), QStringLiteral("t"), QString(), 0, &folder), QStringLiteral("ync"));
    }

    // The program's questions and messages go through the game's own box.
    void hostAsksThroughTheOwnBox() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        QString seen;
        QTimer::singleShot(50, [&seen] {
            QWidget* w = TopDialog();
            seen = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
            if (w) QTest::keyClick(w, Qt::Key_Y);
        });
        QVERIFY(host.ConfirmYesNo("Are you sure you want a hint?", "Are you sure?"));
        QCOMPARE(seen, QStringLiteral("frmConfirm"));
        AnswerNextDialogWith(Qt::Key_N);
        QVERIFY(!host.ConfirmYesNo("Again?", "Are you sure?"));
        AnswerNextDialogWith(Qt::Key_Return, QStringLiteral("Pip"));
        QCOMPARE(host.InputText("Name?", "Debug cheat", "", 0), std::string("Pip"));
    }

    // A right click on the hand opens South's menu; its sort items sort the hand.
    void rightClickOnTheHandOpensItsMenu() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        for (const char* c : {"KS", "2D", "9H", "5C", "AS"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        Game().Eng->m_strGameState = "DiscardOrMeld";
        Game().Indicator->SetPosition(SOUTH);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        QStringList items, sorts;
        QTimer::singleShot(100, [&items, &sorts] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->isVisible()) items << a->text();
            for (QAction* a : menu->actions())
                if (a->menu())
                    for (QAction* s : a->menu()->actions()) {
                        sorts << s->text();
                        if (s->text() == QStringLiteral("M&anual")) s->trigger();
                    }
            menu->close();
        });
        QTest::mouseClick(&view, Qt::RightButton, {}, CardCentre(TextToCard("9H")));
        QVERIFY2(items.contains(QStringLiteral("&Discard this card")), qPrintable(items.join(',')));
        QVERIFY(items.contains(QStringLiteral("&Sort cards by...")));
        QVERIFY(!items.contains(QStringLiteral("Dim invalid cards")));
        // The suit orders say which suit comes first, each with its own access key.
        QCOMPARE(sorts.join(','), QStringLiteral("&Diamonds,&Clubs,&Hearts,&Spades,&Rank,S&mart,M&anual"));
        QCOMPARE(Game().Hand->GetSortHandAlgo(), 6);
    }

    // The window's own keys run the commands; Ctrl combinations never reach the table;
    // words typed on the table are matched against the codes.
    void windowKeysAndTypedCodes() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        Game().Indicator->SetPosition(SOUTH);
        Game().Eng->flgAllowPractice = true;
        Game().Eng->flgConfirmPractice = false;
        Game().Eng->m_iUserHasPlayed = 1;
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!Game().Stock->GetStockClicked());
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Game().Eng->m_flgUndoPlay);
        QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Game().Eng->m_flgPlayout);
        QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!Game().Eng->m_flgPlayout);
        QTest::keyClick(&view, Qt::Key_S);
        QVERIFY(Game().Stock->GetStockClicked());

        // Ctrl+N asks before a game with a scored hand is dropped.
        Game().Scorecard->SetHandNumInGame(3);
        AnswerNextDialogWith(Qt::Key_N);
        QTest::keyClick(&view, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!Game().Eng->m_flgNewGame);
        // Yes, then the variation: cancelling the picker keeps the game, a
        // variation chosen starts the new one with its rules.
        AnswerNextDialogWith(Qt::Key_Y);
        AnswerNextPictureMenu(-1);
        QTest::keyClick(&view, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!Game().Eng->m_flgNewGame);
        QStringList variations;
        Game().Opts->SetOpt("KnockLim", "Gin");
        AnswerNextDialogWith(Qt::Key_Y);
        AnswerNextPictureMenu(0, &variations);
        QTest::keyClick(&view, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(Game().Eng->m_flgNewGame);
        QCOMPARE(variations.value(0), QStringLiteral("Select the Game Variation to Play"));
        QCOMPARE(variations.value(1), QStringLiteral("Knock at 10"));   // Classic, under its description
        QCOMPARE(Game().Opts->GetOpt("KnockLim"), std::string("10"));
        Game().Eng->m_flgNewGame = false;

        // Demonstration mode ends with a click on the table, as its question says.
        AnswerNextDialogWith(Qt::Key_Y);
        QTest::keyClicks(&view, QStringLiteral("pinwheel"));
        QVERIFY(Game().Eng->m_flgDemoMode);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
        QVERIFY(!Game().Eng->m_flgDemoMode);
        QVERIFY(!Game().Eng->m_flgPlayout);

        Game().Scorecard->SetGameEndScore(100);
        QTest::keyClicks(&view, QStringLiteral("grumblewisp"));
        QCOMPARE(Game().Scorecard->GetScore(SOUTH), 99);

        // Escape opens the game menu at once.
        QStringList menu;
        AnswerNextPictureMenu(-1, &menu);
        QTest::keyClick(&view, Qt::Key_Escape);
        QCOMPARE(menu.value(0), QStringLiteral("Game Menu"));
        QCOMPARE(menu.value(1), QStringLiteral("New Game"));
    }

    // A card pressed while discarding follows the pointer and is thrown on the pile.
    void aCarriedCardFollowsThePointer() {
        // Moves closer together than the table takes them are dropped: the test's
        // clock lets the time between them pass.
        SteppedTable table;
        QtHost& host = table.host();
        Game().Player->SetNotPlayingFlags();
        for (const char* c : {"KS", "2D", "9H", "5C", "AS"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        Game().Stock->PutDiscard(TextToCard("QH"));
        Game().Eng->m_strGameState = "DiscardOrMeld";
        Game().Indicator->SetPosition(SOUTH);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        const clsStock& stock = *Game().Stock;
        const QPoint felt(view.width() / 2 + 40, (Game().Player->GetFaceY(NORTH) + stock.GetTop()) / 2 + 60);
        const QRect around(felt.x() - 15, felt.y() - 20, 30, 40);
        auto light = [&](const QImage& img) {
            double sum = 0;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    sum += img.pixelColor(int(x * img.devicePixelRatio()), int(y * img.devicePixelRatio())).lightness();
            return sum / (around.width() * around.height());
        };
        Game().Eng->m_Input.m_flgNotSelected = true;
        Game().Indicator->SetPromptRect(0, 0, 0, 0);
        const double before = light(view.grab().toImage());
        QTest::mousePress(&view, Qt::LeftButton, {}, CardCentre(TextToCard("9H")));
        QVERIFY(!Game().Eng->m_Input.m_flgNotSelected);
        Game().Eng->m_Input.m_flgNotSelected = true;   // the engine has taken the press
        table.clock.Advance(80);
        QTest::mouseMove(&view, felt);
        QTRY_VERIFY(Game().Table->m_flgCarrying);
        const double carried = light(view.grab().toImage());
        QVERIFY2(before < 130 && carried > 170, qPrintable(QStringLiteral("%1 %2").arg(before).arg(carried)));
        const QPoint pile(stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
        table.clock.Advance(80);
        QTest::mouseMove(&view, pile);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, pile);
        QVERIFY(Game().Eng->m_Input.m_flgDiscardImmediately);
        QCOMPARE(Game().Hand->GetCard(SOUTH, Game().Eng->m_Input.m_iSelected), TextToCard("9H"));
        QVERIFY(!Game().Table->m_flgCarrying);
    }

    // A highlighted status line stands out from the plain one.
    void statusContrastLightsTheStrip() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 800, 600));
        view.SetStatus(QStringLiteral("You must discard"), false);
        const QPoint strip(400, view.height() - 3);
        const QImage plain = view.grab().toImage();
        view.SetStatus(QStringLiteral("You must discard"), true);
        QVERIFY(view.IsStatusHighlighted());
        const QImage lit = view.grab().toImage();
        const qreal d = plain.devicePixelRatio();
        QVERIFY(lit.pixelColor(int(strip.x() * d), int(strip.y() * d)).lightness() >
                plain.pixelColor(int(strip.x() * d), int(strip.y() * d)).lightness() + 60);
        // It fades back on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!view.IsStatusHighlighted(), 20000);
    }
};

QTEST_MAIN(FrmInputTest)
#include "frmInput_test.moc"
