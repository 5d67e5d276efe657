#pragma once
// Keeps a real game run inside a Qt test under control: every dialog is answered
// as soon as it shows, and the window is closed (ending the run through the
// orderly shutdown) if the test never gets that far.
#include "platform/qt_host.h"
#include "table/frmView.h"

#include <QTimer>

class RunGuards {
public:
    RunGuards(QtHost& host, int timeoutMs) {
        frmView* view = &host.View();
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, view, [view] { view->close(); });
        m_guard.start(timeoutMs);
        QObject::connect(&m_closer, &QTimer::timeout, view, [&host] { host.CloseOpenDialogs(); });
        m_closer.start(100);
    }

    // A test that looks at a window itself keeps the guards from answering it.
    void StopAnswering() { m_closer.stop(); }

private:
    QTimer m_guard;
    QTimer m_closer;
};
