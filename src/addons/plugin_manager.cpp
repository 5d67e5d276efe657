/*
 * Holds the add-on manager's state behind its window: three tabs, for plug-ins, skins and music,
 * whose lists merge the installed add-ons with the names the online service's listing offers.
 * Fetch downloads one file at a time into the tab's folder, filling the progress fields and
 * calling Changed so the window redraws. SelectTab fetches each listing once, Refill rebuilds the
 * entries, and ShowEntry fetches the preview and description of an offered entry. Ticking an entry
 * runs Apply or Delete, which download, install, remove and reset settings; Apply may leave a
 * followUp that ShowPluginManager runs after the window has gone. Close marks the manager closed
 * and, during a download, asks the transfer to end, with m_closing telling each caller to stop.
 */
#include "addons/plugin_manager.h"

#include "addons/addon_install.h"
#include "addons/clsDownload.h"
#include "addons/plugin_folders.h"
#include "addons/plugin_listing.h"
#include "addons/search_path.h"
#include "addons/skin_apply.h"
#include "ai/clsBot.h"
#include "ai/details_form.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/startup_state.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "session/online_service.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Fetch downloads this name anew even when a copy exists, and FetchListing deletes it once read,
// so the listing is kept only in memory.
constexpr const char* kListing = "listing.txt";

// An empty path counts as missing, and so does a failed check.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the
// listing readers turn into no names.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A name of the listing in an address: everything but the plainest characters escaped.
std::string UrlPart(const std::string& name) {
    // Letters, digits, '-', '.' and '_' stay as they are; any other byte becomes '%' and the two
    // upper-case hex digits of its value, so "Music - Jazz" gives "Music%20-%20Jazz".
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.' || c == '_')
            out += c;
        else
            out += {'%', kHex[u >> 4], kHex[u & 15]};
    }
    return out;
}

// rfind from position 0 tests only for a prefix, in any letter case: "SkinBlue" and "skins pack"
// match, "MySkin" does not.
bool IsSkinName(const std::string& name) { return ToLowerAscii(name).rfind("skin", 0) == 0; }

// Programs an add-on may carry; the game never starts them.
bool HoldsProgram(const fs::path& folder) {
    // Walks the whole tree below the folder; a file counts as a program by one of the listed
    // extensions, in any letter case, or by any execute permission bit. An iteration error ends
    // the walk, and files not yet seen count as no program.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = ToLowerAscii(it->path().extension().string());
        if (ext == ".exe" || ext == ".com" || ext == ".bat" || ext == ".cmd" || ext == ".sh" || ext == ".msi") return true;
        const auto perms = it->status(ec).permissions();
        if (!ec && (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none)
            return true;
    }
    return false;
}

// Skins give "skin", Music gives "music", and any other tab gives "plugin", for the sentences the
// manager shows.
std::string TabWord(IHost::PluginTab t) {
    return t == IHost::PluginTab::Skins ? "skin" : t == IHost::PluginTab::Music ? "music" : "plugin";
}

}  // namespace

PluginManager::PluginManager() = default;
PluginManager::~PluginManager() = default;

// Empty without an online service address, which Fetch takes to mean there is nothing to download;
// otherwise the address plus "/skins" or "/plugins".
std::string PluginManager::ServerBase(bool skins) {
    const std::string service = OnlineServiceAddress();
    if (service.empty()) return {};
    return service + (skins ? "/skins" : "/plugins");
}

// Skins live in the skin folder; plug-ins and music plug-ins share the plug-in folder.
fs::path PluginManager::TabFolder() const { return tab == Tab::Skins ? SkinFolder() : PluginFolder(); }

std::string PluginManager::SelectedName() const {
    // Empty when nothing is selected or the index has left the list, so callers get a name only
    // for a live entry.
    if (selected < 0 || selected >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<size_t>(selected)].name;
}

// ---- Fetching ----

