/*
 * Keeps the local player's name and profile. It filters names, holds the offline name in a
 * file-scope string, switches from one player to another, and reads and writes per-player keys in
 * the "Profile" and "Statistics" sections of the settings. The clsSeatState methods here hold the
 * seats' rating, place, info and picture fields and fill in computer seats' text from clsBot. A
 * name change runs SetMyOfflineName, which also sets seat 0's name, the auto-save file and the
 * online name, and then LoadProfileInfo and SaveProfileInfo for the new name. Custom portraits are
 * copied into the shared Faces folders through std::filesystem calls that report errors through
 * error codes, not exceptions.
 */
#include "stats/profile.h"

#include "stats/damaged_settings.h"

#include "addons/search_path.h"
#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "options/game_file.h"
#include "platform/settings_store.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"

#include <array>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfile = "Profile";
constexpr const char* kNewFrom = "Somewhere out there";
constexpr const char* kDefaultPicName = clsSeatState::kDefaultPicName;
// The variation that ResetProfileVariation gives a profile with no stored one.
constexpr int kNewVariation = 305;

// The current player's name as SetMyOfflineName keeps it (filtered, at most 12 characters);
// AssistedKey and the rating key are built on it.
std::string g_offlineName;
constexpr const char* kStats = "Statistics";
// The Statistics key that marks the game under way as played with practice help.
std::string AssistedKey() { return Trim(g_offlineName) + "-AssistedGame"; }
// Set by ChangeName once it has switched: an earlier ChangeName still saving the
// old game (events run meanwhile) leaves the loading to the later one.
bool g_flgChangedName = false;

// Null when no game exists, so callers must check before using the seats.
clsSeatState* Seats() { return HasGame() ? Game().Seats() : nullptr; }

// Returns nullopt both without a game and for a missing key, unlike GetSetting's default, so
// LoadProfileInfo can keep current values for keys that are absent.
std::optional<std::string> FindSetting(const std::string& section, const std::string& key) {
    if (!HasGame()) return std::nullopt;
    return Host().Settings().Find(section, key);
}

// The name is trimmed before the suffix goes on, e.g. " Ann " with "-Rating" gives "Ann-Rating".
std::string Key(const std::string& name, const char* suffix) { return Trim(name) + suffix; }

const std::array<const char*, 3> kMemory{"Forgetful", "Average", "Card counter"};
const std::array<const char*, 3> kPredict{"Near-random", "Average", "Repeatable"};
const std::array<const char*, 3> kAggress{"Shy", "Average", "Forceful"};

// Clamps v to 0 to 2 before indexing, so -1 gives the first name and 5 gives the last.
const char* Level(const std::array<const char*, 3>& names, int v) {
    return names[static_cast<size_t>(v < 0 ? 0 : v > 2 ? 2 : v)];
}

// The personality a table seat's computer player has, or -2.
int RobotPersonality(const clsSeatState& seats, int seat) {
    // Only seats 0 to 3 other than the player's own, whose style is one of the bot's slots, have a
    // personality.
    if (seat < 0 || seat > 3 || seat == seats.GetMyPos()) return NOBODY;
    const int style = seats.GetStyle(seat);
    return style >= 0 && style < clsBot::NUM_SLOTS ? style : NOBODY;
}

const char* const kPictureExtensions[] = {".gif", ".jpg", ".bmp", ".png"};

// Inserts "150" before the last dot, e.g. "Ann.gif" gives "Ann150.gif"; text with no dot gets
// "150" on the end.
std::string Variant150(const std::string& file) {
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file + "150" : file.substr(0, dot) + "150" + file.substr(dot);
}

void RemoveQuietly(const fs::path& p) {
    std::error_code ec;
    // Owner write permission is added first so a read-only file can be removed; every error is
    // dropped.
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(p, ec);
}

