/*
 * Applies, restores and exports skins, which are folders of pictures, sounds and a ".thm" settings
 * file under the shared skins folder. ApplySkin checks the name and stops all sound. When the skin
 * has no settings file yet, it unpacks the ".zip" and removes the previously applied skin's
 * folder. It then reads the entries through SkinValues into the game options, the character names,
 * the pictures and the sound slots, and an ApplyEnd on its stack restores the music and restarts
 * the hand on each return. ExportSkin writes the current options back as a settings file and, for
 * a ".zip" target, packs the applied folder with that file inside while the applied one is set
 * aside.
 */
#include "addons/skin_apply.h"

#include "addons/clsDownloadWrapper.h"
#include "addons/search_path.h"
#include "addons/skin_file.h"
#include "addons/skin_option.h"
#include "addons/zip_archive.h"
#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/host_services.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/startup_state.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "platform/program_folder.h"
#include "session/online_service.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"
#include "sound/sound_paths.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Relative to the program folder with "\" separators, the form the game file functions expect; it
// is also used to build the paths shown in messages.
constexpr const char* kSkinsFolder = "..\\Common Files\\Skins";
// The value a skin entry holds when it leaves a setting alone; unsafe file values also read as
// this.
constexpr const char* kDefaultValue = "<default>";
// Without an address from the online service, skins reach us through the project's page.
constexpr const char* kSupportFallback = "https://crestmark.github.io/gin";
// Slots a skin never changes: their sounds belong to the game's own events.
constexpr std::array<int, 6> kFixedSoundSlots{4, 5, 11, 13, 16, 17};

// Both are null without a loaded game, and the callers return early on null.
clsOpts* Opts() { return HasGame() ? Game().Opts.get() : nullptr; }
clsBot* Bot() { return HasGame() ? Game().Bot.get() : nullptr; }

void Status(const std::string& text) { SetStatusText(text); }

// The writable place of the skins folder, as GameFileWritable resolves it.
fs::path SkinsFolder() { return GameFileWritable(kSkinsFolder); }

// The game's own look goes by these names.
bool IsOwnLook(const std::string& name) {
    const std::string lower = ToLowerAscii(Trim(name));
    // Trimmed and compared in lower case, so " Default " and "<NONE>" both mean the game's own
    // look, and so does an empty name.
    return lower == "default" || lower == "<default>" || lower == "<none>" || lower.empty();
}

// A skin's name is one folder name in the skins folder.
bool IsPlainName(const std::string& name) {
    // Rejects separators, colons, "..", embedded nulls and ".", so the name cannot point outside
    // the skins folder.
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos && name != ".";
}

std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteWhole(const fs::path& p, const std::string& text) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    // False when the stream failed; a missing parent folder is created first, and any error from
    // that is ignored.
    return static_cast<bool>(out);
}

// The settings file of a skin's folder: "Skins\" + name + ".thm", any letter case.
fs::path SettingsFileOf(const fs::path& folder, const std::string& name) {
    // Empty when the folder holds no such file; Lookup does the case-insensitive match.
    return ProgramFolder::Lookup(folder, "Skins\\" + name + ".thm");
}
fs::path SettingsFilePlace(const fs::path& folder, const std::string& name) {
    fs::path skins = ProgramFolder::Lookup(folder, "Skins");
    // Where the file would go: the existing "Skins" sub-folder in whatever letter case, else a
    // "Skins" folder in the skin's folder. It is used for messages and exports even when the file
    // does not exist.
    return (skins.empty() ? folder / "Skins" : skins) / (name + ".thm");
}

// The first ".thm" of the folder's "Skins" sub-folder, in name order.
fs::path AnySettingsFile(const fs::path& folder) {
    fs::path skins = ProgramFolder::Lookup(folder, "Skins");
    std::error_code ec;
    fs::path found;
    if (skins.empty() || !fs::is_directory(skins, ec)) return found;
    for (fs::directory_iterator it(skins, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || ToLowerAscii(it->path().extension().string()) != ".thm") continue;
        // The lowest file name wins whatever order the directory lists them in, so the same
        // archive always gives the same file.
        if (found.empty() || it->path().filename() < found.filename()) found = it->path();
    }
    return found;
}