bool PluginManager::Fetch(const std::string& file, bool skins) {
    const fs::path folder = skins ? SkinFolder() : PluginFolder();
    // m_closing is checked first so that no new transfer starts once Close has run.
    if (folder.empty() || m_closing) return false;
    const fs::path target = folder / file;
    // Any file but the listing counts as fetched once it is on disk, so archives, previews and
    // descriptions download once, and true comes back without contacting the service.
    if (file != kListing && Exists(target)) return true;
    const std::string base = ServerBase(skins);
    // Without a service there is nothing to fetch; the installed add-ons still show.
    if (base.empty()) return false;
    std::error_code ec;
    // The error is ignored; a folder that cannot be made leaves the transfer to fail.
    fs::create_directories(folder, ec);

    // While this flag is set, tab changes, selection and ticking are refused, and Close reads it
    // to cancel the transfer.
    m_flgDownloading = true;
    progressVisible = true;
    percent = 0;
    progressText = "Download status: Connecting...";
    exportVisible = false;
    Changed();
    m_transfer = std::make_unique<clsDownload>();
    m_transfer->onProgress = [this, file](int64_t done, int64_t total) {
        // The percentage is capped at 100 and stays 0 while the size is unknown: 307200 of 1228800
        // bytes shows 25 and "300 KB of 1200 KB".
        const int now = total > 0 ? static_cast<int>(std::min<int64_t>(100, done * 100 / total)) : 0;
        percent = now;
        progressText = "Download status: " + file + " " + std::to_string(done / 1024) + " KB" +
                       (total > 0 ? " of " + std::to_string(total / 1024) + " KB" : std::string());
        Changed();
    };
    // m_closing is read once this call returns, so a Close made while the transfer ran turns the
    // outcome into a cancel.
    const bool ok = m_transfer->GetFileFull(target.string(), base + "/" + UrlPart(file), false, -1, false);
    // A refused or broken transfer also ends as "Error"; only a close is a cancel.
    const bool cancelled = m_closing;
    // The transfer is dropped before any message box, so a Close made in the meantime finds no
    // transfer to cancel.
    m_transfer.reset();
    m_flgDownloading = false;
    progressVisible = false;
    // Export shows again only on the skins tab, matching what SelectTab sets.
    exportVisible = tab == Tab::Skins;
    if (!ok) {
        // The part file of a failed transfer is removed, whatever the reason for the failure.
        fs::remove(clsDownload::PartFile(target.string()), ec);
        if (cancelled)
            ShowMessage("Download of " + file + " cancelled.");
        else if (!m_failureShown) {
            // m_failureShown is set once and Open leaves it alone, so a dead connection raises one
            // box per manager instead of one per preview and description.
            m_failureShown = true;
            ShowMessage("Unable to download " + base + "/" + file + ".  Please check your Internet connection.");
        }
    }
    Changed();
    // A cancelled transfer reports false even if it finished.
    return ok && !cancelled;
}

void PluginManager::FetchListing(bool skins) {
    // The flag is set before the fetch, so each listing is asked for once per manager and a
    // failure is not retried on the next tab change.
    bool& fetched = skins ? m_skinListFetched : m_pluginListFetched;
    if (fetched) return;
    fetched = true;
    if (!Fetch(kListing, skins)) return;
    const fs::path file = (skins ? SkinFolder() : PluginFolder()) / kListing;
    const std::string text = ReadText(file);
    std::error_code ec;
    fs::remove(file, ec);
    if (skins) {
        m_serverSkins = ReadListing(text);
    } else {
        // Skins are kept whole; plug-ins whose names hold "Music -" go to the music tab's list.
        PluginListing listing = SplitListing(text);
        m_serverPlugins = std::move(listing.plugins);
        m_serverMusic = std::move(listing.music);
    }
}

// ---- Lists and tabs ----

void PluginManager::Open(Tab first) {
    // Clears the close flags so the manager can run again; the label stays up while SelectTab
    // downloads the listing.
    closed = m_closing = m_unloaded = false;
    nameLabel = "Downloading plugin list...";
    Changed();
    SelectTab(first);
}

