// The table's pop-up menus, shown at the pointer in the window.
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/commands.h"
#include "options/clsOptsDlg.h"
#include "platform/qt_game_look.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "table/table_menus.h"

#include <QAction>
#include <QMenu>

namespace {
// Each item reports itself when chosen, also when chosen from a submenu.
void Fill(QMenu& menu, const std::vector<MenuItem>& items, int tag, QAction** chosen) {
    for (const MenuItem& it : items) {
        if (!it.visible) continue;
        if (it.caption.empty() && it.sub.empty()) {
            menu.addSeparator();
        } else if (!it.sub.empty() || it.id == 0) {
            QMenu* sub = menu.addMenu(QString::fromStdString(it.caption));
            sub->setEnabled(it.enabled);
            Fill(*sub, it.sub, tag, chosen);
        } else {
            QAction* a = menu.addAction(QString::fromStdString(it.caption));
            a->setEnabled(it.enabled);
            a->setCheckable(it.checked);
            a->setChecked(it.checked);
            a->setData(QPoint(it.id, it.tag >= 0 ? it.tag : tag));
            QObject::connect(a, &QAction::triggered, &menu, [a, chosen] { *chosen = a; });
        }
    }
}
}  // namespace

void frmView::OpenRequestedMenu() {
    if (!HasGame() || !Game().Table) return;
    const MenuRequest request = Game().Table->TakeMenuRequest();
    if (request.kind == TableMenu::None) return;
    if (request.kind == TableMenu::GameMenu && Game().OptsDlg) {
        // Escape, Tab and the hint bar's Menu open the game's own picture menu;
        // the computer's playout waits while it is open.
        clsEngRummy* eng = Game().Eng.get();
        const bool suspended = eng && eng->m_flgPlayout;
        if (suspended) eng->m_flgPlayout = false;
        Game().OptsDlg->ItemClickedAction("Game Menu");
        if (suspended && HasGame() && Game().Eng) Game().Eng->m_flgPlayout = true;
        update();
        return;
    }
    const std::vector<MenuItem> items = BuildRequestedMenu(request);
    ApplyGameLook();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("tableMenu"));
    QAction* chosen = nullptr;
    Fill(menu, items, request.seat, &chosen);
    // The computer's playout waits while the game menu is open.
    clsEngRummy* eng = HasGame() ? Game().Eng.get() : nullptr;
    const bool suspended = request.kind == TableMenu::GameMenu && eng && eng->m_flgPlayout;
    if (suspended) eng->m_flgPlayout = false;
    QPoint at(request.x, request.y);
    if (request.kind == TableMenu::Table) {
        // The recommended move is the default item, opened right under the pointer.
        for (QAction* a : menu.actions())
            if (a->data().toPoint().x() == menu::PlayRecommended && a->isEnabled()) {
                menu.setDefaultAction(a);
                at -= QPoint(30, 10);
            }
    }
    menu.exec(mapToGlobal(at));
    if (suspended && HasGame() && Game().Eng) Game().Eng->m_flgPlayout = true;
    if (!chosen || !HasGame()) return;
    const QPoint idTag = chosen->data().toPoint();
    if (idTag.x() == menu::Exit) {
        if (ConfirmExit()) close();
        return;
    }
    RunMenuCommand(idTag.x(), idTag.y());
    update();
}
