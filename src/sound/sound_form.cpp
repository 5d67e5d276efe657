// The sound slots, their loading and the settings dialog's logic.
#include "sound/sound_form.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/startup_state.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "sound/audio.h"
#include "sound/clsDX.h"
#include "sound/sound_players.h"
#include "sound/sound_slots.h"
#include "sound/sound_paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The last two labels are empty: the dialog hides slots 16 and 17.
constexpr const char* kLabels[SoundForm::NUM_SLOTS] = {
    "Startup",   "Game won",  "Game lost", "Shutdown", "Undercut", "Shuffle",  "Prompt",   "Hand won", "Hand lost",
    "Bad play",  "Card play", "Knock",     "Gin Rummy", "Pass",    "Chat msg", "Scream",   "",         ""};
constexpr const char* kDefaults[SoundForm::NUM_SLOTS] = {
    "Larkspire", "Applause", "Aww",      "Goodbye", "Psycho",    "Shuffle", "Ding",  "Completion", "BadNews",
    "Boing",     "CardFlick", "ChimesHi", "Victory", "Plink",    "WaterDrop", "Hello", "Harmony",  "ChimesHi"};

// Both accessors return null without a game, so every caller checks the pointer before use.
clsOpts* Opts() { return HasGame() ? Game().Opts.get() : nullptr; }
clsDX* DX() { return HasGame() ? Game().DX.get() : nullptr; }

// Slots opened as media-control aliases, and those the memory player lets finish.
bool IsAliasSlot(int slot) { return slot == 7 || slot == 8 || (slot >= 13 && slot <= 17); }


}  // namespace

// Slots 7, 8 and 13 to 17.
bool IsWaitingSoundSlot(int slot) { return IsAliasSlot(slot); }

// ---- The form's place among the game objects ----

SoundForm* GetSoundForm() {
    if (!HasGame()) return nullptr;
    GameObjects& g = Game();
    // Created on first request and kept in the game objects until UnloadSoundForm.
    if (!g.SoundFormObj) g.SoundFormObj = std::make_unique<SoundForm>();
    return g.SoundFormObj.get();
}

SoundForm* LoadedSoundForm() { return HasGame() ? Game().SoundFormObj.get() : nullptr; }

void UnloadSoundForm() {
    if (!HasGame() || !Game().SoundFormObj) return;
    // The playback method is written to the settings before the form is destroyed.
    Game().SoundFormObj->SavePlaybackSetting();
    Game().SoundFormObj.reset();
}

// ---- Slots ----

std::string SoundForm::SlotLabel(int slot) { return Valid(slot) ? kLabels[Index(slot)] : ""; }
std::string SoundForm::DefaultSlotName(int slot) { return Valid(slot) ? kDefaults[Index(slot)] : ""; }

std::string SoundForm::SlotName(int slot) const {
    clsOpts* opts = Opts();
    return Valid(slot) && opts ? opts->m_astrSoundFiles[Index(slot)] : std::string();
}

void SoundForm::SetSlotName(int slot, const std::string& name) {
    clsOpts* opts = Opts();
    if (!Valid(slot) || !opts) return;
    // Only a real change marks the slot edited; PreviewSound then plays the file instead of what
    // was loaded.
    if (opts->m_astrSoundFiles[Index(slot)] != name) m_aflgEdited[Index(slot)] = true;
    opts->m_astrSoundFiles[Index(slot)] = name;
}

bool SoundForm::IsSlotChecked(int slot) const {
    clsOpts* opts = Opts();
    // A slot counts as checked only while the master sound switch is on too.
    return Valid(slot) && opts && opts->m_aflgSoundSlotOn[Index(slot)] && opts->m_flgSoundOn;
}

void SoundForm::SetSlotChecked(int slot, bool on) {
    clsOpts* opts = Opts();
    if (!Valid(slot) || !opts) return;
    std::string& name = opts->m_astrSoundFiles[Index(slot)];
    // Example: unchecking "Ding" stores "-Ding", unchecking again leaves it; checking "-Ding"
    // gives "Ding" and turns the master switch on. The name is written directly, so the edited
    // mark is not touched.
    opts->m_aflgSoundSlotOn[Index(slot)] = on;
    if (on) {
        if (!opts->m_flgSoundOn) opts->m_flgSoundOn = true;
        if (!name.empty() && name[0] == '-') name.erase(0, 1);
    } else if (name.empty() || name[0] != '-') {
        name = "-" + name;
    }
}

