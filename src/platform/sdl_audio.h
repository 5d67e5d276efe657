#pragma once
// The speakers through SDL_mixer: wave and OGG sounds on numbered mixer
// channels, MIDI pieces through FluidSynth with a General MIDI sound font.
// The device opens on first use; when it cannot open (no sound card, no
// server) every call answers false and the game stays silent. While nothing
// plays the device is paused, so a game waiting for the person costs no mixing.

#include "sound/audio.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SdlAudio : public IAudio {
public:
    // soundFont: the General MIDI font for FluidSynth; empty takes the system's.
    explicit SdlAudio(std::string soundFont = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int WaveDevices() override;
    int MidiDevices() override;
    bool Load(int channel, const std::string& path) override;
    bool LoadMemory(int channel, const std::vector<uint8_t>& image) override;
    void Unload(int channel) override;
    bool IsLoaded(int channel) override;
    bool Play(int channel) override;
    bool IsPlaying(int channel) override;
    void Stop(int channel) override;
    bool PlayMusic(const std::string& path) override;
    bool IsMusicPlaying() override;
    void StopMusic() override;
    void SetVolumes(int effects, int music) override;
    int EffectsVolume() override { return m_effects; }
    int MusicVolume() override { return m_musicVolume; }

    // True while the device mixes: from a sound or piece starting until the last
    // one ends. In between the mixer (and FluidSynth) is not run at all.
    bool IsMixing() const;

    // The sound font MIDI pieces use, or empty when none was found.
    const std::string& SoundFont() const { return m_soundFont; }

private:
    bool Open();
    void Close();
    bool Valid(int channel) const { return channel >= 0 && channel < audio_channel::kCount; }

    struct ChunkFree {
        void operator()(void* chunk) const;
    };
    struct MusicFree {
        void operator()(void* music) const;
    };
    std::array<std::unique_ptr<void, ChunkFree>, audio_channel::kCount> m_chunks;
    std::unique_ptr<void, MusicFree> m_music;
    std::string m_soundFont;
    // Runs the device for a sound or a piece about to start.
    void Wake();
    void ApplyVolumes();
    bool m_tried = false;
    bool m_open = false;
    bool m_midi = false;
    int m_effects = 100;
    int m_musicVolume = 100;
};
