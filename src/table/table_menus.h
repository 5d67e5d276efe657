#pragma once
// The table's pop-up menus: which items they hold, which are enabled and checked,
// and what each does. The window only shows them and reports the choice.
#include <string>
#include <vector>

struct MenuItem {
    int id = 0;   // 0 for a separator or a submenu
    std::string caption;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    int tag = -1;   // the seat the item acts on, when not the menu's own seat
    std::vector<MenuItem> sub;
};

namespace menu {
enum Command {
    None = 0,
    NewGame,
    Hint,
    PlayRecommended,
    UndoPlay,
    Playout,
    AutoHint,
    ReplayHand,
    RedealHand,
    Difficulty0,   // .. Difficulty0 + 4
    RandomPlayers = Difficulty0 + 5,
    ThrowPie,      // tagged with the seat
    NextJukebox,
    Refresh,
    Exit,
    DiscardThisCard,
    PopUpValidPlays,
    DimInvalidCards,
    AllowPlayAhead,
    Sort0,         // .. Sort0 + 6
    ChangePlayer = Sort0 + 7,
    ViewDetails,   // tagged with the seat
    ShowLastTrick,
    ShowGameSummary,
    ShowPassedCards,
    ShowLastHandScoring,
    ShowScoreHistory,
    RequestJukebox,
    AdjustVolumes,
    SoundOptions,
    ChangeTables,
    MessageLog,
    SaveMessageLog,
    Tutorial,
    ReadNews,
    CheckRelease,
    ViewTermsOfService,
    TournamentInfo,
    OnlineServiceAddress,
    ChangePlayers,
    PluginManager,
};
}  // namespace menu

// The table's general menu (also the game menu of Escape, Tab and the hint bar).
std::vector<MenuItem> BuildTableMenu();
// South's hand: discard, the highlight option and the sort orders.
std::vector<MenuItem> BuildHandMenu();
// A computer seat's face.
std::vector<MenuItem> BuildSeatMenu(int seat);
// The score pad; detailsName is the row's "Show Details for " item.
std::vector<MenuItem> BuildScorePadMenu(const std::string& detailsName, int seat);
std::vector<MenuItem> BuildDifficultyMenu();
// The items of the menu a click or key asked for (none for no request).
std::vector<MenuItem> BuildRequestedMenu(const struct MenuRequest& request);

// Shows or hides the message log along the bottom of the table; a lesson keeps it shown.
void ToggleMessageLog();

// South throws a pie at a computer seat's face (both pie items come here).
void ThrowPieAt(int seat);
// A pie flies from the source seat's face to the target's and splats there.
void AnimatePie(int target, int source);

// Runs a menu command; tag is the seat for the seat items. Exit is the window's to do.
void RunMenuCommand(int id, int tag);
