/*
 * Lists the table pictures and runs the picture chooser, writing the one chosen into the table's
 * theme and refreshing the table. The chooser can run for a long time, so the game and table are
 * checked again after it returns, before anything is written or restored.
 */
#include "table/table_background.h"

#include "addons/picture_chooser.h"
#include "core/clsDeck.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "table/clsTable.h"

#include <algorithm>

namespace {
// This flag is set for the whole of ChooseTableBackground, so a second call made while its chooser
// is open returns false at once.
bool g_busy = false;

// "Green150" ends with 150. A label of just "150" does not count, since the label needs more than
// three characters.
bool EndsWith150(const std::string& label) { return label.size() > 3 && label.compare(label.size() - 3, 3, "150") == 0; }
}  // namespace

std::vector<PictureChoice> ListTableBackgrounds() {
    if (!HasGame() || !Game().Deck) return {};
    std::vector<PictureChoice> list = Game().Deck->ListPictures("Tables");
    list.erase(std::remove_if(list.begin(), list.end(), [](const PictureChoice& c) { return EndsWith150(c.label); }), list.end());
    return list;
}

bool ChooseTableBackground() {
    if (g_busy || !HasGame() || !Game().Table) return false;
    g_busy = true;
    const std::string before = CurrentPrompt();
    ShowPrompt("Select a table background pattern to use...");
    Host().SetBusyCursor(true);
    const std::vector<PictureChoice> list = ListTableBackgrounds();
    const PictureChoiceResult r = ChooseInstallablePicture("Select a table background pattern to use", list, "Tables");
    const int chosen = r.index;
    // A custom file counts even without a listed index. Either way, the game and the table must
    // still exist after the chooser closes.
    const bool ok = (!r.customFile.empty() || (chosen >= 0 && chosen < static_cast<int>(list.size()))) && HasGame() && Game().Table;
    if (ok && !r.customFile.empty()) {
        Game().Table->m_theme.m_strPicTableFname = r.customFile;
    } else if (ok) {
        // The name below the Tables folder, "Free\" included, as the option keeps it.
        std::string file = list[static_cast<size_t>(chosen)].file;
        const std::string folder = "\\Tables\\";
        // "\Tables\Free\X.gif" becomes "Free\X.gif". The prefix is matched without regard to case,
        // and a path not under that prefix is kept whole.
        if (file.size() > folder.size() && ContainsNoCase(file.substr(0, folder.size()), folder)) file = file.substr(folder.size());
        Game().Table->m_theme.m_strPicTableFname = file;
    }
    // The prompt and the busy cursor are restored only while a game is still there to show them.
    if (HasGame()) {
        ShowPrompt(before);
        if (ok) RefreshTable();
        Host().SetBusyCursor(false);
    }
    g_busy = false;
    // The chooser is gone first, so the manager's own follow-up can open a fresh one with what it installed.
    if (r.download && HasGame()) Host().ShowPluginManager(IHost::PluginTab::Plugins);
    return ok;
}
