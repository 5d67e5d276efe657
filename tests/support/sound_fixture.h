#pragma once
// A game whose program folder holds a small wave file for every sound slot, and
// whose speakers are the headless host's recording (or others a test plugs in).
#include "core/game_objects.h"
#include "options/clsOpts.h"
#include "sound/clsDX.h"
#include "sound/recording_audio.h"
#include "sound/sound_form.h"
#include "test_support.h"

#include <cmath>
#include <string>

// A real 16-bit mono wave file: a tone of the given length.
inline std::string ToneWave(double seconds, double freq = 660.0, int rate = 22050) {
    const uint32_t n = static_cast<uint32_t>(seconds * rate);
    std::string w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 255); };
    auto u16 = [&](uint32_t v) { w += static_cast<char>(v & 255); w += static_cast<char>((v >> 8) & 255); };
    w += "RIFF";
    u32(36 + n * 2);
    w += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate) * 2); u16(2); u16(16);
    w += "data";
    u32(n * 2);
    for (uint32_t i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(12000 * std::sin(6.283185307 * freq * i / rate))));
    return w;
}

struct SoundGame {
    HeadlessGame g;
    SoundForm* form = nullptr;
    clsDX* dx = nullptr;
    clsOpts* opts = nullptr;

    explicit SoundGame(double seconds = 0.2) {
        Game().CreateAll();
        for (int i = 0; i < SoundForm::NUM_SLOTS; ++i)
            WriteFile(g.home() / "Sounds" / (SoundForm::DefaultSlotName(i) + ".wav"), ToneWave(seconds, 440.0 + 20 * i));
        form = GetSoundForm();
        dx = Game().DX.get();
        opts = Game().Opts.get();
        g.host->windowVisible = true;
    }
    RecordingAudio& audio() { return g.host->Recording(); }
};