void PluginManager::ClickTab(int x) {
    if (m_flgDownloading || m_changingTab || closed) return;
    // x is a position on the tab strip: left of kSkinsTabLeft picks plug-ins, left of
    // kMusicTabLeft skins, anything further right music.
    SelectTab(x < kSkinsTabLeft ? Tab::Plugins : x < kMusicTabLeft ? Tab::Skins : Tab::Music);
}

void PluginManager::SelectTab(Tab t) {
    // m_changingTab refuses a second tab change while the listing downloads inside this call.
    if (m_flgDownloading || m_changingTab || closed) return;
    m_changingTab = true;
    tab = t;
    // number picks one of three tab pictures: 1 for plug-ins, 2 for skins, 3 for music.
    const int number = t == Tab::Plugins ? 1 : t == Tab::Skins ? 2 : 3;
    tabPicture = "\\Images\\frmPluginsTab" + std::to_string(number) + ".gif";
    listCaption = "Select a " + std::string(t == Tab::Music ? "music plugin" : TabWord(t)) + " to use:";
    exportVisible = t == Tab::Skins;
    status.clear();
    Changed();
    FetchListing(t == Tab::Skins);
    // After a Close during the listing download, the list is not rebuilt.
    if (!m_closing) Refill();
    m_changingTab = false;
    Changed();
}

// Installed names come first, in sorted order, then the served names not already listed; a name
// that differs only in letter case is listed once, as installed. Installed {"Cards - Big"} and
// served {"cards - big","Decks - Red"} give two entries, the first built with true and the second
// with false.
void PluginManager::Refill(const std::string& keep) {
    // m_filling makes Select and SetTicked ignore the list's events while it is rebuilt.
    m_filling = true;
    const bool skins = tab == Tab::Skins;
    std::vector<std::string> installed = skins ? InstalledSkinNames() : InstalledPluginNames(tab == Tab::Music);
    const std::vector<std::string>& served = skins ? m_serverSkins : tab == Tab::Music ? m_serverMusic : m_serverPlugins;
    entries.clear();
    auto listed = [this](const std::string& name) {
        for (const Entry& e : entries)
            if (EqualsNoCase(e.name, name)) return true;
        return false;
    };
    for (const std::string& n : installed)
        if (!listed(n)) entries.push_back({n, true});
    for (const std::string& n : served)
        if (!listed(n)) entries.push_back({n, false});
    std::string wanted = keep;
    if (wanted.empty() && skins) wanted = GetSetting("Skin", "Current", "<none>");
    selected = entries.empty() ? -1 : 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!wanted.empty() && EqualsNoCase(entries[i].name, wanted)) selected = static_cast<int>(i);
    m_filling = false;
    ShowEntry();
}

void PluginManager::Select(int index) {
    // Selection changes are dropped while the list is rebuilt, during a download, after Close and
    // for indexes outside the list.
    if (m_filling || m_flgDownloading || closed || index < 0 || index >= static_cast<int>(entries.size())) return;
    selected = index;
    ShowEntry();
}

