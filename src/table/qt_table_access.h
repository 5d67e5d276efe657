#pragma once
// The painted table as assistive technology sees it: the window is a pane whose
// children are the items of table_access.h (South's cards, the piles, the seats,
// the knocker, the prompt and the status line), each with its name, state and
// place on the screen. The items are gathered afresh whenever they are asked for.
#include "table/table_access.h"

#include <functional>
#include <string>
#include <vector>

class QAccessibleEvent;
class QWidget;

// A window that serves the table's items.
class AccessSource {
public:
    virtual ~AccessSource() = default;
    virtual std::vector<AccessItem> AccessItems() const = 0;
};

// Makes a window that is an AccessSource answer through the interface below (once per program).
void InstallTableAccessibility();

// Tells assistive technology that the prompt or the status line changed, so it
// is read out. Nothing is gathered or sent while no reader listens.
void AnnounceTableItem(QWidget* table, AccessKind kind);
// Draws the reader to the card the keyboard stands on when it is another than
// `before` (the name last announced); answers the name announced now.
std::string AnnounceTableFocus(QWidget* table, const std::string& before);

// Something besides assistive technology that hears every announcement (a test,
// where the platform has no accessibility bridge and QAccessible stays inactive).
// An empty function stops listening.
void SetTableAccessListener(std::function<void(QAccessibleEvent*)> listener);
