// The option dialog and the help window, driven by keys and by the mouse.
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "options/frmOptsDlg.h"
#include "rules/clsScorecard.h"
#include "platform/qt_dialog_run.h"
#include "qt_table_window.h"
#include "table/frmHelp.h"
#include "qt_poll.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

frmOptsDlg* OpenDialog() { return qobject_cast<frmOptsDlg*>(TopDialog()); }

// Runs a command of the menus with the person's step acting on the window once it
// is up (and again at every later step while it returns false). A step that opens
// a window of its own (a nested dialog, a question) does so through Later, since
// the driver does not tick again while a step is running. A one-line question is
// answered with `typed`.
void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

void RunWithDialog(const std::string& caption, const std::function<bool(frmOptsDlg&)>& step, const QString& typed = {}) {
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* top = TopDialog();
        if (top && top->inherits("frmConfirm")) {
            QTest::keyClicks(top->focusWidget() ? top->focusWidget() : top, typed);
            QTest::keyClick(top, Qt::Key_Return);
            return;
        }
        if (frmOptsDlg* d = OpenDialog(); d && d->isVisible() && step(*d)) driver.stop();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (int i = 0; i < 4; ++i)
            if (QWidget* w = TopDialog()) w->close();
    });
    guard.start(60000);   // only for a dialog that never closes
    driver.start(30);
    Game().OptsDlg->ItemClickedAction(caption);
    QVERIFY2(guard.isActive(), "the dialog was left open");
}

int RowLabelled(const frmOptsDlg& d, const QString& label) {
    for (int i = 0; i < frmOptsDlg::kMaxRowButtons; ++i) {
        QPushButton* b = d.butOption(i);
        if (b && b->isVisible() && b->text().contains(label)) return i;
    }
    return -1;
}

}  // namespace

class FrmOptsDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_table = std::make_unique<TableWindow>();
        Game().Eng->m_strGameState = "Startup";
        Game().Opts->ResetOptions("");
        QVERIFY(ShowAt(m_table->host.View(), 1000, 760));
    }
    void cleanup() { m_table.reset(); }

    // By keys alone: Down to the knock limit, Right to change it (at once), Up
    // from OK to the last row and Down back to OK, Enter on OK keeps the change.
    void gameRulesByKeys() {
        clsOpts& opts = *Game().Opts;
        QString knockBefore = QString::fromStdString(opts.GetOpt("KnockLim")), knockDuring;
        int lastRow = -99, backToOk = -99;
        int step = 0;
        RunWithDialog("Game Rules...", [&](frmOptsDlg& d) {
            if (step++ == 0) {
                QTest::keyClick(&d, Qt::Key_Up);
                lastRow = d.Focused();
                QTest::keyClick(&d, Qt::Key_Down);
                backToOk = d.Focused();
                const int knock = RowLabelled(d, QStringLiteral("Knock Limit"));
                for (int i = 0; d.Focused() != knock && i < 20; ++i) QTest::keyClick(&d, Qt::Key_Down);
                QTest::keyClick(&d, Qt::Key_Right);
                knockDuring = QString::fromStdString(opts.GetOpt("KnockLim"));
                for (int i = 0; d.Focused() != -3 && i < 20; ++i) QTest::keyClick(&d, Qt::Key_Down);
                // OK with rules that match no preset asks for their name.
                Later([&d] { QTest::keyClick(&d, Qt::Key_Return); });
            }
            return false;
        }, QStringLiteral("Gin Only"));   // spaces go from a preset's name
        QCOMPARE(lastRow, Game().OptsDlg->GetMaxOpts() - 1);
        QCOMPARE(backToOk, -3);
        QCOMPARE(knockBefore, QStringLiteral("10"));
        QCOMPARE(knockDuring, QStringLiteral("Gin"));
        QCOMPARE(QString::fromStdString(opts.GetOpt("KnockLim")), QStringLiteral("Gin"));
        QVERIFY(Game().Eng->m_flgRedealHand);
        QVERIFY(!OpenDialog());
        QVERIFY2(QString::fromStdString(opts.GetPresetNames(true)).contains(QStringLiteral("`GinOnly`")),
                 opts.GetPresetNames(true).c_str());
    }

    // By mouse: the drop-down list of a row and an item picked from it; then
    // Cancel puts the rules back as they were.
    void dropDownByMouseAndCancel() {
        clsOpts& opts = *Game().Opts;
        QString during;
        bool listOpened = false, darkened = false;
        RunWithDialog("Game Rules...", [&](frmOptsDlg& d) {
            const int row = RowLabelled(d, QStringLiteral("Game End"));
            if (row < 0) return false;
            QTest::mouseClick(d.butOption(row), Qt::LeftButton);
            OptsDropDown* list = d.DropDown();
            listOpened = list && list->Count() == 5;
            if (!list) return true;
            const QImage shot = d.grab().toImage();
            darkened = shot.pixelColor(8, 8).lightness() < 60;
            QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRect(1).center());   // "150"
            during = QString::fromStdString(opts.GetOpt("EndPts"));
            QTest::mouseClick(d.butCancel(), Qt::LeftButton);
            return true;
        });
        QVERIFY(listOpened);
        QVERIFY(darkened);
        QCOMPARE(during, QStringLiteral("150"));
        QCOMPARE(QString::fromStdString(opts.GetOpt("EndPts")), QStringLiteral("100"));
    }

    // A view option changed through the art settings reaches the running game,
    // and the autosave's option list carries it.
    void aViewOptionThroughTheMenus() {
        clsOpts& opts = *Game().Opts;
        const std::string before = opts.GetOpt("VSP");
        RunWithDialog("Art Settings...", [&](frmOptsDlg& d) {
            const int row = RowLabelled(d, QStringLiteral("Scorecard"));
            if (row < 0) return false;
            QTest::mouseClick(d.butOption(row), Qt::LeftButton);
            if (OptsDropDown* list = d.DropDown()) QTest::mouseClick(list, Qt::LeftButton, {}, list->ItemRect(1).center());
            QTest::mouseClick(d.butOK(), Qt::LeftButton);
            return true;
        });
        QCOMPARE(before, std::string("Y"));
        QCOMPARE(opts.GetOpt("VSP"), std::string("N"));
        QVERIFY(!Game().Scorecard->m_flgIsVisible);
    }

    // A nested dialog shows its rows in the same window with Back; Escape comes
    // back to the caller's rows, Escape again closes the menu.
    void nestedDialogAndBack() {
        QStringList seen;
        int step = 0;
        RunWithDialog("Settings", [&](frmOptsDlg& d) {
            seen << d.windowTitle() + QLatin1Char('|') + d.butCancel()->text();
            if (step == 0) {
                ++step;
                QPushButton* row = d.butOption(RowLabelled(d, QStringLiteral("Player Preferences")));
                Later([row] { QTest::mouseClick(row, Qt::LeftButton); });
                return false;
            }
            if (step == 1 && d.windowTitle() == QStringLiteral("Player Preferences")) {
                ++step;
                Later([&d] { QTest::keyClick(&d, Qt::Key_Escape); });
                return false;
            }
            if (step == 2 && d.windowTitle() == QStringLiteral("Settings Menu")) {
                ++step;
                QTest::keyClick(&d, Qt::Key_Escape);
                return true;
            }
            return false;
        });
        QVERIFY2(seen.contains(QStringLiteral("Player Preferences|&Back")), qPrintable(seen.join(',')));
        QCOMPARE(step, 3);
        QVERIFY(!OpenDialog());
        QVERIFY(Game().OptsDlg->CaptionStack().empty());
    }

    // Help from the dialog lands on the dialog's page; every topic the game asks
    // for names a page that exists.
    void helpOpensAtThePageOfTheWindow() {
        const QString folder = frmHelp::Folder();
        QVERIFY(!folder.isEmpty());
        for (const char* topic : {"Contents", "Rules", "About", "Keys", "Settings Menu", "Show Menu", "Practice Menu",
                                  "Art Settings", "Help Menu", "Game Rules", "Player Preferences", "Game Menu", "Score",
                                  "Winner", "Score History", "Play History", "Sounds", "Volumes", "Pictures", "Glossary", "Chat",
                                  // a lesson's keywords, in capitals and in the plural
                                  "Keyword:MELD", "Keyword:knocks", "Keyword:Deadwood"}) {
            const QString page = frmHelp::PageFor(QString::fromLatin1(topic));
            QVERIFY2(QFileInfo::exists(folder + '/' + page.section('#', 0, 0)), topic);
            frmHelp help(nullptr);
            help.Open(page);
            QVERIFY2(!help.Browser()->toPlainText().isEmpty(), topic);
            if (page.contains('#')) QVERIFY2(help.ScrollToHeading(page.section('#', 1)), qPrintable(page));
        }
        QString helpPage;
        QObject watching;   // the help may outlive the dialog it was asked from
        RunWithDialog("Game Rules...", [&](frmOptsDlg& d) {
            Until(&watching, [&] {
                auto* help = qobject_cast<frmHelp*>(TopDialog());
                if (!help || !help->isVisible()) return false;
                helpPage = help->CurrentPage();
                help->close();
                return true;
            });
            QTest::keyClick(&d, Qt::Key_H);
            QTest::keyClick(&d, Qt::Key_Escape);
            return true;
        });
        QTRY_VERIFY(!helpPage.isEmpty());
        QCOMPARE(helpPage, frmHelp::PageFor(QStringLiteral("Game Rules")).section('#', 0, 0));
    }

    // The game menu is a picture per entry; a picture chosen runs its entry (here
    // the help menu, left with Back, which shows the game menu again).
    void gameMenuByMouse() {
        QStringList entries, titles;
        int rounds = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* top = TopDialog();
            if (!top || !top->isVisible()) return;
            titles << top->windowTitle();
            if (auto* d = qobject_cast<frmOptsDlg*>(top)) {
                QTest::keyClick(d, Qt::Key_Escape);   // Back to the game menu
                return;
            }
            const QList<QToolButton*> cells = top->findChildren<QToolButton*>();
            if (entries.isEmpty()) {
                for (QToolButton* c : cells) entries << c->accessibleName();
                QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
                top->grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/game-menu.png"));
            }
            if (rounds++ == 0) {
                for (QToolButton* c : cells)
                    if (c->accessibleName().endsWith(QStringLiteral("Help"))) QTest::mouseClick(c, Qt::LeftButton);
            } else {
                qobject_cast<QDialog*>(top)->reject();
            }
        });
        driver.start(30);
        Game().OptsDlg->ItemClickedAction("Game Menu");
        driver.stop();
        QCOMPARE(entries, (QStringList{QStringLiteral("New Game"), QStringLiteral("Practice"),
                                       QStringLiteral("Settings"), QStringLiteral("History"),
                                       QStringLiteral("Help"), QStringLiteral("Exit")}));
        QCOMPARE(titles.value(0), QStringLiteral("Game Menu"));
        QVERIFY2(titles.contains(QStringLiteral("Help Menu")), qPrintable(titles.join(',')));
        QVERIFY2(titles.last() == QStringLiteral("Game Menu"), qPrintable(titles.join(QLatin1Char(','))));
        QVERIFY(Game().OptsDlg->CaptionStack().empty());
    }

    // The dialog as a person sees it, for a look by eye.
    void screenshotOfTheOptionsDialog() {
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        bool saved = false;
        RunWithDialog("Art Settings...", [&](frmOptsDlg& d) {
            saved = d.width() > 300 && d.height() > 300 &&
                    d.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/options-art-settings.png"));
            QTest::keyClick(&d, Qt::Key_Escape);
            return true;
        });
        QVERIFY(saved);
    }

    // Every menu's rows and buttons show their whole text, one under another,
    // inside the dialog. ctest runs this again with the desktop's text at 150% and
    // 200% and on a screen of pixel ratio 2; the screenshots carry the scale.
    void everyTextFitsItsButton() {
        const QString scale = qEnvironmentVariable("CRESTGIN_SCALE_NAME", QStringLiteral("100"));
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QStringList faults;
        for (const char* menu : {"Settings", "History...", "Practice...", "Art Settings...", "Help Menu", "Game Rules...",
                                 "Player Preferences..."}) {
            bool checked = false;
            RunWithDialog(menu, [&](frmOptsDlg& d) {
                std::vector<QPushButton*> buttons;
                for (int i = 0; i < frmOptsDlg::kMaxRowButtons; ++i)
                    if (d.butOption(i)->isVisible()) buttons.push_back(d.butOption(i));
                for (const char* name : {"butOK", "butCancel", "butHelp"}) buttons.push_back(d.findChild<QPushButton*>(name));
                QRect previous;
                for (QPushButton* b : buttons) {
                    const QFontMetrics fm(b->font());
                    QString text = b->text();
                    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QStringLiteral("\x01"), QStringLiteral("&"));
                    const QString what = QStringLiteral("%1 > %2 at %3%: ").arg(QLatin1String(menu), text, scale);
                    // Room for the text and the button's own padding either side.
                    if (fm.horizontalAdvance(text) + 24 > b->width()) faults << what + QStringLiteral("cut off");
                    if (fm.height() + 4 > b->height()) faults << what + QStringLiteral("too low for its text");
                    if (!d.rect().contains(b->geometry())) faults << what + QStringLiteral("outside the dialog");
                    if (!b->objectName().startsWith(QStringLiteral("butOption"))) continue;
                    if (previous.intersects(b->geometry())) faults << what + QStringLiteral("overlaps the row above");
                    previous = b->geometry();
                }
                // OK, Cancel and Help stand under the rows: OK at the left edge, Help
                // at the right, Cancel in the middle.
                const QRect ok = buttons[buttons.size() - 3]->geometry(), cancel = buttons[buttons.size() - 2]->geometry(),
                            help = buttons.back()->geometry();
                const QRect row = d.butOption(0)->geometry();
                if (ok.left() != row.left() || help.right() != row.right() || std::abs(cancel.center().x() - row.center().x()) > 1 ||
                    ok.intersects(cancel) || cancel.intersects(help))
                    faults << QStringLiteral("%1 at %2%: OK, Cancel and Help out of line").arg(QLatin1String(menu), scale);
                checked = true;
                if (QString::fromLatin1(menu) == QStringLiteral("Art Settings..."))
                    d.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/options-art-settings-%1.png").arg(scale));
                QTest::keyClick(&d, Qt::Key_Escape);
                return true;
            });
            QVERIFY2(checked, menu);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<TableWindow> m_table;
};

QTEST_MAIN(FrmOptsDlgTest)
#include "frmOptsDlg_test.moc"
