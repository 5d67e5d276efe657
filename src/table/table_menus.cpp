/*
 * Builds the table's menus from the game as it stands, and runs the command a chosen item names.
 * Each builder reads the engine, table, players, hand, sound form and chat log at the moment it is
 * called and returns a new list of MenuItem. The list is empty when the game or an object it needs
 * is absent. BuildRequestedMenu picks the builder for a request's kind. RunMenuCommand takes an
 * item's id, plus a tag that carries the seat for seat items, and sends it to a command, a host
 * window or a game object, redrawing the table where what it shows has changed.
 */
#include "table/table_menus.h"

#include "addons/clsDownloadWrapper.h"
#include "session/online_service.h"
#include "table/table_background.h"

#include "ai/clsAIShared.h"
#include "ai/details_form.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/tutorial.h"
#include "rules/clsHand.h"
#include "session/clsChat.h"
#include "sound/sound_form.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/persons_form.h"
#include "table/player_selection_form.h"

namespace {
// Null when there is no game, so each caller checks one pointer before reading the engine.
clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }
// Items start enabled unless told otherwise; every other field keeps MenuItem's defaults.
MenuItem Item(int id, std::string caption, bool enabled = true) {
    MenuItem it;
    it.id = id;
    it.caption = std::move(caption);
    it.enabled = enabled;
    return it;
}
// A default-built MenuItem is used as the separator between groups of items.
MenuItem Separator() { return MenuItem{}; }
}  // namespace

// calcDifficulty runs before the check marks are set, so the mark follows the current level. Level
// n gets the id Difficulty0 + n: level 2 is "&2 Apprentice", with the id Difficulty0 + 2.
// RunMenuCommand's default branch maps that id back to the level. Returns empty when there is no
// table.
std::vector<MenuItem> BuildDifficultyMenu() {
    std::vector<MenuItem> items;
    if (!HasGame() || !Game().Table) return items;
    clsTable& table = *Game().Table;
    table.calcDifficulty();
    // The difficulty levels and random players are locked while the tutorial runs.
    const bool open = !IsInTutorial();
    const char* names[] = {"&0 Beginner", "&1 Novice", "&2 Apprentice", "&3 Challenger", "&4 Master"};
    for (int level = 0; level < 5; ++level) {
        MenuItem it = Item(menu::Difficulty0 + level, names[level], open);
        it.checked = table.m_iDifficultyLevel == level;
        items.push_back(it);
    }
    items.push_back(Item(menu::RandomPlayers, "&Random players", open));
    return items;
}

