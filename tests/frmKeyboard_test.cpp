// The game without a mouse, under the offscreen platform: a whole hand played with
// keys alone, from the cut to the closed score window; then every menu and window
// reached from the table by keys, each walked as a screen reader walks it (no
// button or field without a name) and closed again with Escape or Enter.
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/startup.h"
#include "ai/clsAIRummy.h"
#include "options/frmOptsDlg.h"
#include "platform/qt_dialog_run.h"
#include "rules/qt_brass_dialog.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"
#include "table/frmSelect.h"
#include "table/frmView.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// The window the keys go to now: a pop-up menu, a modal window, or a window of
// its own beside the table.
QWidget* WindowOverTable(const QWidget& table) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = TopDialog()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        // The start-up picture leaves by itself and takes no keys.
        if (w != &table && w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop &&
            !w->inherits("frmStartup"))
            return w;
    return nullptr;
}

// Buttons and fields a screen reader must be able to name.
bool NeedsName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::MenuItem:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree: return true;
        default: return false;
    }
}

// Every visible button or field without a name, below an interface.
void Nameless(QAccessibleInterface* iface, const QString& where, QStringList& out, int depth = 0) {
    if (!iface || depth > 12) return;
    const QAccessible::State state = iface->state();
    if (state.invisible) return;
    if (NeedsName(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* o = iface->object();
        out << QStringLiteral("%1: %2 %3").arg(where, o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("item"),
                                                o ? o->objectName() : QString());
    }
    // A list's rows are named by their text; the list itself is what is checked.
    if (iface->role() == QAccessible::List || iface->role() == QAccessible::Table || iface->role() == QAccessible::Tree) return;
    for (int i = 0; i < iface->childCount(); ++i) Nameless(iface->child(i), where, out, depth + 1);
}

// A way into a window from the table: a key, then the captions chosen on the way.
struct Probe {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QStringList path;
};

QString Caption(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

struct Run {
    bool southKnocked = false;
    int southDraws = 0, southDiscards = 0;
    bool handScored = false;
    bool anyMouse = false;
    QStringList windowsSeen;   // class and title of every window the keys opened
    QStringList nameless;
    QStringList probesWithoutWindow;
    QStringList stuck;
    std::set<QString> windowClasses;
};

// Stacks South's hand for a quick knock (three runs, a two, a king to throw). See
// the mouse-and-keyboard run to the knock for the same stacking; answers the card to throw.
int StackForKnock() {
    clsHand& h = *Game().Hand;
    clsStock& s = *Game().Stock;
    std::vector<int> wanted;
    auto free = [&](int c) { return s.IsCardInDiscard(c) == NO_CARD && std::find(wanted.begin(), wanted.end(), c) == wanted.end(); };
    for (int suit = 0; suit < 4 && wanted.size() < 9; ++suit)
        for (int r = 1; r + 2 <= 11 && wanted.size() < 9; r += 3)
            if (free(MakeCard(r, suit)) && free(MakeCard(r + 1, suit)) && free(MakeCard(r + 2, suit)))
                for (int k = 0; k < 3; ++k) wanted.push_back(MakeCard(r + k, suit));
    for (int suit = 0; suit < 4 && wanted.size() < 10; ++suit)
        if (free(MakeCard(0, suit))) wanted.push_back(MakeCard(0, suit));
    for (int suit = 0; suit < 4 && wanted.size() < 11; ++suit)
        if (free(MakeCard(11, suit))) wanted.push_back(MakeCard(11, suit));
    std::vector<int> give;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i)
        if (int c = h.GetCard(SOUTH, i); c != NO_CARD && std::find(wanted.begin(), wanted.end(), c) == wanted.end()) give.push_back(c);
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

Run PlayAndOpenEverything(const std::vector<Probe>& probes) {
    Run run;
    TempDir dir;
    StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Keys");
    QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
    GameScope scope(host);
    frmView& view = host.View();
    const bool trace = qEnvironmentVariableIsSet("KEYS_TRACE");
    auto key = [&](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        if (trace) qInfo("%s <- %s", w->metaObject()->className(), qPrintable(QKeySequence(k | m).toString()));
        QTest::keyClick(w, k, m);
    };
    // A key that may open a window of its own returns only once that window is
    // closed: it is sent from a timer of its own, so the answering timer keeps running.
    auto keyLater = [&](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, [&, target, k, m] {
            if (target) key(target, k, m);
        });
    };

    enum class Phase { Play, Menus, Done } phase = Phase::Play;
    bool stacked = false;
    int scored = 0;   // the hands scored so far
    int knockWith = NO_CARD, discards = 0;
    size_t probe = 0;
    int step = 0;              // how far along the probe's path
    bool probeOpen = false;    // the probe's key is being handled (a window may be open)
    bool sawWindow = false;
    std::map<QWidget*, int> presses;   // keys sent to each window since it came up
    std::set<QString> walked;

    // Windows and menus: walked once, then driven along the path or closed.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* top = WindowOverTable(view);
        if (trace && top) qInfo("  over the table: %s", top->metaObject()->className());
        if (!top || !top->isVisible()) return;
        sawWindow = true;
        QString title = top->windowTitle();
        if (auto* opts = qobject_cast<frmOptsDlg*>(top); opts && opts->butOption(0)) title += QLatin1Char('|') + Caption(opts->butOption(0)->text());
        const QString id = QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + title;
        if (!walked.count(id)) {
            walked.insert(id);
            run.windowsSeen << id;
            run.windowClasses.insert(QString::fromLatin1(top->metaObject()->className()));
            Nameless(QAccessible::queryAccessibleInterface(top), id, run.nameless);
        }
        const QStringList path = phase == Phase::Menus && probe < probes.size() ? probes[probe].path : QStringList();
        if (++presses[top] > 60) {
            run.stuck << id;
            if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
            return;
        }
        if (step < path.size()) {
            const QString want = path[step];
            if (auto* menu = qobject_cast<frmSelect*>(top)) {
                const QList<QToolButton*> cells = menu->findChildren<QToolButton*>();
                int target = -1;
                for (int i = 0; i < cells.size(); ++i)
                    if (cells[i]->accessibleName().startsWith(want)) target = i;
                if (target < 0) return run.stuck << id + QStringLiteral(" has no ") + want, keyLater(top, Qt::Key_Escape);
                if (menu->Form().Highlight() != target) return keyLater(top, Qt::Key_Right);
                ++step;
                return keyLater(top, Qt::Key_Return);
            }
            if (auto* menu = qobject_cast<QMenu*>(top)) {
                QAction* target = nullptr;
                for (QAction* a : menu->actions())
                    if (!a->isSeparator() && Caption(a->text()).startsWith(want)) target = a;
                if (!target) return run.stuck << id + QStringLiteral(" has no ") + want, keyLater(top, Qt::Key_Escape);
                if (menu->activeAction() != target) return keyLater(top, Qt::Key_Down);
                ++step;
                return keyLater(top, Qt::Key_Return);
            }
            if (auto* opts = qobject_cast<frmOptsDlg*>(top)) {
                const int at = opts->Focused();
                if (at >= 0 && opts->butOption(at) && Caption(opts->butOption(at)->text()).startsWith(want)) {
                    ++step;
                    return keyLater(top, Qt::Key_Return);
                }
                return keyLater(top, Qt::Key_Down);
            }
        }
        // At the end of the way in (or during the hand): the score window goes on
        // with Enter, everything else closes with Escape.
        keyLater(top, phase == Phase::Play ? Qt::Key_Return : Qt::Key_Escape);
    });

    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !Game().Stock || !Game().AIRummy || !view.isVisible()) return;
        if (WindowOverTable(view)) return;
        Game().Eng->m_sngDelaySecs = 0;
        clsHand& hand = *Game().Hand;
        clsScorecard& pad = *Game().Scorecard;
        const std::string state = Game().Eng->m_strGameState;
        if (phase == Phase::Play) {
            if (pad.GetScoredHandNum() != scored) {
                scored = pad.GetScoredHandNum();
                if (run.southKnocked) {
                    run.handScored = true;
                    phase = Phase::Menus;
                    return;
                }
                // A computer seat went out first: South tries again in the next hand.
                stacked = false;
                knockWith = NO_CARD;
                discards = 0;
            }
            if (!clsTable::Input().m_flgNotSelected) return;
            if (Game().Deck->m_flgCuttingDeck) return key(&view, Qt::Key_Space);
            if (!Game().Indicator || Game().Indicator->GetPosition() != SOUTH) return;
            if (state == "PickupOrPass" || state == "Pickup") {
                if (state == "Pickup") ++run.southDraws;
                return key(&view, Qt::Key_S);
            }
            if (state != "DiscardOrMeld") return;
            if (discards >= 1 && !stacked && hand.GetPassSelectCount() == 0) {
                stacked = true;
                knockWith = StackForKnock();
                view.RefreshTable();
                return;
            }
            if (hand.GetPassSelectCount() == 0) {
                int slot = knockWith != NO_CARD ? hand.Card2Index(SOUTH, knockWith) : Game().AIRummy->ChooseDiscard(SOUTH);
                int card = hand.GetCard(SOUTH, slot);
                for (int i = 0; (card == NO_CARD || card == Game().Stock->m_iLastPickupFromDiscards) && i < clsHand::MAX_CARDS; ++i)
                    card = hand.GetCard(SOUTH, slot = i);
                return key(&view, hand.m_iHighLight != slot ? Qt::Key_Right : Qt::Key_Up);
            }
            if (pad.IsKnockerEnabled()) {
                run.southKnocked = true;
                return key(&view, Qt::Key_K);
            }
            ++discards;
            ++run.southDiscards;
            return key(&view, Qt::Key_Return);
        }
        if (phase != Phase::Menus || probeOpen) return;
        if (probe >= probes.size()) {
            phase = Phase::Done;
            view.close();
            return;
        }
        // One way in at a time: the key returns once its window has closed.
        probeOpen = true;
        sawWindow = false;
        step = 0;
        presses.clear();
        view.activateWindow();
        view.setFocus();
        QTimer::singleShot(0, [&] {
            const Probe& p = probes[probe];
            key(&view, p.key, p.mods);
            // A window shown beside the table returns at once: wait until the
            // answering timer has seen it (the limit only ends a probe that opened none).
            QTest::qWaitFor([&] { return sawWindow; }, 10000);
            if (trace)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) qInfo("  visible: %s %s", w->metaObject()->className(), qPrintable(w->windowTitle()));
            if (!sawWindow)
                run.probesWithoutWindow << QKeySequence(p.key | p.mods).toString() + QLatin1Char(' ') + p.path.join(QStringLiteral(" > "));
            ++probe;
            probeOpen = false;
        });
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &view, [&] { view.close(); });
    guard.start(100000);
    answer.start(20);
    driver.start(30);
    Main("", "crestgin");
    return run;
}

}  // namespace

class FrmKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void aHandAndEveryWindowWithoutAMouse() {
        const std::vector<Probe> probes = {
            {Qt::Key_Escape, {}, {}},
            {Qt::Key_Tab, {}, {"Practice"}},
            {Qt::Key_Escape, {}, {"Settings", "Art Settings"}},
            {Qt::Key_Escape, {}, {"Settings", "Player Preferences"}},
            {Qt::Key_Escape, {}, {"Settings", "Game Rules"}},
            {Qt::Key_Escape, {}, {"Settings", "Sound Settings"}},
            {Qt::Key_Escape, {}, {"Settings", "Change Players"}},
            {Qt::Key_Escape, {}, {"History", "Statistics"}},
            {Qt::Key_Escape, {}, {"History", "Play History"}},
            {Qt::Key_Escape, {}, {"History", "Score History"}},
            {Qt::Key_Escape, {}, {"Help", "About"}},
            {Qt::Key_F10, Qt::ShiftModifier, {}},
            {Qt::Key_Menu, {}, {}},
            {Qt::Key_F10, Qt::ShiftModifier, {"Adjust volumes"}},
            {Qt::Key_F10, Qt::ShiftModifier, {"Change Tables"}},
            {Qt::Key_T, Qt::ControlModifier, {}},
            {Qt::Key_G, Qt::ControlModifier, {}},
            {Qt::Key_L, Qt::ControlModifier, {}},
            {Qt::Key_Delete, Qt::ShiftModifier, {}},
            {Qt::Key_F1, {}, {}},
        };
        const Run run = PlayAndOpenEverything(probes);
        qInfo("%s", qPrintable(run.windowsSeen.join(QLatin1Char('\n'))));
        // South drew, threw and knocked by keys, and the hand was scored.
        QVERIFY(run.southDraws >= 1);
        QVERIFY(run.southDiscards >= 1);
        QVERIFY(run.southKnocked);
        QVERIFY(run.handScored);
        QVERIFY2(run.probesWithoutWindow.isEmpty(), qPrintable(run.probesWithoutWindow.join(QLatin1Char('\n'))));
        QVERIFY2(run.stuck.isEmpty(), qPrintable(run.stuck.join(QLatin1Char('\n'))));
        QStringList nameless = run.nameless;
        nameless.removeDuplicates();
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));
        // The windows the ways in lead to, each reached.
        for (const char* window : {"frmScore", "frmSelect", "frmOptsDlg", "frmSounds", "frmPersons", "frmStats", "frmHistory",
                                   "frmScoreHistory", "QMenu", "frmHelp", "frmVolumes", "frmGameInfo", "frmLast"})
            QVERIFY2(run.windowClasses.count(QString::fromLatin1(window)), qPrintable(window + QStringLiteral(" never opened; seen:\n") + run.windowsSeen.join(QLatin1Char('\n'))));
    }

    // Tab walks a brass window's buttons, the focused one wears a light edge that
    // shows in its pixels, and Space presses it; Enter stays the window's own.
    void brassButtonsTakeTheFocusVisibly() {
        TableWindow t;
        BrassDialog d;
        QVBoxLayout* column = d.MakeColumn();
        QPushButton* first = d.MakeButton(QStringLiteral("First"), QStringLiteral("first"));
        QPushButton* second = d.MakeButton(QStringLiteral("Second"), QStringLiteral("second"));
        column->addWidget(first);
        column->addWidget(second);
        int pressed = 0;
        QObject::connect(second, &QPushButton::clicked, [&] { ++pressed; });
        QVERIFY(ShowActive(d));
        QVERIFY(first->hasFocus());
        const QImage firstFocused = first->grab().toImage(), secondPlain = second->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        QVERIFY(first->grab().toImage() != firstFocused);
        QVERIFY(second->grab().toImage() != secondPlain);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(pressed, 0);   // no button is a default button
        QTest::keyClick(second, Qt::Key_Space);
        QCOMPARE(pressed, 1);
        // A click leaves the focus where it was.
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(second->hasFocus());
    }
};

QTEST_MAIN(FrmKeyboardTest)
#include "frmKeyboard_test.moc"
