// The random person again, this time with real mouse and key events on the
// window of the real program: menus that pop up get a random item (or none),
// questions a random answer. At every wait the position must be whole and one the
// game could save and read back.
#include "platform/qt_dialog_run.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/random.h"
#include "core/seats.h"
#include "core/startup.h"
#include "core/waits.h"
#include "platform/qt_host.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"
#include "table/frmConfirm.h"
#include "table/frmView.h"
#include "table/table_menus.h"
#include "support/random_person.h"
#include "test_support.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

Qt::Key QtKey(int code) {
    if (code >= 'A' && code <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
    switch (code) {
        case 13: return Qt::Key_Return;
        case 27: return Qt::Key_Escape;
        case 9: return Qt::Key_Tab;
        case 32: return Qt::Key_Space;
        case 37: return Qt::Key_Left;
        case 38: return Qt::Key_Up;
        case 39: return Qt::Key_Right;
        case 40: return Qt::Key_Down;
        default: return Qt::Key_X;
    }
}

// Real events on the window; a menu or a question that comes up is answered by
// the popup watcher below while the event is still being handled.
class WindowInputSink : public InputSink {
public:
    explicit WindowInputSink(frmView& view) : m_view(view) {}
    void Click(int button, int x, int y) override {
        QTest::mouseClick(&m_view, button == 2 ? Qt::RightButton : Qt::LeftButton, {}, QPoint(x, y));
    }
    void DoubleClick(int x, int y) override {
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseDClick(&m_view, Qt::LeftButton, {}, QPoint(x, y));
    }
    void Drag(int fromX, int fromY, int toX, int toY) override {
        QTest::mousePress(&m_view, Qt::LeftButton, {}, QPoint(fromX, fromY));
        QTest::mouseMove(&m_view, QPoint((fromX + toX) / 2, (fromY + toY) / 2));
        QTest::mouseMove(&m_view, QPoint(toX, toY));
        QTest::mouseRelease(&m_view, Qt::LeftButton, {}, QPoint(toX, toY));
    }
    void Key(int code) override { QTest::keyClick(&m_view, QtKey(code)); }
    void Type(const std::string& lowercase) override { QTest::keyClicks(&m_view, QString::fromStdString(lowercase)); }
    void Command(PersonCommand command) override {
        switch (command) {
            case PersonCommand::Hint: QTest::keyClick(&m_view, Qt::Key_H, Qt::ControlModifier); break;
            case PersonCommand::TakeBack: QTest::keyClick(&m_view, Qt::Key_Z, Qt::ControlModifier); break;
            case PersonCommand::Playout: QTest::keyClick(&m_view, Qt::Key_P, Qt::ControlModifier); break;
            case PersonCommand::ReplayHand: QTest::keyClick(&m_view, Qt::Key_B, Qt::ControlModifier); break;
            case PersonCommand::NewGame: QTest::keyClick(&m_view, Qt::Key_N, Qt::ControlModifier); break;
            // No key of their own: the game menu's items, as the person would choose them.
            case PersonCommand::Redeal: RunMenuCommand(menu::RedealHand, NOBODY); break;
            case PersonCommand::AutoHint: RunMenuCommand(menu::AutoHint, NOBODY); break;
            case PersonCommand::PlayRecommended: RunMenuCommand(menu::PlayRecommended, NOBODY); break;
        }
    }
    void Resize(int width, int height) override { m_view.resize(width, height); }

private:
    frmView& m_view;
};

// Answers whatever pops up: a menu gets a random item (never Exit) or Escape, a
// question a random Yes or No, any other window is closed as its Continue would.
void AnswerPopups(RandomPerson& person, QtHost& host) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        std::vector<QAction*> actions;
        std::vector<std::string> captions;
        std::vector<bool> practice;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isEnabled() || !a->isVisible() || a->menu()) continue;
            const int id = a->data().toPoint().x();
            if (id == menu::Exit) continue;
            actions.push_back(a);
            captions.push_back(a->text().toStdString());
            practice.push_back(IsPracticeMenuItem(id));
        }
        const int k = person.ChooseMenuItem(captions, practice);
        if (k < 0) {
            menu->close();
            return;
        }
        menu->setActiveAction(actions[static_cast<size_t>(k)]);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
    }
    QWidget* modal = TopDialog();
    if (!modal) return;
    if (qobject_cast<frmConfirm*>(modal)) {
        const bool yes = person.Answers().front();
        person.inputs.push_back(yes ? "answer yes" : "answer no");
        QTest::keyClick(modal, yes ? Qt::Key_Y : Qt::Key_N);
        // A box with OK alone takes neither: Enter closes it.
        if (TopDialog() == modal) QTest::keyClick(modal, Qt::Key_Return);
        return;
    }
    host.CloseOpenDialogs();
}

}  // namespace

class FrmRandomInputTest : public QObject {
    Q_OBJECT
private slots:
    void randomClicksAndKeysOnTheWindowKeepTheGameWhole() {
        for (uint32_t seed : {3u, 8u}) {
            TempDir dir;
            QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
            GameScope scope(host);
            frmView& view = host.View();
            RandomPerson person(seed);
            person.budget = 250;
            WindowInputSink sink(view);
            person.sink = &sink;
            std::string breach;
            bool seeded = false;

            QTimer popups;
            QObject::connect(&popups, &QTimer::timeout, [&] { AnswerPopups(person, host); });
            QTimer driver;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !view.isVisible()) return;
                if (TopDialog() || QApplication::activePopupWidget()) return;
                clsEngRummy& eng = *Game().Eng;
                if (!seeded) {
                    seeded = true;
                    SeedRandom(static_cast<int32_t>(seed));
                }
                eng.m_sngDelaySecs = 0;
                if (person.Spent() || !breach.empty()) {
                    view.close();
                    return;
                }
                const bool asked = IsWaitingForHuman() && Game().Eng->m_Input.m_flgNotSelected;
                if (asked) {
                    if (std::string wrong = CheckWaitingPosition(); !wrong.empty()) {
                        breach = wrong;
                        view.close();
                        return;
                    }
                    person.ActWhileAsked();
                } else {
                    person.ActWhileWaiting();
                }
            });
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, &view, [&] { view.close(); });
            popups.start(20);
            driver.start(15);
            guard.start(90000);
            Main("", "crestgin");
            QVERIFY2(breach.empty(), ("seed " + std::to_string(seed) + ": " + breach + "\n" + person.Tail(60)).c_str());
            // The person really played: most of its inputs were made.
            QVERIFY2(static_cast<int>(person.inputs.size()) >= person.budget * 3 / 4, person.Tail(20).c_str());
        }
    }
};

QTEST_MAIN(FrmRandomInputTest)
#include "frmRandomInput_test.moc"
