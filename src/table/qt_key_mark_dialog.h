#pragma once
// A brass window whose keys act only once a key has gone down inside it: the
// Enter that opened it from the table, still held, never closes it at once.
#include "rules/qt_brass_dialog.h"

#include <QEvent>
#include <QKeyEvent>

class KeyMarkDialog : public BrassDialog {
public:
    using BrassDialog::BrassDialog;
    bool KeyDownMark() const { return m_keyDown; }

protected:
    // The window's own keys, for a key that went down inside it and is now released.
    virtual void KeyAction(QKeyEvent* e) = 0;

    void keyPressEvent(QKeyEvent* e) override {
        if (!e->isAutoRepeat()) m_keyDown = true;
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        e->accept();
        if (e->isAutoRepeat() || !m_keyDown) return;
        KeyAction(e);
    }
    void showEvent(QShowEvent* e) override {
        m_keyDown = false;
        BrassDialog::showEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && isActiveWindow()) m_keyDown = false;
        BrassDialog::changeEvent(e);
    }

private:
    bool m_keyDown = false;
};