bool CopyQuietly(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Copying a file onto itself counts as success; removing the target first would otherwise
    // delete the source.
    if (fs::equivalent(from, to, ec)) return true;
    fs::create_directories(to.parent_path(), ec);
    // The target is removed before the copy so a read-only older file cannot block it; only the
    // copy's outcome is returned.
    RemoveQuietly(to);
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

// ---- Names ----

std::string SafeFileNamePart(const std::string& name) {
    // Replaces control characters and characters Windows forbids in file names with '_': "a/b?"
    // gives "a_b_", "..x" gives "__x", and an empty name gives "Guest".
    std::string r;
    for (unsigned char c : name) {
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            r += '_';
        else
            r += static_cast<char>(c);
    }
    // A name of dots would name a folder, not a file.
    while (!r.empty() && r.front() == '.') r.front() = '_';
    if (r.empty()) r = "Guest";
    return r;
}

// The player's own auto-save file, e.g. "Ann" gives "SaveGame\Gin\Ann.txt".
std::string AutoSaveNameFor(const std::string& name) { return "SaveGame\\Gin\\" + SafeFileNamePart(name) + ".txt"; }

std::string clsSeatState::MakeNameSafe(const std::string& name) {
    // Keeps only ASCII letters, digits, '_', '-' and space, so every byte of a non-ASCII letter is
    // dropped as well.
    std::string r;
    for (char c : name)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' ||
            c == ' ')
            r += c;
    return r;
}

namespace {
// The characters a name keeps wherever it comes from: the safe set and letters
// beyond ASCII (their bytes are never a separator, a dot or a control character).
std::string KeepNameCharacters(const std::string& name) {
    std::string r;
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80 || !clsSeatState::MakeNameSafe(std::string(1, c)).empty()) r += c;
    return r;
}
}  // namespace

std::string FilterPlayerName(const std::string& typed) {
    // Unlike SetMyOfflineName, typed names lose letters beyond ASCII and are cut to 12 characters.
    return CutToCharacters(clsSeatState::MakeNameSafe(typed), 12);
}

bool IsNameLegal(const std::string& name) {
    // Only a leading digit is refused, and the person is told why; an empty name passes here.
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
        ShowMessage("Sorry, your nickname cannot start with a number.");
        return false;
    }
    return true;
}

std::string GetMyOfflineName() { return g_offlineName; }

// The seat name is cut to 12 characters and may be replaced by a fixed word when it contains
// certain words; the auto-save file and online name use the full filtered text.
void SetMyOfflineName(const std::string& name) {
    // Whatever the name came from (the store, the command line, a saved game), it
    // names files and keys from here on.
    const std::string safe = KeepNameCharacters(name);
    std::string seatName = CutToCharacters(safe, 12);
    if (ContainsNoCase(safe, "fuck") || ContainsNoCase(safe, "shit")) seatName = "Lover";
    else if (ContainsNoCase(safe, "penis") || ContainsNoCase(safe, "cunt")) seatName = "Cat";
    g_offlineName = seatName;
    if (clsSeatState* seats = Seats()) {
        seats->SetPosition(0, seatName);
        seats->m_strAutoSaveFn = AutoSaveNameFor(safe);
        seats->SetMyOnlineName(safe);
    }
}

bool ChangeName(const std::string& oldName, const std::string& newName) {
    std::string old = oldName;
    // The literal "cmbEdit" is refused as a name.
    if (newName == "cmbEdit") return false;
    std::string name = newName;
    ReplaceAll(name, " Monitor", "");
    ReplaceAll(name, "`i`", "");
    ReplaceAll(name, "\"", "");
    // Underscores become spaces before filtering, so "Big_Al" becomes "Big Al".
    for (char& c : name)
        if (c == '_') c = ' ';
    // Trimmed, filtered and cut to 12 characters, then trimmed again because the cut can leave a
    // trailing space.
    name = Trim(CutToCharacters(KeepNameCharacters(Trim(name)), 12));
    if (name.empty()) return false;
    if (!IsNameLegal(name)) return false;
    g_flgChangedName = false;
    // The old name goes through the same filter, so the file the old game is saved to matches the
    // one it was loaded from.
    SetMyOfflineName(old);
    old = GetMyOfflineName();
    // The game under way stays with the player who was playing it.
    clsEngRummy* eng = HasGame() ? Game().Eng.get() : nullptr;
    clsSeatState* seats = Seats();
    // The old player's game is saved only once the engine has finished starting and an auto-save
    // file is set.
    if (eng && !eng->IsStartingUp() && seats && !seats->m_strAutoSaveFn.empty()) {
        seats->m_strAutoSaveFn = AutoSaveNameFor(old);
        SaveGameFile(seats->m_strAutoSaveFn);
    }
    // Read after the save, since events run during SaveGameFile may start a later ChangeName that
    // sets the flag; then this call stops after setting the name and leaves the loading to that
    // one.
    const bool overtaken = g_flgChangedName;
    SetMyOfflineName(name);
    g_flgChangedName = true;
    if (overtaken || !Seats()) return true;
    Seats()->LoadProfileInfo(GetMyOfflineName());
    // The loaded profile is written back and the table redrawn unless the game state is "Startup".
    if (!eng || eng->m_strGameState != "Startup") {
        Seats()->SaveProfileInfo();
        RefreshTable();
    }
    return true;
}

