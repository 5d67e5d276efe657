#include "platform/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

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
    // 44.1 kHz stereo; the mixer converts every sound's own format to it.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(audio_channel::kCount);
    if (!m_soundFont.empty()) Mix_SetSoundFonts(m_soundFont.c_str());
    m_midi = !m_soundFont.empty() && Mix_HasMusicDecoder("MIDI");
    m_open = true;
    return true;
}

void SdlAudio::Close() {
    if (!m_open) return;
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
    return Mix_PlayChannel(channel, chunk, 0) == channel;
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
    return Mix_PlayMusic(static_cast<Mix_Music*>(m_music.get()), 0) == 0;
}

bool SdlAudio::IsMusicPlaying() { return m_open && Mix_PlayingMusic() != 0; }

void SdlAudio::StopMusic() {
    if (!m_open) return;
    Mix_HaltMusic();
    m_music.reset();
}