const std::vector<uint8_t>& SoundForm::SlotImage(int slot) const {
    static const std::vector<uint8_t> kNone;
    return Valid(slot) ? m_images[Index(slot)] : kNone;
}

// ---- Loading ----

bool SoundForm::LoadSoundBuffers(bool disable) {
    if (!HasGame()) return false;
    IHost& host = Host();
    IAudio& audio = host.Audio();
    clsDX* dx = DX();
    // Sound is off when the caller asks, or when the command line has "nosound".
    bool disabled = disable || CommandLineHas("nosound");
    m_strHeading = "Uncheck below to disable or click to change:";
    if (disabled) m_strHeading = "Sounds disabled via -nosound or driver failure!";
    host.SetBusyCursor(true);
    // The folder is checked only when music or the card-play slot is on; either of the two folders
    // is enough.
    if (!disabled && (IsMusicChecked() || IsSlotChecked(soundslot::kCardPlay)) && !GameFileExists("..\\Common Files\\Sounds") &&
        !GameFileExists("Sounds")) {
        m_strHeading = "Sounds directory missing.  Reinstall to correct!";
        disabled = true;
    }
    if (dx && dx->m_flgUseDirectSound && !disabled) {
        // DirectSound is kept when available; otherwise the method falls back to MCI.
        if (HasDirectSound()) dx->m_flgUseMci = false;
        else dx->SetMethod(false, true, false, false);
    }
    if (!IsMusicChecked() && !disabled) {
        StopSoundTimer();
        StopMusic();
    }

    // Every control is enabled first, then switched off per missing device, so a reload after a
    // device returns restores them.
    m_flgMusicBoxEnabled = m_flgTauntBoxEnabled = m_flgToggleEnabled = m_flgPreviewButtonsEnabled = true;
    m_aflgSlotEnabled.fill(true);
    if (disabled || audio.MidiDevices() <= 0) {
        if (clsOpts* opts = Opts()) opts->m_flgMusicOn = false;
        StopMusic();
        m_flgMusicBoxEnabled = m_flgTauntBoxEnabled = m_flgToggleEnabled = false;
        StopSoundTimer();
    }
    // Without wave output every slot is unchecked, which prefixes each name with "-" in the
    // options.
    if (disabled || audio.WaveDevices() <= 0) {
        for (int i = 0; i < NUM_SLOTS; ++i) SetSlotChecked(i, false);
        m_aflgSlotEnabled.fill(false);
        m_flgPreviewButtonsEnabled = m_flgToggleEnabled = false;
    }
    m_flgSoundDisabled = disabled;
    // These marks say whether the ticks shown reflect the person's choice; see SlotsAreChosen.
    m_flgSlotsChosen = !disabled && audio.WaveDevices() > 0;
    m_flgMusicChosen = !disabled && audio.MidiDevices() > 0;
    if (dx) dx->m_flgSoundOff = disabled;
    // The disabled path returns true with every play form "OFF"; paths and images keep what the
    // previous load left.
    if (disabled) {
        m_astrPlayForm.fill("OFF");
        host.SetBusyCursor(false);
        return true;
    }
    ApplyVolumes();
    // Music switched on by an option or a saved game starts with the timer.
    if (IsMusicChecked() && m_flgMusicBoxEnabled && !m_flgSoundTimerOn) StartSoundTimer();

    bool allLoaded = true;
    const bool dsound = dx && dx->m_flgUseDirectSound;
    const bool mci = dx && dx->m_flgUseMci;
    const bool files = dx && dx->m_flgFilePlay;
    for (int i = 0; i < NUM_SLOTS; ++i) {
        const size_t k = Index(i);
        m_images[k].clear();
        // Each slot's alias channel is closed before reloading, so a changed file is not played
        // from the old alias.
        if (audio.IsLoaded(audio_channel::kAliasBase + i)) audio.Unload(audio_channel::kAliasBase + i);
        std::string name = Trim(SlotName(i));
        // Unchecked or blank slots get "OFF" and an empty path and are skipped.
        if (!IsSlotChecked(i) || name.empty()) {
            m_astrPlayForm[k] = "OFF";
            m_astrPath[k].clear();
            continue;
        }
        // OGG files play as they are: the mixer decodes them.
        const bool ogg = ContainsNoCase(name, ".ogg");
        // Example: "Ding.wav" becomes "Ding"; the stripped name is then written back into the
        // options.
        if (!ogg && ContainsNoCase(name, ".wav")) name = Trim(name.substr(0, name.size() - 4));
        if (Opts()) Opts()->m_astrSoundFiles[k] = name;
        const std::string file = SlotFileName(name);
        m_astrPath[k] = ResolveSoundFile(file);
        // When the file cannot be resolved, the unresolved file name is kept as the path.
        if (m_astrPath[k].empty()) m_astrPath[k] = file;
        // Slots 0 to 4 always play from file, whatever method is chosen.
        if (files || i <= 4) {
            m_astrPlayForm[k] = "FILE";
        } else if (dsound) {
            // A buffer still sounding keeps what it holds: a reload in the middle of a
            // sound must not switch its slot off.
            const bool busy = audio.IsPlaying(i) && audio.IsLoaded(i);
            // A failed load unchecks the slot, so it is saved as off, and makes the whole load
            // report false.
            if (!busy && !dx->SoundLoadDX(m_astrPath[k], i)) {
                SetSlotChecked(i, false);
                allLoaded = false;
            }
            m_astrPlayForm[k] = "DX";
        } else if (mci && IsAliasSlot(i)) {
            if (!OpenMciSound(m_astrPath[k], i)) {
                SetSlotChecked(i, false);
                allLoaded = false;
            }
            m_astrPlayForm[k] = "MCI";
        } else {
            // The memory form holds the whole file's bytes in m_images for the slot.
            if (!ReadSoundFile(m_astrPath[k], m_images[k])) {
                SetSlotChecked(i, false);
                allLoaded = false;
            }
            m_astrPlayForm[k] = "MEMORY";
        }
    }
    host.SetBusyCursor(false);
    return allLoaded;
}