void PluginManager::ShowEntry() {
    // With nothing selected, the fields show the empty-tab text and picture.
    if (selected < 0) {
        nameLabel.clear();
        authorLabel.clear();
        updatedLabel.clear();
        description = "You have no " + TabWord(tab) + " currently selected.  Please select one from the list above to manage it.";
        previewFile = FindGameFile("\\Images\\frmEmptyPlugin.gif");
        Changed();
        return;
    }
    const std::string name = SelectedName();
    nameLabel = name;
    const bool skins = tab == Tab::Skins;
    const fs::path folder = TabFolder();
    const std::vector<std::string>& served = skins ? m_serverSkins : tab == Tab::Music ? m_serverMusic : m_serverPlugins;
    bool offered = false;
    // Only names in the service's listing are fetched for; an installed add-on the service does
    // not offer shows only what is on disk.
    for (const std::string& s : served) offered = offered || EqualsNoCase(s, name);
    // Our own previews are PNG; an older add-on may bring a GIF.
    const fs::path gif = folder / (name + ".gif"), png = folder / (name + ".png"), txt = folder / (name + ".txt");
    // The fields are cleared only when a file is missing and may be fetched; otherwise the old
    // values are simply replaced below.
    if (offered && ((!Exists(gif) && !Exists(png)) || !Exists(txt))) {
        // While the picture and the description come, the last entry's must not stand beside this name.
        previewFile.clear();
        authorLabel.clear();
        updatedLabel.clear();
        description.clear();
        Changed();
    }
    // Only the PNG is requested, and only when no GIF is present; Fetch returns at once for a PNG
    // already on disk.
    if (offered && !Exists(gif)) Fetch(name + ".png", skins);
    // After a Close during the picture download, the description is not fetched and the fields are
    // left as they are.
    if (offered && !m_closing) Fetch(name + ".txt", skins);
    if (m_closing) return;
    // A GIF is shown in preference to a PNG when both exist.
    previewFile = Exists(gif) ? gif.string() : Exists(png) ? png.string() : std::string();
    if (Exists(txt)) {
        authorLabel = "Author: " + ReadKeyValue(txt.string(), "Author");
        updatedLabel = "Updated: " + ReadKeyValue(txt.string(), "Updated");
        description = ReadKeyValue(txt.string(), "Desc");
    } else {
        authorLabel = "Author: N/A";
        updatedLabel = "Updated: N/A";
        description.clear();
    }
    Changed();
}

void PluginManager::SetTicked(int index, bool ticked) {
    if (m_filling || m_flgDownloading || closed || index < 0 || index >= static_cast<int>(entries.size())) return;
    // A tick that already matches does nothing; otherwise the entry is selected first, because
    // Apply and Delete act on the selected name.
    if (entries[static_cast<size_t>(index)].ticked == ticked) return;
    Select(index);
    if (ticked)
        Apply();
    else
        Delete();
    // A question answered No leaves the tick as it was.
    Changed();
}

void PluginManager::DoubleClick(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // Toggles the tick: an unticked entry is applied and a ticked one deleted, through the same
    // guards as SetTicked.
    SetTicked(index, !entries[static_cast<size_t>(index)].ticked);
}

bool PluginManager::Key(int key) {
    // 13 is Enter and 27 Escape; both close the manager and count as handled, and any other key is
    // left to the caller.
    if (key != 13 && key != 27) return false;
    Close();
    return true;
}

// ---- Apply ----

void PluginManager::ReportProgram(const std::string& name, const fs::path& folder) {
    // Only reports; the files stay installed where they are.
    if (!HoldsProgram(folder)) return;
    ShowMessage("The " + name + " add-on holds a program.  This game never starts programs that come with add-ons; "
                "its files were left alone in " + folder.string() + ".");
}

bool PluginManager::HoldsCardFaces(const std::string& name, const fs::path& expanded) {
    // What the pack holds tells first: card faces and no deck backs. A pack of faces
    // is often called a deck ("Cards - Big Deck"), so its name only counts after that.
    std::error_code ec;
    // When exactly one of "Cards" and "Decks" is a folder in the unpacked add-on, that decides:
    // "Cards" alone gives true, "Decks" alone false.
    const bool faces = fs::is_directory(expanded / "Cards", ec), backs = fs::is_directory(expanded / "Decks", ec);
    if (faces != backs) return faces;
    // With both or neither, the name decides: "Cards - Big Deck" gives true through "cards -",
    // while "Decks - Red" gives false.
    const std::string lower = ToLowerAscii(name);
    return lower.find("cards -") != std::string::npos || lower.find("card face") != std::string::npos ||
           lower.find("faces") != std::string::npos;
}

void PluginManager::RefreshCharacters() {
    // Asks the bot to rebuild its list of names; called after each change to the installed add-ons
    // and on unload, and skipped without a game or bot.
    if (HasGame() && Game().Bot) Game().Bot->GetAvailableBotNames(true);
}

