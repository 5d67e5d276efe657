// The statistics window and the three information windows, driven offscreen.
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "table/clsPlayer.h"
#include "core/clsEngRummy.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_dialog_run.h"
#include "rules/clsScorecard.h"
#include "stats/frmStats.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/frmGameInfo.h"
#include "table/frmHistory.h"
#include "table/frmLast.h"
#include "table/frmPassed.h"
#include "table/frmView.h"
#include "qt_table_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// Writes one value into the Statistics section of the host's settings; keys take the form
// player-field, as in Guest-Wins.
void SetStat(QtHost& host, const std::string& key, const std::string& value) { host.Settings().Set("Statistics", key, value); }

// Once the next window runs over the table, hands it to `act`.
void WhenNextDialog(std::function<void(QWidget*)> act, QWidget* notThis = nullptr) {
    // Polls every 30 ms because a key click that opens a window run modally returns only once that
    // window closes, so the answer must be queued before the click; each retry schedules a fresh
    // single shot, so waiting grows no stack.
    QTimer::singleShot(30, [act, notThis] {
        QWidget* w = TopDialog();
        // Keeps waiting while there is no top dialog, it is the window to skip, or it is not yet
        // shown; then acts exactly once.
        if (!w || w == notThis || !w->isVisible()) return WhenNextDialog(act, notThis);
        act(w);
    });
}

// Returns the first visible top-level window of type T, or null when none is shown; T must be a
// QObject class for qobject_cast.
template <class T>
T* Open() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Index of the row whose caption matches exactly; an unknown caption gives rows.size(), one past
// the last row.
int Row(const frmStats& dlg, const char* caption) {
    const auto& rows = dlg.View().rows;
    return static_cast<int>(std::find(rows.begin(), rows.end(), caption) - rows.begin());
}

}  // namespace

