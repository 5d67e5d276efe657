// The loudness of the sound effects and of the music: the game's own sliders keep
// it in the settings store and hand it to the speakers; a desktop mixer, when one
// is installed, is offered beside them.
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "sound/audio.h"
#include "sound/sound_form.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kSection = "Sounds";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr const char* kMusicKey = "MusicVolume";

// A stored percentage; anything unreadable is full loudness.
int StoredPercent(const char* key) {
    const std::string text = GetSetting(kSection, key);
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return 100;
    return std::clamp(std::stoi(text), 0, 100);
}

}  // namespace

void SoundForm::AdjustVolumes() {
    if (HasGame()) Host().ShowVolumes();
}

int SoundForm::EffectsVolume() const { return StoredPercent(kEffectsKey); }
int SoundForm::MusicVolume() const { return StoredPercent(kMusicKey); }

void SoundForm::SetEffectsVolume(int percent) {
    SaveSetting(kSection, kEffectsKey, std::to_string(std::clamp(percent, 0, 100)));
    ApplyVolumes();
}

void SoundForm::SetMusicVolume(int percent) {
    SaveSetting(kSection, kMusicKey, std::to_string(std::clamp(percent, 0, 100)));
    ApplyVolumes();
}

void SoundForm::ApplyVolumes() const {
    if (!HasGame()) return;
    IAudio& audio = Host().Audio();
    const int effects = EffectsVolume(), music = MusicVolume();
    if (audio.EffectsVolume() != effects || audio.MusicVolume() != music) audio.SetVolumes(effects, music);
}

std::string SoundForm::FindDesktopMixer() {
    // The desktop's own mixers, in the order a player is most likely to have them.
    static const char* const kMixers[] = {"pavucontrol", "pavucontrol-qt", "gnome-control-center", "kmix", "xfce4-mixer"};
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    for (const char* mixer : kMixers) {
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / mixer;
            std::error_code ec;
            if (end > start && std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
            start = end + 1;
        }
    }
    return {};
}

std::string SoundForm::OpenDesktopMixer() {
    if (!HasGame()) return {};
    const std::string mixer = FindDesktopMixer();
    if (mixer.empty()) {
        ShowMessage("Sorry, your system appears to be missing a volume control program.  The sliders of this window set "
                    "the game's own volumes; the speaker icon of your desktop's panel sets the loudness of everything.");
        return {};
    }
    std::vector<std::string> args;
    if (std::filesystem::path(mixer).filename() == "gnome-control-center") args.push_back("sound");
    Host().StartDetached(mixer, args);
    return mixer;
}
