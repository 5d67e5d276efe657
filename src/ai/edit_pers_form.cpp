/*
 * Backs the character editor for one personality slot. The constructor remembers the slot's name
 * and levels as they were at opening, FillFromSlot copies the slot into the form's fields, and the
 * buttons change those fields. OK checks the name and picture, copies taunts and faces over to a
 * new name, writes the slot, renames seats still showing the old name, and saves. Cancel puts back
 * the name and levels from the opening, which also undoes a Reset done in the dialog.
 * EditCharacter runs the dialog and treats closing it without OK or Cancel as Cancel.
 */
#include "ai/edit_pers_form.h"

#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "addons/key_value.h"
#include "addons/search_path.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

clsBot* Bot() { return HasGame() ? Game().Bot.get() : nullptr; }

// The picture kinds a face may be; ".jpeg" is kept as ".jpg", the name the lookup knows.
std::string PictureExtension(const fs::path& file) {
    // The extension is compared in lower case, so ".PNG" gives ".png"; any other kind gives "",
    // which the callers refuse.
    const std::string ext = ToLowerAscii(file.extension().string());
    if (ext == ".jpeg") return ".jpg";
    for (const char* known : {".gif", ".png", ".jpg", ".bmp"})
        if (ext == known) return ext;
    return {};
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as "".
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Puts a picture at "Faces\Custom\[Happy\]" + name with its own extension; a
// picture of the same name but another kind would be found first, so it goes.
bool PlaceCustomFace(const std::string& source, const std::string& folder, const std::string& name) {
    const std::string ext = PictureExtension(source);
    if (ext.empty() || !HasGame()) return false;
    const ProgramFolder& programFolder = Host().Folder();
    std::error_code ec;
    for (const char* other : {".gif", ".png", ".jpg", ".bmp"}) {
        const fs::path old = programFolder.Writable(folder + name + other);
        // Faces of this name in other formats are removed, unless one is the source file itself;
        // placing "X.png" removes "X.gif".
        if (other != ext && fs::exists(old, ec) && !fs::equivalent(old, source, ec)) fs::remove(old, ec);
    }
    const fs::path target = programFolder.Writable(folder + name + ext);
    // When the source already is the target, nothing needs copying.
    if (fs::exists(target, ec) && fs::equivalent(target, source, ec)) return true;
    fs::create_directories(target.parent_path(), ec);
    // Success needs both a true result and no error code.
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

void RemoveCustomFaces(const std::string& folder, const std::string& name) {
    if (!HasGame()) return;
    std::error_code ec;
    // Removal errors are ignored; a format that does not exist is simply skipped.
    for (const char* ext : {".gif", ".png", ".jpg", ".bmp"}) fs::remove(Host().Folder().Writable(folder + name + ext), ec);
}

}  // namespace

EditPersForm::EditPersForm(int slotIn, std::string shownName) : slot(slotIn), m_shownName(std::move(shownName)) {
    // A slot outside 0..7 becomes slot 4.
    if (slot < 0 || slot >= clsBot::NUM_SLOTS) slot = 4;
    clsBot* bot = Bot();
    if (!bot) return;
    m_openName = bot->GetName(slot);
    m_openLevels = {bot->GetSkill(slot), bot->GetMemory(slot), bot->GetPredict(slot), bot->GetAggress(slot)};
    // A blank shown name means the slot's own name.
    if (Trim(m_shownName).empty()) m_shownName = m_openName;
    FillFromSlot();
}

void EditPersForm::FillFromSlot() {
    clsBot* bot = Bot();
    if (!bot) return;
    const std::string slotName = bot->GetName(slot);
    // The name can be edited only when the shown name is the slot's current name or its name at
    // opening; a seat showing another character lined up with this slot keeps that name.
    nameEnabled = m_shownName == slotName || m_shownName == m_openName;
    // After Reset the slot's name is the default one, and it replaces the shown name here.
    if (nameEnabled) m_shownName = slotName;
    nameText = m_shownName;
    caption = "Edit " + m_shownName + "'s playing style";
    pictureFile = FindFaceFile(m_shownName);
    happyFile = FindFaceFile("Happy\\" + m_shownName);
    // Refilling drops a picture that was chosen but not yet saved.
    pictureChosen = false;
    levels = {bot->GetSkill(slot), bot->GetMemory(slot), bot->GetPredict(slot), bot->GetAggress(slot)};
}

static std::string FaceFieldText(const std::string& file) {
    if (file.empty()) return {};
    const fs::path path(file);
    std::vector<std::string> parts;
    for (const fs::path& part : path) parts.push_back(part.string());
    // Shows a path from its last part named "Faces" on, joined with backslashes, so
    // "...\Faces\Custom\X.gif" shows as "Faces\Custom\X.gif"; with no such part, only the file
    // name.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!EqualsNoCase(parts[i], "Faces")) continue;
        std::string text = parts[i];
        for (size_t k = i + 1; k < parts.size(); ++k) text += "\\" + parts[k];
        return text;
    }
    return path.filename().string();
}