std::vector<MenuItem> BuildTableMenu() {
    std::vector<MenuItem> items;
    clsEngRummy* eng = Eng();
    if (!eng) return items;
    const bool inPlay = IsHandInPlay();
    const bool practice = eng->flgAllowPractice;
    // A new game cannot be started during a computer playout, except inside the tutorial.
    items.push_back(Item(menu::NewGame, "&New Game...", !eng->m_flgPlayoutGame || IsInTutorial()));
    items.push_back(Separator());
    // A hint and the recommended play both need practice allowed and a hand in play.
    const bool hint = practice && inPlay;
    items.push_back(Item(menu::Hint, "&Display hint", hint));
    MenuItem recommended = Item(menu::PlayRecommended, "Play &recommended", hint);
    const bool southsTurn = Game().Indicator && Game().Indicator->GetPosition() == SOUTH;
    // At the start of a new hand the item offers a bid and stays visible. Otherwise it is hidden
    // unless it is South's turn.
    if (eng->IsState(gamestate::kNewHand)) recommended.caption = "Bid &recommended";
    else recommended.visible = southsTurn;
    items.push_back(recommended);
    // Undo is offered only once the user's play count is above zero.
    items.push_back(Item(menu::UndoPlay, "&Undo play", eng->m_iUserHasPlayed > 0));
    MenuItem playout = Item(menu::Playout, "&Computer playout", !IsInTutorial() && inPlay);
    playout.checked = eng->m_flgPlayout;
    items.push_back(playout);
    MenuItem autoHint = Item(menu::AutoHint, "&Auto hint");
    autoHint.checked = Game().Table && Game().Table->m_flgAutoHintMode;
    items.push_back(autoHint);
    items.push_back(Item(menu::ReplayHand, "Replay hand", practice && inPlay && !eng->m_flgReplayToRound));
    items.push_back(Item(menu::RedealHand, "Re&deal hand", practice && inPlay));
    MenuItem tutorial = Item(menu::Tutorial, "&Gin 101 Intro Tutorial...");
    tutorial.checked = IsInTutorial();
    items.push_back(tutorial);
    items.push_back(Separator());
    MenuItem difficulty = Item(0, "&Difficulty");
    difficulty.sub = BuildDifficultyMenu();
    items.push_back(difficulty);
    items.push_back(Item(menu::ChangePlayers, "Change &players...", !IsInTutorial()));
    MenuItem pies = Item(0, "&Throw pie at...");
    // One target for each seat from WEST to EAST that is playing, with the seat in the tag.
    // ThrowPieAt receives that tag and checks the same range. The parent item is greyed when no
    // seat qualifies.
    if (Game().Player)
        for (int seat = WEST; seat <= EAST; ++seat)
            if (!Game().Player->IsNotPlaying(seat)) {
                MenuItem target = Item(menu::ThrowPie, Game().Player->GetName(seat));
                target.tag = seat;
                pies.sub.push_back(target);
            }
    pies.enabled = !pies.sub.empty();
    items.push_back(pies);
    // The jukebox items wait for the music to be switched on (in the sound options).
    const SoundForm* sound = GetSoundForm();
    const bool music = sound && sound->IsMusicChecked();
    items.push_back(Item(menu::NextJukebox, "&Next jukebox selection", music));
    items.push_back(Item(menu::RequestJukebox, "&Request jukebox selection", music));
    items.push_back(Item(menu::AdjustVolumes, "Adjust &volumes...", sound != nullptr));
    items.push_back(Item(menu::SoundOptions, "&Sound options...", sound != nullptr));
    // The felt chooser belongs to the options menu; until that exists the table's menu carries it.
    items.push_back(Item(menu::ChangeTables, "Change &Tables..."));
    const clsChat* log = GameChat();
    // The log cannot be hidden during the tutorial; ToggleMessageLog refuses the same case.
    MenuItem logItem = Item(menu::MessageLog, "&Message log", log && !(log->m_flgIsVisible && IsInTutorial()));
    logItem.checked = log && log->m_flgIsVisible;
    items.push_back(logItem);
    // Saving needs at least one line in the log's history.
    items.push_back(Item(menu::SaveMessageLog, "Save message &log...", log && log->GetHistoryLines() > 0));
    MenuItem online = Item(0, "&Online");
    online.sub = {Item(menu::ReadNews, "Read the latest &news..."), Item(menu::CheckRelease, "&Check for a newer release..."),
                  Item(menu::ViewTermsOfService, "View Terms of Service (TOS)..."),
                  Item(menu::TournamentInfo, "Info on next &tournament..."), Separator(),
                  Item(menu::OnlineServiceAddress, "Online &service address...")};
    items.push_back(online);
    items.push_back(Item(menu::PluginManager, "Plug-ins and s&kins..."));
    items.push_back(Item(menu::Refresh, "&Refresh"));
    items.push_back(Separator());
    items.push_back(Item(menu::Exit, "E&xit"));
    return items;
}

// Returns empty without the engine or the hand. "Discard this card" is enabled only while the
// engine is waiting for a discard.
std::vector<MenuItem> BuildHandMenu() {
    std::vector<MenuItem> items;
    clsEngRummy* eng = Eng();
    if (!eng || !Game().Hand) return items;
    items.push_back(Item(menu::DiscardThisCard, "&Discard this card", eng->IsDiscarding()));
    MenuItem valid = Item(menu::PopUpValidPlays, "Pop up valid plays");
    valid.checked = eng->m_flgHighlight;
    items.push_back(valid);
    // These two items are built but kept hidden.
    MenuItem dim = Item(menu::DimInvalidCards, "Dim invalid cards");
    dim.visible = false;
    items.push_back(dim);
    MenuItem ahead = Item(menu::AllowPlayAhead, "Allow play ahead");
    ahead.visible = false;
    items.push_back(ahead);
    MenuItem sort = Item(0, "&Sort cards by...");
    // The sort names follow the algorithm numbers: item n is checked when GetSortHandAlgo returns
    // n, so "S&mart" is algorithm 5.
    const char* names[] = {"&Diamonds", "&Clubs", "&Hearts", "&Spades", "&Rank", "S&mart", "M&anual"};
    for (int n = 0; n < 7; ++n) {
        MenuItem it = Item(menu::Sort0 + n, names[n]);
        it.checked = Game().Hand->GetSortHandAlgo() == n;
        sort.sub.push_back(it);
    }
    items.push_back(sort);
    return items;
}

