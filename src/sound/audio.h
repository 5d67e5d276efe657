#pragma once
// The speakers as the game logic sees them: numbered channels that each hold one
// decoded sound (a wave or OGG file) and play it once with their status polled,
// and one music player for MIDI pieces. The program implements it over SDL_mixer;
// the headless host records what was asked. Without a sound device every call
// quietly answers false and nothing is heard.

#include <cstdint>
#include <string>
#include <vector>

class IAudio {
public:
    virtual ~IAudio() = default;

    // Devices (zero when the sound system could not be opened).
    virtual int WaveDevices() = 0;
    virtual int MidiDevices() = 0;

    // Loads a file into a channel's buffer, replacing what it held; false when the
    // file is missing or cannot be decoded (the channel is then empty).
    virtual bool Load(int channel, const std::string& path) = 0;
    // The same from a file's bytes held in memory.
    virtual bool LoadMemory(int channel, const std::vector<uint8_t>& image) = 0;
    virtual void Unload(int channel) = 0;
    virtual bool IsLoaded(int channel) = 0;
    // Plays the channel's buffer once from its start; false when it is empty.
    virtual bool Play(int channel) = 0;
    virtual bool IsPlaying(int channel) = 0;
    virtual void Stop(int channel) = 0;

    // One MIDI (or OGG) piece at a time.
    virtual bool PlayMusic(const std::string& path) = 0;
    virtual bool IsMusicPlaying() = 0;
    virtual void StopMusic() = 0;

    // Loudness in percent (0 silent .. 100 full): the sound effects on every
    // channel together, and the music. Kept across the device closing and opening.
    virtual void SetVolumes(int effects, int music) = 0;
    virtual int EffectsVolume() = 0;
    virtual int MusicVolume() = 0;
};

// How the playback methods share the channels.
namespace audio_channel {
// Sound buffers 0..17 of the slots, 0 also for waiting file sounds, 18..20 for
// overlapping file sounds.
constexpr int kBuffers = 21;
// Media-control aliases of the slots ("<slot>mciPlayBuffer").
constexpr int kAliasBase = 21;
constexpr int kAliases = 18;
// The system's one-sound-at-a-time player: a new sound cuts the last one short.
constexpr int kSystemPlayer = 39;
// Media control playing a file named by path.
constexpr int kMediaFile = 40;
constexpr int kCount = 41;
}  // namespace audio_channel
