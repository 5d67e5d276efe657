#pragma once
// A table of its own for a window test: temporary program and settings folders,
// the Qt host over them and a fresh set of game objects.
#include "core/clsDeck.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "table/clsPlayer.h"
#include "platform/qt_host.h"
#include "table/frmView.h"
#include "support/stepped_clock.h"
#include "test_support.h"

#include <QPoint>
#include <QTest>

#include <algorithm>

struct TableWindow {
    TempDir dir;
    QtHost host;
    GameScope scope;
    TableWindow() : host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg"), scope(host) { scope.objects().CreateAll(); }
};

// A table whose waits, flights and paints run on the test's clock: it moves only
// when the program waits or the test advances it.
struct SteppedTable {
    SteppedClock clock;
    TableWindow fixture;
    SteppedTable() { fixture.host.SetClock(clock); }
    QtHost& host() { return fixture.host; }
    frmView& view() { return fixture.host.View(); }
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

// A card's size on the table as drawn now.
inline int CardW() { return Game().Deck->ScaledCardX(); }
inline int CardH() { return Game().Deck->ScaledCardY(); }

// The middle of the strip of one of South's cards that a click lands on.
inline QPoint CardCentre(int card) {
    const clsPlayer& p = *Game().Player;
    const int k = Game().Hand->GetVisibleCardIdx(SOUTH, card);
    const int step = p.GetFanCardX(SOUTH, 1) - p.GetCardsLeft(SOUTH);
    return {p.GetFanCardX(SOUTH, k) + std::max(step / 2, 2), p.GetCardsTop(SOUTH) + CardH() / 2};
}
