/*
 * Plays sound slots and loose sound files by whichever method the clsDX flags select: DirectSound
 * buffers, media-control aliases and files, or the host's system player fed from memory or disk.
 * PlaySoundSlot is the entry for game events. It reads the slot's play form, path and image from
 * the loaded SoundForm and hands them to the players below. Synchronous players block by polling
 * the channel for up to 30 seconds, and the sync flag turns asynchronous requests into waiting
 * ones. Media-control failures are appended to badhand.txt rather than shown.
 */
#include "sound/sound_players.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "core/waits.h"
#include "session/clsNetwork.h"
#include "sound/audio.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"
#include "sound/sound_paths.h"

#include <fstream>

namespace {

constexpr const char* kAliasSuffix = "mciPlayBuffer";
// The media-control error numbers reported for a missing alias and a missing file.
constexpr int kErrNotOpen = 263;
constexpr int kErrNoFile = 275;

// Each helper gives null or false when there is no game or no clsDX, so callers need no checks of
// their own.
clsDX* DX() { return HasGame() ? Game().DX.get() : nullptr; }
bool DirectSound() { return DX() && DX()->m_flgUseDirectSound; }
bool MediaControl() { return DX() && DX()->m_flgUseMci; }
bool SyncMethod() { return DX() && DX()->m_flgSyncPlay; }
// A game with no network object counts as solo.
bool IsSoloGame() { return !HasGame() || !Game().Network || Game().Network->IsSolo(); }

void AppendBugReport(const std::string& line) {
    if (!HasGame()) return;
    // Binary mode keeps the explicit CRLF from being translated.
    std::ofstream out(GameFileWritable("badhand.txt"), std::ios::app | std::ios::binary);
    out << line << "\r\n";
}

// Waits for a channel to fall silent, as a sound played synchronously holds the game.
void WaitWhilePlaying(int channel) {
    if (!HasGame()) return;
    const uint32_t start = Host().TickCount();
    while (HasGame() && Host().Audio().IsPlaying(channel) && Host().TickCount() - start < 30000) Host().WaitMs(20);
}

bool PlayOnSystemPlayer(const std::string& file) {
    IAudio& audio = Host().Audio();
    return audio.Load(audio_channel::kSystemPlayer, file) && audio.Play(audio_channel::kSystemPlayer);
}

int AliasSlot(const std::string& name) {
    const std::string suffix = kAliasSuffix;
    // Accepts only one or two digits followed by the suffix, for example "7mciPlayBuffer" gives 7.
    // Anything else, or a slot of NUM_SLOTS or more, gives -2, the value PlayMciSound also uses
    // for file names.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -2;
    const std::string number = name.substr(0, name.size() - suffix.size());
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos) return -2;
    const int slot = std::stoi(number);
    return slot < SoundForm::NUM_SLOTS ? slot : -2;
}

}  // namespace

std::string MciAlias(int slot) { return std::to_string(slot) + kAliasSuffix; }

void PlaySoundSlot(int slot) {
    if (!HasGame() || slot < 0 || slot >= SoundForm::NUM_SLOTS) return;
    clsEngRummy* eng = Game().Eng.get();
    // Nothing sounds during a computer playout, a silent replay or the last steps of shutdown.
    if (eng && (eng->IsShuttingDown() || eng->m_flgPlayoutGame || eng->m_flgReplayToRound)) return;
    IHost& host = Host();
    if (host.IsMainWindowMinimized()) {
        // The person's turn brings the window back instead of sounding.
        if (slot == 6) {
            host.ShowMainWindow(true);
            host.BringMainWindowToFront();
        }
        return;
    }
    // The host hears of every slot sound before the switches below are checked, even one that is
    // off.
    host.PlaySound(slot);
    clsDX* dx = DX();
    SoundForm* form = LoadedSoundForm();
    if (!dx || !form || !dx->IsSoundOn(slot)) return;
    const std::string form_ = form->PlayForm(slot);
    const std::string path = form->SlotPath(slot);
    if (form_ == "OFF") return;
    if (form_ == "FILE") {
        // FILE slots are read from disk on every play through the chosen method; the media-control
        // player is skipped while the engine is shutting down.
        if (dx->m_flgUseDirectSound) {
            if (dx->SoundLoadDX(path, slot)) dx->SoundPlayDX(slot, false);
        } else if (dx->m_flgUseMci) {
            if (!(eng && eng->m_flgShuttingDown)) PlayMciSound(path);
        } else {
            PlayWaveFileAsync(path);
        }
        return;
    }
    // The remaining forms rely on the slot already being loaded: DirectSound plays its preloaded
    // buffer, MCI its opened alias, and the rest play the slot's in-memory image.
    if (dx->m_flgUseDirectSound) {
        dx->SoundPlayDX(slot, false);
        return;
    }
    if (form_ == "MCI") {
        PlayMciSound(MciAlias(slot));
        return;
    }
    const std::vector<uint8_t>& image = form->SlotImage(slot);
    if (dx->m_flgSyncPlay) {
        PlayWaveMemorySync(image);
    } else if (IsWaitingSoundSlot(slot) && IsSoloGame() && !dx->m_flgUseMci) {
        Delay(-1, 0.25);
        PlayWaveMemorySync(image);
    } else {
        PlayWaveMemoryAsync(image);
    }
}

