/*
 * Lets the person view, switch, edit and delete local player profiles, and then switch the running
 * game to the chosen player. Fill loads the stored names and the current profile into the form's
 * public fields. PickName loads another player's stored profile into the local seat at once and
 * remembers it as m_lastAccepted. OK writes the form back to the seat and saves it, while Cancel
 * reloads the offline player's profile. clsSeatState::ChangeProfile runs the dialog once at a
 * time, then hands the taken name to ChangeName and either loads that player's autosave or asks
 * for a new game.
 */
#include "stats/profile_form.h"

#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "options/game_file.h"
#include "stats/profile.h"

namespace {

// Null when there is no game; every method below that touches the seat returns early in that case.
clsSeatState* Seats() { return HasGame() ? Game().Seats() : nullptr; }
// Set for as long as ChangeProfile's dialog runs, so a second call made meanwhile returns at once.
bool g_flgProfileOpen = false;

}  // namespace

const std::vector<std::string>& GeneratedPortraitNames() {
    static const std::vector<std::string> names{"Avery", "Blake", "Casey", "Drew",
                                                "Emery", "Finley", "Harper", "Jordan"};
    return names;
}

ProfileForm::ProfileForm() = default;

void ProfileForm::Fill() {
    clsSeatState* seats = Seats();
    if (!seats) return;
    // While this is set, PickName leaves the caption alone; it is cleared again before Fill
    // returns.
    m_filling = true;
    m_iPos = seats->GetMyPos();
    m_flgChangedCustomPic = false;
    names = StoredProfileNames();
    nameText = names.empty() ? std::string() : names.front();
    // The list starts with the current player, so this name counts as already taken and picking it
    // again reloads nothing.
    m_lastAccepted = nameText;
    FillProfileFields();
    // A guest is asked for a name of their own.
    if (nameText == "Guest") nameText.clear();
    // OK clears this default again when it is left unchanged, so it is never stored.
    if (description.empty() && !nameText.empty()) description = GetMyOfflineName() + "'s Gin";
    m_filling = false;
}

void ProfileForm::FillProfileFields() {
    clsSeatState* seats = Seats();
    if (!seats) return;
    const int me = seats->GetMyPos();
    from = seats->GetFrom(me);
    info = seats->GetInfo(me);
    rating = seats->GetRating(me);
    description = seats->GetDescription();
    variation = seats->GetVariation();
    pictureIndex = seats->GetPicture(me);
    southPicName = seats->GetSouthPicName();
}

std::string ProfileForm::TypeName(const std::string& typed) {
    nameText = FilterPlayerName(typed);
    return nameText;
}

bool ProfileForm::PickName(const std::string& typed) {
    const std::string name = Trim(FilterPlayerName(typed));
    nameText = name;
    // An empty name, or the one already taken, returns true without loading, so edits made to the
    // current profile are not overwritten.
    if (name.empty() || name == m_lastAccepted) return true;
    if (!IsNameLegal(name)) {
        // A refused name puts the box back to the last name taken; the seat is untouched.
        nameText = m_lastAccepted;
        return false;
    }
    clsSeatState* seats = Seats();
    if (!seats) return false;
    // The portrait and texts follow the name at once; Cancel brings the current player's back.
    seats->SetSouthPicName("");
    seats->LoadProfileInfo(name);
    FillProfileFields();
    m_lastAccepted = name;
    if (!m_filling) caption = "Player profile information for " + name;
    if (from == "Someplace, USA?") from = "Somewhere out there";
    // The loaded portrait goes onto the seat now, not only on OK.
    ApplyPicture();
    return true;
}

std::vector<PortraitChoice> ProfileForm::PortraitChoices() const {
    std::vector<PortraitChoice> choices;
    // Generated portraits come first, then one per bot slot, so the window's index maps straight
    // into this vector.
    for (const std::string& n : GeneratedPortraitNames()) choices.push_back({n, n});
    for (int i = 0; i < clsBot::NUM_SLOTS; ++i) {
        const std::string n = clsBot::GetOriginalName(i);
        choices.push_back({n, n});
    }
    return choices;
}

void ProfileForm::ChangeFace() {
    const std::string name = Trim(nameText);
    if (name.empty()) {
        ShowMessage("Please enter your player name before selecting a picture");
        return;
    }
    if (!HasGame()) return;
    const std::vector<PortraitChoice> choices = PortraitChoices();
    std::vector<PictureChoice> offered;
    for (const PortraitChoice& c : choices) offered.push_back({"Faces\\" + c.faceName + ".gif", c.label, false});
    offered.push_back({"Faces\\Unknown.gif", "My own picture...", false});
    const int chosen = Host().ChoosePicture("Choose your face", offered);
    // An index equal to choices.size() is the extra "My own picture..." entry; a negative or
    // larger index changes nothing.
    if (chosen < 0 || chosen > static_cast<int>(choices.size())) return;
    if (chosen == static_cast<int>(choices.size())) {
        const std::string file = Host().ChoosePictureFile();
        if (file.empty()) return;
        // The copy is named after the player; when it fails, the form's picture fields stay as
        // they were.
        if (!CopyCustomPortrait(file, name)) {
            ShowMessage("That picture could not be copied.");
            return;
        }
        pictureIndex = clsSeatState::kCustomPicture;
        southPicName = clsSeatState::kCustomPicName;
        m_flgChangedCustomPic = true;
    } else {
        const std::string& face = choices[static_cast<size_t>(chosen)].faceName;
        const int person = Game().Bot ? Game().Bot->FindPerson(face) : -2;
        // Any negative result, including -2 when there is no Bot, falls back to index 7;
        // southPicName still carries the chosen face.
        pictureIndex = person >= 0 ? person : 7;
        southPicName = face;
    }
    // The window shows the face chosen; South's face at the table changes with OK.
}

