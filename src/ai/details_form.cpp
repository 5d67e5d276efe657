#include "ai/details_form.h"

#include "ai/character_text.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "ai/edit_pers_form.h"
#include "addons/search_path.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/seat_state.h"
#include "core/seats.h"

namespace {
bool g_flgOpponentsOpen = false;
bool IsComputerSeat(int seat) { return seat >= WEST && seat <= EAST; }
}  // namespace

bool IsOpponentsWindowOpen() { return g_flgOpponentsOpen; }
void SetOpponentsWindowOpen(bool open) { g_flgOpponentsOpen = open; }

DetailsForm::DetailsForm(int tag) : m_iTag(tag) { Fill(); }

void DetailsForm::Fill() {
    showChangePlayers = !IsOpponentsWindowOpen();
    if (!HasGame() || !Game().Bot || !Game().AIShared) return;
    clsBot& bot = *Game().Bot;
    if (m_iTag < 0) {
        slot = -m_iTag - 1;
        name = bot.GetName(slot);
        faceFile = FindFaceFile(name);
    } else if (IsComputerSeat(m_iTag) && Game().Seats()) {
        slot = Game().AIShared->GetPers(m_iTag);
        name = Game().Seats()->GetName(m_iTag);
        // The seat's face comes as a full path, or as the game's name of the unknown face.
        faceFile = Game().Seats()->GetFindPic(m_iTag);
        if (!faceFile.empty() && faceFile.front() == '\\') faceFile = FindGameFile(faceFile);
    }
    if (slot < 0 || slot >= clsBot::NUM_SLOTS) slot = 4;
    caption = "Details on " + name + "'s playing style";
    lines = LevelLines(bot.GetSkill(slot), bot.GetMemory(slot), bot.GetPredict(slot), bot.GetAggress(slot));
}

int DetailsForm::EditorSlot() const {
    // A seat's remembered picture index is that of the first character seated there;
    // the character sitting there now plays with the slot its name lines up with.
    return m_iTag < 0 ? -m_iTag - 1 : slot;
}

void DetailsForm::ClickPicture() {
    if (done) return;
    EditCharacter(EditorSlot(), name);
    // The editor may have renamed the character, or changed its levels.
    if (HasGame() && Game().Bot && m_iTag < 0) name = Game().Bot->GetName(slot);
    else if (HasGame() && Game().Seats() && IsComputerSeat(m_iTag)) name = Game().Seats()->GetName(m_iTag);
    Fill();
}

void DetailsForm::ChangePlayers() {
    if (!showChangePlayers) return;
    changePlayersAsked = true;
    done = true;
}

void DetailsForm::Close() { done = true; }

bool ShowCharacterDetails(int tag) {
    if (!HasGame() || !Game().Bot) return false;
    if (tag >= 0 && !IsComputerSeat(tag)) return false;
    DetailsForm form(tag);
    Host().RunDetailsDialog(form);
    return form.changePlayersAsked;
}

std::string PlayerDetailsText(int seat) {
    if (!HasGame() || !Game().Bot || !IsComputerSeat(seat)) return {};
    DetailsForm form(seat);
    std::string text;
    for (const std::string& line : form.lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}