// The values read from a skin, 1-based as the file counts them. Values come from
// outside: one that names a file must be a plain file name, anything that could
// reach another folder reads as "<default>".
class SkinValues {
public:
    explicit SkinValues(std::vector<std::string> entries) : m_entries(std::move(entries)) {}
    std::string Raw(int n) const {
        // An index of 0 or one past the end reads as empty instead of failing.
        return n >= 1 && static_cast<size_t>(n) <= m_entries.size() ? m_entries[static_cast<size_t>(n - 1)] : std::string();
    }
    std::string File(int n) const {
        std::string v = Raw(n);
        // An empty value also reads as "<default>", so File never returns an empty string.
        if (v.empty() || v.find_first_of("\\/:") != std::string::npos || v.find("..") != std::string::npos ||
            v.find('\0') != std::string::npos)
            return kDefaultValue;
        return v;
    }
    static bool IsDefault(const std::string& v) { return EqualsNoCase(v, kDefaultValue); }

private:
    std::vector<std::string> m_entries;
};

// A picture of the skin is taken when it is found in its folder.
bool Exists(const std::string& folder, const std::string& file) {
    // The folder and file are joined and searched along the game's path, so the picture may come
    // from the skin, a plug-in or the game; "<default>" is never looked up.
    return !SkinValues::IsDefault(file) && !FindGameFile(folder + file).empty();
}

std::string Upper(std::string s) {
    // Only ASCII letters change; every other byte passes through.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string ReleaseTitle() { return std::string(kTitle) + " v" + VersionNumber(); }

std::string NowText() {
    // Local time as month/day/year with a 12-hour clock and AM or PM, which goes into the exported
    // header line.
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &tm);
    return text;
}

std::string SupportAddress() {
    // The configured address, trimmed; an empty one falls back to the built-in page.
    std::string a = Trim(clsDownloadWrapper::ConfigValue("ProEmail"));
    return a.empty() ? kSupportFallback : a;
}

// The eight character names of Pers.txt: the skin's, cleaned by the rules every
// character name follows (names become file names), else the built-in one.
std::array<std::string, clsBot::NUM_SLOTS> SkinCharacterNames(const SkinValues& values) {
    std::array<std::string, clsBot::NUM_SLOTS> names;
    for (int i = 0; i < clsBot::NUM_SLOTS; ++i) {
        // The entries from kSkinFirstName onward hold the names in slot order.
        const std::string given = CleanCharacterName(values.Raw(kSkinFirstName + i));
        // A name is kept only when cleaning leaves something that is not "<default>" and
        // CharacterNameRefusal raises nothing; otherwise slot i gets its built-in name.
        const bool usable = !given.empty() && !SkinValues::IsDefault(given) && CharacterNameRefusal(given).empty();
        names[static_cast<size_t>(i)] = usable ? given : clsBot::GetOriginalName(i);
    }
    return names;
}

