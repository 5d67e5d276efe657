#include "core/startup.h"

#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "addons/clsDownloadWrapper.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/command_line.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "core/tutorial.h"
#include "core/waits.h"
#include "options/game_file.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/sysinfo.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "session/clsEmote.h"
#include "session/clsNetwork.h"
#include "session/online.h"
#include "sound/clsDX.h"
#include "sound/audio.h"
#include "sound/sound_form.h"
#include "sound/sound_slots.h"
#include "sound/startup_sound.h"
#include "stats/damaged_settings.h"
#include "stats/profile.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/clsWin32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string g_exeName = "crestgin";

const char* const kDownloadPage = "the Crestmark Games download page";

void DeleteTempFiles() {
    std::error_code ec;
    fs::path home = Host().Folder().Home();
    for (fs::directory_iterator it(home, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = ToLowerAscii(it->path().filename().string());
        if (n.size() >= 6 && n.rfind("cm", 0) == 0 && n.compare(n.size() - 4, 4, ".tmp") == 0)
            fs::remove(it->path(), ec);
    }
}

void EnsureFolder(std::string_view name) {
    std::error_code ec;
    fs::create_directories(GameFileWritable(name), ec);
}

int CompareVersions(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    for (;;) {
        std::string pa, pb;
        bool ha = static_cast<bool>(std::getline(sa, pa, '.'));
        bool hb = static_cast<bool>(std::getline(sb, pb, '.'));
        if (!ha && !hb) return 0;
        long na = ha ? ToNumber(pa) : 0, nb = hb ? ToNumber(pb) : 0;
        if (na != nb) return na < nb ? -1 : 1;
    }
}

// Removes a bad picture left behind by a crash while it was loading.
void HandleCorruptPicture() {
    std::string path = GetSetting("Profile", "DeleteCorruptPic");
    if (path.size() < 4) return;
    std::string bad = path.substr(0, path.size() - 4) + ".bad";
    // The picture loader stores full paths; older values name game files.
    // Only the program's own folders are ours to tidy: a value naming any other
    // file on the disk is ignored, whoever wrote it.
    auto ours = [](const fs::path& p) {
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(p, ec);
        if (ec) return false;
        const fs::path home = fs::weakly_canonical(Host().Folder().Home(), ec);
        for (const fs::path& root : {home, home.parent_path() / "Common Files"}) {
            const fs::path rel = file.lexically_relative(root);
            if (!rel.empty() && *rel.begin() != ".." && rel != ".") return true;
        }
        return false;
    };
    auto locate = [&](const std::string& p) {
        std::error_code ec;
        fs::path found = fs::path(p).is_absolute() ? (fs::exists(p, ec) ? fs::path(p) : fs::path())
                                                   : ProgramFolder::Lookup(Host().Folder().Home(), p);
        return !found.empty() && ours(found) ? found : fs::path();
    };
    fs::path picture = locate(path);
    fs::path badFile = locate(bad);
    if (badFile.empty()) {
        if (picture.empty()) DeleteSetting("Profile", "DeleteCorruptPic");
        return;
    }
    ShowMessage(std::string(kTitle) + " previously crashed trying to load a corrupted image (" + path +
                "), renaming it to .bad and attempting to recover...");
    std::error_code ec;
    fs::remove(badFile, ec);
    if (!picture.empty()) fs::rename(picture, badFile, ec);
    DeleteSetting("Profile", "DeleteCorruptPic");
}

void DeleteAutosave() {
    if (Game().Player) DeleteGameFile(Game().Player->m_strAutoSaveFn);
}

// A store that lost its file or part of it looks like a first run; it is not one,
// and the game in progress must not pay for it.
bool SettingsWereLost() {
    const SettingsStore& store = Host().Settings();
    return store.WasDamaged() || (!store.File().empty() && !store.Existed());
}

// A statistic that reads but is no number (an edit by hand, a stray byte) would
// count on from zero unseen: it is set aside like a damaged line.
void SetAsideBadStatistics() {
    SettingsStore& store = Host().Settings();
    for (const std::string& key : store.Keys("Statistics"))
        if (IsCountingStatistic(key) && !IsWholeNumberText(store.Get("Statistics", key))) store.SetAside("Statistics", key);
}

// Tells the person what of the settings file could not be read, what that cost,
// and where the file as it was is kept.
void ReportDamagedSettings() {
    SetAsideBadStatistics();
    const SettingsStore& store = Host().Settings();
    if (!store.WasDamaged()) return;
    SettingsDamage damage;
    for (const SettingsStore::SetAsideLine& l : store.SetAsideLines()) damage.setAside.push_back({l.section, l.text});
    damage.cutShort = store.WasCutShort();
    damage.linesBeforeCut = store.LinesBeforeCut();
    damage.empty = store.Sections().empty() && damage.setAside.empty() && store.Get("", "InstallPath").empty() && !damage.cutShort;
    damage.strangeEncoding = !damage.empty && damage.setAside.empty() && !damage.cutShort;
    damage.badCopy = store.BadCopy().string();
    WriteStartupLog("Settings set aside: " + store.BadCopy().string());
    ShowMessage(DamagedSettingsMessage(damage));
}

}  // namespace

