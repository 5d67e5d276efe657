/*
 * Resets every option to what a new installation has, after the person confirms, and returns false
 * only when that first question is declined. The file helpers look in the add-on folders beside
 * the program folder. Each removal logs a failure and carries on, so a stuck folder never stops
 * the reset. Files go first: optional plugins, the current skin, optional skin archives and custom
 * faces. Then the saved state is cleared in order: AI personalities, stored settings and options,
 * scorecard variation, window placement, sound, pictures and engine flags, with the autosaved
 * options written last.
 */
#include "options/clsOptsDlg.h"

#include "ai/clsAIShared.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/startup_state.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "platform/program_folder.h"
#include "rules/clsScorecard.h"
#include "sound/clsDX.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The add-on folders sit beside the program folder, in "Common Files".
fs::path CommonFiles(const char* sub) { return Host().Folder().Home().parent_path() / "Common Files" / sub; }

// Walks the whole tree and stops at the first regular file. A missing folder, or any error from
// the iterator, ends the loop and gives false, so the plugin question is only asked when something
// is really there.
bool HasAnyFile(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) return true;
    }
    return false;
}

// Only the top level is scanned, and the ".zip" extension is matched without regard to case. If an
// error ends the walk, the archives found so far are still returned.
std::vector<fs::path> SkinZips(const fs::path& folder) {
    std::vector<fs::path> zips;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && EqualsNoCase(it->path().extension().string(), ".zip")) zips.push_back(it->path());
    }
    return zips;
}

// Each step goes on when the one before could not be done: a folder that will
// not go away must not keep the options from being reset.
void RemoveQuietly(const fs::path& p) {
    // The error_code overload never throws, and a path that does not exist is no error, so this
    // can be called whether or not the folder is there.
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) WriteStartupLog("Reset to defaults could not remove " + p.string() + ": " + ec.message());
}

}  // namespace

bool clsOptsDlg::ResetToDefaults() {
    // Nothing has been touched when this returns false.
    if (!ConfirmYesNo("Are you sure you want to reset all options (but not statistics) to system defaults?", kTitle))
        return false;
    const fs::path plugins = CommonFiles("Plugins");
    if (HasAnyFile(plugins) &&
        ConfirmYesNo("You appear to have installed some customized graphical plugins, do you wish to remove those as well "
                     "(since you should be able to re-get these plugins, we suggest you say Yes)?",
                     kTitle))
        RemoveQuietly(plugins);
    const fs::path skins = CommonFiles("Skins");
    // The unpacked current skin is always removed, without asking, whereas the installed archives
    // below go only on a Yes.
    RemoveQuietly(skins / "Current");
    const std::vector<fs::path> zips = SkinZips(skins);
    if (!zips.empty() &&
        ConfirmYesNo("You appear to have installed some customized graphical skins, do you wish to remove those as well "
                     "(since you should be able to re-get these skins, we suggest you say Yes)?",
                     kTitle))
        for (const fs::path& zip : zips) RemoveQuietly(zip);

    ShowPrompt("Resetting to system defaults, this may take a few minutes...");
    Host().SetBusyCursor(true);
    // Custom faces are removed without a question.
    RemoveQuietly(Host().Folder().Writable("Faces\\Custom"));

    GameObjects& g = Game();
    if (g.AIShared) {
        // The personalities are saved straight after the reset, so the stored copy matches the
        // reset one.
        g.AIShared->ResetPersonalities();
        g.AIShared->SavePersonalities();
    }
    if (g.Opts) {
        // Forgets the skin and the custom presets first, so the options that follow
        // start from nothing the person saved.
        g.Opts->ResetStoredSettings();
        g.Opts->ResetOptions("");
    }
    if (g.Scorecard) g.Scorecard->ResetVariation();
    // The default size is restored first, and the placement that results is read back and applied
    // again through PlaceMainWindow.
    Host().RestoreDefaultWindowSize();
    int left = 0, top = 0, width = 0, height = 0;
    bool maximized = false;
    Host().GetMainWindowPlacement(left, top, width, height, maximized);
    Host().PlaceMainWindow(left, top, width, height, true);
    // The playback mode is stored before the buffers reload; a "nosound" switch anywhere on the
    // command line reloads them silenced.
    SaveSetting("Game Options", "SndPlayback", "DX");
    if (g.DX) g.DX->LoadSoundBuffers(ContainsNoCase(CommandLine(), "nosound"));
    Host().LoadPictures();

    ShowPrompt("All options restored to system defaults.");
    // The replay, redeal, demo and undo modes are cleared, and the forced-play fields go to -2, so
    // the next deal starts as a new game.
    if (clsEngRummy* eng = g.Eng.get()) {
        eng->m_flgPlayout = eng->m_flgPlayoutGame = false;
        eng->m_flgReplayHand = eng->m_flgReplayToRound = false;
        eng->m_flgRedealHand = eng->m_flgDemoMode = eng->m_flgUndoPlay = false;
        eng->m_posForcePlay = eng->m_iForcePlayCard = eng->m_iRoundToPlayTo = -2;
        eng->m_flgNewGame = true;
    }
    Host().SetBusyCursor(false);
    RefreshTable();
    // Runs last, so the autosaved options are the reset ones.
    SaveAutosaveOptions();
    return true;
}