void ApplySoundSlots(const SkinValues& values, clsOpts& opts) {
    // Each slot's option key is "s" plus its number, so slot 3 reads entry kSkinFirstSound + 3
    // into "s3".
    for (int slot = 0; slot < clsOpts::NUM_SOUND_SLOTS; ++slot) {
        const std::string key = "s" + std::to_string(slot);
        const std::string def = opts.GetDefaultValue(key);
        std::string v = values.File(kSkinFirstSound + slot);
        bool off = false;
        // A leading "-" marks the sound as off: "-Bell.wav" is checked as "Bell", and the slot
        // ends as "-" whatever file was named.
        if (!v.empty() && v[0] == '-') {
            off = true;
            v = Trim(v.substr(1));
        }
        // Slots keep their names without ".wav" (the loader adds it).
        if (v.size() > 4 && EqualsNoCase(std::string_view(v).substr(v.size() - 4), ".wav")) v.resize(v.size() - 4);
        bool fixed = false;
        for (int f : kFixedSoundSlots) fixed = fixed || f == slot;
        // A fixed slot, an empty or "<default>" value, or a sound not found along the search path
        // all fall back to the option's default.
        const bool usable = !fixed && !v.empty() && !SkinValues::IsDefault(v) && !FindGameFile(SlotFileName(v)).empty();
        opts.SetOpt(key, usable ? v : def);
        if (off && !fixed) opts.SetOpt(key, "-");
    }
}

// The table restarts its hand and the status line empties however the apply ended.
struct ApplyEnd {
    // Captured before the apply so the destructor writes them back, and the skin cannot change the
    // player's music choice.
    std::string music;
    bool musicOn = true;
    // Set when the skin name contains "Contrast"; without it, "VF" goes back to "Y" at the end.
    bool contrast = false;
    // Runs on every return from ApplySkin, the early ones included, because the object lives on
    // its stack.
    ~ApplyEnd() {
        if (clsOpts* opts = Opts()) {
            opts->m_strMusic = music;
            opts->m_flgMusicOn = musicOn;
            if (!contrast) opts->SetOpt("VF", "Y");
        }
        // A saved game being loaded decides for itself how its hand goes on.
        if (!g_flgLoadingToRound) RestartHandFromSameDeal();
        SetStatusText("");
    }
};

// A skin's taunt text lives in its folder: no skin's may outlast it.
void ResetSkinExtras(clsOpts& opts) { opts.SetOpt("TTxt", opts.GetDefaultValue("TTxt")); }

// Forgets the stored skin and startup picture, resets the skin, sound and taunt options and the
// characters, then reloads the pictures so the table shows the reset values.
void RestoreOwnLook(clsOpts& opts) {
    DeleteSetting("Skin", "Current");
    SaveSetting("Game options", "Startup", "VXStartup.jpg");
    opts.ResetOptions(opts.GetSkinRestoreOpts());
    opts.ResetOptions(opts.GetSoundOpts());
    ResetSkinExtras(opts);
    opts.SetOpt("Startup", "VXStartup.jpg");
    if (clsBot* bot = Bot()) bot->ResetPersonalities(false, -2);
    Host().LoadPictures();
    ReseatDifficultyLevel();
}

}  // namespace

std::array<std::string, 8> SkinnedCharacterNames() {
    std::array<std::string, 8> names{};
    if (clsBot* bot = Bot()) {
        // Marked stale first so each slot's name reflects the look in use right now.
        bot->MarkNamesStale();
        // Only the first eight slots are read; unused entries stay empty.
        for (int i = 0; i < clsBot::NUM_SLOTS && i < 8; ++i) names[static_cast<size_t>(i)] = bot->GetSkinnedName(i);
    }
    return names;
}

void RenameSeatsAfterLookChange(const std::array<std::string, 8>& before) {
    clsBot* bot = Bot();
    clsSeatState* seats = HasGame() ? Game().Seats() : nullptr;
    // While a saved game is loading into a round, the seats keep the names it brings.
    if (!bot || !seats || g_flgLoadingToRound) return;
    bot->MarkNamesStale();
    // Rebuilds the available names from the new look before the seats are compared.
    bot->GetAvailableBotNames(true);
    // Only seats 1 to 3 are checked, and a seat is renamed only while it still carries its style's
    // old name. A seat of style 2 named as slot 2 was before gets slot 2's new name, while a name
    // typed by the person stays.
    for (int seat = 1; seat <= 3; ++seat) {
        const int style = seats->GetStyle(seat);
        if (style < 0 || style >= clsBot::NUM_SLOTS || style >= 8) continue;
        if (!EqualsNoCase(seats->GetName(seat), before[static_cast<size_t>(style)])) continue;
        if (std::string now = bot->GetSkinnedName(style); !now.empty()) seats->SetPosition(seat, now);
    }
}

