/*
 * Drives the numbered sound buffers through the host's audio interface. Each call first checks the
 * buffer index against NUM_BUFFERS and that a game exists, then loads, plays, polls or stops that
 * channel. Playing an unloaded buffer first asks the sound form to load every slot. A synchronous
 * play then polls until the sound ends or 30000 ticks pass. Whether sound and music are on comes
 * from the sound form when one is loaded; otherwise sound comes from the saved setting and music
 * counts as off.
 */
#include "sound/clsDX.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/waits.h"
#include "sound/audio.h"
#include "sound/sound_form.h"
#include "sound/sound_paths.h"

#include "stats/profile.h"

namespace {
// True with no game, no engine, or an engine that is shutting down; sound then counts as off and
// no reload is attempted.
bool Stopping() {
    return !HasGame() || !Game().Eng || Game().Eng->IsShuttingDown();
}
bool ValidBuffer(int buffer) { return buffer >= 0 && buffer < clsDX::NUM_BUFFERS; }
}  // namespace

void clsDX::LoadSoundBuffers(bool soundOff) {
    // With no sound form, only the disabled flag is recorded; nothing gets loaded.
    if (SoundForm* form = GetSoundForm()) form->LoadSoundBuffers(soundOff);
    else m_flgSoundOff = soundOff;
}

bool clsDX::SoundLoadDX(const std::string& file, int buffer) {
    if (!ValidBuffer(buffer) || !HasGame()) return false;
    IAudio& audio = Host().Audio();
    // A buffer that is still sounding is never replaced under it.
    if (audio.IsPlaying(buffer)) return false;
    std::string path = ResolveSoundFile(file);
    if (path.empty()) return false;
    // A creation that fails is tried once more before giving up.
    return audio.Load(buffer, path) || audio.Load(buffer, path);
}

void clsDX::SoundPlayDX(int buffer, bool sync) {
    if (!ValidBuffer(buffer) || !HasGame()) return;
    IAudio& audio = Host().Audio();
    if (!audio.IsLoaded(buffer) && !Stopping()) {
        LoadSoundBuffers(false);
        // The reload runs game code, so the game is checked again before Host() is used.
        if (!HasGame()) return;
    }
    if (!audio.IsLoaded(buffer)) return;
    audio.Play(buffer);
    if (!sync) return;
    // The game waits here, so give up after a while should the device stall.
    const uint32_t start = Host().TickCount();
    while (HasGame() && Host().Audio().IsPlaying(buffer) && Host().TickCount() - start < 30000) {
        uint32_t before = Host().TickCount();
        Delay(-1, 0.1);
        // When Delay let no tick pass, a 100 ms wait keeps the loop from spinning.
        if (HasGame() && Host().TickCount() == before) Host().WaitMs(100);
    }
}

bool clsDX::IsBufferStillPlaying(int buffer) const {
    return ValidBuffer(buffer) && HasGame() && Host().Audio().IsPlaying(buffer);
}

void clsDX::StopPlayback(int buffer) {
    if (ValidBuffer(buffer) && HasGame() && Host().Audio().IsPlaying(buffer)) Host().Audio().Stop(buffer);
}

bool clsDX::IsSoundOn(int slot) const {
    if (Stopping()) return false;
    SoundForm* form = LoadedSoundForm();
    // Without a loaded form the slot is ignored, and the player's "<name>-SoundOn" setting
    // decides, defaulting to "True".
    if (!form) return GetSetting("Game Options", GetMyOfflineName() + "-SoundOn", "True") == "True";
    return form->IsSlotChecked(slot) && !form->IsSoundDisabled();
}

bool clsDX::IsMusicOn() const {
    if (Stopping()) return false;
    SoundForm* form = LoadedSoundForm();
    return form && form->IsMusicChecked();
}

bool HasDirectSound() {
    if (!HasGame()) return false;
    // Makes sure Game().DX exists before answering, so callers can use it afterwards.
    Game().Create(Game().DX, "clsDX");
    return Host().Audio().WaveDevices() > 0;
}