void PluginManager::Apply() {
    // The tutorial refuses every apply, before any other guard.
    if (HasGame() && Game().Eng && Game().Eng->m_iTutorialStep >= 1) {
        ShowMessage("Sorry, but you cannot change your skin while playing the tutorial.");
        return;
    }
    if (Busy() || closed) return;
    const std::string name = SelectedName();
    const bool skins = tab == Tab::Skins;
    const fs::path folder = TabFolder();
    const fs::path expanded = folder / name, archive = folder / (name + ".zip");
    const fs::path settingsFile = expanded / "Skins" / (name + ".thm");
    // Nothing is downloaded when the add-on is already unpacked; otherwise the person must confirm
    // before the zip is fetched.
    if (!Exists(expanded) && !Exists(settingsFile)) {
        if (!ConfirmYesNo("While Crestmark Games does test these plugins for viruses, user-created content will change "
                          "the look of your game and may contain offensive images or sounds.  If you don't like the "
                          "results, simply Delete this skin or plugin using this manager or use 'Reset' on the Options "
                          "menu to restore the game to defaults.  Proceed with downloading " + name + "?  ")) {
            // Rebuilding from disk with the name kept selected puts the entry's tick back as it
            // was.
            Refill(name);
            return;
        }
        // The result is not checked here; the test below finds whether the zip arrived.
        Fetch(name + ".zip", skins);
        // A Close during the download removes the partial zip, and nothing more is done.
        if (m_closing) {
            DropPartial(name);
            return;
        }
    }
    // With neither a folder nor a zip, because of a refusal, a failure or no service, the list is
    // redrawn and nothing is applied.
    if (!Exists(expanded) && !Exists(archive)) {
        Refill(name);
        return;
    }
    const std::string lower = ToLowerAscii(name);
    if (skins) {
        // The skin is applied from its path under Common Files and stored as current, then
        // pictures and sounds reload, with sound left off when the command line holds "nosound" in
        // any case.
        ApplySkin("..\\Common Files\\Skins\\" + name, false, false);
        SaveSetting("Skin", "Current", name);
        Host().LoadPictures();
        if (HasGame() && Game().DX) Game().DX->LoadSoundBuffers(ContainsNoCase(CommandLine(), "nosound"));
    } else {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // A plug-in already unpacked with no zip beside it skips installing and goes straight on.
        if (Exists(archive)) {
            std::string message;
            if (!InstallAddonArchive(archive.string(), message)) {
                // A refused archive is no use kept: it would be offered as installed.
                fs::remove(archive, ec);
                ShowMessage(message);
                Refill(name);
                return;
            }
        }
        status = name + " downloaded and installed!";
        Changed();
        ReportProgram(name, expanded);
        // Any name holding "midi" or "music", in any letter case, counts as music: its Music
        // folder becomes the music setting, and an existing sound window plays from there.
        if (lower.find("midi") != std::string::npos || lower.find("music") != std::string::npos) {
            const std::string music = "..\\Common Files\\Plugins\\" + name + "\\Music\\";
            SaveSetting("Sounds", "Music", music);
            if (HasGame() && Game().DX) Game().DX->LoadSoundBuffers(ContainsNoCase(CommandLine(), "nosound"));
            if (SoundForm* sound = GetSoundForm()) {
                sound->SetMusicFolder(music);
                sound->SetMusicChecked(true);
                sound->PlayNextMidiSong(false, false);
            }
        }
    }
    Refill(name);
    RefreshCharacters();
    // The name decides in this order, except that card faces go by contents first. The first match
    // closes the manager and leaves a follow-up that ShowPluginManager runs after the window has
    // gone, so "Music - Player Songs" would also open the opponents chooser.
    if (lower.find("player") != std::string::npos || lower.find("character") != std::string::npos) {
        Close();
        // No chooser is queued while the opponents window is already open.
        if (!IsOpponentsWindowOpen()) followUp = [name] { Host().ChooseOpponents(NOBODY, name); };
    } else if (HoldsCardFaces(name, expanded)) {
        Close();
        followUp = [] {
            // The game and its deck are checked when the follow-up runs, not when it is set.
            if (!HasGame() || !Game().Deck) return;
            Game().Deck->CardsPrompt();
            Host().LoadPictures();
            RefreshTable();
        };
    } else if (lower.find("deck") != std::string::npos || lower.find("board") != std::string::npos) {
        Close();
        followUp = [] {
            if (!HasGame() || !Game().Deck) return;
            Game().Deck->prompt();
            Host().LoadPictures();
            RefreshTable();
        };
    } else if (lower.find("tables") != std::string::npos) {
        Close();
        followUp = [] { Host().ChooseTableBackground(); };
    }
}

