/*
 * Exposes any widget that is also an AccessSource to Qt accessibility as a pane whose children are
 * item interfaces addressed by their position in the item list. InstallTableAccessibility
 * registers a factory that builds a TableAccessible for such widgets. That pane creates and
 * registers a TableItemAccessible for each index when one is first asked for, and deletes them
 * when it is destroyed. Every question (name, place, role, state, hit test, focus) calls
 * AccessItems() again, so answers follow the table as it is now. Announcements go through Send to
 * an optional listener and to QAccessible, and are skipped when neither listens.
 */
#include "table/qt_table_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

class TableAccessible;

// One item of the table; it is found again by its place in the list at every question.
class TableItemAccessible : public QAccessibleInterface {
public:
    // m_source is read only after m_table is checked, in isValid and Item. TableFactory hands in
    // one object as both table and source, so the QPointer going null also means the source is
    // gone.
    TableItemAccessible(QWidget* table, const AccessSource* source, int index) : m_table(table), m_source(source), m_index(index) {}

    // An index past the end of a shrunken list is invalid but stays registered, and it becomes
    // valid again if the list grows back.
    bool isValid() const override { return m_table && m_index < static_cast<int>(m_source->AccessItems().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table ? m_table->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table ? QAccessible::queryAccessibleInterface(m_table) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only Name and Description carry text. An index past the end reads a default AccessItem, so
    // both come back empty.
    QString text(QAccessible::Text t) const override {
        const AccessItem item = Item();
        if (t == QAccessible::Name) return QString::fromStdString(item.name);
        if (t == QAccessible::Description) return QString::fromStdString(item.description);
        return {};
    }

    // Item places are local to the table widget and are mapped to screen coordinates. An item at
    // (10, 20) in a table whose top-left sits at screen (100, 200) reports (110, 220). A zero
    // width means not on screen, which gives an empty rect.
    QRect rect() const override {
        const AccessItem item = Item();
        if (!m_table || item.w <= 0) return {};
        return {m_table->mapToGlobal(QPoint(item.x, item.y)), QSize(item.w, item.h)};
    }

    QAccessible::Role role() const override {
        switch (Item().kind) {
            case AccessKind::Card: return QAccessible::ListItem;
            case AccessKind::Stock:
            case AccessKind::Discard: return QAccessible::Button;
            // The knocker is announced as a button only while it can be pressed.
            case AccessKind::Knocker: return Item().pressable ? QAccessible::Button : QAccessible::StaticText;
            default: return QAccessible::StaticText;
        }
    }

    // A selected card is reported as both selected and checked. Focused is reported only while the
    // table widget itself has keyboard focus, so the reader is not told a card has focus while
    // another control holds it.
    QAccessible::State state() const override {
        QAccessible::State s;
        const AccessItem item = Item();
        if (item.w <= 0) s.invisible = true;
        if (item.kind == AccessKind::Card) {
            s.selectable = true;
            s.selected = item.selected;
            s.checkable = true;
            s.checked = item.selected;
            s.focusable = item.pressable;
            s.focused = item.focused && m_table && m_table->hasFocus();
        }
        if (item.kind == AccessKind::Prompt || item.kind == AccessKind::Status) s.readOnly = true;
        return s;
    }

private:
    // Gathers the whole list on each call and returns a copy of one entry, or a default entry when
    // the index is out of range.
    AccessItem Item() const {
        if (!m_table) return {};
        const std::vector<AccessItem> items = m_source->AccessItems();
        return m_index >= 0 && m_index < static_cast<int>(items.size()) ? items[static_cast<size_t>(m_index)] : AccessItem{};
    }

    QPointer<QWidget> m_table;
    const AccessSource* m_source;
    int m_index;
};

class TableAccessible : public QAccessibleWidget {
public:
    TableAccessible(QWidget* table, const AccessSource* source) : QAccessibleWidget(table, QAccessible::Pane, QStringLiteral("Card table")), m_source(source) {}
    // The child interfaces were handed to the registry by id, so they are deleted through it.
    ~TableAccessible() override {
        for (QAccessible::Id id : m_children) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Card table");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(m_source->AccessItems().size()); }
    // Fills m_children up to the asked index, so m_children[i] always holds the interface for
    // index i. Asking for child(3) first creates 0 to 3. Entries are never dropped when the list
    // shrinks; isValid covers them.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // The interfaces are made once per place and kept, as the registry owns them.
        while (static_cast<int>(m_children.size()) <= index) {
            auto* item = new TableItemAccessible(widget(), m_source, static_cast<int>(m_children.size()));
            m_children.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(m_children[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < m_children.size(); ++i)
            if (QAccessible::accessibleInterface(m_children[i]) == child) return static_cast<int>(i);
        return -1;
    }
    // x and y arrive in screen coordinates and are mapped into the widget before they are compared
    // with item rects. Zero-width items are skipped.
    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<AccessItem> items = m_source->AccessItems();
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        // The last drawn lies on top.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            const AccessItem& it = items[static_cast<size_t>(i)];
            if (it.w > 0 && QRect(it.x, it.y, it.w, it.h).contains(at)) return child(i);
        }
        return nullptr;
    }
    // Answers the first focused item, or none.
    QAccessibleInterface* focusChild() const override {
        const std::vector<AccessItem> items = m_source->AccessItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].focused) return child(static_cast<int>(i));
        return nullptr;
    }

private:
    const AccessSource* m_source;
    // Mutable because the const child() fills this cache.
    mutable std::vector<QAccessible::Id> m_children;
};

