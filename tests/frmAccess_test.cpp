// The table as assistive technology walks it, in a dealt hand under the offscreen
// platform: the window's interface and its children, their names, states and
// places, and the events that make a reader speak.
#include "core/cards.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "support/four_seat_deal.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "table/qt_table_access.h"
#include "table/table_access.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QAccessible>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;   // the child's name when the event came
};
std::vector<Heard> g_heard;

void Listen(QAccessibleEvent* e) {
    QString name;
    if (QAccessibleInterface* iface = e->accessibleInterface()) name = iface->text(QAccessible::Name);
    g_heard.push_back({e->type(), e->object(), e->child(), name});
}

// Everything the window's interface holds, child by child.
QList<QAccessibleInterface*> Children(QAccessibleInterface* table) {
    QList<QAccessibleInterface*> out;
    for (int i = 0; i < table->childCount(); ++i) out << table->child(i);
    return out;
}

}  // namespace

class FrmAccessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The offscreen platform has no accessibility bridge, so QAccessible stays
        // inactive and never passes events on: the table's own listener hears them.
        SetTableAccessListener(Listen);
    }
    void cleanupTestCase() { SetTableAccessListener({}); }

    void theTableReadsAsItIsDealt() {
        TableWindow t;
        DealFourSeats({"QD", "KD", "2H"});
        clsHand& hand = *Game().Hand;
        const int raised = hand.GetCard(SOUTH, clsTable::SlotOfVisualIndex(2));
        hand.SetCardPopup(raised);
        frmView& view = t.host.View();
        QVERIFY(ShowAt(view, 900, 700));
        view.SetPrompt(QStringLiteral("Click the discard pile"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Pane);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Card table"));
        const QList<QAccessibleInterface*> kids = Children(table);
        QVERIFY(kids.size() >= 16);
        const QRect screen(view.mapToGlobal(QPoint(0, 0)), view.size());
        for (int k = 0; k < 10; ++k) {
            QAccessibleInterface* card = kids[k];
            QCOMPARE(card->role(), QAccessible::ListItem);
            QCOMPARE(card->text(QAccessible::Name), QString::fromStdString(CardName(hand.GetCard(SOUTH, clsTable::SlotOfVisualIndex(k)))));
            QCOMPARE(card->state().selected, k == 2);
            QCOMPARE(card->parent(), table);
            QCOMPARE(table->indexOfChild(card), k);
            QVERIFY2(screen.contains(card->rect()), qPrintable(QStringLiteral("card %1 lies off the window").arg(k)));
            // The reader's pointer finds the card where it is drawn (a raised card's top strip is its own).
            QCOMPARE(table->childAt(card->rect().left() + 3, card->rect().top() + 3), card);
        }
        QStringList rest;
        for (int i = 10; i < kids.size(); ++i) rest << kids[i]->text(QAccessible::Name);
        QCOMPARE(rest.value(0), QStringLiteral("Stock: 3 cards"));
        QCOMPARE(rest.value(1), QStringLiteral("Discard pile: Four of Hearts"));
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            const QString line = rest.value(2 + seat);
            const QString name = QString::fromStdString(Game().Player->GetName(seat));
            QVERIFY2(line.contains(name) && line.contains(QStringLiteral("10 cards")) &&
                         line.contains(QStringLiteral("score %1").arg(Game().Scorecard->GetScore(seat))),
                     qPrintable(line));
        }
        QCOMPARE(kids[kids.size() - 2]->text(QAccessible::Name), QStringLiteral("Click the discard pile"));
        QCOMPARE(kids[kids.size() - 2]->text(QAccessible::Description), QStringLiteral("Prompt"));
    }

    // A changed prompt or status line is announced on its own child, once; the
    // arrow keys draw the reader to the card the keyboard moved to.
    void changesAreAnnounced() {
        TableWindow t;
        DealFourSeats({"QD", "KD", "2H"});
        frmView& view = t.host.View();
        QVERIFY(ShowAt(view, 900, 700));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        struct Case {
            const char* what;
            std::function<void(const QString&)> set;
            AccessKind kind;
        };
        const Case cases[] = {
            {"prompt", [&](const QString& s) { view.SetPrompt(s); }, AccessKind::Prompt},
            {"status", [&](const QString& s) { view.SetStatus(s); }, AccessKind::Status},
        };
        for (const Case& c : cases) {
            const QString text = QStringLiteral("Now the %1 says this").arg(QLatin1String(c.what));
            g_heard.clear();
            c.set(text);
            c.set(text);   // the same again says nothing new
            const int index = IndexOfAccessItem(view.AccessItems(), c.kind);
            int named = 0;
            for (const Heard& h : g_heard)
                if (h.type == QAccessible::NameChanged && h.object == &view) {
                    ++named;
                    QCOMPARE(h.child, index);
                    QCOMPARE(h.name, text);
                    QCOMPARE(table->child(h.child)->text(QAccessible::Name), text);
                }
            QVERIFY2(named == 1, qPrintable(QStringLiteral("%1: %2 events").arg(QLatin1String(c.what)).arg(named)));
        }
        // South is to discard: the arrows walk the hand.
        g_heard.clear();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Right);
        const std::vector<AccessItem> items = view.AccessItems();
        const int focused = static_cast<int>(std::find_if(items.begin(), items.end(), [](const AccessItem& i) { return i.focused; }) - items.begin());
        QVERIFY(focused < 10);
        auto focusEvent = std::find_if(g_heard.begin(), g_heard.end(), [](const Heard& h) { return h.type == QAccessible::Focus; });
        QVERIFY(focusEvent != g_heard.end());
        QCOMPARE(focusEvent->child, focused);
        QCOMPARE(focusEvent->name, QString::fromStdString(items[static_cast<size_t>(focused)].name));
        QCOMPARE(table->focusChild(), table->child(focused));
    }
};

QTEST_MAIN(FrmAccessTest)
#include "frmAccess_test.moc"
