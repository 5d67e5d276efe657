/*
 * Builds the replacement chooser for one playing computer seat. Fill gathers characters from
 * Taunts.txt, then from each installed player pack's Pers.txt, then, while a skin is applied, from
 * the skin's slot names. It sorts them into skill groups by slot and drops a name that was already
 * added, ignoring case, so the earliest source wins. Select shows a character's face, description
 * and level lines. OK seats the selected character through the table and may set the seat's style
 * from the character's slot.
 */
#include "table/player_selection_form.h"

#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "addons/plugin_folders.h"
#include "addons/search_path.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "platform/program_folder.h"
#include "table/clsTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string CharacterDescriptionsText() {
    if (!HasGame()) return {};
    const ProgramFolder& folder = Host().Folder();
    // Looks in the home folder, then the data folder, then the applied skin's folder, and takes
    // the first file found. When none exists the text is empty.
    fs::path file = ProgramFolder::Lookup(folder.Home(), "Taunts\\Taunts.txt");
    if (file.empty()) file = ProgramFolder::Lookup(folder.Data(), "Taunts\\Taunts.txt");
    if (file.empty())
        if (fs::path skin = AppliedSkinFolder(); !skin.empty()) file = ProgramFolder::Lookup(skin, "Taunts\\Taunts.txt");
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

PlayerSelectionForm::PlayerSelectionForm(int seatIn) : seat(seatIn) { Fill(); }

void PlayerSelectionForm::Fill() {
    for (auto& g : groups) g.clear();
    if (!HasGame() || !Game().Seats() || !Game().Bot) return;
    caption = "Choose replacement for " + Game().Seats()->GetName(seat) + " at " + SeatName(seat) + " position";
    auto add = [&](SelectionEntry entry, int groupSlot) {
        const int g = SkillGroupOfSlot(groupSlot);
        // An entry is dropped when its slot maps to no skill group, when its name is empty, or
        // when the name is already listed in any group.
        if (g < 0 || entry.name.empty() || Find(entry.name)) return;
        groups[static_cast<size_t>(g)].push_back(std::move(entry));
    };
    for (const CharacterBio& bio : ParseCharacterBios(CharacterDescriptionsText()))
        add({bio.name, bio.slot, DescriptionText(bio.text)}, bio.slot);
    // An installed character pack tells its characters' stories in its own Pers.txt.
    for (const std::string& pack : PlayerPluginNames()) {
        std::ifstream in(PluginFolder() / pack / "Pers.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const CharacterBio& bio : ParseCharacterBios(text.str())) add({bio.name, bio.slot, DescriptionText(bio.text)}, bio.slot);
    }
    clsBot& bot = *Game().Bot;
    if (!clsBot::CurrentSkin().empty())
        for (int i = 0; i < clsBot::NUM_SLOTS; ++i) add({Trim(bot.GetSkinnedName(i)), -2, {}}, i);
}

// The returned pointer points into groups, so it is valid only until groups change.
const SelectionEntry* PlayerSelectionForm::Find(const std::string& name) const {
    for (const auto& g : groups)
        for (const SelectionEntry& e : g)
            if (EqualsNoCase(e.name, name)) return &e;
    return nullptr;
}

void PlayerSelectionForm::Select(int group, int index) {
    if (group < 0 || group > 2 || index < 0 || index >= static_cast<int>(groups[static_cast<size_t>(group)].size())) return;
    Select(groups[static_cast<size_t>(group)][static_cast<size_t>(index)].name);
}

void PlayerSelectionForm::Select(const std::string& name) {
    const SelectionEntry* entry = Find(name);
    if (!entry || done || !HasGame() || !Game().Bot) return;
    clsBot& bot = *Game().Bot;
    selected = entry->name;
    faceFile = FindFaceFile(selected);
    description = entry->description;
    // Skin entries have slot -2, so their slot comes from the bot's own lookup, which gives a
    // negative value when the name is unknown.
    const int slot = entry->slot >= 0 ? entry->slot % clsBot::NUM_SLOTS : bot.FindPerson(selected);
    // Neither a description nor a character of that name: nothing to tell about its play.
    levelsVisible = slot >= 0 && (!entry->description.empty() || bot.FindPerson(selected) >= 0);
    if (levelsVisible) levelLines = LevelLines(bot.GetSkill(slot), bot.GetMemory(slot), bot.GetPredict(slot), bot.GetAggress(slot));
    else levelLines = {};
}

void PlayerSelectionForm::OK() {
    if (done) return;
    // OK with nothing selected still closes the form, leaving the seat as it was.
    result = -1;
    done = true;
    if (selected.empty() || !HasGame() || !Game().Table || !Game().Seats()) return;
    const SelectionEntry* entry = Find(selected);
    Game().Table->SetAIPlayer(seat, selected);
    // A character known only by its description plays with the slot it names.
    if (entry && entry->slot >= 0 && Game().Bot && Game().Bot->FindPerson(selected) < 0 && Game().Seats()->GetStyle(seat) >= 0)
        Game().Seats()->SetStyle(seat, entry->slot % clsBot::NUM_SLOTS);
    RefreshTable();
}

void PlayerSelectionForm::Cancel() {
    result = 0;
    done = true;
}

void PlayerSelectionForm::Help() {
    if (HasGame()) Host().ShowHelp("frmPlayerSelection");
}

void ChooseReplacement(int seat) {
    // Only a playing computer seat can be replaced.
    if (!HasGame() || !Game().Seats() || seat < WEST || seat > EAST || Game().Seats()->IsNotPlaying(seat)) return;
    PlayerSelectionForm form(seat);
    Host().RunPlayerSelectionDialog(form);
    // A window closed without OK or Cancel counts as Cancel.
    if (!form.done) form.Cancel();
}