// ---- Practice help ----

void MarkGameAssisted() {
    // Marks only games whose statistics count, and writes only when the key is not already "1".
    if (!HasGame() || !StatisticsCounted()) return;
    if (GetSetting(kStats, AssistedKey(), "") != "1") SaveSetting(kStats, AssistedKey(), "1");
}

bool IsGameAssisted() { return HasGame() && GetSetting(kStats, AssistedKey(), "") == "1"; }

void ClearGameAssisted() {
    // Deletes only a key that exists and is not empty.
    if (HasGame() && !GetSetting(kStats, AssistedKey(), "").empty()) DeleteSetting(kStats, AssistedKey());
}

bool StatisticsCounted() {
    if (!HasGame() || !Game().Eng) return false;
    const clsEngRummy& eng = *Game().Eng;
    // Tutorial steps and demo mode never count toward statistics.
    if (eng.m_iTutorialStep > 0 || eng.m_flgDemoMode) return false;
    // The automatic test tags the main window for as long as it runs.
    return !ContainsNoCase(Host().Caption(), "Autoplay test");
}

// The current name comes first, then each name with a Profile key ending in "-info" in any case,
// names compared ignoring case: keys "Ann-Info" and "ANN-INFO" give "Ann" once.
std::vector<std::string> StoredProfileNames() {
    std::vector<std::string> names;
    const std::string me = GetMyOfflineName();
    if (!me.empty()) names.push_back(me);
    if (!HasGame()) return names;
    for (const std::string& key : Host().Settings().Keys(kProfile)) {
        const size_t at = ToLowerAscii(key).rfind("-info");
        if (at == std::string::npos || at + 5 != key.size()) continue;
        const std::string name = key.substr(0, at);
        if (name.empty() || EqualsNoCase(Trim(name), Trim(me))) continue;
        bool seen = false;
        for (const std::string& n : names) seen = seen || EqualsNoCase(n, name);
        if (!seen) names.push_back(name);
    }
    return names;
}

void DeleteProfileAndGame(const std::string& rawName) {
    const std::string name = Trim(rawName);
    // The current player's own profile is never deleted here, and a blank name does nothing.
    if (name.empty() || !HasGame() || EqualsNoCase(name, Trim(GetMyOfflineName()))) return;
    // Keys under the name and under the name with "[1]" before it are both removed, rating
    // included.
    for (const std::string& who : {name, "[1]" + name}) DeletePlayerKeys(who, true);
    DeleteGameFile(AutoSaveNameFor(name));
}

const std::vector<std::string>& StatisticKeySuffixes() { return CountingStatisticSuffixes(); }

// Removes the Profile keys and every counting Statistics key of one player; the rating stays
// unless withRating is true.
void DeletePlayerKeys(const std::string& who, bool withRating) {
    for (const char* s : {"-From", "-Picture", "-Info", "-Description", "-Variation", "-PicName"})
        DeleteSetting(kProfile, who + s);
    if (withRating) DeleteSetting(kProfile, who + "-Rating");
    for (const std::string& s : StatisticKeySuffixes()) DeleteSetting(kStats, who + s);
}

// ---- The person's own portrait ----

std::string CustomPortraitFile(const std::string& playerName) {
    // Extensions are tried in the order gif, jpg, bmp, png, so the first one found wins.
    const std::string base = "..\\Common Files\\Faces\\" + SafeFileNamePart(Trim(playerName));
    for (const char* ext : kPictureExtensions)
        if (GameFileExists(base + ext)) return base + ext;
    return {};
}

