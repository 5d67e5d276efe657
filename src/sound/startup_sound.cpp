/*
 * Plays the start-up sound once and picks the playback method every later sound uses, storing it
 * in the clsDX created here. A "StartupSoundFailed" setting set to "Yes" before any sound is tried
 * guards against a start that dies during playback. While that setting stays "Yes", later starts
 * only load the slot buffers quietly and play nothing.
 */
#include "sound/startup_sound.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"
#include "sound/sound_players.h"

void PlayStartupSound(const std::string& commandLine) {
    // The previous start died while playing it: everything stays quiet this time
    // (options applied later, such as a saved game's, may switch slots on again).
    if (GetSetting("Sounds", "StartupSoundFailed") == "Yes") {
        if (SoundForm* form = GetSoundForm()) form->LoadSoundBuffers(true);
        return;
    }
    // The "nosound" switch, anywhere in the command line in any case, or a missing Sounds folder
    // skips the sound before the guard is set.
    if (ContainsNoCase(commandLine, "nosound") || !GameFileExists("Sounds")) return;
    SaveSetting("Sounds", "StartupSoundFailed", "Yes");
    // The person's loudness holds from the very first sound.
    if (SoundForm* form = GetSoundForm()) form->ApplyVolumes();
    WriteStartupLog("STEP 4c: Checking for startup sound to play... ");
    std::string name = GetSetting("Sounds", "Sound0");
    // An unset sound uses the default; "<off>" plays nothing but leaves the guard set.
    if (name.empty()) name = "Larkspire";
    if (name == "<off>") return;
    WriteStartupLog("STEP 4d: Startup sound " + name + " defined, adding extension... ");
    if (!ContainsNoCase(name, ".wav")) name += ".wav";
    WriteStartupLog("Play Startup Sound... ");
    // A named sound missing from the Sounds folder falls back to the default, for example "Chime"
    // becomes "Chime.wav", is not found and turns into "Larkspire.wav".
    if (!GameFileExists("Sounds\\" + name)) name = "Larkspire.wav";
    const std::string file = "Sounds\\" + name;

    const std::string method = GetSetting("Game Options", "SndPlayback", "DX");
    // clsDX is created whatever the method, so it exists before any slot sound.
    clsDX* dx = Game().Create(Game().DX, "clsDX");
    // DX falls back to media control without DirectSound. The "nodx" switch leaves the method
    // "DX", so no named branch matches and the final Async branch plays.
    if (method == "DX" && !ContainsNoCase(commandLine, "nodx")) {
        if (HasDirectSound()) {
            WriteStartupLog("STEP 4e: Playing " + name + " using DX...  ");
            dx->SetMethod(true, false, false, false);
            // Only the DirectSound path honours slot 0's on switch; the other methods play
            // regardless.
            if (dx->IsSoundOn(0) && dx->SoundLoadDX(file, 0)) dx->SoundPlayDX(0, false);
        } else {
            dx->SetMethod(false, true, false, false);
            WriteStartupLog("STEP 4e: Playing " + name + " using MCI (DX failed)...  ");
            PlayMciSound(file);
        }
    } else if (method == "MCI") {
        dx->SetMethod(false, true, false, false);
        WriteStartupLog("STEP 4e: Playing " + name + " using MCI...  ");
        PlayMciSound(file);
    } else if (method == "File") {
        dx->SetMethod(false, false, false, true);
        WriteStartupLog("STEP 4e: Playing " + name + " using File...  ");
        PlayWaveFileAsync(file);
    } else if (method == "Sync") {
        dx->SetMethod(false, false, true, false);
        WriteStartupLog("STEP 4e: Playing " + name + " using Sync...  ");
        PlayWaveFileSync(file);
    } else {
        dx->SetMethod(false, false, false, false);
        WriteStartupLog("STEP 4e: Playing " + name + " using Async...  ");
        PlayWaveFileAsync(file);
    }
}