std::function<void(QAccessibleEvent*)>& Listener() {
    static std::function<void(QAccessibleEvent*)> listener;
    return listener;
}

// Whether anybody hears an announcement; gathering the items costs a little.
bool Heard() { return QAccessible::isActive() || Listener(); }

// The listener hears the event first, then it goes to QAccessible whether or not a bridge is
// active.
void Send(QAccessibleEvent& event) {
    if (Listener()) Listener()(&event);
    QAccessible::updateAccessibility(&event);
}

// The class name is ignored. Objects that are not both a QWidget and an AccessSource get nullptr,
// which leaves them to Qt's other factories.
QAccessibleInterface* TableFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    auto* source = dynamic_cast<AccessSource*>(object);
    if (!widget || !source) return nullptr;
    return new TableAccessible(widget, source);
}

}  // namespace

// The flag keeps the factory from being installed twice.
void InstallTableAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(TableFactory);
}

void SetTableAccessListener(std::function<void(QAccessibleEvent*)> listener) { Listener() = std::move(listener); }

// Marks the first item of the kind, as found by IndexOfAccessItem, as renamed. If no such item
// exists, nothing is sent.
void AnnounceTableItem(QWidget* table, AccessKind kind) {
    const auto* source = dynamic_cast<const AccessSource*>(table);
    if (!source || !Heard()) return;
    const int index = IndexOfAccessItem(source->AccessItems(), kind);
    if (index < 0) return;
    QAccessibleEvent event(table, QAccessible::NameChanged);
    event.setChild(index);
    Send(event);
}

// Only the first focused item counts, and an unchanged name sends nothing. With no focused item it
// answers empty, so the next focused card is announced even if it has the old name. When no one
// listens, `before` is returned unchanged.
std::string AnnounceTableFocus(QWidget* table, const std::string& before) {
    const auto* source = dynamic_cast<const AccessSource*>(table);
    if (!source || !Heard()) return before;
    const std::vector<AccessItem> items = source->AccessItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].focused) continue;
        if (items[i].name == before) return before;
        QAccessibleEvent event(table, QAccessible::Focus);
        event.setChild(static_cast<int>(i));
        Send(event);
        return items[i].name;
    }
    return {};
}
