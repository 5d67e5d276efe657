#include "platform/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
// FluidSynth's fonts in the order a Debian system offers them.
const char* const kSystemFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The device SDL_mixer opened; SDL_mixer keeps its number to itself, and it is the
// only device this program opens.
SDL_AudioDeviceID g_device = 0;

SDL_AudioDeviceID FindMixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// SDL_mixer calls these on its own thread, holding the device's lock (which is
// recursive), when a sound or the piece has ended: the last one to end pauses the
// device. A channel ending is still counted as playing while its hook runs.
void PauseWhenSilent(int endingChannel) {
    if (!g_device) return;
    int playing = Mix_Playing(-1);
    if (endingChannel >= 0 && Mix_Playing(endingChannel)) --playing;
    if (playing <= 0 && !Mix_PlayingMusic()) SDL_PauseAudioDevice(g_device, 1);
}
void ChannelFinished(int channel) { PauseWhenSilent(channel); }
void MusicFinished() { PauseWhenSilent(-1); }

int MixerVolume(int percent) { return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100; }
}  // namespace

void SdlAudio::ChunkFree::operator()(void* chunk) const { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); }
void SdlAudio::MusicFree::operator()(void* music) const { Mix_FreeMusic(static_cast<Mix_Music*>(music)); }

SdlAudio::SdlAudio(std::string soundFont) : m_soundFont(std::move(soundFont)) {
    if (!IsFile(m_soundFont)) {
        m_soundFont.clear();
        for (const char* f : kSystemFonts)
            if (IsFile(f)) {
                m_soundFont = f;
                break;
            }
    }
}

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (m_tried) return m_open;
    m_tried = true;
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which
    // nobody reads here, and the program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID);
    // 22.05 kHz stereo, the rate of the game's own sounds: FluidSynth has half the
    // music to synthesise that 44.1 kHz would ask, and the mixer converts other
    // sounds' formats. 1024 frames are 46 ms, short enough for a card's click.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(audio_channel::kCount);
    if (!m_soundFont.empty()) Mix_SetSoundFonts(m_soundFont.c_str());
    m_midi = !m_soundFont.empty() && Mix_HasMusicDecoder("MIDI");
    m_open = true;
    ApplyVolumes();
    // Nothing plays yet: the device sleeps until the first sound.
    g_device = FindMixerDevice();
    Mix_ChannelFinished(ChannelFinished);
    Mix_HookMusicFinished(MusicFinished);
    if (g_device) SDL_PauseAudioDevice(g_device, 1);
    return true;
}

void SdlAudio::Wake() {
    if (g_device) SDL_PauseAudioDevice(g_device, 0);
}

bool SdlAudio::IsMixing() const { return m_open && g_device && SDL_GetAudioDeviceStatus(g_device) == SDL_AUDIO_PLAYING; }

void SdlAudio::ApplyVolumes() {
    if (!m_open) return;
    Mix_Volume(-1, MixerVolume(m_effects));
    Mix_VolumeMusic(MixerVolume(m_musicVolume));
}

void SdlAudio::SetVolumes(int effects, int music) {
    m_effects = std::clamp(effects, 0, 100);
    m_musicVolume = std::clamp(music, 0, 100);
    ApplyVolumes();
}

void SdlAudio::Close() {
    if (!m_open) return;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    g_device = 0;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& c : m_chunks) c.reset();
    m_music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

int SdlAudio::WaveDevices() { return Open() ? 1 : 0; }
int SdlAudio::MidiDevices() { return Open() && m_midi ? 1 : 0; }

bool SdlAudio::Load(int channel, const std::string& path) {
    if (!Valid(channel) || !Open()) return false;
    Mix_HaltChannel(channel);
    auto& slot = m_chunks[static_cast<size_t>(channel)];
    slot.reset();
    if (!IsFile(path)) return false;
    slot.reset(Mix_LoadWAV(path.c_str()));
    return slot != nullptr;
}

bool SdlAudio::LoadMemory(int channel, const std::vector<uint8_t>& image) {
    if (!Valid(channel) || !Open()) return false;
    Mix_HaltChannel(channel);
    auto& slot = m_chunks[static_cast<size_t>(channel)];
    slot.reset();
    if (image.empty() || image.size() > static_cast<size_t>(INT32_MAX)) return false;
    // The chunk keeps its own decoded copy, so the image may go away afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (!rw) return false;
    slot.reset(Mix_LoadWAV_RW(rw, 1));
    return slot != nullptr;
}

void SdlAudio::Unload(int channel) {
    if (!Valid(channel) || !m_open) return;
    Mix_HaltChannel(channel);
    m_chunks[static_cast<size_t>(channel)].reset();
}

bool SdlAudio::IsLoaded(int channel) { return Valid(channel) && m_chunks[static_cast<size_t>(channel)] != nullptr; }

bool SdlAudio::Play(int channel) {
    if (!Valid(channel) || !m_open) return false;
    auto* chunk = static_cast<Mix_Chunk*>(m_chunks[static_cast<size_t>(channel)].get());
    if (!chunk) return false;
    // Started and woken under the device's lock, so the sound cannot be missed by
    // a pause from another sound ending on the mixer's thread.
    if (g_device) SDL_LockAudioDevice(g_device);
    const bool started = Mix_PlayChannel(channel, chunk, 0) == channel;
    if (started) Wake();
    if (g_device) SDL_UnlockAudioDevice(g_device);
    return started;
}

bool SdlAudio::IsPlaying(int channel) { return Valid(channel) && m_open && Mix_Playing(channel) != 0; }

void SdlAudio::Stop(int channel) {
    if (Valid(channel) && m_open) Mix_HaltChannel(channel);
}

bool SdlAudio::PlayMusic(const std::string& path) {
    if (!Open()) return false;
    Mix_HaltMusic();
    m_music.reset();
    if (!IsFile(path)) return false;
    m_music.reset(Mix_LoadMUS(path.c_str()));
    if (!m_music) return false;
    if (g_device) SDL_LockAudioDevice(g_device);
    const bool started = Mix_PlayMusic(static_cast<Mix_Music*>(m_music.get()), 0) == 0;
    if (started) Wake();
    if (g_device) SDL_UnlockAudioDevice(g_device);
    return started;
}

bool SdlAudio::IsMusicPlaying() { return m_open && Mix_PlayingMusic() != 0; }

void SdlAudio::StopMusic() {
    if (!m_open) return;
    Mix_HaltMusic();
    m_music.reset();
}