void ProfileForm::ApplyPicture() {
    clsSeatState* seats = Seats();
    if (!seats) return;
    // Any index at or above kCustomPicture is stored as kCustomPicture.
    const int index = pictureIndex >= clsSeatState::kCustomPicture ? clsSeatState::kCustomPicture : pictureIndex;
    seats->SetSouthPicName(southPicName);
    seats->SetPicture(seats->GetMyPos(), index);
}

std::string ProfileForm::FaceName() const {
    if (pictureIndex >= clsSeatState::kCustomPicture || southPicName == clsSeatState::kCustomPicName)
        return Trim(nameText);
    return southPicName;
}

void ProfileForm::OK() {
    clsSeatState* seats = Seats();
    if (!seats) return;
    const clsEngRummy* eng = Game().Eng.get();
    // Only in the first game does an empty box become "Guest".
    if (Trim(nameText).empty() && eng && eng->m_flgFirstGame) nameText = "Guest";
    std::string name = Trim(FilterPlayerName(nameText));
    if (name.empty()) {
        ShowMessage("Please enter your player name before continuing.");
        return;
    }
    // A name typed but not yet taken is taken now, with its own stored profile.
    if (name != m_lastAccepted) {
        const std::string keepFrom = from, keepInfo = info;
        // PickName loads the new player's stored from and info over what was typed. Non-empty
        // typed text is put back afterwards: "Ohio" typed before taking a name stored with "Texas"
        // stays "Ohio".
        if (!PickName(name)) return;
        if (keepFrom != from && !keepFrom.empty()) from = keepFrom;
        if (!keepInfo.empty()) info = keepInfo;
    }
    nameText = name;
    const int index = pictureIndex >= clsSeatState::kCustomPicture ? clsSeatState::kCustomPicture : pictureIndex;
    seats->SetSouthPicName(southPicName);
    // The picture name must reach the seat before the profile is stored and saved two lines below.
    seats->SetMyProfileInfo(name, from, info, rating, index);
    seats->SetPicture(seats->GetMyPos(), index);
    if (description == GetMyOfflineName() + "'s Gin") description.clear();
    seats->SetDescription(description);
    seats->SaveProfileInfo();
    // Choosing any other picture removes the player's own portrait copies.
    if (index != clsSeatState::kCustomPicture) DeleteCustomPortrait(name);
    // ChangeProfile switches players only when it sees -1 here.
    result = -1;
    done = true;
    caption = "What's your name?";
    RefreshTable();
}

void ProfileForm::Cancel() {
    clsSeatState* seats = Seats();
    // Only when another name was taken does the offline player's profile get reloaded, undoing
    // what PickName put on the seat. Case and surrounding blanks are ignored.
    if (seats && !EqualsNoCase(Trim(m_lastAccepted), Trim(GetMyOfflineName()))) {
        seats->SetSouthPicName("");
        seats->LoadProfileInfo(GetMyOfflineName());
        FillProfileFields();
        ApplyPicture();
    }
    result = 0;
    done = true;
    caption = "What's your name?";
    RefreshTable();
}

void ProfileForm::Delete() {
    const std::string name = Trim(nameText);
    if (name.empty()) return;
    if (EqualsNoCase(name, Trim(GetMyOfflineName()))) {
        ShowMessage("Sorry, you cannot delete the current, active player.  If you want to delete this player, first "
                    "create and/or switch to another player name and then come back and try again.");
        return;
    }
    if (!ConfirmYesNo("Do you really want to delete " + name + "'s player/profile?\r\nThis will permanently delete "
                      "all statistics for this player!"))
        return;
    DeleteProfileAndGame(name);
    DeleteCustomPortrait(name);
    std::erase_if(names, [&](const std::string& n) { return EqualsNoCase(n, name); });
    // Cleared so that PickName does not skip the offline name as already taken, and reloads the
    // current player's profile.
    m_lastAccepted.clear();
    PickName(GetMyOfflineName());
    caption = "What's your name?";
}

void ProfileForm::Help() {
    if (HasGame()) Host().ShowHelp("frmProfile");
}

// ---- Changing the player ----

void clsSeatState::ChangeProfile() {
    // Returns at once while the dialog is already open, or when there is no game.
    if (g_flgProfileOpen || !HasGame()) return;
    g_flgProfileOpen = true;
    // Kept before the dialog, because PickName inside it changes the seat.
    const std::string remembered = GetMyOfflineName();
    ProfileForm form;
    form.Fill();
    Host().RunProfileDialog(form);
    g_flgProfileOpen = false;
    // A dialog closed without OK or Cancel is treated as Cancel, so the seat gets its player back.
    if (!form.done) form.Cancel();
    if (form.result != -1 || !HasGame()) return;
    const std::string taken = form.nameText;
    // Stops when ChangeName refuses the name, when the name is the same apart from case and
    // blanks, or when the game is gone.
    if (!ChangeName(remembered, taken) || EqualsNoCase(Trim(taken), Trim(remembered)) || !HasGame()) return;
    clsEngRummy* eng = Game().Eng.get();
    if (!eng || eng->IsStartingUp()) return;
    const std::string path = AutoSaveNameFor(GetMyOfflineName());
    if (GameFileExists(path)) {
        // Personalities are reset before the new player's autosave is loaded.
        if (Game().Bot) Game().Bot->ResetPersonalities(false, NOBODY);
        LoadGameFile(path, false, true);
    } else {
        // A player without a game of their own starts one; the one under way stays the other player's.
        eng->m_flgNewGame = true;
    }
}