// A newly chosen picture shows its full path; a found one shows the short form.
std::string EditPersForm::PictureFieldText() const { return pictureChosen ? pictureFile : FaceFieldText(pictureFile); }

void EditPersForm::SetLevel(int parameter, int value) {
    // Parameters 0..3 are skill, memory, predict and aggress, the order the levels are filled in;
    // values are clamped to 0..2.
    if (parameter >= 0 && parameter < 4) levels[static_cast<size_t>(parameter)] = std::clamp(value, 0, 2);
}

void EditPersForm::ChoosePicture() {
    if (done || !nameEnabled || !HasGame()) return;
    // The typed name, not the saved one, is checked against the built-in names in any case.
    if (clsBot* bot = Bot(); bot && bot->IsDefaultBot(Trim(nameText), true)) {
        ShowMessage("You cannot customize the picture of the built-in players.  Change their name first if you want to "
                    "customize their picture.");
        return;
    }
    const std::string face = Host().ChooseFaceFile("Choose a picture for " + Trim(nameText));
    if (face.empty()) return;
    std::error_code ec;
    if (PictureExtension(face).empty() || !fs::is_regular_file(face, ec)) {
        ShowMessage("Could not find " + face + " in the " + Host().Folder().Home().string() +
                    "\\Faces\\ directory.  Are you sure you have the name correct?  Is it a valid 256-color BMP file?");
        focusPicture = true;
        return;
    }
    ShowMessage("Please select a picture to be used for the happy face. You may also press cancel in the file selection "
                "dialog if you dont want a happy face");
    std::string happy = Host().ChooseFaceFile("Choose a happy face for " + Trim(nameText));
    // A happy face of an unknown format or a missing file is dropped without a message, and the
    // main picture is still used.
    if (!happy.empty() && (PictureExtension(happy).empty() || !fs::is_regular_file(happy, ec))) happy.clear();
    pictureFile = face;
    happyFile = happy;
    pictureChosen = true;
    focusPicture = false;
}

void EditPersForm::OK() {
    clsBot* bot = Bot();
    if (done || !bot || !HasGame()) return;
    const std::string oldName = bot->GetName(slot);
    std::string newName = oldName;
    if (nameEnabled) {
        // The typed name is cleaned and checked only while the name field is editable; otherwise
        // the slot keeps its current name.
        newName = CleanCharacterName(nameText);
        if (std::string refusal = CharacterNameRefusal(newName); !refusal.empty()) {
            ShowMessage(refusal);
            return;
        }
        // Names are compared without case against the other seven slots only.
        for (int i = 0; i < clsBot::NUM_SLOTS; ++i)
            if (i != slot && EqualsNoCase(bot->GetName(i), newName)) {
                ShowMessage("Another character is already called " + newName + ".  Please choose another name.");
                return;
            }
    }
    std::error_code ec;
    // A chosen picture can disappear between choosing it and OK, so it is checked again here.
    if (pictureChosen && !fs::is_regular_file(pictureFile, ec)) {
        ShowMessage("Could not find " + pictureFile + " in the \\Faces\\ directory.  Are you sure you have the name correct?");
        focusPicture = true;
        return;
    }
    const bool renamed = newName != m_openName;
    // Taunts are copied whenever the name differs from the one at opening, even if the picture is
    // unchanged.
    if (renamed) CopyCharacterTaunts(m_openName, newName);
    // A renamed character keeps the face it had, now under its new name.
    if (nameEnabled && (pictureChosen || renamed) && !pictureFile.empty()) {
        // A rename with no new picture copies the face that was found for the old name to the new
        // name.
        PlaceCustomFace(pictureFile, "Faces\\Custom\\", newName);
        // A new picture chosen without a happy face removes any old happy face under the new name;
        // a plain rename leaves it alone.
        if (!happyFile.empty()) PlaceCustomFace(happyFile, "Faces\\Custom\\Happy\\", newName);
        else if (pictureChosen) RemoveCustomFaces("Faces\\Custom\\Happy\\", newName);
    }
    bot->SetName(slot, newName);
    bot->SetSkill(slot, levels[0]);
    bot->SetMemory(slot, levels[1]);
    bot->SetPredict(slot, levels[2]);
    bot->SetAggress(slot, levels[3]);
    // The list is rebuilt now so FindPerson sees the new name before the seats are renamed below.
    bot->GetAvailableBotNames(true);
    // Only seats that use this slot and still show the old name are renamed.
    bool seatRenamed = false;
    if (clsSeatState* seats = Game().Seats(); seats && renamed)
        for (int seat = WEST; seat <= EAST; ++seat)
            if (seats->GetStyle(seat) == slot && seats->GetName(seat) == m_openName) {
                seats->SetPosition(seat, newName);
                seatRenamed = true;
            }
    bot->SavePersonalities();
    // The saved game names its seats too: taken up again, it must seat the new name,
    // not bring the old one back.
    if (seatRenamed && Game().Eng && !Game().Eng->IsStartingUp()) KeepAutosaveCurrent();
    // "Customized" is forced to "-1" here even when SavePersonalities wrote "0" because everything
    // matched the defaults.
    SaveSetting("Player options", "Customized", "-1");
    Host().FacesChanged();
    RefreshTable();
    // A result of -1 marks a saved form, and 0 marks a cancelled one.
    result = -1;
    done = true;
    ShowMessage(newName + "'s name, picture, and play personality have been saved for future games.");
}