// Change Player needs a playing seat from West to East and no tutorial. Throw Pie and the details
// item are always enabled here, and RunMenuCommand checks the seat again for both.
std::vector<MenuItem> BuildSeatMenu(int seat) {
    const bool computer = seat >= WEST && seat <= EAST && Game().Player && !Game().Player->IsNotPlaying(seat);
    return {Item(menu::ChangePlayer, "&Change Player...", computer && !IsInTutorial()), Item(menu::ThrowPie, "&Throw Pie"),
            Item(menu::ViewDetails, "View Player &Details...")};
}

std::vector<MenuItem> BuildScorePadMenu(const std::string& detailsName, int seat) {
    // Every item but the details item and the summary waits until the engine has finished starting
    // up.
    const bool played = Eng() && !Eng()->IsStartingUp();
    // The details item is enabled only for seats numbered above SOUTH.
    return {Item(menu::ViewDetails, detailsName, seat > SOUTH),
            Item(menu::ShowLastTrick, "Show &last trick...", played),
            Item(menu::ShowGameSummary, "Show &game summary...", Eng() != nullptr),
            Item(menu::ShowPassedCards, "Show &passed cards...", played),
            Item(menu::ShowLastHandScoring, "Show &last hand scoring...", played),
            Item(menu::ShowScoreHistory, "Show &score history...", played)};
}

// Refused when there is no log, or when the log is showing during the tutorial. Any open entry is
// closed before the table is laid out again, because showing or hiding the log changes the room
// the other parts get.
void ToggleMessageLog() {
    clsChat* chat = GameChat();
    if (!chat || (chat->m_flgIsVisible && IsInTutorial())) return;
    chat->m_flgIsVisible = !chat->m_flgIsVisible;
    chat->CloseEntry();
    LayOutTable();
}

void AnimatePie(int target, int source) {
    auto seat = [](int s) { return s >= SOUTH && s <= EAST; };
    // Both seats must lie from SOUTH to EAST and differ. Without the animator, the players, the
    // table or a drawing surface, nothing happens.
    if (!seat(target) || !seat(source) || target == source || !HasGame() || !Game().Animate || !Game().Player || !Game().Table) return;
    AnimationSurface* surface = GetAnimationSurface();
    if (!surface) return;
    const std::string pie = "Images\\" + Game().Table->m_theme.m_strPicPieFlyFname;
    int w = 0, h = 0;
    surface->PictureSize(pie, w, h);
    // A pie picture that cannot be measured gives no animation.
    if (w <= 0 || h <= 0) return;
    // From the middle of one face frame to the middle of the other.
    const clsPlayer& p = *Game().Player;
    const int fw = p.GetFrameWidth(), fh = p.GetFrameHeight();
    // Centres the pie on each frame. With a frame 80 wide and a pie 40 wide, x is faceX + 40 - 20,
    // which is faceX + 20.
    const int fromX = p.GetFaceX(source) + fw / 2 - w / 2, fromY = p.GetFaceY(source) + fh / 2 - h / 2;
    const int toX = p.GetFaceX(target) + fw / 2 - w / 2, toY = p.GetFaceY(target) + fh / 2 - h / 2;
    // The animation's name joins the source and target seats, as "Pie-" source ">" target.
    Game().Animate->DoMaskedImageAnimation("Pie-" + std::to_string(source) + ">" + std::to_string(target), true, true, 4 * w, fromX,
                                           fromY, toX, toY, false, pie, pie, false, false, false);
}

// South is always the thrower. The target must be a playing seat from West to East.
void ThrowPieAt(int seat) {
    if (!HasGame() || !Game().Player || seat < WEST || seat > EAST || Game().Player->IsNotPlaying(seat)) return;
    AnimatePie(seat, SOUTH);
}