// ---- Delete ----

void PluginManager::Delete() {
    if (Busy() || closed) return;
    const std::string name = SelectedName();
    const fs::path folder = TabFolder();
    const fs::path expanded = folder / name, archive = folder / (name + ".zip");
    auto couldNotDelete = [](const fs::path& p) {
        ShowMessage("Could not delete " + p.string() + ".  Most likely the file was locked or in use.  To correct this, "
                    "exit and restart your game and then delete it again.");
    };
    std::error_code ec;
    // Options are reset only when a game and its options exist.
    clsOpts* opts = HasGame() ? Game().Opts.get() : nullptr;
    if (tab != Tab::Skins) {
        if (!ConfirmYesNo("Are you sure you want to delete the " + name +
                          " plugin?  This deletion may also require some of your options to be reset.")) {
            Refill(name);
            return;
        }
        // Before a music add-on is removed, a loaded sound window stops playing and drops its song
        // list.
        if (name.find("Music -") != std::string::npos)
            if (SoundForm* sound = LoadedSoundForm()) {
                sound->SetMusicChecked(false);
                sound->m_astrSongs.clear();
                sound->StopSoundTimer();
                sound->StopMusic();
            }
        // Errors are ignored here; the check below reports the first of the two paths still
        // present, and only once.
        fs::remove_all(expanded, ec);
        fs::remove(archive, ec);
        for (const fs::path& p : {expanded, archive})
            if (Exists(p)) {
                couldNotDelete(p);
                break;
            }
        if (opts) {
            // A deck, card or felt add-on is art too: its deletion puts the pictures back,
            // not every rule and preference of the player.
            const bool art = name.find("Art -") != std::string::npos || name.find("Players -") != std::string::npos ||
                             name.find("Decks -") != std::string::npos || name.find("Cards -") != std::string::npos ||
                             name.find("Tables -") != std::string::npos;
            // Art add-ons reset the skin-restore options, sound and music add-ons reset the sound
            // options, and any other plug-in calls ResetOptions with an empty string.
            if (art)
                opts->ResetOptions(opts->GetSkinRestoreOpts());
            else if (name.find("Sounds -") != std::string::npos || name.find("Music -") != std::string::npos)
                opts->ResetOptions(opts->GetSoundOpts());
            else
                opts->ResetOptions("");
        }
    } else {
        if (!ConfirmYesNo("Are you sure you want to delete the " + name + "?")) {
            Refill(name);
            return;
        }
        // The names the skin gave the characters, read before its files go.
        const std::array<std::string, 8> namesBefore = SkinnedCharacterNames();
        Host().WaitMs(500);
        // The zip's .txt, .gif and .png companions are removed only when the zip is present.
        if (Exists(archive)) {
            fs::remove(archive, ec);
            for (const char* ext : {".txt", ".gif", ".png"}) fs::remove(folder / (name + ext), ec);
        }
        fs::remove_all(expanded, ec);
        for (const fs::path& p : {archive, expanded})
            if (Exists(p)) {
                couldNotDelete(p);
                break;
            }
        // Only deleting the current skin resets the look: the startup picture and the skin setting
        // go back, then the seats are renamed from the names read before.
        if (EqualsNoCase(GetSetting("Skin", "Current", "<none>"), name)) {
            // The opponents stay at the table under their own names, and a felt, deck
            // or card faces of an add-on still installed stay chosen.
            SaveSetting("Game options", "Startup", "VXStartup.jpg");
            SaveSetting("Skin", "Current", "<none>");
            if (opts) {
                ForgetSkinLook();
                opts->SetOpt("Startup", "VXStartup.jpg");
            }
            RenameSeatsAfterLookChange(namesBefore);
            Host().LoadPictures();
        }
    }
    // The downloaded preview and description go for every kind, so an offered entry fetches them
    // anew when it is next shown.
    for (const char* ext : {".txt", ".gif", ".png"}) fs::remove(folder / (name + ext), ec);
    Refill(name);
    RefreshCharacters();
}