void ForgetSkinLook() {
    clsOpts* opts = Opts();
    if (!opts) return;
    struct Chosen {
        const char* key;
        const char* folder;
        std::string value;
    };
    // The choosers of felts, deck backs and card faces offer what plug-ins installed:
    // such a choice is the person's, not the skin's.
    Chosen chosen[] = {{"Table", "Tables\\", {}}, {"Deck", "Decks\\", {}}, {"Cards", "Cards\\", {}}};
    // Read before the reset, which would otherwise lose them.
    for (Chosen& c : chosen) c.value = opts->GetOpt(c.key);
    opts->ResetOptions(opts->GetSkinRestoreOpts());
    opts->ResetOptions(opts->GetSoundOpts());
    ResetSkinExtras(*opts);
    // A remembered choice comes back only when it is "Random.gif" or is still found under its
    // folder along the search path.
    for (const Chosen& c : chosen)
        if (EqualsNoCase(c.value, "Random.gif") || Exists(c.folder, c.value)) opts->SetOpt(c.key, c.value);
}

std::string SkinHelpAddress() {
    const std::string service = OnlineServiceAddress();
    // Without an online service the message points to the help text instead of an address.
    return service.empty() ? std::string("the Skins page of the game's help") : service + "/skins/help.html";
}

void ApplySkin(const std::string& skinPath, bool flgExtractOnly, bool /*flgAsk*/) {
    clsOpts* opts = Opts();
    if (!opts) return;
    // Only the last part names the skin: the folder is always the skins folder.
    std::string name = skinPath;
    // "..\Common Files\Skins\Skin - Blue" becomes "Skin - Blue", which is then trimmed.
    if (size_t cut = name.find_last_of("\\/"); cut != std::string::npos) name.erase(0, cut + 1);
    name = Trim(name);
    const bool ownLook = IsOwnLook(name);
    // A name that is neither the own look nor a plain folder name does nothing at all, not even
    // the end-of-apply reset.
    if (!ownLook && !IsPlainName(name)) return;

    // Built before any of the returns below, so from here on every exit restores the music and
    // restarts the hand.
    ApplyEnd end{opts->m_strMusic, opts->m_flgMusicOn, name.find("Contrast") != std::string::npos};
    // Captured while the old look is still in place, for RenameSeatsAfterLookChange once the new
    // names exist.
    const std::array<std::string, 8> namesBefore = SkinnedCharacterNames();

    // Nothing may play from a file about to be replaced.
    if (SoundForm* form = LoadedSoundForm(); form && opts->m_flgMusicPlaying) form->StopMusic();
    if (clsDX* dx = HasGame() ? Game().DX.get() : nullptr)
        for (int b = 0; b < clsDX::NUM_BUFFERS; ++b) dx->StopPlayback(b);

    const fs::path skins = SkinsFolder();
    // The own look has no folder and no settings file, and it reaches RestoreOwnLook unless only
    // extracting.
    const fs::path folder = ownLook ? fs::path() : skins / name;
    // Used only in messages, as the path the person would look for.
    const std::string folderText = AppPath() + kSkinsFolder + "\\" + name;
    fs::path settings = ownLook ? fs::path() : SettingsFileOf(folder, name);

    Status("Restoring skin, this may take a few minutes...");
    ShowPrompt("Restoring skin, this may take a few minutes...");

    std::error_code ec;
    // The archive is unpacked only when the folder has no settings file; a skin that is already
    // unpacked is applied as it is.
    if (!ownLook && settings.empty()) {
        const fs::path archive = ProgramFolder::Lookup(skins, name + ".zip");
        if (archive.empty()) {
            ShowMessage("Could not open skin file at " + SettingsFilePlace(folder, name).string() + ".");
            return;
        }
        Status("Extracting files from " + name + "...");
        std::string error;
        // The archive's checks come first; a refused archive leaves the skin in use as it was.
        if (!UnzipAll(archive.string(), folder.string(), error)) {
            ShowMessage("The skin " + name + " could not be extracted (" + error + ").  Your current skin is unchanged.");
            return;
        }
        Status("Extract was successful, applying THM...");
        settings = SettingsFileOf(folder, name);
        if (settings.empty()) {
            // An archive whose settings file has another name gets its lowest-named ".thm" renamed
            // after the skin, so "Skins\Other.thm" becomes "Skins\<name>.thm".
            if (fs::path other = AnySettingsFile(folder); !other.empty()) {
                settings = other.parent_path() / (name + ".thm");
                fs::rename(other, settings, ec);
                if (ec) settings.clear();
            }
        }
        if (settings.empty()) {
            // The unpacked folder is removed, so a bad archive leaves nothing that would later be
            // applied without unpacking.
            fs::remove_all(folder, ec);
            ShowMessage("ERROR: The " + folderText +
                        "\\Skins directory does not contain a valid skin file.  The skin .zip file you applied was not "
                        "created correctly.  Please see " +
                        SkinHelpAddress() + " for tips on creating your own skins.");
            return;
        }
        const std::string previous = Trim(GetSetting("Skin", "Current", "<none>"));
        // The old skin's folder is removed only after the new one unpacked with a settings file,
        // and never when it has the same name or is not a plain folder name.
        if (!IsOwnLook(previous) && IsPlainName(previous) && !EqualsNoCase(previous, name)) {
            const fs::path old = ProgramFolder::Lookup(skins, previous);
            if (!old.empty() && fs::is_directory(old, ec)) {
                Status("Removing the previously applied skin's files...");
                fs::remove_all(old, ec);
            }
        }
    }
    // Extract-only stops here, after the old skin's folder may already be removed; ApplyEnd still
    // runs.
    if (flgExtractOnly) return;

    if (ownLook) {
        RestoreOwnLook(*opts);
        return;
    }

    // The name is stored as the current skin before its settings file is read and checked.
    SaveSetting("Skin", "Current", name);
    const std::string text = ReadWhole(settings);
    if (text.empty()) {
        ShowMessage("Could not open skin file at " + settings.string() + ".");
        return;
    }
    Status("Checking skin version & loading players...");
    const SkinValues values(ReadSkinEntries(text));
    // The version comes from the header text in entry 1; a result of 0 or less is shown as
    // "<Unknown>".
    const int version = SkinVersionOf(values.Raw(1));
    if (version < kSkinVersion) {
        ShowMessage("Sorry this is an older skin version " + (version > 0 ? std::to_string(version) : "<Unknown>") +
                    ".  Please upgrade your skin to skin version " + std::to_string(kSkinVersion) + " used by " +
                    ReleaseTitle() + ".");
        return;
    }

    // Options are reset only after the version check, so a refused skin leaves the current options
    // in place.
    opts->ResetOptions(opts->GetSkinRestoreOpts());
    opts->ResetOptions(opts->GetSoundOpts());
    ResetSkinExtras(*opts);

    // The characters: the skin's names in its Pers.txt, which the name list reads.
    const auto names = SkinCharacterNames(values);
    std::string pers;
    // Pers.txt holds one "NameN=..." line per slot, each ending in CR LF.
    for (int i = 0; i < clsBot::NUM_SLOTS; ++i) pers += "Name" + std::to_string(i) + "=" + names[static_cast<size_t>(i)] + "\r\n";
    WriteWhole(folder / "Pers.txt", pers);
    if (clsBot* bot = Bot()) {
        // Seats are renamed before the personalities are saved.
        RenameSeatsAfterLookChange(namesBefore);
        MarkCharactersCustomized();
        bot->SavePersonalities();
    }
    SaveSetting("Player options", "Customized", "1");

    Status("Loading skin graphics...");
    // Sets the option only when the skin's value is a picture found under the given folder;
    // otherwise the value from the reset stays.
    auto picture = [&](int entry, const char* key, const std::string& folderName) {
        if (std::string v = values.File(entry); Exists(folderName, v)) opts->SetOpt(key, v);
    };
    // Entries 10 to 24 sit at fixed positions in the settings file, the same positions ExportSkin
    // writes.
    picture(10, "PF", "Images\\");
    for (int i = 0; i < 4; ++i)
        if (std::string v = values.File(11 + i); Exists("Images\\", v)) opts->m_astrArrowPics[static_cast<size_t>(i)] = v;
    picture(15, "Cards", "Cards\\");
    picture(16, "PieFly", "Images\\");
    picture(17, "PieSplat", "Images\\");
    const std::string startup = values.File(18);
    // A startup picture that is not found falls back to the game's own, which is stored both in
    // the settings and in the options.
    const std::string startupPic = Exists("Images\\", startup) ? startup : "VXStartup.jpg";
    SaveSetting("Game options", "Startup", startupPic);
    opts->SetOpt("Startup", startupPic);
    picture(20, "TCF", "Images\\");

    Status("Loading skin sounds...");
    // The music entry names music the player's own choice overrides at the end;
    // "<done>" ends the file, so the sounds then stay at the defaults.
    if (!EqualsNoCase(values.Raw(kSkinMusic), "<done>")) ApplySoundSlots(values, *opts);

    // A felt or deck the skin names but does not hold: the skin's own fault, said plainly.
    auto notInstalled = [](const std::string& folder, const std::string& name, const std::string& use) {
        ShowMessage("Unable to open \\" + folder + "\\" + name + " for the " + use +
                    ".  Your skin does not appear to be correctly installed.  This is usually because the entries in "
                    "the skin file are in the wrong order or the image files are not correctly installed.  Use Reset "
                    "to defaults under the Options menu if the game becomes unplayable.");
    };
    // A "<default>" felt or deck is left alone; any other value must exist, or a message says the
    // skin is broken and the option keeps its reset value.
    if (std::string table = values.File(22); !SkinValues::IsDefault(table)) {
        if (Exists("Tables\\", table)) opts->SetOpt("Table", table);
        else notInstalled("Tables", table, "table background");
    }
    if (std::string deck = values.File(23); !SkinValues::IsDefault(deck)) {
        if (Exists("Decks\\", deck)) opts->SetOpt("Deck", deck);
        else notInstalled("Decks", deck, "deck backs");
    }
    // A taunt file that is not found keeps the default without any message.
    if (std::string taunts = values.File(24); Exists("Taunts\\", taunts)) opts->SetOpt("TTxt", taunts);

    Status("Loading new skin sounds into buffers...");
    // Buffers are reloaded after the sound slots change, and the loader is told when "nosound" is
    // on the command line.
    if (HasGame() && Game().DX) Game().DX->LoadSoundBuffers(CommandLineHas("nosound"));
    // A "Contrast" skin turns shadows and "VF" off, and ApplyEnd then leaves "VF" as it is set
    // here.
    if (end.contrast) {
        opts->SetOpt("Shadows", "N");
        opts->SetOpt("VF", "N");
    }
    // A name containing "Default" resets the characters and restores "VF" and shadows; this runs
    // after the contrast step, so it wins when both words appear.
    if (name.find("Default") != std::string::npos) {
        if (clsBot* bot = Bot()) bot->ResetPersonalities(false, -2);
        opts->SetOpt("VF", "Y");
        opts->SetOpt("Shadows", opts->GetDefaultValue("Shadows"));
    }

    // Pictures are reloaded last so the table shows every option set above.
    Host().LoadPictures();
    ShowPrompt("New skin restored.  You can use Reset under the Options menu to restore, if needed.");
}