void PlayWaveMemoryAsync(const std::vector<uint8_t>& image) {
    if (image.empty() || !HasGame()) return;
    // With the sync method on, even an asynchronous request waits for the sound's end.
    if (SyncMethod()) return PlayWaveMemorySync(image);
    IAudio& audio = Host().Audio();
    if (audio.LoadMemory(audio_channel::kSystemPlayer, image)) audio.Play(audio_channel::kSystemPlayer);
}

void PlayWaveMemorySync(const std::vector<uint8_t>& image) {
    if (image.empty() || !HasGame()) return;
    IAudio& audio = Host().Audio();
    if (audio.LoadMemory(audio_channel::kSystemPlayer, image) && audio.Play(audio_channel::kSystemPlayer))
        WaitWhilePlaying(audio_channel::kSystemPlayer);
}

void PlayWaveFileSync(const std::string& path) {
    if (!HasGame()) return;
    const std::string file = ResolveSoundFile(path);
    if (file.empty()) return;
    if (DirectSound()) {
        // The synchronous DirectSound play uses buffer 0 and passes true, where the other
        // DirectSound calls here pass false.
        if (DX()->SoundLoadDX(file, 0)) DX()->SoundPlayDX(0, true);
        return;
    }
    if (PlayOnSystemPlayer(file)) WaitWhilePlaying(audio_channel::kSystemPlayer);
}

void PlayWaveFileAsync(const std::string& path) {
    if (!HasGame()) return;
    const std::string file = ResolveSoundFile(path);
    if (file.empty()) return;
    if (DirectSound()) {
        // Three file sounds may overlap; a fourth is dropped.
        for (int buffer = 18; buffer <= 20; ++buffer) {
            // Buffers 18 to 20 are tried in order, and the first idle one takes the sound.
            if (DX()->IsBufferStillPlaying(buffer)) continue;
            if (DX()->SoundLoadDX(file, buffer)) DX()->SoundPlayDX(buffer, false);
            return;
        }
        return;
    }
    if (SyncMethod()) return PlayWaveFileSync(file);
    PlayOnSystemPlayer(file);
}

void PlayMciSound(const std::string& name) {
    if (!HasGame() || !MediaControl() || name.empty()) return;
    IAudio& audio = Host().Audio();
    // A name ending in ".wav" in any case is a file; anything else is taken as a slot alias.
    const bool isFile = name.size() > 4 && ContainsNoCase(name.substr(name.size() - 4), ".wav");
    const int slot = isFile ? -2 : AliasSlot(name);
    int code = 0;
    // Ten tries 0.1 s apart, about a second in all, ride out a busy device; only the last try's
    // code goes into the report.
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool played = false;
        if (isFile) {
            const std::string file = ResolveSoundFile(name);
            code = kErrNoFile;
            played = !file.empty() && audio.Load(audio_channel::kMediaFile, file) && audio.Play(audio_channel::kMediaFile);
        } else {
            code = kErrNotOpen;
            played = slot >= 0 && audio.Play(audio_channel::kAliasBase + slot);
        }
        if (played) return;
        Delay(-1, 0.1);
        // The delay can outlive the game, so the game is checked again before the next try.
        if (!HasGame()) return;
    }
    AppendBugReport("Unable to play " + name + " after 10 retries (audio device in use?), MCI error #" +
                    std::to_string(code) + " = " +
                    (code == kErrNoFile ? "The specified file cannot be found." : "The specified device is not open."));
}

bool OpenMciSound(const std::string& path, int slot) {
    if (!HasGame() || !MediaControl() || slot < 0 || slot >= SoundForm::NUM_SLOTS) return false;
    IAudio& audio = Host().Audio();
    const int channel = audio_channel::kAliasBase + slot;
    // Any alias on the channel is released first, so a failed open leaves the slot with no alias
    // rather than the old one.
    audio.Unload(channel);
    const std::string file = ResolveSoundFile(path);
    if (!file.empty() && audio.Load(channel, file)) return true;
    // 320 marks a file that was found but would not load.
    const int code = file.empty() ? kErrNoFile : 320;
    AppendBugReport("Unable to open " + path + ", MCI error #" + std::to_string(code));
    AppendBugReport(std::string("MCI error message: ") +
                    (file.empty() ? "The specified file cannot be found." : "The file could not be read as a sound."));
    return false;
}