// Does nothing without the engine and the table. Tag is read only by the seat commands.
void RunMenuCommand(int id, int tag) {
    clsEngRummy* eng = Eng();
    if (!eng || !Game().Table) return;
    clsTable& table = *Game().Table;
    switch (id) {
        case menu::NewGame: CmdNewGame(); break;
        case menu::Hint: CmdHint(); break;
        case menu::PlayRecommended: CmdPlayRecommended(); break;
        case menu::UndoPlay: CmdTakeBack(); break;
        case menu::Playout: CmdPlayout(); break;
        case menu::AutoHint: CmdAutoHint(); break;
        case menu::ReplayHand: CmdReplayHand(); break;
        case menu::RedealHand: CmdRedealHand(); break;
        case menu::RandomPlayers:
            CmdRandomPlayers();
            break;
        case menu::Refresh: RefreshTable(); break;
        case menu::ThrowPie: ThrowPieAt(tag); break;
        case menu::DiscardThisCard:
            // HandClick runs at the click's saved place. If it succeeds and leaves a card
            // selected, that card is marked to be discarded at once.
            if (table.HandClick(table.m_iClickLocationX, table.m_iClickLocationY) && table.Input().m_iSelected >= 0)
                table.Input().m_flgDiscardImmediately = true;
            break;
        case menu::PopUpValidPlays:
            eng->m_flgHighlight = !eng->m_flgHighlight;
            // Switching highlighting off also sets the hand's highlight back to -2 before the
            // redraw.
            if (!eng->m_flgHighlight && Game().Hand) Game().Hand->m_iHighLight = -2;
            RefreshTable();
            break;
        case menu::ViewDetails:
            // Score pad menus can carry South's seat, so details are shown only for a seat from
            // West to East.
            if (tag >= WEST && tag <= EAST) ShowSeatDetails(tag);
            break;
        case menu::ChangePlayer: ChooseReplacement(tag); break;
        case menu::ChangePlayers: ChooseOpponents(); break;
        case menu::ShowLastHandScoring: Host().ShowScoreWindow(); break;
        case menu::ShowLastTrick: Host().ShowLastPlay(); break;
        case menu::ShowPassedCards: Host().ShowPassedCards(); break;
        case menu::ShowGameSummary: Host().ShowGameInfo(); break;
        case menu::ShowScoreHistory: Host().ShowScoreHistory(); break;
        case menu::NextJukebox:
            if (SoundForm* sound = GetSoundForm()) sound->NextJukeboxSelection();
            break;
        case menu::RequestJukebox:
            if (SoundForm* sound = GetSoundForm()) sound->RequestJukeboxSelection();
            break;
        case menu::AdjustVolumes:
            if (SoundForm* sound = GetSoundForm()) sound->AdjustVolumes();
            break;
        case menu::SoundOptions: Host().ShowSoundOptions(); break;
        case menu::ChangeTables: ChooseTableBackground(); break;
        case menu::MessageLog: ToggleMessageLog(); break;
        case menu::Tutorial: ToggleTutorial(); break;
        case menu::ReadNews:
            if (Game().DownloadWrapper) Game().DownloadWrapper->ReadLatestNews();
            break;
        case menu::CheckRelease:
            if (Game().DownloadWrapper) Game().DownloadWrapper->CheckForNewerRelease(false);
            break;
        case menu::ViewTermsOfService:
            if (Game().DownloadWrapper) Game().DownloadWrapper->ViewTermsOfService();
            break;
        case menu::TournamentInfo:
            if (Game().DownloadWrapper) Game().DownloadWrapper->ShowTournamentInfo();
            break;
        case menu::OnlineServiceAddress: AskOnlineServiceAddress(); break;
        case menu::PluginManager: Host().ShowPluginManager(IHost::PluginTab::Plugins); break;
        case menu::SaveMessageLog: SaveChatHistory(); break;
        default:
            // The difficulty and sort ids are runs of five and seven from their base ids, matching
            // the builders. Sort0 + 4 sets algorithm 4, "&Rank", then redraws the table. Ids
            // outside both runs are ignored.
            if (id >= menu::Difficulty0 && id < menu::Difficulty0 + 5) {
                CmdSetDifficulty(id - menu::Difficulty0);
            } else if (id >= menu::Sort0 && id < menu::Sort0 + 7 && Game().Hand) {
                Game().Hand->SetSortHandAlgo(id - menu::Sort0);
                RefreshTable();
            }
            break;
    }
}

// The table menu and the game menu share one list. None, and any kind the switch does not list,
// gives an empty menu.
std::vector<MenuItem> BuildRequestedMenu(const MenuRequest& request) {
    switch (request.kind) {
        case TableMenu::None: return {};
        case TableMenu::Table:
        case TableMenu::GameMenu: return BuildTableMenu();
        case TableMenu::Hand: return BuildHandMenu();
        case TableMenu::Seat: return BuildSeatMenu(request.seat);
        case TableMenu::ScorePad: return BuildScorePadMenu(request.detailsName, request.seat);
    }
    return {};
}