// The skins-folder prefix only matches ApplySkin's path form; ApplySkin keeps just the last part.
void ApplySkinOption(const std::string& name) { ApplySkin(std::string(kSkinsFolder) + "\\" + name); }

void ExportSkin() {
    clsOpts* opts = Opts();
    if (!opts) return;
    // Both the bot's current skin name and an applied skin folder are needed, and either being
    // empty stops before a file is asked for.
    const std::string name = clsBot::CurrentSkin();
    const fs::path folder = AppliedSkinFolder();
    if (name.empty() || folder.empty()) {
        ShowMessage("Sorry, you need to apply a skin before you can export a new one!");
        return;
    }
    const fs::path skins = SkinsFolder();
    const std::string target = Host().ChooseSaveFile("Export skin as", "Compressed Skin (*.zip)", skins.string(), name + ".zip");
    if (target.empty()) return;
    const fs::path targetPath(target);
    // The new skin's name is the chosen file's stem, so "Skin - Red.zip" gives "Skin - Red".
    const std::string newName = targetPath.stem().string();
    // Only a warning: the export goes on under any name.
    if (newName.find("Skin - ") == std::string::npos)
        ShowMessage("NOTE: If you do not name your skin like 'Skin - <NAME>.zip', it wont show up in the plugin manager for skins!");

    const bool zip = EqualsNoCase(targetPath.extension().string(), ".zip");
    const fs::path applied = SettingsFileOf(folder, name);
    // For a zip, the settings file is written inside the applied skin's folder under the new name
    // so it is packed; any other extension writes the chosen file itself.
    const fs::path written = zip ? SettingsFilePlace(folder, newName) : targetPath;
    const fs::path backup = GameFileWritable("Backup.thm");
    std::error_code ec;
    // An error, such as the file not existing yet, counts as different files.
    const bool sameFile = !applied.empty() && fs::equivalent(applied, written, ec);
    // The applied skin's own file is kept aside while the exported one takes its place in the folder.
    const bool setAside = zip && !applied.empty() && !sameFile;
    if (setAside) {
        // The copy must succeed before the original is removed; otherwise the export stops and the
        // applied file is untouched.
        fs::copy_file(applied, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            ShowMessage("Could not keep a copy of " + applied.string() + " as " + backup.string() + ".");
            return;
        }
        fs::remove(applied, ec);
    }

    Status("Exporting current settings to .thm file...");
    Status("Exporting skin, this may take a few minutes...");
    std::array<std::string, kSkinEntries> entries;
    // Turns the settings file's 1-based entry numbers into array indexes.
    auto at = [&](int n) -> std::string& { return entries[static_cast<size_t>(n - 1)]; };
    // Entry 1 is the header line, holding the new name in capitals and kSkinVersion, which
    // ApplySkin's version check reads back.
    at(1) = Upper(newName) + " skin version " + std::to_string(kSkinVersion) + " built using " + kTitle + " " +
            VersionNumber() + " on " + NowText();
    clsBot* bot = Bot();
    for (int i = 0; i < clsBot::NUM_SLOTS; ++i) {
        std::string n = bot ? bot->GetSkinnedName(i) : std::string();
        // A slot without a skinned name takes its plain name, and one that is still empty is
        // written as "<default>".
        if (n.empty() && bot) n = bot->GetName(i);
        at(kSkinFirstName + i) = n.empty() ? kDefaultValue : n;
    }
    at(10) = opts->GetOpt("PF");
    for (int i = 0; i < 4; ++i) at(11 + i) = opts->m_astrArrowPics[static_cast<size_t>(i)];
    at(15) = opts->GetOpt("Cards");
    at(16) = opts->GetOpt("PieFly");
    at(17) = opts->GetOpt("PieSplat");
    at(18) = GetSetting("Game options", "Startup", opts->m_strStartupPic);
    // Entries 19 and 21 and the music entry are always written as "<default>".
    at(19) = kDefaultValue;
    at(20) = opts->GetOpt("TCF");
    at(21) = kDefaultValue;
    at(22) = opts->GetOpt("Table");
    at(23) = opts->GetOpt("Deck");
    at(24) = opts->m_strTauntFile;
    at(kSkinMusic) = kDefaultValue;
    for (int slot = 0; slot < clsOpts::NUM_SOUND_SLOTS; ++slot) {
        std::string file = opts->m_astrSoundFiles[static_cast<size_t>(slot)];
        if (!file.empty() && file[0] == '-') file.erase(0, 1);
        if (file.empty()) file = opts->GetDefaultValue("s" + std::to_string(slot));
        // An off slot is written with a leading "-", the mark ApplySoundSlots reads; a stored "-"
        // is stripped first so it is not doubled, and an empty file takes the slot's default.
        at(kSkinFirstSound + slot) = (opts->m_aflgSoundSlotOn[static_cast<size_t>(slot)] ? "" : "-") + file;
    }
    // Any entry still empty becomes "<default>", which ApplySkin reads as leaving that setting
    // alone.
    for (std::string& e : entries)
        if (e.empty()) e = kDefaultValue;
    std::vector<std::string> labels;
    for (int slot = 0; slot < SoundForm::NUM_SLOTS; ++slot) labels.push_back(SoundForm::SlotLabel(slot));
    const bool saved = WriteWhole(written, WriteSkinFile(entries, labels, SkinHelpAddress()));

    // The settings file written for an archive only lived for the packing.
    auto restore = [&] {
        // For a zip, this deletes the temporary settings file and copies the set-aside original
        // back; a plain export keeps its file.
        if (!zip || sameFile) return;
        fs::remove(written, ec);
        if (setAside) fs::copy_file(backup, applied, fs::copy_options::overwrite_existing, ec);
    };
    if (!saved) {
        restore();
        ShowMessage("Could not write the skin file " + written.string() + ".");
        return;
    }
    // A plain settings file ends here, and nothing is packed.
    if (!zip) {
        ShowMessage("The current game settings have been saved to your skin file at " + target +
                    ".  To create a full compressed skin, move all your graphics and sounds (along with their "
                    "subdirectories and skin file) to " +
                    AppPath() + kSkinsFolder + "\\" + name +
                    " and then Export the skin again to your desired compressed skin ZIP file.  Be careful, if you "
                    "apply another skin before exporting to a ZIP, you may lose this skin's image and sound files.");
        return;
    }

    Status("Compressing your skin's files...");
    bool pack = true;
    // An existing archive is overwritten only after a yes; a no skips packing but still restores
    // the folder.
    if (fs::exists(targetPath, ec))
        pack = ConfirmYesNo(target + " already exists.  Are you sure you want to overwrite the zip file with the current "
                                     "skin files contained in " +
                            folder.string() + "?");
    if (pack) {
        std::string error;
        if (ZipFolder(folder.string(), target, error)) {
            ShowMessage("Congratulations!  You have created a compressed skin.  You can now send out " + target +
                        " to your friends or submit it to us at " + SupportAddress() +
                        " for possible inclusion on the Crestmark Free Add-Ons page for other players to enjoy!");
            // After a successful pack, the skin's ".txt" and ".gif" in the skins folder are copied
            // next to the archive under the new name, never over an existing file.
            for (const char* ext : {".txt", ".gif"}) {
                const fs::path from = ProgramFolder::Lookup(skins, name + ext);
                const fs::path to = targetPath.parent_path() / (newName + ext);
                if (!from.empty() && !fs::exists(to, ec)) fs::copy_file(from, to, ec);
            }
        } else {
            ShowMessage("Could not create " + target + " (" + error + ").");
        }
    }
    restore();
    SetStatusText("");
}
