/*
 * Runs dialogs without Qt modality while still blocking input to what lies beneath them. RunDialog
 * puts each dialog on a stack held by one application-wide InputGate, shows it, and spins a local
 * event loop until the dialog finishes or is hidden. While the stack is non-empty, the gate
 * filters every input event of the application and drops those aimed at locked windows. Dialogs
 * nest: an inner RunDialog pushes above the outer one and pops before the outer loop resumes.
 */
#include "platform/qt_dialog_run.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace {

bool IsInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Only presses bring the dialog forward; moves, releases and keys aimed underneath are simply
// dropped.
bool IsPress(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::TouchBegin ||
           t == QEvent::TabletPress;
}

// Keeps input away from every window below the innermost dialog: the windows the
// dialogs were opened over, and the dialogs under the innermost one.
class InputGate : public QObject {
public:
    // The application-wide filter is installed only on the first push and removed on the last pop,
    // so nothing is filtered while no dialog runs.
    void Push(QDialog* d) {
        if (m_stack.empty()) qApp->installEventFilter(this);
        m_stack.emplace_back(d);
    }
    void Pop(QDialog* d) {
        m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), QPointer<QDialog>(d)), m_stack.end());
        if (m_stack.empty()) qApp->removeEventFilter(this);
    }
    // Entries turn null when their dialog is deleted; those are skipped, so Top is the innermost
    // dialog still alive.
    QDialog* Top() const {
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
            if (*it) return *it;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (!IsInput(e->type())) return false;
        QWidget* target = qobject_cast<QWidget*>(obj);
        // A shortcut event is delivered to the QShortcut object, not to a widget, so the
        // shortcut's parent widget stands in as the target.
        if (!target && e->type() == QEvent::Shortcut) {
            if (auto* s = qobject_cast<QShortcut*>(obj)) target = qobject_cast<QWidget*>(s->parent());
        }
        // Events for windows outside every dialog's parent chain, such as a free-standing window,
        // pass through untouched.
        if (!target || !Locked(target->window())) return false;
        if (IsPress(e->type())) {
            // As a modal window would: a click underneath brings the dialog forward.
            if (QDialog* top = Top()) {
                top->raise();
                top->activateWindow();
            }
        }
        return true;
    }

private:
    // A window is locked when it is a stacked dialog other than the top one, or any window on the
    // parent chain of a stacked dialog. The inner loop climbs from window to window through each
    // window's parent widget.
    bool Locked(QWidget* window) const {
        QDialog* top = Top();
        if (!top || window == top) return false;
        for (const QPointer<QDialog>& d : m_stack) {
            if (!d) continue;
            if (d != top && window == d) return true;
            for (QWidget* p = d->parentWidget(); p; p = p->window()->parentWidget())
                if (p->window() == window) return true;
        }
        return false;
    }

    std::vector<QPointer<QDialog>> m_stack;
};

// A dialog hidden without done() (hide(), a parent going away) ends its wait too,
// as QDialog::exec's does.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // A minimised window is hidden spontaneously and is still open.
        if (e->type() == QEvent::Hide && !e->spontaneous()) m_loop.quit();
        // Returning false lets the hide event be handled as usual; the filter only watches.
        return false;
    }

private:
    QEventLoop& m_loop;
};

InputGate& Gate() {
    static InputGate* gate = new InputGate;  // lives as long as the application
    return *gate;
}

}  // namespace

int RunDialog(QDialog& dialog) {
    // Qt's modality is cleared so the main window still receives the window manager's close; the
    // gate does the blocking instead.
    dialog.setWindowModality(Qt::NonModal);
    bool finished = false;
    QEventLoop loop;
    // Connected before show() so that a dialog finishing while it is being shown is still seen;
    // the loop is then never entered.
    QObject::connect(&dialog, &QDialog::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    HideWatch watch(loop);
    // Pushed before show() so input to the windows beneath is blocked from the dialog's first
    // event on.
    Gate().Push(&dialog);
    dialog.show();
    dialog.installEventFilter(&watch);
    dialog.raise();
    dialog.activateWindow();
    // A dialog that has already finished or is hidden would leave the loop with nothing to quit
    // it, so the loop is not run then.
    if (!finished && dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    Gate().Pop(&dialog);
    return dialog.result();
}

QWidget* TopDialog() {
    // A stacked dialog that is hidden does not count; dialogs opened with Qt's own modality are
    // found through activeModalWidget.
    if (QDialog* d = Gate().Top(); d && d->isVisible()) return d;
    return QApplication::activeModalWidget();
}