namespace {
// Non-zero once the game could not be kept at close and the person chose to quit,
// or "/test" found the program unfit to start.
int g_exitCode = 0;

bool HasSwitch(const CommandLineRequest& request, std::string_view name) {
    return std::any_of(request.switches.begin(), request.switches.end(),
                       [&](const GameSwitch& s) { return s.name == name; });
}

// The picture every window is framed with: without it the installation is not whole.
bool CorePicturesFound() {
    return GameFileExists("..\\Common Files\\Images\\BrassFrame.gif") || GameFileExists("Images\\BrassFrame.gif");
}
}  // namespace

bool CheckOneShotArguments(const std::string& commandLine) {
    const CommandLineRequest request = ParseCommandLineText(commandLine);
    if (HasSwitch(request, "test")) {
        {
            clsHand probe;   // proves the program can start
            (void)probe;
        }
        DeleteGameFile(g_exeName + ".test");
        DeleteStartupLog();
        // A copy that cannot find its own data could not start either.
        if (!CorePicturesFound()) {
            std::cerr << "crestgin: the game's pictures were not found (in " << Host().Folder().Home().string()
                      << " or " << Host().Folder().Data().string() << ")." << std::endl;
            g_exitCode = 1;
        }
        return true;
    }
    if (request.mode == RunMode::Help) {
        std::string text;
        for (char c : CommandLineHelp(false)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ShowMessage(text);
        return true;
    }
    return false;
}

void ParseCommandLine(const std::string& text) {
    if (text.empty()) return;
    // Switches the program does not know were refused before the game started; any
    // that reach here (a line kept from elsewhere) change nothing.
    const CommandLineRequest request = ParseCommandLineText(text);
    clsDX* dx = Game().DX.get();
    for (const GameSwitch& s : request.switches) {
        const std::string& t = s.name;
        if (t == "reset") {
            if (Game().Opts) Game().Opts->ResetOptions("");
            DeleteSetting("Sounds", "SoundOpts");
            if (Game().AIShared) {
                Game().AIShared->ResetPersonalities();
                Game().AIShared->SavePersonalities();
            }
            DeleteGameFile(AutoSaveNameFor(GetMyOfflineName()));
            ShowMessage("All game options have now been reset to defaults.");
        } else if (t == "name" || t == "nick" || t == "n") {
            std::string name;
            for (const std::string& w : s.words) name += (name.empty() ? "" : " ") + w;
            // A switch with no name after it changes nothing.
            if (!name.empty()) ChangeName(GetSetting("Player options", "South", "Guest"), name);
        } else if (t == "nosound") {
            if (dx) dx->m_flgUseDirectSound = false;
        } else if (t == "nomci") {
            if (dx) dx->m_flgUseMci = false;
            SaveSetting("Sounds", "Music", "-" + AppPath() + "\\midi\\");
        } else if (t == "syncplay") {
            if (dx) dx->SetMethod(false, false, true, false);
        } else if (t == "fileplay") {
            if (dx) dx->SetMethod(false, false, false, true);
        } else if (t == "directsound" || t == "dx") {
            if (dx) dx->m_flgUseDirectSound = true;
        } else if (t == "nodirectsound" || t == "nodx") {
            if (dx) {
                dx->m_flgUseDirectSound = false;
                dx->m_flgUseMci = true;
            }
        } else if (t == "lan") {
            SaveSetting("Network", "LobbyType", "LAN");
        }
    }
}

void ActivatePreviousInstance() {
    // A saved game to open goes to the running copy, which loads it.
    if (Host().ActivatePreviousInstance(Startup().GameFileToOpen))
        std::cerr << "crestgin: the game is already running; its window was brought forward.\n";
    else
        std::cerr << "crestgin: another copy of the game holds the lock but did not answer; it may still be starting.\n";
    throw ProcessEnd{0};
}

void CheckMemoryAndInstall() {
    MemoryStatus m = ReadMemoryStatus();
    int64_t total = m.totalPhysicalKB;
    int64_t freeKB = m.availablePhysicalKB + m.availableSwapKB;
    std::string title = kTitle;
    if (total >= 1 && total <= 33000 && freeKB > 0 && SettingNumber("", "GamesCompleted") <= 1) {
        ShowMessage("Your system appears to have 32MB of physical RAM or less.  This "
                    "configuration will not run most demanding 32-bit Windows programs easily, including " +
                    title +
                    ".  I highly suggest you consider upgrading to 48 or 64MB of RAM (this should only cost a few "
                    "dollars).  You may still try and play " +
                    title +
                    ", but it may be slow and you may get other memory-related errors.  You will only get this "
                    "warning the first time that you play " +
                    title + ".");
    }
    if (freeKB >= 1 && freeKB <= 4999) {
        ShowMessage("Your system only has " + std::to_string(freeKB) + "k of free memory.  " + title +
                    " requires a bare minimum of 5000k free memory to run.  Try closing all other programs and "
                    "switching to 640x480x16-bit color resolution and then try again.");
        FinalShutdown();
    }
    if (!CorePicturesFound()) {
        ShowMessage("FATAL ERROR: " + title + " does not appear to have been installed properly at '" + AppPath() +
                        "'.  Perhaps you installed just the patch without having first install the full game?  Or "
                        "perhaps you moved " +
                        g_exeName + ".exe by hand or deleted the supporting directories (including Common Files) "
                                    "containing the game image files?  " +
                        title + " cannot run without these core image files.  To correct this problem,  you need to "
                                "reinstall " +
                        title + ".  You can download that latest version from " + kDownloadPage + ".",
                    title + " missing ..\\Common Files\\Images\\BrassFrame.gif");
        FinalShutdown();
    }
    for (const char* folder : {"..\\Common Files", "..\\Common Files\\Skins", "..\\Common Files\\Skins\\Faces",
                               "..\\Common Files\\Skins\\Faces\\Happy"})
        EnsureFolder(folder);
}

void CloseOpenDialogs() { Host().CloseOpenDialogs(); }

namespace {
// A failed save is written where someone looking later finds it: the terminal, and a
// log in the program folder (which may be on the very disk that refused the save).
void LogSaveFailure(const std::string& text) {
    std::cerr << text << std::endl;
    std::ofstream out(GameFileWritable("ErrorLog.txt"), std::ios::app | std::ios::binary);
    if (out) out << GameFileDateTime() << "  " << text << "\r\n";
}

// The game is saved while its window still shows; when the save fails the person
// hears of it and chooses: try again, save it elsewhere, or quit without it.
void SaveAtClose(const std::string& path) {
    if (SaveAutosave(path)) return;
    const std::string where = GameFilePath(path).string();
    for (;;) {
        LogSaveFailure("Unable to save the game to " + where + " at close.");
        Host().ShowMainWindow(true);
        const int choice = Host().ChooseFromList(
            kTitle, "Your game could not be saved to " + where + " (is the disk full or the folder read-only?).",
            {"Try again", "Save it somewhere else", "Quit without saving"}, 0);
        if (choice == 0 && SaveAutosave(path)) return;
        if (choice == 1 && SaveGameFile("")) return;
        if (choice != 0 && choice != 1) break;
    }
    LogSaveFailure("Closed without saving the game.");
    g_exitCode = kExitSaveFailed;
}
}  // namespace

void ShutDown(const std::string& text) {
    DeleteStartupLog();
    clsEngRummy* eng = Game().Eng.get();
    if (eng && eng->m_flgShuttingDown) throw ProcessEnd{g_exitCode};
    if (!Game().Table) FinalShutdown(text);
    // The place the person left the window in, while it is still on the screen; the
    // autosave below comes after the window is hidden.
    RememberWindowPlacement();
    CloseOpenDialogs();
    ShowPrompt("Shutting down game\r\nPlease wait...");
    Game().Table->m_timePauseStart = Host().TickCount();
    if (eng && !eng->IsState(gamestate::kStartup)) PlaySoundSlot(soundslot::kShutdown);
    CloseOpenDialogs();
    CloseOpenDialogs();
    if (eng) eng->m_flgShuttingDown = true;
    if (Game().Table->m_flgCustomized && Game().AIShared) Game().AIShared->SavePersonalities();

    // A close during start-up ends the program as asked; the saved game it was still
    // reading stays as it is on the disk.
    if (eng && !eng->IsState(gamestate::kStartupDone) && !eng->m_flgGameNotOnTableYet && Game().Player) {
        std::string path = AutoSaveNameFor(GetMyOfflineName());
        Game().Player->m_strAutoSaveFn = path;
        fs::path file = ProgramFolder::Lookup(Host().Folder().Home(), path);
        bool tutorial = eng->m_iTutorialStep > 0;
        if (!file.empty() && !tutorial) {
            std::error_code ec;
            auto perms = fs::status(file, ec).permissions();
            bool readOnly = !ec && (perms & fs::perms::owner_write) == fs::perms::none;
            if (readOnly) {
                path.clear();
                Host().ShowMainWindow(true);
                ShowPrompt("Unable to save game, is game directory writeable?");
                Delay(-1, 2);
            }
            // The old autosave stays until the new one replaces it in one step.
        }
        if (!tutorial && !path.empty()) SaveAtClose(path);
    }
    Host().ShowMainWindow(false);
    if (SoundForm* form = LoadedSoundForm(); form && form->m_flgSoundTimerOn) {
        form->StopSoundTimer();
        form->StopMusic();
        PumpEvents();
    }
    FinalShutdown(text);
}

void FinalShutdown(const std::string& text) {
    DeleteStartupLog();
    GameObjects& g = Game();
    if (g.Eng) {
        g.Eng->m_flgNewGame = true;
        g.Eng->m_strGameState = gamestate::kFinalShutdown;
    }
    Host().CloseOpenDialogs();
    bool hadTable = static_cast<bool>(g.Table);
    uint32_t pauseStart = hadTable ? g.Table->m_timePauseStart : 0;
    g.Release(g.Stock, "clsStock");
    g.Release(g.Board, "clsBoard");
    g.Release(g.Deck, "clsDeck");
    g.Release(g.Indicator, "clsIndicator");
    g.Release(g.Chat, "clsChat");
    g.Release(g.Emote, "clsEmote");
    g.Release(g.AIRummy, "clsAIRummy");
    g.Release(g.AIShared, "clsAIShared");
    g.Release(g.Bot, "clsBot");
    g.Release(g.Scorecard, "clsScorecard");
    g.Release(g.Player, "clsPlayer");
    g.Release(g.Win32, "clsWin32");
    g.Release(g.Network, "clsNetwork");
    g.Release(g.DownloadWrapper, "clsDownloadWrapper");
    g.Release(g.Hand, "clsHand");
    if (hadTable) {
        // Let the goodbye sound finish, but never hold the exit for long.
        bool dsound = g.DX && g.DX->m_flgUseDirectSound;
        // Delay returns at once now that a new game is flagged, so wait on the host directly.
        if (dsound) {
            while (Host().TickCount() - pauseStart < 15000 && g.DX->IsBufferStillPlaying(3)) Host().WaitMs(100);
        } else {
            while (Host().TickCount() - pauseStart < 3000) Host().WaitMs(100);
        }
    }
    UnloadSoundForm();
    g.Release(g.DX, "clsDX");
    g.Release(g.Opts, "clsOpts");
    g.Release(g.OptsDlg, "clsOptsDlg");
    g.Release(g.Table, "clsTable");
    g.Release(g.Eng, "clsEngRummy");
    if (g.Animate) g.Animate->RemoveAllAnimations();
    g.Release(g.Animate, "clsAnimate");
    // "close all": nothing of the game may go on sounding.
    Host().Audio().StopMusic();
    for (int channel = 0; channel < audio_channel::kCount; ++channel) Host().Audio().Stop(channel);
    Host().PumpEvents();
    std::string lower = ToLowerAscii(text);
    if (!text.empty()) {
        if (lower.find("patch") != std::string::npos) {
            SaveSetting("", "AutoPatchInstaller", text);
            Host().StartDetached(text, {"/SP-", "/verysilent", "/noicons", "/dir=" + AppPath()});
        } else if (fs::exists(text)) {
            Host().StartDetached(text, {});
        }
    }
    if (!Host().Settings().Flush()) {
        LogSaveFailure("Unable to write the settings to " + Host().Settings().File().string() + " at close.");
        if (!g_exitCode) g_exitCode = kExitSaveFailed;
    }
    throw ProcessEnd{g_exitCode};
}

int Main(const std::string& commandLine, const std::string& exeName, const std::string& gameFile) {
    SetCommandLine(commandLine);
    g_exeName = exeName.empty() ? std::string("crestgin") : exeName;
    Startup() = StartupState{};
    Startup().GameFileToOpen = gameFile;
    MainMenuRequest() = MainMenuState{};
    g_exitCode = 0;
    GameObjects& g = Game();
    IHost& host = Host();
    try {
        // One copy at a time unless asked otherwise. A folder that takes no lock file
        // takes no settings either: the person hears what is wrong and where.
        if (!CommandLineHas("multiple")) {
            if (const std::string problem = host.InstanceLockProblem(); !problem.empty()) {
                const std::string text = std::string(kTitle) + " cannot start: " + problem +
                                         ".  The game keeps its settings and statistics in that folder.  Make room on "
                                         "the disk or make the folder writable, then start the game again.";
                std::cerr << "crestgin: " << text << std::endl;
                host.ShowMessage(text, kTitle);
                return kExitCannotStart;
            }
            if (host.IsAnotherInstanceRunning()) ActivatePreviousInstance();
        }

        // A fresh log.
        DeleteStartupLog();
        DeleteTempFiles();
        WriteStartupLog("STEP 0: Startup log for GIN VX/" + VersionNumber() + "." + std::to_string(RevisionNumber()));

        // The engine first, then the tables every later step relies on.
        g.Create(g.Eng, "clsEngRummy");
        g.Create(g.Animate, "clsAnimate");
        ClearRandomState();
        SeedRandom(0);
        BuildCardTables();

        // The table starts up with its menus off until the objects exist.
        WriteStartupLog("STEP 1: Disabling menus and creating objects...");
        host.SetBusyCursor(true);
        clsEngRummy& eng = *g.Eng;
        eng.m_strGameState = gamestate::kStartup;
        eng.m_flgInsideDevEnv = g_exeName.find('_') != std::string::npos;
        WriteStartupLog("STEP 1: Calling SetMenuItems to disable menus...");
        host.SetMenusEnabled(false);
        eng.m_flgFirstGame = true;
        eng.m_flgGameNotOnTableYet = true;
        WriteStartupLog("STEP 1: Calling SetMenuItems to disable menus...");
        eng.m_iTutorialStep = 0;

        // The game objects, each after its log line.
        WriteStartupLog("STEP 1a: Creating clsDownloadWrapper...");
        g.Create(g.DownloadWrapper, "clsDownloadWrapper");
        WriteStartupLog("STEP 1b: Creating clsNetwork...");
        g.Create(g.Network, "clsNetwork");
        WriteStartupLog("STEP 1d: Creating clsWin32...");
        g.Create(g.Win32, "clsWin32");   // blending is always available here
        WriteStartupLog("STEP 1e: Creating clsHand...");
        g.Create(g.Hand, "clsHand");
        WriteStartupLog("STEP 1f: Creating clsPlayer...");
        g.Create(g.Player, "clsPlayer");
        WriteStartupLog("STEP 1g: Creating clsOpts...");
        g.Create(g.Opts, "clsOpts");
        g.Create(g.OptsDlg, "clsOptsDlg");
        SetMyOfflineName(Trim(GetSetting("Player options", "South", "Guest")));
        WriteStartupLog("STEP 1h: Creating clsTable...");
        g.Create(g.Table, "clsTable");
        WriteStartupLog("STEP 1i: Creating clsStock...");
        g.Create(g.Stock, "clsStock");
        WriteStartupLog("STEP 1j: Creating clsBoard...");
        g.Create(g.Board, "clsBoard");

        // Arguments that do their one thing and end the program.
        WriteStartupLog("STEP 2a: Processing cmdline args: " + commandLine + ".exe " + g_exeName);
        if (CheckOneShotArguments(commandLine)) FinalShutdown();

        // Enough memory, and the installation whole.
        CheckMemoryAndInstall();

        // An upgrade installed at the last exit.
        std::string patch = GetSetting("", "AutoPatchInstaller");
        if (!patch.empty()) {
            std::error_code ec;
            fs::remove(patch, ec);
            DeleteSetting("", "AutoPatchInstaller");
            ShowMessage("Your game was successfully upgraded to " + VersionNumber());
        }

        // The scorecard, then what the last run or a new installation left behind.
        WriteStartupLog("STEP 3: Initialize Utils and check install... ");
        g.Create(g.Scorecard, "clsScorecard");
        ReportDamagedSettings();
        // Writes a killed copy left half done; the files they were meant for are whole.
        for (const char* folder : {"SaveGame\\Gin", "SaveGame"})
            if (fs::path found = ProgramFolder::Lookup(host.Folder().Home(), folder); !found.empty())
                RemoveStaleTempFiles(found);
        const bool settingsLost = SettingsWereLost();
        Startup().NewInstallation = GetSetting("", "InstallPath").empty();
        SaveSetting("", "InstallPath", AppPath());
        if (Startup().NewInstallation) {
            if (!settingsLost) DeleteAutosave();
            DeleteSetting("Skin", "Current");
            for (const char* k : {"Left", "Top", "Width", "Height", "Maximized"}) DeleteSetting("Size", k);
        }

        // A picture that brought the last run down is renamed.
        WriteStartupLog("STEP 3.5: Checking for corrupt image file to delete...");
        HandleCorruptPicture();

        // The splash picture.
        WriteStartupLog("STEP 4a: Showing startup splash screen... ");
        Startup().SplashShownTick = host.TickCount();
        if (!host.IsMainWindowMinimized()) {
            std::string picture = GetSetting("Game options", "Startup", "VXStartup.jpg");
            fs::path file = picture.empty() ? fs::path() : GameFileFind("Images\\" + picture);
            if (file.empty() && !picture.empty()) file = GameFileFind(picture);
            if (!file.empty()) host.ShowSplash(file.string());
        }

        // The start-up sound and the speakers.
        WriteStartupLog("STEP 4b: Checking -nosound cmdline arg + sounds exist... ");
        PlayStartupSound(commandLine);
        g.Create(g.DX, "clsDX");
        WriteStartupLog("STEP 4f: Showing startup screen animation... ");
        DeleteSetting("Sounds", "StartupSoundFailed");

        // Let the splash paint.
        WriteStartupLog("STEP 6: Loading pallette... ");
        PumpEvents();

        // Installation housekeeping.
        if (!GameFileExists("..\\Common Files\\Images\\config.gif")) StartVersionCheck();
        if (Startup().NewInstallation && !settingsLost) {
            DeleteGameFile("SaveGame\\" + SafeFileNamePart(GetMyOfflineName()) + ".txt");
            DeleteAutosave();
        }
        std::string lastVersion = GetSetting("", "LastVersion");
        Startup().FirstRunAfterInstall = lastVersion.empty();
        if (Startup().FirstRunAfterInstall) {
            if (!settingsLost) DeleteAutosave();
        } else if (CompareVersions(VersionNumber(), lastVersion) > 0) Startup().NewGameAfterUpgrade = true;
        SaveSetting("", "LastVersion", VersionNumber());

        // The computer players and the chat.
        WriteStartupLog("STEP 9: Creating AI object... ");
        g.Create(g.AIShared, "clsAIShared");
        WriteStartupLog("STEP 9.1: Creating Bot object...");
        g.Create(g.Bot, "clsBot");
        g.Create(g.AIRummy, "clsAIRummy");
        g.Create(g.Chat, "clsChat");
        g.Create(g.Emote, "clsEmote");
        PumpEvents();

        // The deal generator, the turn indicator, the deck and the characters.
        WriteStartupLog("STEP 10: Initializing random numbers and creating deck... ");
        ClearRandomState();
        SeedRandom(0);
        g.Create(g.Indicator, "clsIndicator");
        g.Create(g.Deck, "clsDeck");
        if (Startup().NewInstallation) {
            g.AIShared->ResetPersonalities();
            g.AIShared->SavePersonalities();
        } else {
            g.AIShared->LoadPersonalities();
        }

        // The remaining command-line arguments.
        WriteStartupLog("STEP 11: Creating table objects and checking cmdline args... ");
        g.Indicator->SetPosition(1);
        PumpEvents();
        Startup().StartTutorialRequested = false;
        ParseCommandLine(commandLine);

        // The options and the variation back to their defaults, and the pictures.
        if (!CommandLineHas("noreset")) {
            WriteStartupLog("STEP 13a: Resetting options... ");
            g.Opts->ResetOptions("");
            WriteStartupLog("STEP 13b: Resetting variation... ");
            g.Scorecard->ResetVariation();
        }
        if (!CommandLineHas("nopics")) {
            WriteStartupLog("STEP 13c: Loading pics... ");
            host.LoadPictures();
            WriteStartupLog("STEP 13d: Creating masks... ");
        }

        // The person at South.
        PumpEvents();
        WriteStartupLog("STEP 14: Creating the human player... ");
        g.Player->SetPosition(0, Trim(GetMyOfflineName()));
        PumpEvents();

        // Menus on, and a profile name when there is none.
        WriteStartupLog("STEP 16: Enabling menu items and closing launcher... ");
        host.SetMenusEnabled(true);
        WriteStartupLog("STEP 19: Prompt for username... ");
        std::string offline = Trim(GetMyOfflineName());
        if (offline.empty() || offline == "Guest") g.Player->ChangeProfile();

        // Started: the caption, the cursor and the sounds.
        WriteStartupLog("STEP 20: Completed startup in Main()... ");
        eng.m_strGameState = gamestate::kStartupDone;
        UpdateCaption();
        host.SetMenusEnabled(true);
        host.SetBusyCursor(false);
        WriteStartupLog("STEP 21: Loading sound buffers... ");
        if (SoundForm* form = GetSoundForm()) form->RestoreSoundSettings();
        g.DX->LoadSoundBuffers(CommandLineHas("nosound"));

        // The start menu, and the tutorial when it was asked for.
        eng.m_flgMenuOnStartup = ToLowerAscii(GetSetting("Player Options", "MenuOnStartup", "Y")) == "y";
        // A lesson or a saved game asked for goes straight to the table.
        if (CommandLineHas("tutorial") || !Startup().GameFileToOpen.empty()) eng.m_flgMenuOnStartup = false;
        bool normalStartup = GetSetting("Network", "Startup", "Normal") == "Normal";
        if (eng.m_flgMenuOnStartup && normalStartup) {
            WriteStartupLog("STEP 22: Showing main menu...");
            host.HideSplash();
            RefreshTable();
            host.ShowStartMenu();
        }
        WriteStartupLog("STEP 23: Check to offer 101 tutorial... ");
        // "/tutorial" asks for the lesson by itself; otherwise the start menu's button does.
        if (CommandLineHas("tutorial") || (normalStartup && Startup().StartTutorialRequested)) StartTutorial();

        // A first run after installation starts with fresh characters.
        if (Startup().FirstRunAfterInstall && g.AIShared) g.AIShared->ResetPersonalities();
        g.Player->SizeFaces();

        // Game after game until the program closes.
        WriteStartupLog("STEP 25: Main() loop completed and entering NewGame... ");
        for (;;) {
            NewGame();
            PumpEvents();
            if (!Game().Eng || Game().Eng->m_flgShuttingDown) return 0;
        }
    } catch (const ProcessEnd& end) {
        return end.exitCode;
    }
}