void EditPersForm::Cancel() {
    // Only a form still open restores the slot; after OK or Cancel, the slot is left as it is.
    if (clsBot* bot = Bot(); bot && !done) {
        // Reset may have put the defaults into the slot already: the slot goes back as it was.
        bot->SetName(slot, m_openName);
        bot->SetSkill(slot, m_openLevels[0]);
        bot->SetMemory(slot, m_openLevels[1]);
        bot->SetPredict(slot, m_openLevels[2]);
        bot->SetAggress(slot, m_openLevels[3]);
        // A restored name must reach the available list again, as Reset or OK marked it stale.
        bot->GetAvailableBotNames(true);
    }
    result = 0;
    done = true;
}

void EditPersForm::Reset() {
    clsBot* bot = Bot();
    if (done || !bot) return;
    // Resets only this slot, name included; nothing is saved, because the slot is not -2.
    bot->ResetPersonalities(false, slot);
    // The fields show the defaults now, and Cancel can still bring back the values from the
    // opening.
    FillFromSlot();
}

void EditCharacter(int slot, const std::string& shownName) {
    if (!HasGame() || !Game().Bot) return;
    EditPersForm form(slot, shownName);
    Host().RunEditPersDialog(form);
    // A dialog closed without either button counts as Cancel, so a Reset done in it is undone.
    if (!form.done) form.Cancel();
}

int CopyCharacterTaunts(const std::string& oldName, const std::string& newName) {
    // Empty names, or a new name that the rules refuse, copy nothing and return 0.
    if (!HasGame() || Trim(oldName).empty() || Trim(newName).empty() || !CharacterNameRefusal(newName).empty()) return 0;
    int copied = 0;
    std::error_code ec;
    const ProgramFolder& folder = Host().Folder();
    // Four taunt sounds, numbered 0..3, are copied one by one, and only where the old sound exists
    // and the new name has none found yet.
    for (int n = 0; n < 4; ++n) {
        const std::string from = FindGameFile("Taunts\\" + oldName + std::to_string(n) + ".wav");
        const std::string wanted = "Taunts\\" + newName + std::to_string(n) + ".wav";
        if (from.empty() || !FindGameFile(wanted).empty()) continue;
        const fs::path target = folder.Writable(wanted);
        fs::create_directories(target.parent_path(), ec);
        if (fs::copy_file(from, target, fs::copy_options::skip_existing, ec) && !ec) ++copied;
    }
    // The texts: every line of the old name and a number gets its twin under the
    // new name, in the program folder's own text file (which starts as a copy of
    // the one found, so that nothing the game had is hidden by it).
    const std::string found = FindGameFile("Taunts\\Taunts.txt");
    if (found.empty()) return copied;
    const fs::path own = folder.Writable("Taunts\\Taunts.txt");
    // Reads the program folder's own copy when there is one, else the found file, so the rewrite
    // below keeps every line the game had.
    const std::string text = ReadWholeFile(fs::exists(own, ec) ? own : fs::path(found));
    std::string added;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        if (key.size() <= oldName.size() || !EqualsNoCase(key.substr(0, oldName.size()), oldName)) continue;
        const std::string number = key.substr(oldName.size());
        // Only keys of the old name plus digits count: with oldName "Tad", "Tad2" gives "2", while
        // "Tadpole" is skipped.
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        // An entry the new name already has, in the file or added in this loop, is never
        // overwritten.
        if (!ReadKeyValueText(text, newName + number).empty() || !ReadKeyValueText(added, newName + number).empty())
            continue;
        added += newName + number + " = " + Trim(line.substr(eq + 1)) + "\r\n";
        ++copied;
    }
    if (added.empty()) return copied;
    std::string whole = text;
    // Makes sure the added lines start on a line of their own.
    if (!whole.empty() && whole.back() != '\n') whole += "\r\n";
    fs::create_directories(own.parent_path(), ec);
    WriteFileAtomically(own, whole + added);
    // The count covers both copied sounds and added text lines.
    return copied;
}