// ---- Dialog ----

void SoundForm::RunToggle() {
    const bool wasPreview = m_flgDisableAutoPreview;
    // Auto-preview is held off while boxes change, so flipping all slots does not play each sound;
    // the previous value is restored after.
    m_flgDisableAutoPreview = true;
    const bool on = m_flgToggleEnables;
    for (int i = 0; i < NUM_SLOTS; ++i) SetSlotChecked(i, on);
    // Turning on forces the master switch on; turning off leaves it and only clears the slot
    // marks.
    if (clsOpts* opts = Opts()) opts->m_flgSoundOn = on ? true : opts->m_flgSoundOn;
    SetMusicChecked(on);
    m_flgToggleEnables = !on;
    m_flgDisableAutoPreview = wasPreview;
}

void SoundForm::toggleAllSound() {
    RunToggle();
    // Ok reloads and saves, so the toggle takes effect and is stored at once.
    Ok();
}

bool SoundForm::isAllSoundDisabled() const {
    // Also true without a game, since no slot then counts as checked.
    for (int i = 0; i < NUM_SLOTS; ++i)
        if (IsSlotChecked(i)) return false;
    return true;
}

std::string SoundForm::MethodText() const {
    const clsDX* dx = DX();
    // Checked in the order DirectX, MCI, File, Sync; with both File and Sync set this says "File"
    // while PlaybackSetting says "Sync".
    if (!dx) return "Async";
    if (dx->m_flgUseDirectSound) return "DirectX";
    if (dx->m_flgUseMci) return "MCI";
    if (dx->m_flgFilePlay) return "File";
    if (dx->m_flgSyncPlay) return "Sync";
    return "Async";
}

const std::vector<std::string>& SoundForm::MethodWords() {
    static const std::vector<std::string> kWords = {"DirectX", "MCI", "File", "Sync", "Async"};
    return kWords;
}

std::string SoundForm::MethodLabel(const std::string& method) {
    // Named by what each does here, not by the system libraries the words once meant.
    if (method == "DirectX") return "Preloaded mixer channels";
    if (method == "MCI") return "Per-sound players";
    if (method == "File") return "From file each time";
    if (method == "Sync") return "Wait for each sound";
    if (method == "Async") return "From memory, one at a time";
    return {};
}

void SoundForm::ChooseMethod(const std::string& text) {
    // The clsDX object is created here if the game has none yet.
    clsDX* dx = HasGame() ? Game().Create(Game().DX, "clsDX") : nullptr;
    if (!dx) return;
    bool ds = text == "DirectX";
    bool mci = text == "MCI";
    // DirectX falls back to MCI when DirectSound is missing.
    if (ds && !HasDirectSound()) {
        ds = false;
        mci = true;
    }
    dx->SetMethod(ds, mci, text == "Sync", text == "File");
    LoadSoundBuffers(false);
    // Activate after the reload takes a fresh snapshot, so Cancel returns to the newly chosen
    // method, not the one before.
    Activate();
}

