#pragma once
// Speakers that only remember: what was loaded into which channel, what played,
// and which music piece runs. A sound or piece "plays" for a fixed time on the
// clock it is given, so the waits of the game see it start and end. Used by the
// headless host and by tests.

#include "sound/audio.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class RecordingAudio : public IAudio {
public:
    explicit RecordingAudio(std::function<uint32_t()> clock = {}) : m_clock(std::move(clock)) {}

    // Set up by tests.
    int waveDevices = 1;
    int midiDevices = 1;
    uint32_t soundMs = 250;
    uint32_t musicMs = 5000;
    bool musicDeviceBusy = false;

    // What happened: "load 3 <path>", "play 3", "stop 3", "music <path>", "stop music",
    // "volumes <effects> <music>".
    std::vector<std::string> log;
    std::vector<int> played;   // channels, in order
    std::string musicPath;     // the piece playing or last played

    int WaveDevices() override { return waveDevices; }
    int MidiDevices() override { return midiDevices; }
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

    // Ends the piece playing now, as if it had run to its end.
    void FinishMusic() { m_musicUntil = Now(); }
    const std::string& LoadedFrom(int channel) const;

private:
    uint32_t Now() const { return m_clock ? m_clock() : 0; }
    bool Valid(int channel) const { return channel >= 0 && channel < audio_channel::kCount; }
    struct Channel {
        std::string source;   // path, or "<memory>"
        bool loaded = false;
        bool playing = false;
        uint32_t until = 0;
    };
    bool StillPlaying(Channel& c);
    std::function<uint32_t()> m_clock;
    std::array<Channel, audio_channel::kCount> m_channels{};
    bool m_music = false;
    uint32_t m_musicUntil = 0;
    int m_effects = 100;
    int m_musicVolume = 100;
};
