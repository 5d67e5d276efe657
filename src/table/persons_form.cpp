/*
 * Holds what the opponents window shows and edits. Open reads the categories and the available
 * names from the bot, and for West, North and East it records whether each seat plays and which
 * character sits there. Those names go into working, and a copy goes into m_saved for Cancel.
 * Clicks and keys then change only working. Faces are read from available in blocks of kFaces per
 * category. OK applies working through the table, and only when a playing seat's name differs from
 * its present one. Once OK or Cancel sets done, every editing method returns at once.
 */
#include "table/persons_form.h"

#include "ai/clsBot.h"
#include "ai/details_form.h"
#include "addons/search_path.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "core/commands.h"
#include "table/clsTable.h"

namespace {

clsBot* Bot() { return HasGame() ? Game().Bot.get() : nullptr; }
// Index maps a seat in WEST..EAST onto working and seatPlays by its distance from WEST.
bool IsComputerSeat(int seat) { return seat >= WEST && seat <= EAST; }
size_t Index(int seat) { return static_cast<size_t>(seat - WEST); }

// Splits at commas without trimming, since FaceName trims. A trailing comma adds no empty entry,
// because the loop ends when start reaches the size: "Ann,Bob," gives {"Ann","Bob"}, while "a,,b"
// keeps the empty middle entry.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

void PersonsForm::Open(int replaceSeat, const std::string& categoryName) {
    clsBot* bot = Bot();
    clsSeatState* seats = HasGame() ? Game().Seats() : nullptr;
    // Without a bot or seat state the form stays empty and unchanged.
    if (!bot || !seats) return;
    bot->SetCategoryList(categories);
    // The free-characters entry is always appended last, and the category searches below stop
    // before it.
    categories.push_back(kFreeCharacters);
    available = SplitList(bot->GetAvailableBotNames(true));
    for (int seat = WEST; seat <= EAST; ++seat) {
        seatPlays[Index(seat)] = !seats->IsNotPlaying(seat);
        working[Index(seat)] = seatPlays[Index(seat)] ? seats->GetName(seat) : std::string();
    }
    // The seat is emptied before the snapshot, so m_saved also holds it empty.
    if (IsComputerSeat(replaceSeat)) working[Index(replaceSeat)].clear();
    m_saved = working;
    std::string wanted = categoryName.empty() ? clsBot::CurrentSkin() : categoryName;
    category = 0;
    // The match ignores case and the last match wins. An empty or unmatched name leaves the first
    // category.
    for (size_t i = 0; i + 1 < categories.size(); ++i)
        if (!wanted.empty() && EqualsNoCase(categories[i], wanted)) category = static_cast<int>(i);
    Refill();
}

void PersonsForm::Refill() {
    // The details line, and with it ShowFaceDetails, works only in the first category.
    showDetailsLine = category == 0;
    if (clsBot* bot = Bot()) available = SplitList(bot->GetAvailableBotNames());
}

std::string PersonsForm::FaceName(int face) const {
    if (face < 0 || face >= kFaces) return {};
    // Category c owns available[c*8 .. c*8+7]. For example, category 2, face 3 reads index 19.
    // Past the list's end the face is empty.
    const size_t at = static_cast<size_t>(category * kFaces + face);
    return at < available.size() ? Trim(available[at]) : std::string();
}

std::string PersonsForm::FaceFile(int face) const {
    const std::string name = FaceName(face);
    if (name.empty()) return {};
    // With happy faces on, the "Happy\" picture is tried first, then the plain one.
    if (happy)
        if (std::string file = FindFaceFile("Happy\\" + name); !file.empty()) return file;
    return FindFaceFile(name);
}

std::string PersonsForm::SeatName(int seat) const { return IsComputerSeat(seat) ? working[Index(seat)] : std::string(); }

std::string PersonsForm::SeatFaceFile(int seat) const {
    const std::string name = SeatName(seat);
    return name.empty() ? std::string() : FindFaceFile(name);
}

std::string PersonsForm::SeatCaption(int seat) const {
    const std::string name = SeatName(seat);
    if (!name.empty() || !IsComputerSeat(seat)) return name;
    // The global ::SeatName needs its qualifier because the member SeatName hides it. South gets
    // "" from the line above.
    return ::SeatName(seat);
}

int PersonsForm::NumberOfPlayers() const {
    // Counts the human plus each playing computer seat, so the result is 1..4.
    int n = 1;
    for (bool plays : seatPlays) n += plays ? 1 : 0;
    return n;
}

void PersonsForm::SelectCategory(int index) {
    if (done || index < 0 || index >= static_cast<int>(categories.size())) return;
    if (categories[static_cast<size_t>(index)] == kFreeCharacters) {
        // Free characters come as add-ons: the manager installs them, and the
        // categories show what it added.
        Host().ShowPluginManager(IHost::PluginTab::Plugins);
        // The shown category's name is taken before the list is rebuilt, because the manager may
        // add categories and shift the indices. If the name is gone, the first category is shown.
        const std::string shown = category >= 0 && category < static_cast<int>(categories.size())
                                      ? categories[static_cast<size_t>(category)] : std::string();
        if (clsBot* bot = Bot()) {
            bot->SetCategoryList(categories);
            categories.push_back(kFreeCharacters);
        }
        category = 0;
        for (size_t i = 0; i + 1 < categories.size(); ++i)
            if (categories[i] == shown) category = static_cast<int>(i);
        Refill();
        return;
    }
    category = index;
    Refill();
}

void PersonsForm::ClickFace(int face) {
    if (done) return;
    const std::string name = FaceName(face);
    if (name.empty()) return;
    // With one computer opponent, its seat is emptied first, so a click swaps the character
    // instead of asking for a seat.
    if (NumberOfPlayers() == 2)
        for (size_t i = 0; i < working.size(); ++i)
            if (seatPlays[i]) working[i].clear();
    // The name fills the first empty playing seat in West, North, East order. The same character
    // may be clicked into two seats.
    for (size_t i = 0; i < working.size(); ++i)
        if (seatPlays[i] && working[i].empty()) {
            working[i] = name;
            return;
        }
    ShowMessage("If you wish to play with " + name + ", you must first click below to empty one of the " +
                std::to_string(NumberOfPlayers() - 1) + " player seats.");
}

void PersonsForm::ShowFaceDetails(int face) {
    clsBot* bot = Bot();
    if (done || !showDetailsLine || !bot || face < 0 || face >= kFaces) return;
    const std::string before = bot->GetName(face);
    // The face goes as -(face+1), so face 0 is passed as -1. bot->GetName(face) reads by face
    // number, which holds only in the first category.
    ShowCharacterDetails(-(face + 1));
    // The editor may have renamed the character: a seat holding it follows.
    const std::string after = bot->GetName(face);
    if (after != before)
        for (std::string* list : {&working[0], &working[1], &working[2], &m_saved[0], &m_saved[1], &m_saved[2]})
            if (*list == before) *list = after;
    Refill();
}

void PersonsForm::ClickSeat(int seat) {
    if (done || !IsComputerSeat(seat) || !seatPlays[Index(seat)]) return;
    working[Index(seat)].clear();
}

void PersonsForm::ToggleHappy() { happy = !happy; }

bool PersonsForm::Key(int key, bool shift) {
    if (key >= '1' && key <= '8') {
        if (shift) ShowFaceDetails(key - '1');
        else ClickFace(key - '1');
        return true;
    }
    switch (key) {
        case 'H':
        case 'h': ToggleHappy(); return true;
        case 13: OK(); return true;
        case 27: Cancel(); return true;
        default: return false;
    }
}

void PersonsForm::OK() {
    clsSeatState* seats = HasGame() ? Game().Seats() : nullptr;
    if (done || !seats || !Game().Table || !Bot()) return;
    for (size_t i = 0; i < working.size(); ++i)
        if (seatPlays[i] && working[i].empty()) {
            ShowMessage("Sorry, you must select " + std::to_string(NumberOfPlayers() - 1) +
                        " players first or press Cancel to restore your old player settings.");
            return;
        }
    clsTable& table = *Game().Table;
    // The difficulty is read before the new characters are seated, to detect a change.
    const int before = table.calcDifficulty();
    bool changed = false;
    for (int seat = WEST; seat <= EAST; ++seat)
        if (seatPlays[Index(seat)] && seats->GetName(seat) != working[Index(seat)]) changed = true;
    // done and result are set before the unchanged case returns, so an OK without changes still
    // closes the form.
    result = -1;
    done = true;
    // Nothing changed: the hand under way goes on as it was.
    if (!changed) return;
    // The table takes the names in West, East, North order.
    table.setAIPlayers(working[Index(WEST)], working[Index(EAST)], working[Index(NORTH)]);
    if (table.calcDifficulty() != before)
        ShowMessage("Your new player selection(s) have made a significant change in the game's difficulty level.");
    RefreshTable();
}

void PersonsForm::Cancel() {
    working = m_saved;
    result = 0;
    done = true;
}

void PersonsForm::Reset() {
    clsBot* bot = Bot();
    if (done || !bot) return;
    // A confirmation is asked only while a skin is applied.
    if (!clsBot::CurrentSkin().empty() &&
        !ConfirmYesNo("This option will reset all player personalities to their default values.  If your previously "
                      "applied skin has custom players, they will be Reset back to the game defaults.  Do you still "
                      "want to reset the players?"))
        return;
    bot->ResetPersonalities(false, -2);
    // The names are fetched again after the reset, and then the host is told that the faces
    // changed.
    bot->GetAvailableBotNames(true);
    Host().FacesChanged();
    Refill();
    RefreshTable();
    ShowMessage("All personalities have been reset to the original game defaults.");
}

void PersonsForm::Help() {
    if (HasGame()) Host().ShowHelp("frmPersons");
}

void ChooseOpponents(int replaceSeat, const std::string& category) {
    // The open-window flag stops a second window while this one runs. It is set only around the
    // modal run.
    if (!HasGame() || !Game().Bot || !Game().Table || IsOpponentsWindowOpen()) return;
    if (IsInTutorial()) {
        // The lessons are written for the characters they deal to.
        ShowMessage("The tutorial plays with its own opponents.  Choose yours once it is over.");
        return;
    }
    PersonsForm form;
    form.Open(replaceSeat, category);
    SetOpponentsWindowOpen(true);
    Host().RunPersonsDialog(form);
    SetOpponentsWindowOpen(false);
    // If the window closed without OK or Cancel, the working names are put back as a Cancel would.
    if (!form.done) form.Cancel();
}

void ShowSeatDetails(int seat) {
    // The opponents window opens only when the details call returns true.
    if (ShowCharacterDetails(seat)) ChooseOpponents();
}