void SoundForm::Activate() {
    m_aflgEdited.fill(false);
    // Clears the edited marks and snapshots the current sound options as a string for Cancel.
    if (clsOpts* opts = Opts()) m_strKeptOpts = opts->GetOptsString(opts->GetSoundOpts(), false);
}

bool SoundForm::Ok() {
    if (!HasGame()) return false;
    Host().SetBusyCursor(true);
    for (int i = 0; i < NUM_SLOTS; ++i) {
        std::string name = Trim(SlotName(i));
        // A name that is only "-" or blank after removing the mark unchecks its slot.
        if (!name.empty() && name[0] == '-') name = Trim(name.substr(1));
        if (name.empty()) SetSlotChecked(i, false);
    }
    const bool loaded = LoadSoundBuffers(false);
    Host().SetBusyCursor(false);
    // On a failed load nothing is saved and the edited marks stay, so the dialog can stay open
    // with the changes.
    if (!loaded) return false;
    // The startup sound is also kept on its own as "Sound0", or "<off>" when unchecked.
    SaveSetting("Sounds", "Sound0", IsSlotChecked(soundslot::kStartup) ? SlotName(soundslot::kStartup) : std::string("<off>"));
    SaveSoundSettings();
    m_aflgEdited.fill(false);
    return true;
}

void SoundForm::SaveSoundSettings() const {
    clsOpts* opts = Opts();
    if (!opts) return;
    std::string list = opts->GetOptsString(opts->GetSoundOpts(), true);
    // An empty list removes the stored key instead of saving an empty value.
    if (list.empty()) DeleteSetting("Sounds", "SoundOpts");
    else SaveSetting("Sounds", "SoundOpts", list);
}

void SoundForm::RestoreSoundSettings() {
    clsOpts* opts = Opts();
    const std::string list = GetSetting("Sounds", "SoundOpts");
    // A missing or empty stored list leaves the options as they are.
    if (opts && !list.empty()) opts->SetOptsString(list);
}

void SoundForm::Cancel() {
    // Cancel does nothing while a preview plays.
    if (m_flgPreviewing) return;
    clsOpts* opts = Opts();
    if (opts && !m_strKeptOpts.empty()) {
        const bool wasPreview = m_flgDisableAutoPreview;
        // Restoring the options would tick boxes; auto-preview is held off so nothing plays.
        m_flgDisableAutoPreview = true;
        opts->SetOptsString(m_strKeptOpts);
        m_flgDisableAutoPreview = wasPreview;
    }
}

void SoundForm::PreviewSound(int slot) {
    // m_flgPreviewing blocks re-entry until this preview returns.
    if (!Valid(slot) || m_flgPreviewing || m_flgDisableAutoPreview) return;
    m_flgPreviewing = true;
    // A slot switched on since the last load has nothing loaded yet: it plays its file like an edited one.
    if (!m_aflgEdited[Index(slot)] && PlayForm(slot) != "OFF") {
        PlaySoundSlot(slot);
    } else {
        std::string name = Trim(SlotName(slot));
        if (!name.empty() && name[0] == '-') name.erase(0, 1);
        if (ContainsNoCase(name, ".wav")) name = Trim(name.substr(0, name.size() - 4));
        std::string file = ResolveSoundFile(SlotFileName(name));
        // Unlike loading, an unresolved file plays nothing here.
        if (!file.empty()) PlayWaveFileSync(file);
    }
    m_flgPreviewing = false;
}

std::string SoundForm::PlaybackSetting() const {
    const clsDX* dx = DX();
    // Without DX the stored word is "DX", while MethodText reports "Async".
    if (!dx) return "DX";
    if (dx->m_flgUseDirectSound) return "DX";
    if (dx->m_flgUseMci) return "MCI";
    if (dx->m_flgSyncPlay) return "Sync";
    if (dx->m_flgFilePlay) return "File";
    return "Async";
}

void SoundForm::SavePlaybackSetting() const { SaveSetting("Game Options", "SndPlayback", PlaybackSetting()); }

// ---- Taunt settings ----

double SoundForm::TauntFrequency() const {
    clsOpts* opts = Opts();
    // Without options the taunt settings default to 0.25 and "Taunts.txt".
    return opts ? static_cast<double>(opts->m_sngTauntFreq) : 0.25;
}

std::string SoundForm::TauntTextFileName() const {
    clsOpts* opts = Opts();
    return opts ? opts->m_strTauntFile : std::string("Taunts.txt");
}

