/*
 * Stands in for the speakers by remembering calls instead of making sound: each call that changes
 * state appends a line to log, and each successful Play also appends its channel to played. Each
 * channel keeps its source, a loaded mark and a playing deadline taken from the injected clock
 * plus soundMs; music keeps one deadline from musicMs. Nothing runs in the background: a sound or
 * piece only stops counting as playing when IsPlaying or IsMusicPlaying is next asked. Without a
 * clock Now is always 0, so Play sets until to 250 and Before(0, 250) stays true: the sound plays
 * until Stop.
 */
#include "sound/recording_audio.h"

#include <algorithm>
#include <filesystem>

namespace {
const std::string kEmpty;
// A wave or piece plays while the clock has not passed its end; the clock may wrap.
bool Before(uint32_t now, uint32_t until) { return static_cast<int32_t>(until - now) > 0; }
}  // namespace

bool RecordingAudio::Load(int channel, const std::string& path) {
    if (!Valid(channel) || waveDevices <= 0) return false;
    Channel& c = m_channels[static_cast<size_t>(channel)];
    // The channel is reset before the checks, so a failed load leaves it unloaded rather than
    // keeping its previous file.
    c = Channel{};
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return false;
    c.source = path;
    c.loaded = true;
    log.push_back("load " + std::to_string(channel) + " " + path);
    return true;
}

// Any non-empty byte image counts as a load; the bytes are not kept, only the "<memory>" mark.
bool RecordingAudio::LoadMemory(int channel, const std::vector<uint8_t>& image) {
    if (!Valid(channel) || waveDevices <= 0) return false;
    Channel& c = m_channels[static_cast<size_t>(channel)];
    c = Channel{};
    if (image.empty()) return false;
    c.source = "<memory>";
    c.loaded = true;
    log.push_back("load " + std::to_string(channel) + " <memory>");
    return true;
}

void RecordingAudio::Unload(int channel) {
    if (Valid(channel)) m_channels[static_cast<size_t>(channel)] = Channel{};
}

bool RecordingAudio::IsLoaded(int channel) { return Valid(channel) && m_channels[static_cast<size_t>(channel)].loaded; }

bool RecordingAudio::Play(int channel) {
    if (!Valid(channel)) return false;
    Channel& c = m_channels[static_cast<size_t>(channel)];
    if (!c.loaded) return false;
    c.playing = true;
    // Playing again restarts the deadline; Play does not look at waveDevices.
    c.until = Now() + soundMs;
    played.push_back(channel);
    log.push_back("play " + std::to_string(channel));
    return true;
}

bool RecordingAudio::StillPlaying(Channel& c) {
    // The mark is cleared here, when the deadline is reached, so later Stop calls on this channel
    // log nothing.
    if (c.playing && !Before(Now(), c.until)) c.playing = false;
    return c.playing;
}

bool RecordingAudio::IsPlaying(int channel) { return Valid(channel) && StillPlaying(m_channels[static_cast<size_t>(channel)]); }

void RecordingAudio::Stop(int channel) {
    if (!Valid(channel)) return;
    Channel& c = m_channels[static_cast<size_t>(channel)];
    // Only the stored mark is tested, so a sound whose time ran out but was never queried still
    // logs "stop".
    if (c.playing) log.push_back("stop " + std::to_string(channel));
    c.playing = false;
}

bool RecordingAudio::PlayMusic(const std::string& path) {
    // A piece already playing is replaced: its deadline and musicPath are overwritten.
    if (midiDevices <= 0 || musicDeviceBusy) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    m_music = true;
    m_musicUntil = Now() + musicMs;
    musicPath = path;
    log.push_back("music " + path);
    return true;
}

bool RecordingAudio::IsMusicPlaying() {
    if (m_music && !Before(Now(), m_musicUntil)) m_music = false;
    return m_music;
}

void RecordingAudio::StopMusic() {
    if (m_music) log.push_back("stop music");
    m_music = false;
}

const std::string& RecordingAudio::LoadedFrom(int channel) const {
    // Invalid channels get a reference to the shared empty string.
    return Valid(channel) ? m_channels[static_cast<size_t>(channel)].source : kEmpty;
}

void RecordingAudio::SetVolumes(int effects, int music) {
    // Example: SetVolumes(150, -5) stores and logs "volumes 100 0".
    m_effects = std::clamp(effects, 0, 100);
    m_musicVolume = std::clamp(music, 0, 100);
    log.push_back("volumes " + std::to_string(m_effects) + " " + std::to_string(m_musicVolume));
}
