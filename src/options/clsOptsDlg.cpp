/*
 * Drives the game's options dialogs and picture menus. A menu caption maps to a row definition:
 * either in-game text starting with '*' that is parsed into rows, or a dialog name whose rows come
 * from the game's options object. Choice rows load the current option values, change on clicks and
 * list picks, and are written back as options when the dialog closes with changes, or at once for
 * Game Rules. A caption stack joined by "^^" records which dialog or picture menu opened the
 * current one, so OK, Cancel and Back know whether to hide the window or restore the caller's
 * rows. Every picked entry goes through ItemClickedAction, whose result tells callers whether the
 * person came back out of a nested dialog.
 */
#include "options/clsOptsDlg.h"
#include "addons/clsDownloadWrapper.h"

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "core/tutorial.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "options/opts_rows.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"

#include <algorithm>
#include <cctype>

namespace {

// Row returns this by reference for an out-of-range index, so it has to outlive every caller; a
// namespace-level object does.
const std::string kEmpty;
// Separates captions on the stack. Every split below skips it with at + 2, so its length and those
// offsets must change together.
constexpr const char* kSep = "^^";
// No choice of the Difficulty row asks for a level change.
constexpr int kNoLevelChange = -100;

// Null when no game exists. Most methods here check for that, then do nothing or return empty.
clsOpts* Opts() { return HasGame() ? Game().Opts.get() : nullptr; }

// Drops every '&', so a caption such as "Sa&ve Game..." compares equal to the plain names that
// ItemClickedAction tests.
std::string WithoutAmpersands(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

// Exact, case-sensitive comparison against each name; an empty list gives false.
bool AnyOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// Put before a menu entry's caption when its flag is on; when off, the entry stays plain.
std::string Checked(bool on) { return on ? "[97]" : ""; }

// The help menu's last entry: the program's title without its colons.
std::string AboutCaption() {
    // Every colon goes and spaces stay, so a title "X: Y" gives "About X Y...". ItemClickedAction
    // builds the same string to recognise the entry.
    std::string title = kTitle;
    title.erase(std::remove(title.begin(), title.end(), ':'), title.end());
    return "About " + title + "...";
}

// What a dialog's rows are built from: a menu caption's in-game text, else the
// caption itself (an in-game text already, or a dialog name).
std::string DefinitionFor(const std::string& caption) {
    // A '*' caption is already in-game text and skips the lookup. For any other caption
    // MenuTextFor returns empty unless it is a known menu, so a name such as "Game Rules" is kept
    // and later read as a dialog name.
    std::string text = caption.empty() || caption.front() == '*' ? std::string() : MenuTextFor(caption);
    return text.empty() ? caption : text;
}

}  // namespace

// Builds a menu's in-game text: a '*' title followed by backtick-joined rows. Several captions
// lead to the same menu. An unknown caption gives empty text, which DefinitionFor and
// ItemClickedAction treat as "not a menu".
std::string MenuTextFor(const std::string& caption) {
    // During the tutorial the Difficulty row is left out and both tutorial entries are prefixed as
    // on.
    const bool tutorial = IsInTutorial();
    clsEngRummy* eng = HasGame() ? Game().Eng.get() : nullptr;
    if (AnyOf(caption, {"Settings", "Settings...", "Settings Menu"})) {
        std::string text = "*Settings Menu`";
        // The row's key "D" is not written like other options; SetGameBasedOnDialogSettings turns
        // a changed value into a level command. "Random" carries -1.
        if (!tutorial) text += "Difficulty{D|Beginner|0|Novice|1|Apprentice|2|Challenger|3|Master|4|Random|-1|1}`|";
        return text + "Player Preferences...`Change Players...`Game Rules...`|Art Settings...`Sound Settings...`Reset to Defaults";
    }
    if (AnyOf(caption, {"History", "History...", "History Menu", "SaveLoad"}))
        return "*Show Menu`Statistics`Play History`Score History`|Print Hands`Save Game...`Load Game...";
    if (AnyOf(caption, {"Practice", "Practice..."})) {
        // With no engine, the Playout entry stays unmarked.
        return "*Practice Menu`Allow practice options?{CP|Yes|F|No|N|Confirm|T|1}`|" + Checked(eng && eng->m_flgPlayout) +
               "Playout`Redeal Hand`Replay Hand`|" + Checked(tutorial) + "Gin Tutorial`Gin Rules`Coach to suggest hints...`" +
               "Auto hint?{AH|Yes|Y|No|N|1}`|Show Cards{VP/VC|Own|NN|Partner's|YN|All|YY|1}";
    }
    if (AnyOf(caption, {"Appearance...", "Art Settings..."})) {
        // The same four choices are appended to four rows below.
        const std::string b = "|Both Visible|YY|Both Hidden|NN|Visible/Hidden|YN|Hidden/Visible|NY|1";
        return "*Art Settings`Change Decks...`Change Card Faces...`Change Tables...`PlugIn and Skin Manager...`|Scale graphics{Scale|Yes|Y|No|N|1}"
               "`Large card indices{BigIndex|Yes|Y|No|N|1}"
               "`Animation Speed?{De|None|0|Slowest|320|Slower|260|Slow|200|Normal|100|Fast|80|Faster|60|Fastest|40|1}"
               "`Shadows/Animations{Shadows/Anim" + b + "}`Dim invalid cards/faces{Dim/DimFaces" + b + "}`|Avatar/Faces{VA/VF" + b +
               "}`Prompt{Prompt/VI|Visible|YN|Hidden|NN|1}`Scorecard{VSP|Visible|Y|Hidden|N|1}";
    }
    if (AnyOf(caption, {"Help", "Help...", "Help Menu"})) {
        return "*Help Menu`" + Checked(tutorial) + "Gin Tutorial`General Game Help`Gin Rules`|Free Gin Tips Newsletter...`" +
               "Report a Bug or Bad Play...`|Check for a Newer Release`" + AboutCaption();
    }
    // Callers read empty as "not a menu caption".
    return {};
}

// ---- Rows ----

const std::string& clsOptsDlg::Row(int i) const { return i >= 0 && i < GetMaxOpts() ? m_rows[static_cast<size_t>(i)] : kEmpty; }

// Rebuilds the rows from a definition, then moves each choice row to the choice matching its
// option's current value, so the dialog opens showing the game as it is.
void clsOptsDlg::SetDialogBasedOnGameSettings(const std::string& strGameOpts) {
    m_definition = strGameOpts;
    m_rows.clear();
    // Besides choosing the parser, m_star makes GetChoiceIndex report 0 and is required by
    // IsPracticeMenu.
    m_star = !strGameOpts.empty() && strGameOpts.front() == '*';
    clsOpts* opts = Opts();
    if (m_star) {
        optsrows::MenuText m = optsrows::ParseMenuText(strGameOpts);
        m_title = m.title;
        m_rows = std::move(m.rows);
    } else {
        m_title = strGameOpts;
        // Rows are requested by index until the options object returns an empty one or kMaxRows is
        // reached. With no game, no rows are read.
        for (int i = 0; opts && i < optsrows::kMaxRows; ++i) {
            std::string def = opts->GetOptions(strGameOpts, i);
            if (def.empty()) break;
            m_rows.push_back(std::move(def));
        }
    }
    // Without a game, '*' rows keep whatever selection their text already holds.
    if (!opts) return;
    for (std::string& row : m_rows) {
        if (!optsrows::IsChoiceRow(row)) continue;
        // Choice 0 of a row is its key; the option of that name picks the selection.
        const std::string value = opts->GetOpt(optsrows::GetChoice(row, 0, true));
        row = optsrows::SetChoice(row, optsrows::ChoiceForValue(row, value));
    }
}

// Writes each choice row's value into its option. m_flgOkToSet stays raised only while those
// values are written and is lowered before the level command runs.
void clsOptsDlg::SetGameBasedOnDialogSettings() {
    clsOpts* opts = Opts();
    if (!opts) return;
    m_flgOkToSet = true;
    int level = kNoLevelChange;
    for (const std::string& row : m_rows) {
        if (!optsrows::IsChoiceRow(row)) continue;
        const std::string key = optsrows::GetChoice(row, 0, true);
        // Choice -2 is read as the value to store; the same pair of calls is used in ActivateRow
        // for the Practice Menu.
        const std::string value = optsrows::GetChoice(row, -2, false);
        // A level is more than its number: the characters, the coach and the
        // handicap change with it, as from the table's Difficulty menu.
        if (key == "D") {
            // A Difficulty row still on the current level asks for nothing. Example: option D is
            // "2" and the row shows Master, value "4", so level becomes 4 and is applied after the
            // loop.
            if (value != opts->GetOpt("D")) level = static_cast<int>(ToNumber(value));
            continue;
        }
        opts->SetOpt(key, value);
    }
    m_flgOkToSet = false;
    // Runs once, after every other option has been written, so the level command sees the new
    // settings.
    if (level != kNoLevelChange) CmdSetDifficulty(level);
}

std::string clsOptsDlg::GetChoice(int i, int k, bool v) const { return optsrows::GetChoice(Row(i), k, v); }
// Menu rows never report a selection.
int clsOptsDlg::GetChoiceIndex(int i) const { return m_star ? 0 : optsrows::SelectedIndex(Row(i)); }
int clsOptsDlg::CountChoices(int i) const { return optsrows::CountChoices(Row(i)); }
void clsOptsDlg::SetChoice(int i, int k) {
    if (i >= 0 && i < GetMaxOpts()) m_rows[static_cast<size_t>(i)] = optsrows::SetChoice(m_rows[static_cast<size_t>(i)], k);
}
bool clsOptsDlg::HasSeparator(int i) const { return optsrows::HasSeparator(Row(i)); }
std::string clsOptsDlg::GetOptionNames(int i) const { return optsrows::GetOptionNames(Row(i)); }
std::string clsOptsDlg::GetOptionString(int i) const { return optsrows::GetOptionString(Row(i)); }
// Choice rows always get 54; other rows take the value their own text gives.
int clsOptsDlg::GetWebDing(int i) const { return IsChoiceRow(i) ? 54 : optsrows::GetWebDing(Row(i)); }
bool clsOptsDlg::IsChoiceRow(int i) const { return optsrows::IsChoiceRow(Row(i)); }

// Non-choice rows ignore the button; flgForward picks the direction of the step.
void clsOptsDlg::ClickedOptionButton(int iRow, bool flgForward) {
    if (!IsChoiceRow(iRow)) return;
    SetChoice(iRow, optsrows::NextChoice(Row(iRow), flgForward));
}

// ---- Caption stack ----

void clsOptsDlg::PushCaption(const std::string& caption) { m_captions += (m_captions.empty() ? "" : kSep) + caption; }

// Removes and returns the top caption. Example: "GameMenu^^Settings" returns "Settings" and leaves
// "GameMenu"; with a single caption the whole string goes; an empty stack returns empty.
std::string clsOptsDlg::PopCaption() {
    const size_t at = m_captions.rfind(kSep);
    std::string last = at == std::string::npos ? m_captions : m_captions.substr(at + 2);
    m_captions.erase(at == std::string::npos ? 0 : at);
    return last;
}

// Same split as PopCaption, without changing the stack.
std::string clsOptsDlg::PeekCaption() const {
    const size_t at = m_captions.rfind(kSep);
    return at == std::string::npos ? m_captions : m_captions.substr(at + 2);
}

// Separators plus one: "A^^B^^C" gives 3, and an empty stack gives 0.
int clsOptsDlg::Depth() const {
    if (m_captions.empty()) return 0;
    int n = 1;
    for (size_t at = m_captions.find(kSep); at != std::string::npos; at = m_captions.find(kSep, at + 2)) ++n;
    return n;
}

// ---- The dialog ----

void clsOptsDlg::InitForm(bool flgHasBackButton) {
    // Starts a fresh state for new rows but keeps whether the window is shown and bumps
    // generation. ActivateRow compares generation to see whether a command brought a caller's rows
    // back.
    const bool shown = m_state.shown;
    const int generation = m_state.generation + 1;
    m_state = DialogState{};
    m_state.hasBackButton = flgHasBackButton;
    m_state.shown = shown;
    m_state.generation = generation;
}

int clsOptsDlg::NextFocus(int from, bool down) const {
    // The ring: OK (-3), Cancel (-2), Help (-1), row 0 .. row n-1.
    const int last = GetMaxOpts() - 1;
    // Example with three rows: down from row 2 wraps to OK (-3), and up from OK wraps to row 2.
    // With no rows, last is -1, so down from Help goes to OK.
    if (down) return from >= last ? -3 : from + 1;
    return from <= -3 ? last : from - 1;
}

// Compares the definition, which is the dialog name for non-menu dialogs.
bool clsOptsDlg::IsGameRules() const { return m_definition == "Game Rules"; }
bool clsOptsDlg::IsPracticeMenu() const { return m_star && m_title == "Practice Menu"; }
// Only the Game Rules dialog has preset rows: those whose text begins with "Preset".
bool clsOptsDlg::IsPresetRow(int row) const { return IsGameRules() && Row(row).rfind("Preset", 0) == 0; }

// Game Rules changes take effect at once. After the options are written, the preset row is re-read
// so its text follows the rules just set.
void clsOptsDlg::ApplyRowsNow() {
    SetGameBasedOnDialogSettings();
    if (clsOpts* opts = Opts()) {
        opts->UpdateGameVarButton(false);
        if (!m_rows.empty() && IsPresetRow(0)) m_rows[0] = opts->GetOptions("Game Rules", 0);
    }
    RefreshTable();
}

void clsOptsDlg::HideDialog() { m_state.shown = false; }

// Returns true only when the person left with Back.
bool clsOptsDlg::ShowOptsDialog(const std::string& strCaption, bool flgLock) {
    // The table is refreshed once on entering menu mode, before m_menuActive is set.
    if (!m_menuActive) RefreshTable();
    m_menuActive = true;
    SetDialogBasedOnGameSettings(DefinitionFor(strCaption));
    bool back = false;
    // An open window, unless locked, shows the new rows in place and always offers Back. Back
    // keeps the window for the caller's rows; any other exit hides it.
    if (m_state.shown && !flgLock) {
        // Nested: the same window shows these rows until they are done.
        PushCaption(strCaption);
        InitForm(true);
        Host().RunOptsDialog(*this, true);
        PopCaption();
        back = m_state.backClicked;
        if (!back) HideDialog();
    } else {
        // A fresh window gets Back only when a caller is already on the stack, which is why
        // InitForm comes before the push.
        InitForm(!m_captions.empty());
        PushCaption(strCaption);
        m_state.shown = true;
        Host().RunOptsDialog(*this, false);
        back = m_state.backClicked;
        PopCaption();
        m_state.shown = false;
    }
    // ItemClickedAction reads this after the call to tell OK from Cancel.
    m_flgLastOk = m_state.okClicked;
    // Options are written only after the window closes; ClickCancel clears optionsChanged, so
    // nothing is written on Cancel.
    if (m_state.optionsChanged) {
        SetGameBasedOnDialogSettings();
        RefreshTable();
        m_state.optionsChanged = false;
    }
    const std::string caller = PeekCaption();
    // Picture menus have no rows to restore; their own loops show them again.
    if (!caller.empty() && caller != "GameMenu" && caller != "GameVariation" && caller != "GameCoach") {
        // The calling dialog's rows come back.
        SetDialogBasedOnGameSettings(DefinitionFor(caller));
        // The restored caller keeps Back only if something opened it in turn.
        InitForm(Depth() > 1);
    }
    // Menu mode lasts while any caption is stacked; the final refresh comes only when it ends.
    m_menuActive = !m_captions.empty();
    if (!m_menuActive) RefreshTable();
    return back;
}

// Runs a row as if clicked: choice rows step, preset rows reload, other rows run their command.
void clsOptsDlg::ActivateRow(int row, bool forward) {
    if (row < 0 || row >= GetMaxOpts()) return;
    const std::string text = GetOptionString(row);
    // Stops the practice switch during the tutorial before anything changes.
    if (text.find("Allow practice options?") != std::string::npos && IsInTutorial()) {
        ShowMessage("Sorry, but practice options cannot be enabled during the tutorial.", kTitle);
        return;
    }
    // Rows whose text starts with '^' do nothing.
    if (!text.empty() && text.front() == '^') return;
    if (IsChoiceRow(row)) {
        ClickedOptionButton(row, forward);
        // Steps past choices shown as disabled, at most ten extra steps, so a row whose every
        // choice is disabled cannot loop forever.
        for (int guard = 0; guard < 10 && optsrows::ShowsDisabledChoice(Row(row)); ++guard) ClickedOptionButton(row, forward);
        m_state.optionsChanged = true;
        // Game Rules apply at once. The Practice Menu's first row is written at once too, with the
        // same m_flgOkToSet bracket as the full apply.
        if (IsGameRules()) ApplyRowsNow();
        else if (IsPracticeMenu() && row == 0) {
            m_flgOkToSet = true;
            if (clsOpts* opts = Opts()) opts->SetOpt(GetChoice(0, 0, true), GetChoice(0, -2, false));
            m_flgOkToSet = false;
        }
        return;
    }
    // A click on the preset row updates the button with true and rebuilds the rules from the
    // options.
    if (IsPresetRow(row)) {
        if (clsOpts* opts = Opts()) {
            opts->UpdateGameVarButton(true);
            SetDialogBasedOnGameSettings("Game Rules");
        }
        RefreshTable();
        return;
    }
    // Generation changes when a nested dialog returned and InitForm restored these rows. A plain
    // command, or one whose nested dialog emptied the stack, hides the menu; Back keeps it up.
    const int generation = m_state.generation;
    const bool back = ItemClickedAction(text, row);
    // A command closes the menu unless the person came back out of a nested one.
    if (!back && m_state.generation == generation) HideDialog();
    else if (!back && m_captions.empty()) HideDialog();
}

// Items for a drop-down list. Preset rows list each preset name, with its description after " - "
// when there is one. Choice rows list choices 1..n, leaving out the key at 0. Example: key, Yes,
// No gives items Yes and No, and a selected index of 2 gives current 1.
std::vector<std::string> clsOptsDlg::ListItems(int row, int* current) const {
    std::vector<std::string> items;
    const std::string& r = Row(row);
    if (!r.empty() && r.front() == '^') return items;
    if (IsPresetRow(row)) {
        const clsOpts* opts = Opts();
        if (!opts) return items;
        const std::string label = optsrows::GetOptionString(r);
        for (const std::string& name : optsrows::Tokens(opts->GetPresetNames(true))) {
            if (name.empty()) continue;
            const std::string desc = opts->GetPresetDesc(name);
            items.push_back(desc.empty() ? name : name + " - " + desc);
            // The current preset is the one whose ":name" occurs in the row's label; with several
            // matches the last one wins.
            if (current && label.find(":" + name) != std::string::npos) *current = static_cast<int>(items.size()) - 1;
        }
        return items;
    }
    if (!optsrows::IsChoiceRow(r)) return items;
    const int n = optsrows::CountChoices(r) - 1;
    for (int k = 1; k <= n; ++k) items.push_back(optsrows::GetChoice(r, k, false));
    // A selected index of 0 or less clamps to the first item.
    if (current) *current = std::max(0, optsrows::SelectedIndex(r) - 1);
    return items;
}

// item indexes the same list ListItems builds. A choice row's item k is choice k + 1, because the
// key at 0 is not listed.
void clsOptsDlg::PickFromList(int row, int item) {
    std::vector<std::string> items = ListItems(row);
    if (item < 0 || item >= static_cast<int>(items.size())) return;
    if (!items[static_cast<size_t>(item)].empty() && items[static_cast<size_t>(item)].front() == '^') return;
    if (IsPresetRow(row)) {
        if (clsOpts* opts = Opts()) {
            const std::string& chosen = items[static_cast<size_t>(item)];
            // The name is cut before " - ", which ListItems adds ahead of a description.
            opts->SetGameToPreset(chosen.substr(0, chosen.find(" - ")));
            opts->UpdateGameVarButton(false);
            SetDialogBasedOnGameSettings("Game Rules");
        }
    } else {
        SetChoice(row, item + 1);
        if (IsGameRules()) ApplyRowsNow();
    }
    m_state.optionsChanged = true;
    RefreshTable();
}

// True when the caption under the top one is a picture menu. Example: "GameMenu^^Settings" gives
// true, and "Settings^^Art Settings" gives false.
bool clsOptsDlg::CallerIsPictureMenu() const {
    if (Depth() < 2) return false;
    const std::string callers = m_captions.substr(0, m_captions.rfind(kSep));
    const size_t at = callers.rfind(kSep);
    const std::string caller = at == std::string::npos ? callers : callers.substr(at + 2);
    return caller == "GameMenu" || caller == "GameVariation";
}

// The window hides only at the top level or when a picture menu opened it; otherwise it stays up
// for the caller's rows.
void clsOptsDlg::ClickOk() {
    // Runs before OK is recorded, so its prompts come while the dialog is still open.
    if (IsGameRules()) SaveCustomVariation();
    m_state.okClicked = true;
    if (Depth() <= 1 || CallerIsPictureMenu()) HideDialog();
    m_state.done = true;
}

// Only acts when the rules match no named preset, which shows as an empty current preset name. It
// asks for a name up to 20 times; an empty or cancelled name stops the loop, and a refused name is
// reported as built-in.
void clsOptsDlg::SaveCustomVariation() {
    clsOpts* opts = Opts();
    if (!opts || !opts->GetCurPresetName().empty()) return;
    // The list is taken once, before any prompt, so every attempt saves the same rules.
    const std::string list = opts->GetDefaultPlus(opts->GetOptsString(opts->GetGameOpts(), false));
    for (int guard = 0; guard < 20; ++guard) {
        const std::string name = Trim(InputText(
            "Please enter a name for your Custom Variation to save it, or hit Cancel to continue without saving the variation",
            kTitle, opts->GenerateDefaultPresetName()));
        if (name.empty()) break;
        if (opts->SavePreset(name, "", list)) return;
        ShowMessage("Sorry, but \"" + name + "\" is a built-in preset.  Please try another name.", kTitle);
    }
    // Reached after a cancel or 20 refusals; a successful save returns before this.
    opts->m_strCachedPresetName = opts->GenerateDefaultPresetName();
}

// Cancel drops pending changes, and counts as Back when a caller exists.
void clsOptsDlg::ClickCancel() {
    m_state.optionsChanged = false;
    if (m_state.hasBackButton) m_state.backClicked = true;
    if (Depth() <= 1 || CallerIsPictureMenu()) HideDialog();
    m_state.done = true;
}

// Help is keyed by the dialog or menu title.
void clsOptsDlg::ClickHelp() { Host().ShowHelp(m_title); }

// ---- Picture menus ----

std::vector<clsOptsDlg::MenuPicture> clsOptsDlg::MenuPictures(const std::string& strDir, const std::string& strOrder,
                                                              const std::string& strChop) const {
    // Lists the deck's pictures in a folder whose names start with the stem, ignoring case. Each
    // is named by the text after strChop, ordered by strOrder and cut to as many entries as
    // strOrder names.
    if (!HasGame() || !Game().Deck) return {};
    // "Images\butGameMenu*.gif": the folder, and the start every file name shares.
    const size_t slash = strDir.find_last_of('\\');
    // Example: "Images\butGameMenu*.gif" gives folder "Images" and stem "butGameMenu".
    const std::string folder = slash == std::string::npos ? std::string() : strDir.substr(0, slash);
    const std::string stem = strDir.substr(slash == std::string::npos ? 0 : slash + 1, strDir.find('*') - (slash == std::string::npos ? 0 : slash + 1));
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::vector<MenuPicture> items;
    for (const PictureChoice& c : Game().Deck->ListPictures(folder)) {
        if (lower(c.label).rfind(lower(stem), 0) != 0) continue;
        // Example: label "butGameMenuNewGame" with chop "butGameMenu" gives the name "NewGame". A
        // label without the chop text keeps its whole label.
        const size_t chop = lower(c.label).find(lower(strChop));
        items.push_back({c, chop == std::string::npos ? c.label : c.label.substr(chop + strChop.size())});
    }
    // Each named item moves to its place; as many places as names are shown.
    const std::vector<std::string> order = optsrows::Tokens(strOrder);
    // Each order name swaps its picture into place i. A name with no picture leaves whatever sits
    // at i, so with order A,B,C and items C,X,A the result is A,X,C.
    for (size_t i = 0; i < order.size() && i < items.size(); ++i) {
        for (size_t j = i; j < items.size(); ++j)
            if (lower(items[j].name) == lower(order[i])) {
                std::swap(items[i], items[j]);
                break;
            }
    }
    // Pictures past the number of order names are dropped.
    if (items.size() > order.size()) items.resize(order.size());
    return items;
}

std::string clsOptsDlg::PromptMenu(const std::string& strCaption, const std::string& strDir, const std::string& strOrder,
                                   const std::string& strChop) {
    // m_pictureBusy blocks reentry: a second call while a picture menu is up returns empty at
    // once.
    if (m_pictureBusy || !HasGame() || !Game().Deck) return {};
    m_pictureBusy = true;
    const bool wasActive = m_menuActive;
    m_menuActive = true;
    const std::string title = strCaption == "GameVariation" ? "Select the Game Variation to Play"
                              : strCaption == "GameMenu"    ? "Game Menu"
                                                            : "Select your coach";
    // The status text is restored after the choice, whatever the outcome.
    const std::string status = CurrentStatusText();
    SetStatusText(title);
    Host().SetBusyCursor(true);

    const std::vector<MenuPicture> items = MenuPictures(strDir, strOrder, strChop);
    std::vector<PictureChoice> choices;
    for (const MenuPicture& item : items) {
        PictureChoice c = item.picture;
        c.label.clear();
        // Only variation pictures carry captions: fixed ones for Custom and Art, and the preset's
        // description for the others.
        if (strCaption == "GameVariation") {
            c.label = item.name == "Custom" ? "Custom Rules"
                      : item.name == "Art"  ? "Custom Art"
                      : Opts()             ? Opts()->GetPresetDesc(item.name)
                                           : std::string();
        }
        choices.push_back(std::move(c));
    }
    Host().SetBusyCursor(false);
    const int chosen = choices.empty() ? -1 : Host().ChoosePicture(title, choices);
    SetStatusText(status);
    m_pictureBusy = false;
    // Menu mode stays on if it was on before or if any caption is still stacked.
    m_menuActive = wasActive || !m_captions.empty();
    RefreshTable();
    // A cancelled or out-of-range choice returns empty, which every caller treats as "leave the
    // menu".
    return chosen >= 0 && chosen < static_cast<int>(items.size()) ? items[static_cast<size_t>(chosen)].name : std::string();
}

void clsOptsDlg::ShowGameMenu() {
    // The menu's caption stays on the stack while it comes back after each entry,
    // so a dialog opened from it knows where Back leads.
    PushCaption("GameMenu");
    // The guard caps the menu at 100 rounds.
    for (int guard = 0; guard < 100; ++guard) {
        const std::string name =
            PromptMenu("GameMenu", "Images\\butGameMenu*.gif", "NewGame`Practice`Settings`History`Help`Exit", "butGameMenu");
        // Commands that return false end the menu; Back out of a dialog returns true and shows the
        // pictures again.
        if (name.empty() || !ItemClickedAction(name)) break;
    }
    PopCaption();
    m_menuActive = !m_captions.empty();
}

// Offers the first five presets plus Custom and Art. Returns false only when the person closed the
// menu without picking.
bool clsOptsDlg::PromptGameVariation() {
    clsOpts* opts = Opts();
    if (!opts) return false;
    std::string order;
    int presets = 0;
    for (const std::string& name : optsrows::Tokens(opts->GetPresetNames(false)))
        if (!name.empty() && presets < 5) {
            // Names are joined with backticks, the same form Tokens splits in MenuPictures.
            order += name + "`";
            ++presets;
        }
    order += "Custom`Art";
    // Without the pictures there is nothing to choose: the game goes on with the
    // rules in force.
    if (MenuPictures("Images\\VX_Opt*.gif", order, "_Opt").empty()) return true;
    PushCaption("GameVariation");
    bool chosen = false;
    for (int guard = 0; guard < 100; ++guard) {
        const std::string name = PromptMenu("GameVariation", "Images\\VX_Opt*.gif", order, "_Opt");
        if (name.empty()) break;
        chosen = true;
        bool again = false;
        if (name == "Custom") again = ItemClickedAction("Game Rules...");
        else if (name == "Art") again = ItemClickedAction("Art Settings...");
        else opts->SetGameToPreset(name);
        // Custom and Art show the pictures again when their dialog was left with Back; a preset
        // ends the loop.
        if (!again) break;
    }
    PopCaption();
    m_menuActive = !m_captions.empty();
    if (!chosen) return false;
    // When no preset name is cached, the first listed preset is applied.
    if (opts->m_strCachedPresetName.empty()) {
        const std::vector<std::string> names = optsrows::Tokens(opts->GetPresetNames(false));
        for (const std::string& n : names)
            if (!n.empty()) {
                opts->SetGameToPreset(n);
                break;
            }
    }
    // The scorecard resizes after any pick.
    if (HasGame() && Game().Scorecard) Game().Scorecard->Resize();
    return true;
}

void clsOptsDlg::PromptCoach() {
    // Same loop shape as ShowGameMenu; picking a coach returns false and ends it.
    PushCaption("GameCoach");
    for (int guard = 0; guard < 100; ++guard) {
        const std::string name = PromptMenu("GameCoach", "Images\\butCoach*.gif", "Questie`Coach", "butCoach");
        if (name.empty() || !ItemClickedAction(name)) break;
    }
    PopCaption();
    m_menuActive = !m_captions.empty();
}

// ---- Commands ----

bool clsOptsDlg::ItemClickedAction(std::string strItem, int iButton) {
    // Runs a command by its caption. Returns true when the person came back out of a dialog with
    // Back, or for entries that bring the caller's menu back. Returns false for other commands,
    // unknown captions and when there is no engine.
    strItem = WithoutAmpersands(std::move(strItem));
    if (!HasGame() || !Game().Eng) return false;
    clsEngRummy& eng = *Game().Eng;
    clsOpts* opts = Opts();
    const std::string about = AboutCaption();

    if (strItem == "Game Options" || strItem == "Game Rules...") {
        if (IsInTutorial()) {
            ShowMessage("You may not change game rules while in the tutorial.", kTitle);
            return false;
        }
        if (!opts) return false;
        // The rules before the dialog are kept so that Back or Cancel can restore them.
        const std::string before = opts->GetCustomOptsString();
        opts->UpdateGameVarButton(false);
        const bool back = ShowOptsDialog("Game Rules");
        if (back || !m_flgLastOk) {
            // Back, and Cancel too, leave the rules as they were before the dialog.
            opts->SetOptsString(before);
        } else {
            // A real change of rules marks the current hand for redeal.
            if (opts->GetCustomOptsString() != before) eng.m_flgRedealHand = true;
            SaveAutosaveOptions();
            if (Game().Scorecard) Game().Scorecard->Resize();
        }
        RefreshTable();
        return back;
    }
    if (strItem == "General Options" || strItem == "Player Preferences...") {
        const bool back = ShowOptsDialog("Player Preferences");
        if (!back) {
            SaveAutosaveOptions();
            if (Game().Hand) Game().Hand->SortHands();
        }
        // Written after every exit, Back included.
        SaveSetting("Player Options", "MenuOnStartup", eng.m_flgMenuOnStartup ? "Y" : "N");
        return back;
    }
    // Any caption that names a menu opens it as a rows dialog.
    if (!MenuTextFor(strItem).empty()) {
        const bool tutorialBefore = IsInTutorial();
        const bool art = strItem == "Appearance..." || strItem == "Art Settings...";
        const bool settings = strItem.rfind("Settings", 0) == 0;
        const bool practice = strItem.rfind("Practice", 0) == 0;
        const bool back = ShowOptsDialog(strItem);
        // Settings and Art are always saved on a non-Back exit. Practice is saved only if the
        // tutorial state did not change while the menu was open.
        if (!back && (settings || art || (practice && IsInTutorial() == tutorialBefore))) SaveAutosaveOptions();
        return back;
    }
    // The comma form runs the command and then returns the value after it.
    if (strItem == "Game Menu") return ShowGameMenu(), true;
    if (AnyOf(strItem, {"Show Hint", "Hint"})) return CmdHint(), false;
    if (strItem == "Play Hint") return CmdPlayRecommended(), false;
    // Returns the engine's undo flag as set after the take-back.
    if (strItem == "Undo") return CmdTakeBack(), eng.m_flgUndoPlay;
    if (strItem == "Playout") return HideDialog(), CmdPlayout(), false;
    if (AnyOf(strItem, {"Beginner", "Novice", "Apprentice", "Challenger", "Master"})) {
        // Levels run 0 for Beginner to 4 for Master, the same values as the Difficulty row.
        const int level = strItem == "Beginner" ? 0 : strItem == "Novice" ? 1 : strItem == "Apprentice" ? 2 : strItem == "Challenger" ? 3 : 4;
        CmdSetDifficulty(level);
        return false;
    }
    if (AnyOf(strItem, {"Random", "Random Players"})) return CmdRandomPlayers(), false;
    if (AnyOf(strItem, {"New Game", "NewGame"})) return HideDialog(), CmdNewGame(), false;
    if (strItem == "Save Game...") return HideDialog(), SaveGameFile(""), false;
    if (strItem == "Load Game...") return HideDialog(), MenuLoadGame(), false;
    if (strItem == "Print Hands") return HideDialog(), PrintHands(), false;
    if (AnyOf(strItem, {"Sound...", "Sound Settings..."})) return Host().ShowSoundOptions(), true;
    if (strItem == "General...") return ItemClickedAction("Player Preferences..."), true;
    if (strItem == "Game...") return ItemClickedAction("Game Rules..."), true;
    if (strItem == "Reset to Defaults") return HideDialog(), ResetToDefaults(), false;
    if (strItem == "Change Tables...") return Host().ChooseTableBackground(), false;
    if (strItem == "Refresh") return HideDialog(), RefreshTable(), false;
    if (strItem == "Default Size") return Host().RestoreDefaultWindowSize(), false;
    if (AnyOf(strItem, {"Last Hand Scoring"})) return Host().ShowScoreWindow(), false;
    if (strItem == "Score History") return Host().ShowScoreHistory(), false;
    if (AnyOf(strItem, {"Replay Hand", "Replay", "Replay Game"})) return HideDialog(), CmdReplayHand(), false;
    // Returns the engine's redeal flag as set after the command.
    if (AnyOf(strItem, {"Redeal Hand", "Redeal", "Rebid Hand", "Rebid"})) return HideDialog(), CmdRedealHand(), eng.m_flgRedealHand;
    if (strItem == "Auto Hint") return CmdAutoHint(), false;
    if (strItem == "Report a Bug or Bad Play...") return HideDialog(), WriteBugReport(""), false;
    if (strItem == "Free Gin Tips Newsletter...") {
        HideDialog();
        if (Game().DownloadWrapper) Game().DownloadWrapper->OpenNewsletter();
        return false;
    }
    if (AnyOf(strItem, {"General Game Help", "Gin Rules"}) || strItem == about) {
        HideDialog();
        // "Gin Rules" opens the rules topic, the About entry the about topic, and General Game
        // Help the contents.
        Host().ShowHelp(strItem == "Gin Rules" ? "Rules" : strItem == about ? "About" : "Contents");
        return false;
    }
    if (strItem == "Exit") {
        HideDialog();
        if (ConfirmExit()) Host().RequestClose();
        return false;
    }
    if (AnyOf(strItem, {"Questie", "Professor", "Coach"})) {
        // The coach menu's second picture is named "Coach": the professor.
        if (opts) opts->SetOpt("Hlp", strItem == "Questie" ? "4" : "7");
        return false;
    }
    if (strItem == "Coach to suggest hints...") {
        HideDialog();
        const std::string before = opts ? opts->GetOpt("Hlp") : std::string();
        PromptCoach();
        // Pictures are reloaded only when the coach choice actually changed.
        if (opts && opts->GetOpt("Hlp") != before) Host().LoadPictures();
        return false;
    }
    if (strItem == "Statistics") return Host().ShowStatistics(), false;
    if (strItem == "Play History") return HideDialog(), CmdPlayHistory(), false;
    if (strItem == "Last Play") return HideDialog(), Host().ShowLastPlay(), false;
    if (strItem == "Upcard") return HideDialog(), Host().ShowPassedCards(), false;
    if (strItem == "Game Info Summary") return HideDialog(), Host().ShowGameInfo(), false;
    if (AnyOf(strItem, {"Profile", "Profile...", "Player Profile..."})) {
        HideDialog();
        // The profile changes only when a player exists.
        if (HasGame() && Game().Player) Game().Seats()->ChangeProfile();
        return false;
    }
    if (strItem == "Change Players...") return HideDialog(), Host().ChooseOpponents(NOBODY, {}), false;
    if (AnyOf(strItem, {"Change Decks...", "Change Card Faces..."})) {
        if (!Game().Deck) return false;
        // Either prompt is followed by a picture reload and a table refresh, so the new cards show
        // at once.
        if (strItem == "Change Decks...") Game().Deck->prompt();
        else Game().Deck->CardsPrompt();
        Host().LoadPictures();
        RefreshTable();
        return false;
    }
    if (strItem == "PlugIn and Skin Manager...")
        return HideDialog(), Host().ShowPluginManager(IHost::PluginTab::Plugins), false;
    if (strItem == "Gin Tutorial") return HideDialog(), ToggleTutorial(), false;
    if (strItem == "Check for a Newer Release") {
        HideDialog();
        if (Game().DownloadWrapper) Game().DownloadWrapper->CheckForNewerRelease(false);
        return false;
    }
    // Unknown captions do nothing.
    return false;
}