// ---- Browse, Export, Close ----

void PluginManager::Browse() {
    if (m_flgDownloading || closed) return;
    const fs::path skins = SkinFolder();
    std::error_code ec;
    fs::create_directories(skins, ec);
    // The dialog opens in the skin folder whatever the tab, and the chosen zip's name without its
    // extension becomes the add-on's name.
    const std::string file = Host().ChooseOpenFile("Load skin from", "Compressed Skin (*.zip)", skins.string());
    if (file.empty() || !Exists(file)) return;
    const fs::path chosen(file);
    const std::string name = chosen.stem().string();
    // A name starting with "skin", in any letter case, is a skin and switches to that tab before
    // installing.
    const bool skin = IsSkinName(name);
    if (skin) SelectTab(Tab::Skins);
    std::string message;
    // When the archive is refused, its message is shown and nothing else changes.
    if (!InstallAddonArchive(file, message)) {
        ShowMessage(message);
        return;
    }
    if (!skin) {
        // A plug-in goes to the tab of its kind.
        SelectTab(name.find("Music -") != std::string::npos ? Tab::Music : Tab::Plugins);
        ReportProgram(name, PluginFolder() / name);
    }
    Refill(name);
    // The comparison is exact, so Apply runs only when Refill selected the name with the same
    // letter case.
    if (SelectedName() != name) return;
    Apply();
    // Apply may close the manager and queue a follow-up; the list is redrawn only while the
    // manager is still open.
    if (skin && !closed) Refill(name);
}

void PluginManager::Export() {
    if (m_flgDownloading || closed) return;
    ExportSkin();
    // Rebuilds the list with the current selection kept.
    Refill(SelectedName());
}

void PluginManager::DropPartial(const std::string& name) {
    const fs::path folder = TabFolder();
    std::error_code ec;
    // Only the part file is removed, under the same zip name Apply fetched into the current tab's
    // folder.
    fs::remove(clsDownload::PartFile((folder / (name + ".zip")).string()), ec);
}

void PluginManager::Close() {
    // A second Close does nothing.
    if (closed) return;
    closed = true;
    if (m_flgDownloading && m_transfer) {
        // The fetch ends at its next packet; whoever started it cleans up after it.
        m_closing = true;
        m_transfer->TCPDownloadTag = "Error";
    }
    Unload();
    Changed();
}

void PluginManager::Unload() {
    // Runs once per opening, because Open clears m_unloaded.
    if (m_unloaded) return;
    m_unloaded = true;
    RefreshCharacters();
}

void ShowPluginManager(IHost::PluginTab tab) {
    if (!HasGame()) return;
    // The manager lives on the stack for a single run of its window.
    PluginManager manager;
    // The host opens it on this tab once its window shows.
    manager.tab = tab;
    Host().RunPluginManager(manager);
    // A window that ended without calling Close still closes and unloads the manager here.
    if (!manager.closed) manager.Close();
    // The follow-up runs after RunPluginManager returns, when the manager is closed.
    if (manager.followUp) manager.followUp();
}