class FrmStatsTest : public QObject {
    Q_OBJECT
private slots:
    // Guest's shares follow from these numbers: 6 wins of 10 games is 60%, 3 gins in 30 hands is
    // 10%, 2 assisted of 10 games is 20%.
    void showsEveryPlayerAndSwitchesBetweenValuesAndPercents() {
        TableWindow t;
        SetMyOfflineName("Guest");
        SetStat(t.host, "Guest-Hands", "30");
        SetStat(t.host, "Guest-Wins", "6");
        SetStat(t.host, "Guest-Losses", "4");
        SetStat(t.host, "Guest-Games", "10");
        SetStat(t.host, "Guest-Gins", "3");
        SetStat(t.host, "Guest-Assisted", "2");
        SetStat(t.host, "Amy-Hands", "5");
        SetStat(t.host, "Amy-Losses", "2");
        SetStat(t.host, "Zed-Hands", "0");
        frmStats dlg;
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Detailed Player Statistics"));
        QCOMPARE(dlg.NameText(0), QStringLiteral("Guest"));
        QCOMPARE(dlg.NameText(1), QStringLiteral("Amy"));
        QCOMPARE(dlg.NameText(2), QStringLiteral("<none>"));
        QVERIFY(dlg.ValueText(0, 2).isEmpty());   // a "<none>" column shows no values
        QVERIFY(dlg.IsPercents());
        QCOMPARE(dlg.ValueText(Row(dlg, "Games won:"), 0), QStringLiteral("60% of 10"));
        QCOMPARE(dlg.ValueText(Row(dlg, "You Went Gin"), 0), QStringLiteral("10%"));
        QCOMPARE(dlg.ValueText(Row(dlg, "With Practice Help"), 0), QStringLiteral("20%"));
        QCOMPARE(dlg.ValueText(Row(dlg, "Rating:"), 0), QStringLiteral("Apprentice 2nd Class"));
        QCOMPARE(dlg.ValueText(Row(dlg, "Rating:"), 1), QStringLiteral("Rookie"));
        auto* toggle = dlg.findChild<QPushButton*>(QStringLiteral("butToggle"));
        QVERIFY(toggle);
        // The button is labelled with the mode it switches to, not the one shown.
        QCOMPARE(toggle->text(), QStringLiteral("&Values"));

        // P means nothing in percentage mode; V switches to the counts.
        QTest::keyClick(&dlg, Qt::Key_P);
        QVERIFY(dlg.IsPercents());
        QTest::keyClick(&dlg, Qt::Key_V);
        QVERIFY(!dlg.IsPercents());
        QCOMPARE(toggle->text(), QStringLiteral("&Percents"));
        QCOMPARE(dlg.ValueText(Row(dlg, "Games won:"), 0), QStringLiteral("6 of 10"));
        QCOMPARE(dlg.ValueText(Row(dlg, "You Went Gin"), 0), QStringLiteral("3"));
        QTest::keyClick(&dlg, Qt::Key_V);
        QVERIFY(!dlg.IsPercents());
        QTest::keyClick(&dlg, Qt::Key_P);
        QVERIFY(dlg.IsPercents());
        // The button toggles just as V and P do.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!dlg.IsPercents());

        // A key released that never went down inside the window does nothing.
        dlg.hide();
        QVERIFY(ShowActive(dlg));
        QVERIFY(dlg.IsPercents());   // every opening starts with the shares
        QTest::sendKeyEvent(QTest::KeyAction::Release, &dlg, Qt::Key_V, 'v', Qt::NoModifier);
        QVERIFY(dlg.IsPercents());
        // KeyDownMark stays clear, since no press was seen in the window.
        QVERIFY(!dlg.KeyDownMark());

        // The rating is drawn in its colour on a light chip: grab the label.
        QLabel* rating = dlg.findChild<QLabel*>(QStringLiteral("lblValue%1_0").arg(Row(dlg, "Rating:")));
        QVERIFY(rating && rating->isVisible());
        // The screenshot folder is made first, since saving into a missing folder fails.
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(dlg.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/statistics.png")));

        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }

    void resetAsksAndErasesTheCurrentPlayerOnly() {
        TableWindow t;
        SetMyOfflineName("Guest");
        SetStat(t.host, "Guest-Hands", "30");
        SetStat(t.host, "Guest-Wins", "6");
        SetStat(t.host, "Amy-Hands", "5");
        SetStat(t.host, "Amy-Wins", "2");
        frmStats dlg;
        QVERIFY(ShowActive(dlg));
        // The queued N declines the reset and leaves Guest's numbers; the queued Y below erases
        // only Guest's keys, after which the window shows zero games and the lowest rating.
        WhenNextDialog([](QWidget* w) { QTest::keyClick(w, Qt::Key_N); }, &dlg);
        QTest::keyClick(&dlg, Qt::Key_R);
        QCOMPARE(t.host.Settings().Get("Statistics", "Guest-Wins"), std::string("6"));
        WhenNextDialog([](QWidget* w) { QTest::keyClick(w, Qt::Key_Y); }, &dlg);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("butReset")), Qt::LeftButton);
        QVERIFY(!t.host.Settings().Find("Statistics", "Guest-Wins"));
        QCOMPARE(t.host.Settings().Get("Statistics", "Amy-Wins"), std::string("2"));
        // The shown values are refreshed at once after the reset.
        QCOMPARE(dlg.ValueText(Row(dlg, "Games won:"), 0), QStringLiteral("0% of 0"));
        QCOMPARE(dlg.ValueText(Row(dlg, "Rating:"), 0), QStringLiteral("First-timer"));
    }

    void historyShowsTheLastFortyLinesAndTheRecord() {
        TableWindow t;
        SetMyOfflineName("Guest");
        SetStat(t.host, "Guest-Wins", "3");
        SetStat(t.host, "Guest-Losses", "5");
        std::string history;
        // 45 turns against a window of 40 lines: the first five, Turn 1 to Turn 5, are dropped.
        for (int i = 1; i <= 45; ++i) history += "Turn " + std::to_string(i) + "\r\n";
        Game().Board->NewHistory(history);
        frmHistory dlg;
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Play History"));
        // The record adds wins and losses: 3 won of 3 + 5 = 8.
        QCOMPARE(dlg.ResultText(), QStringLiteral("Won 3 out of 8 games."));
        const QStringList lines = dlg.HistoryText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 40);
        QCOMPARE(lines.front(), QStringLiteral("Turn 6"));
        QCOMPARE(lines.back(), QStringLiteral("Turn 45"));
        // 334 is the width with only short lines; the long line below must push it past that.
        QCOMPARE(dlg.width(), 334);

        // A long line widens the window.
        Game().Board->NewHistory("Turn 1\r\n" + std::string(90, 'x') + "\r\n");
        // Fill reads the board's history again and sizes the window to the new text.
        dlg.Fill();
        QVERIFY2(dlg.width() > 334, qPrintable(QString::number(dlg.width())));

        // More stats opens the statistics over it; Enter closes the history.
        QString opened;
        // The statistics window opened by M is modal, so its title is recorded and it is closed
        // from the queued callback; the history must still be open afterwards.
        WhenNextDialog([&](QWidget* w) {
            opened = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        }, &dlg);
        QTest::keyClick(&dlg, Qt::Key_M);
        QCOMPARE(opened, QStringLiteral("Detailed Player Statistics"));
        QVERIFY(dlg.isVisible());
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(!dlg.isVisible());
    }

    void gameSummaryStaysBesideTheTableAndClosesWithItsKeys() {
        TableWindow t;
        Game().Scorecard->SetVariation(307, false);
        frmGameInfo dlg;
        // Not modal, so ShowActive returns with it still open.
        QVERIFY(!dlg.isModal());
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Current Game Variation Summary"));
        // The summary must equal the scorecard's own string for this variation, with CRLF turned
        // into LF and outer space trimmed.
        const QString expected = QString::fromStdString(Game().Scorecard->GetGameInfoString())
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .trimmed();
        QCOMPARE(dlg.InfoText(), expected);
        QVERIFY(dlg.InfoText().contains(QStringLiteral("Oklahoma")));
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("butOK"));
        auto* help = dlg.findChild<QPushButton*>(QStringLiteral("butHelp"));
        QVERIFY(ok && help && help->isVisible());
        // OK sits left of Help on the same row and ends inside the window.
        QVERIFY(ok->y() == help->y() && ok->x() < help->x());
        QVERIFY(ok->geometry().bottom() < dlg.height());
        QString helpPage;
        WhenNextDialog([&](QWidget* w) {
            helpPage = w->windowTitle();
            // The help page opened by H is closed through reject().
            qobject_cast<QDialog*>(w)->reject();
        }, &dlg);
        QTest::keyClick(&dlg, Qt::Key_H);
        QVERIFY(!helpPage.isEmpty());
        // The summary is shown again before checking that Enter closes it.
        QVERIFY(ShowActive(dlg));
        QTest::keyClick(&dlg, Qt::Key_Enter);
        QVERIFY(!dlg.isVisible());
    }

    void lastPlayShowsTheBoardsAccountAndGoesAtAnyKeyOrClick() {
        TableWindow t;
        Game().Board->NewHistory("");
        Game().Board->AddPlayToHistory(NORTH, "9C", "Pkup");
        Game().Board->AddPlayToHistory(NORTH, "KD", "Discard");
        Game().Indicator->SetPosition(SOUTH);
        std::vector<int> drawn;
        // The paint callback records each card code drawn; 71 by 96 is the card size the window
        // lays out with.
        frmLast dlg([&](QPainter&, int card, int, int) { drawn.push_back(card); }, QSize(71, 96));
        // The expected title, texts and whether there is a play come straight from the board.
        const LastPlayInfo info = Game().Board->DrawLastPlay();
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.windowTitle(), QString::fromStdString(info.title));
        QVERIFY(dlg.Texts().contains(QString::fromStdString(info.heading)));
        QVERIFY(dlg.Texts().contains(QString::fromStdString(info.playedBy)));
        QCOMPARE(dlg.Info().hasPlay, info.hasPlay);
        // Drawing is checked only when the board reports a play; repaint paints at once.
        if (info.hasPlay) {
            dlg.repaint();
            QVERIFY(!drawn.empty());
        }
        // The texts sit right of three card widths.
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("lblTitle"))->x() >= 3 * 71);
        QTest::keyClick(&dlg, Qt::Key_Q);
        QVERIFY(!dlg.isVisible());
        // Reopened so that a click, too, can be shown to close it.
        QVERIFY(ShowActive(dlg));
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!dlg.isVisible());
    }

    // Each seat's passed cards in a row under its name; the window holds every card
    // and goes at any key or click.
    void passedCardsLieInARowUnderEachSeat() {
        TableWindow t;
        // Four turns of history with 7H as the first upcard; each row's passed cards are read from
        // these lines.
        Game().Board->NewHistory("01 North Pass (DW: 40)\r\n02 South Draw 9C Discard KD  (DW: 38)\r\n"
                                 "03 North Draw 4S Discard 7C  (DW: 35)\r\n04 South Draw 2H Discard 3D  (DW: 33)\r\n");
        Game().Stock->SetOriginalDiscard(TextToCard("7H"));
        std::vector<std::pair<int, QPoint>> drawn;
        const QSize card(71, 96);
        // The paint callback records each card with the point it is drawn at.
        frmPassed dlg([&](QPainter&, int c, int x, int y) { drawn.emplace_back(c, QPoint(x, y)); }, card);
        QVERIFY(ShowActive(dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Passed Cards"));
        const PassedCardsView& view = dlg.View();
        QCOMPARE(int(view.rows.size()), 2);
        QCOMPARE(int(dlg.NameLabels().size()), 2);
        QVERIFY(dlg.NameLabels()[0]->text().startsWith(QString::fromStdString(Game().Player->GetName(NORTH))));
        QVERIFY(dlg.NameLabels()[0]->text().contains(QStringLiteral("declined the upcard, then let 1 go by")));
        QVERIFY(dlg.NameLabels()[1]->text().contains(QStringLiteral("let 2 go by")));
        // Cleared because showing the window already painted once; only this repaint's cards are
        // counted.
        drawn.clear();
        dlg.repaint();
        // North: the 7H declined, the KD passed; South: the 7H and the 7C.
        QCOMPARE(int(drawn.size()), 4);
        const std::vector<std::string> order = {"7H", "KD", "7H", "7C"};
        for (size_t i = 0; i < drawn.size(); ++i) QCOMPARE(CardToText(drawn[i].first), order[i]);
        const QRect inside = dlg.rect();
        for (size_t r = 0; r < dlg.CardPlaces().size(); ++r) {
            const QRect label = dlg.NameLabels()[r]->geometry();
            QVERIFY(inside.contains(label));
            for (const QRect& place : dlg.CardPlaces()[r]) {
                // Under its seat's name, inside the window, the row left to right.
                QVERIFY(place.top() > label.bottom());
                QVERIFY(inside.contains(place));
                QCOMPARE(place.size(), card);
            }
            // A row's last card ends above the next seat's name, so the rows never overlap.
            if (r + 1 < dlg.CardPlaces().size())
                QVERIFY(dlg.CardPlaces()[r].back().bottom() < dlg.NameLabels()[r + 1]->geometry().top());
        }
        QVERIFY(dlg.CardPlaces()[0][1].left() > dlg.CardPlaces()[0][0].left());
        QVERIFY(inside.contains(dlg.findChild<QPushButton*>(QStringLiteral("butOK"))->geometry()));
        QTest::keyClick(&dlg, Qt::Key_Q);
        QVERIFY(!dlg.isVisible());
        QVERIFY(ShowActive(dlg));
        QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!dlg.isVisible());
        // Before anyone moves it says so.
        Game().Board->NewHistory("");
        // With an empty history Fill removes every name row and shows the note.
        dlg.Fill();
        QVERIFY(dlg.NameLabels().empty());
        QVERIFY(dlg.findChild<QLabel*>(QStringLiteral("lblNote"))->text().contains(QStringLiteral("Nobody has moved")));
    }

    // Ctrl+G and Ctrl+L open windows that do not block and are found with Open; Ctrl+T and
    // Shift+Delete open modal ones, so their answer is queued first.
    void theMainWindowsKeysOpenTheWindows() {
        TableWindow t;
        Game().Opts->ResetOptions("");
        Game().Eng->m_strGameState = "DiscardOrMeld";
        frmView& view = t.host.View();
        QVERIFY(ShowAt(view, 1000, 720));
        QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(Open<frmGameInfo>());
        Open<frmGameInfo>()->hide();
        QTest::keyClick(&view, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(Open<frmLast>());
        Open<frmLast>()->hide();
        // Each tuple holds a key, its modifiers and the title of the window it must open.
        for (auto [key, mods, title] : {std::tuple{Qt::Key_T, Qt::ControlModifier, "Detailed Player Statistics"},
                                        std::tuple{Qt::Key_Delete, Qt::ShiftModifier, "Play History"}}) {
            QString seen;
            WhenNextDialog([&seen](QWidget* w) {
                seen = w->windowTitle();
                // Accepting closes the modal window so the key click returns.
                qobject_cast<QDialog*>(w)->accept();
            });
            QTest::keyClick(&view, key, mods);
            QCOMPARE(seen, QString::fromUtf8(title));
        }
    }
};

QTEST_MAIN(FrmStatsTest)
#include "frmStats_test.moc"
