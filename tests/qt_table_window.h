#pragma once
// A table of its own for a window test: temporary program and settings folders,
// the Qt host over them and a fresh set of game objects.
#include "core/game_objects.h"
#include "platform/qt_host.h"
#include "table/frmView.h"
#include "test_support.h"

#include <QTest>

struct TableWindow {
    TempDir dir;
    QtHost host;
    GameScope scope;
    TableWindow() : host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg"), scope(host) { scope.objects().CreateAll(); }
};

// Shows a window at a size; false when it never came up.
inline bool ShowAt(QWidget& window, int width, int height) {
    window.resize(width, height);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Shows a window and makes it the active one; false when it never became active.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