bool CopyCustomPortrait(const std::string& sourceFile, const std::string& playerName) {
    if (!HasGame() || Trim(playerName).empty()) return false;
    const fs::path source(sourceFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return false;
    // The extension is compared in lower case, so ".PNG" is accepted as ".png".
    std::string ext = ToLowerAscii(source.extension().string());
    bool known = false;
    for (const char* e : kPictureExtensions) known = known || ext == e;
    if (!known) return false;
    const std::string name = SafeFileNamePart(Trim(playerName));
    // One picture per player: an older copy in another format would be found first.
    for (const char* folder : {"..\\Common Files\\Faces\\", "..\\Common Files\\Faces\\Happy\\"})
        for (const char* e : kPictureExtensions)
            if (ext != e) {
                // Removes the plain and 150 copies of every other extension in both folders; a
                // file with the same extension is replaced by the copy below.
                RemoveQuietly(GameFileWritable(std::string(folder) + name + e));
                RemoveQuietly(GameFileWritable(Variant150(std::string(folder) + name + e)));
            }
    const fs::path plain = GameFileWritable("..\\Common Files\\Faces\\" + name + ext);
    const fs::path happy = GameFileWritable("..\\Common Files\\Faces\\Happy\\" + name + ext);
    // Only the plain copy decides success; the Happy and large copies that follow are made when
    // possible.
    if (!CopyQuietly(source, plain)) return false;
    // A character's face brings its smile along; a person's own picture smiles as it is.
    const fs::path sourceHappy = source.parent_path() / "Happy" / source.filename();
    // Uses a file of the same name in a Happy folder beside the source when there is one, else the
    // source itself.
    CopyQuietly(fs::is_regular_file(sourceHappy, ec) ? sourceHappy : source, happy);
    // A large "150" picture beside the source is copied along with its own Happy form when
    // present.
    const fs::path large(Variant150(source.string()));
    if (fs::is_regular_file(large, ec)) {
        CopyQuietly(large, Variant150(plain.string()));
        const fs::path largeHappy = source.parent_path() / "Happy" / large.filename();
        CopyQuietly(fs::is_regular_file(largeHappy, ec) ? largeHappy : large, Variant150(happy.string()));
    } else {
        // Without a large source, large copies left from an earlier picture are removed so they do
        // not stay beside the new one.
        RemoveQuietly(Variant150(plain.string()));
        RemoveQuietly(Variant150(happy.string()));
    }
    if (HasGame()) Host().FacesChanged();
    return true;
}

void DeleteCustomPortrait(const std::string& playerName) {
    if (!HasGame() || Trim(playerName).empty()) return;
    const std::string name = SafeFileNamePart(Trim(playerName));
    // Removes the plain picture in every extension, then lets the host redraw faces.
    for (const char* e : kPictureExtensions) RemoveQuietly(GameFileWritable("..\\Common Files\\Faces\\" + name + e));
    Host().FacesChanged();
}

// ---- The seats' profile fields ----

bool clsSeatState::IsRobot(int seat) const {
    // A robot is a profile seat whose place is "Robotland" and which is playing.
    return IsProfileSeat(seat) && m_strFrom[static_cast<size_t>(seat)] == "Robotland" && !IsNotPlaying(seat);
}

std::string clsSeatState::GetRating(int seat) const {
    const int pers = RobotPersonality(*this, seat);
    if (pers >= 0) {
        // Computer seats get a fixed text from the bot's skill: 2 professional, 1 provisional,
        // anything else novice.
        const int skill = HasGame() && Game().Bot ? Game().Bot->GetSkill(pers) : 0;
        return skill == 2 ? "Professional bot (1500)" : skill == 1 ? "Provisional bot (1000)" : "Novice bot (500)";
    }
    // The player's own rating is read from the stored key, or "Unrated" when missing.
    if (seat == GetMyPos()) return GetMyRating(GetMyOfflineName());
    return IsProfileSeat(seat) ? m_strRating[static_cast<size_t>(seat)] : std::string();
}

void clsSeatState::SetRating(int seat, const std::string& rating) {
    if (IsProfileSeat(seat)) m_strRating[static_cast<size_t>(seat)] = rating;
}

std::string clsSeatState::GetFrom(int seat) const {
    return IsProfileSeat(seat) ? m_strFrom[static_cast<size_t>(seat)] : std::string();
}

void clsSeatState::SetFrom(int seat, const std::string& from) {
    if (IsProfileSeat(seat)) m_strFrom[static_cast<size_t>(seat)] = from;
}

std::string clsSeatState::GetInfo(int seat) {
    if (!IsProfileSeat(seat)) return {};
    const int pers = RobotPersonality(*this, seat);
    // For a computer seat the stored info is overwritten with its personality, one level per line
    // joined with "\r\n".
    if (pers >= 0 && HasGame() && Game().Bot) {
        const clsBot& bot = *Game().Bot;
        m_strInfo[static_cast<size_t>(seat)] = std::string("Memory: ") + Level(kMemory, bot.GetMemory(pers)) +
                                               "\r\nPredictability: " + Level(kPredict, bot.GetPredict(pers)) +
                                               "\r\nAggressiveness: " + Level(kAggress, bot.GetAggress(pers));
    }
    return m_strInfo[static_cast<size_t>(seat)];
}

void clsSeatState::SetInfo(int seat, const std::string& info) {
    if (IsProfileSeat(seat)) m_strInfo[static_cast<size_t>(seat)] = info;
}

// Stores the absolute value, so -3 becomes 3.
void clsSeatState::SetVariation(int n) { m_iVariation = static_cast<short>(n < 0 ? -n : n); }

int clsSeatState::GetPicture(int seat) {
    // Seats beyond 3 have a picture only when they are the player's own.
    if (!IsProfileSeat(seat) || (seat > 3 && seat != GetMyPos())) return 0;
    short& index = m_iPicture[static_cast<size_t>(seat)];
    // -2 is resolved to the bot's personality for the seat, or 7 without a bot, and -3 on the
    // player's own seat becomes 7.
    if (index == -2) index = static_cast<short>(HasGame() && Game().Bot ? Game().Bot->GetPers(seat) : 7);
    if (seat == GetMyPos() && index == -3) index = 7;
    const int answer = index;
    // A negative index is returned this once but stored as 4: a seat holding -5 returns -5 now and
    // 4 on later calls.
    if (index < 0) index = 4;
    return answer;
}

void clsSeatState::SetPicture(int seat, int index) {
    // -2 is ignored entirely; NOBODY maps to kProfileSeats, and a negative index leaves the field
    // alone but still redraws.
    if (index == -2) return;
    if (seat == NOBODY) seat = kProfileSeats;
    if (index >= 0 && IsProfileSeat(seat)) m_iPicture[static_cast<size_t>(seat)] = static_cast<short>(index);
    if (HasGame()) {
        Host().FacesChanged();
        RefreshTable();
    }
}

std::string clsSeatState::GetSouthPicName() {
    // Read from the store once and then kept until cleared or reset.
    if (m_strSouthPicName.empty())
        m_strSouthPicName = GetSetting(kProfile, Key(GetName(0), "-PicName"), kDefaultPicName);
    return m_strSouthPicName;
}

std::string clsSeatState::GetFaceName(int seat) {
    if (seat < 0 || seat > 3) return {};
    // Only the player's own seat without a computer style is a person; every other seat uses its
    // seat name as its face name.
    const bool person = seat == GetMyPos() && GetStyle(seat) < 0;
    if (!person) return GetName(seat);
    const int index = GetPicture(seat);
    // An index at or past kCustomPicture means a custom picture stored under the player's name.
    if (index >= kCustomPicture) return GetName(seat);
    const std::string pic = GetSouthPicName();
    if (pic == kCustomPicName) {
        // A custom picture chosen earlier and given up again: the character of the index.
        return HasGame() && Game().Bot ? Game().Bot->GetName(index) : std::string();
    }
    return pic;
}

std::string clsSeatState::GetFindPic(int seat) {
    if (seat < 0 || seat > 3) return "\\Faces\\Unknown.gif";
    const std::string name = GetFaceName(seat);
    if (name.empty()) return "\\Faces\\Unknown.gif";
    // The face file for the name comes first, then one for the bot character of the picture index,
    // then Unknown.
    if (std::string file = FindFaceFile(name); !file.empty()) return file;
    const int index = GetPicture(seat);
    if (HasGame() && Game().Bot && index >= 0 && index < clsBot::NUM_SLOTS)
        if (std::string file = FindFaceFile(Game().Bot->GetName(index)); !file.empty()) return file;
    return "\\Faces\\Unknown.gif";
}

// ---- The stored profile ----

std::string clsSeatState::GetMyRating(const std::string& name) { return GetSetting(kProfile, Key(name, "-Rating"), "Unrated"); }

void clsSeatState::SetMyRating(const std::string& text) {
    SetRating(GetMyPos(), text);
    // The rating is set on the seat and stored under the current offline name.
    SaveSetting(kProfile, Key(GetMyOfflineName(), "-Rating"), text);
}

void clsSeatState::ResetProfileVariation() {
    m_iVariation = kNewVariation;
    if (!HasGame()) return;
    // The network and scorecard, where they exist, take the same variation.
    if (Game().Network) Game().Network->SetVariation(kNewVariation);
    if (Game().Scorecard) Game().Scorecard->SetVariation(kNewVariation, false);
}

void clsSeatState::ResetProfileInfo() {
    const int me = GetMyPos();
    SetRating(me, "Unrated");
    SetFrom(me, kNewFrom);
    SetInfo(me, "");
    // The picture index 7 is also what GetPicture gives for unresolved indexes.
    m_iPicture[static_cast<size_t>(me)] = 7;
    m_strDescription.clear();
    ResetProfileVariation();
}

void clsSeatState::LoadProfileInfo(const std::string& nameGiven) {
    std::string name = nameGiven;
    const int me = GetMyPos();
    // Without a name, the one stored as "South" under "Player options" is filtered and given to
    // seat 0.
    if (name.empty()) {
        name = MakeNameSafe(GetSetting("Player options", "South"));
        SetPosition(0, CutToCharacters(name, 12));
    }
    const std::optional<std::string> picture = FindSetting(kProfile, Key(name, "-Picture"));
    // A missing or blank Picture key means no profile is stored for this name, so it starts fresh.
    if (!picture || Trim(*picture).empty()) {
        ResetProfileInfo();
        // A new player's face is chosen anew, not inherited from the one before.
        m_strSouthPicName = kDefaultPicName;
    } else {
        // A missing key keeps the value the field holds now.
        auto read = [&](const char* suffix, const std::string& current) {
            return FindSetting(kProfile, Key(name, suffix)).value_or(current);
        };
        SetRating(me, read("-Rating", GetRating(me)));
        SetFrom(me, read("-From", GetFrom(me)));
        SetInfo(me, read("-Info", m_strInfo[static_cast<size_t>(me)]));
        m_strDescription = read("-Description", m_strDescription);
        m_iPicture[static_cast<size_t>(me)] = static_cast<short>(ToNumber(*picture));
        SetVariation(static_cast<int>(ToNumber(read("-Variation", std::to_string(m_iVariation)))));
        m_strSouthPicName = read("-PicName", kDefaultPicName);
        // A variation the scorecard does not know is reset to 0, both in memory and in the store.
        if (m_iVariation != 0 && clsScorecard::GetVariationString(m_iVariation) == "Unknown variation") {
            SaveSetting(kProfile, Key(name, "-Variation"), "0");
            m_iVariation = 0;
        }
    }
    const std::string gameType = Key(GetMyOfflineName(), "-GameType");
    // A stored "-GameType" of "2" is rewritten as "0".
    if (GetSetting("Network", gameType) == "2") SaveSetting("Network", gameType, "0");
    if (m_strDescription == "Pinging host...") m_strDescription.clear();
    const std::string rating = ToLowerAscii(m_strRating[static_cast<size_t>(me)]);
    // A rating ending in "robot", in any case, is replaced with GetRating for the player's seat,
    // which reads the stored rating or "Unrated".
    if (rating.size() >= 5 && rating.compare(rating.size() - 5, 5, "robot") == 0) SetRating(me, GetRating(me));
    if (GetFrom(me) == "Robotland") SetFrom(me, "");
    if (HasGame()) Host().FacesChanged();
}

void clsSeatState::SaveProfileInfo() {
    // The profile is saved under seat 0's trimmed name; an empty name writes nothing.
    const std::string name = Trim(GetName(0));
    if (name.empty()) return;
    const int me = GetMyPos();
    SaveSetting("Player options", "South", name);
    const std::string rating = GetRating(me);
    // "Unrated" and "Unregistered" are not written, so they never overwrite a stored rating.
    if (rating != "Unrated" && rating != "Unregistered") SaveSetting(kProfile, name + "-Rating", rating);
    SaveSetting(kProfile, name + "-From", GetFrom(me));
    // GetPicture can change a negative stored index, as it does when read anywhere else.
    SaveSetting(kProfile, name + "-Picture", std::to_string(GetPicture(me)));
    SaveSetting(kProfile, name + "-Info", m_strInfo[static_cast<size_t>(me)]);
    SaveSetting(kProfile, name + "-Description", m_strDescription);
    SaveSetting(kProfile, name + "-Variation", std::to_string(m_iVariation));
    SaveSetting(kProfile, name + "-PicName", GetSouthPicName());
}

void clsSeatState::SetMyProfileInfo(const std::string& name, const std::string& from, const std::string& info,
                                    const std::string& rating, int picture) {
    // The name goes through SetMyOfflineName first, with its filtering, before the fields are set;
    // a negative picture keeps the current one.
    SetMyOfflineName(name);
    const int me = GetMyPos();
    SetFrom(me, from);
    SetInfo(me, info);
    SetRating(me, rating);
    if (picture >= 0) m_iPicture[static_cast<size_t>(me)] = static_cast<short>(picture);
}
