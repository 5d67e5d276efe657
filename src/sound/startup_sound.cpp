#include "sound/startup_sound.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"

void PlayStartupSound(const std::string& commandLine) {
    // The previous start died while playing it: stay quiet this time.
    if (GetSetting("Sounds", "StartupSoundFailed") == "Yes") return;
    if (ContainsNoCase(commandLine, "nosound") || !GameFileExists("Sounds")) return;
    SaveSetting("Sounds", "StartupSoundFailed", "Yes");
    WriteStartupLog("STEP 4c: Checking for startup sound to play... ");
    std::string name = GetSetting("Sounds", "Sound0", "Larkspire");
    if (name.empty()) name = "Larkspire";
    if (name == "<off>") return;
    WriteStartupLog("STEP 4d: Startup sound " + name + " defined, adding extension... ");
    if (!ContainsNoCase(name, ".wav")) name += ".wav";
    WriteStartupLog("Play Startup Sound... ");
    if (!GameFileExists("Sounds\\" + name)) name = "Larkspire.wav";
    WriteStartupLog("STEP 4e: Playing " + name + " using DX...  ");
    PlaySoundSlot(0);
}
