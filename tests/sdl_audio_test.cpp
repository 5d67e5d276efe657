// The real speakers: SDL_mixer under its dummy driver (silent, but playing in real
// time) and its disk driver (the mixed output written to a file).
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "platform/sdl_audio.h"
#include "sound/audio.h"
#include "support/sound_fixture.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The headless host on the wall clock, so the game's waits last as long as the sounds.
class RealTimeHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void WaitMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 1))); }
    uint32_t TickCount() override {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
};

// Waits for what the audio thread does, however busy the machine; the limit only
// ends a wait for something that never comes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

struct RealSpeakers {
    TempDir dir;
    std::unique_ptr<SdlAudio> sdl;
    std::unique_ptr<RealTimeHost> host;
    std::unique_ptr<GameScope> scope;
    SoundForm* form = nullptr;

    explicit RealSpeakers(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").string().c_str(), 1);
        const std::filesystem::path home = dir.path() / "Gin";
        for (int i = 0; i < SoundForm::NUM_SLOTS; ++i)
            WriteFile(home / "Sounds" / (SoundForm::DefaultSlotName(i) + ".wav"), ToneWave(0.4, 440.0 + 20 * i));
        WriteFile(home / "Images" / "BrassFrame.png", "picture");
        sdl = std::make_unique<SdlAudio>();
        host = std::make_unique<RealTimeHost>(home, std::filesystem::path(), dir.path() / "settings.ini");
        host->audio = sdl.get();
        host->windowVisible = true;
        scope = std::make_unique<GameScope>(*host);
        Game().CreateAll();
        form = GetSoundForm();
    }
    ~RealSpeakers() {
        scope.reset();
        sdl.reset();
    }
};

struct SlotCase {
    const char* method;
    int slot;
    int channel;
    bool waits;
};

TEST(SdlSpeakers, EachMethodPlaysASlotWithTheDummyDriver) {
    RealSpeakers s("dummy");
    ASSERT_GT(s.sdl->WaveDevices(), 0) << "the dummy driver always opens";
    using namespace audio_channel;
    const SlotCase cases[] = {{"DirectX", 6, 6, false},           {"MCI", 7, kAliasBase + 7, false},
                              {"File", 6, kSystemPlayer, false},  {"Async", 5, kSystemPlayer, false},
                              {"Sync", 6, kSystemPlayer, true}};
    for (const SlotCase& c : cases) {
        s.form->ChooseMethod(c.method);
        ASSERT_TRUE(s.form->LoadSoundBuffers(false)) << c.method;
        const auto start = std::chrono::steady_clock::now();
        PlaySoundSlot(c.slot);
        const auto waited = std::chrono::steady_clock::now() - start;
        if (c.waits) {
            EXPECT_FALSE(s.sdl->IsPlaying(c.channel)) << c.method;
            EXPECT_GE(waited, 300ms) << c.method;
        } else {
            // Still sounding when the call returns: the game did not wait for its end.
            EXPECT_TRUE(s.sdl->IsPlaying(c.channel)) << c.method;
            // The sound ends by itself.
            EXPECT_TRUE(WaitUntil([&] { return !s.sdl->IsPlaying(c.channel); })) << c.method;
        }
    }
}

TEST(SdlSpeakers, OffSlotsAndMissingFilesStaySilent) {
    RealSpeakers s("dummy");
    std::filesystem::remove(s.dir.path() / "Gin" / "Sounds" / "Boing.wav");
    s.form->ChooseMethod("DirectX");
    EXPECT_FALSE(s.form->IsSlotChecked(9));
    PlaySoundSlot(9);
    EXPECT_FALSE(s.sdl->IsPlaying(9));
    Game().Opts->SetOpt("s6", "-");
    s.form->LoadSoundBuffers(false);
    PlaySoundSlot(6);
    EXPECT_FALSE(s.sdl->IsPlaying(6));
    // Not a sound at all.
    WriteFile(s.dir.path() / "Gin" / "Sounds" / "Broken.wav", "RIFF nonsense");
    EXPECT_FALSE(s.sdl->Load(3, (s.dir.path() / "Gin" / "Sounds" / "Broken.wav").string()));
    EXPECT_FALSE(s.sdl->Play(3));
    EXPECT_FALSE(s.sdl->Play(-4));
    EXPECT_FALSE(s.sdl->PlayMusic((s.dir.path() / "none.mid").string()));
}

TEST(SdlSpeakers, AnUnknownDriverLeavesTheGameSilentButWorking) {
    RealSpeakers s("no-such-driver");
    EXPECT_EQ(s.sdl->WaveDevices(), 0);
    EXPECT_TRUE(s.form->LoadSoundBuffers(false));
    EXPECT_TRUE(s.form->isAllSoundDisabled());
    PlaySoundSlot(6);
    EXPECT_FALSE(s.sdl->IsMusicPlaying());
}

TEST(SdlSpeakers, OpeningTheSpeakersLeavesTheStopSignalsAlone) {
    RealSpeakers s("dummy");
    ASSERT_GT(s.sdl->WaveDevices(), 0);
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(sig, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << sig;
    }
}

// The peak of 16-bit stereo samples from a byte offset on.
int Peak(const std::string& raw, size_t from) {
    int peak = 0;
    for (size_t i = from; i + 1 < raw.size(); i += 2) {
        const int v = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

TEST(SdlSpeakers, TheDiskDriverRecordsASlotAndAMidiTune) {
    RealSpeakers s("disk");
    ASSERT_GT(s.sdl->WaveDevices(), 0);
    const std::filesystem::path out = s.dir.path() / "out.raw";
    s.form->ChooseMethod("DirectX");
    PlaySoundSlot(6);
    std::string afterSlot;
    EXPECT_TRUE(WaitUntil([&] { return Peak(afterSlot = ReadFile(out), 0) > 3000; })) << "the slot's tone is in the output";
    EXPECT_TRUE(WaitUntil([&] { return !s.sdl->IsPlaying(6); }));
    afterSlot = ReadFile(out);

    ASSERT_GT(s.sdl->MidiDevices(), 0) << "FluidSynth with a General MIDI sound font";
    ASSERT_TRUE(s.sdl->PlayMusic(std::string(CRESTGIN_DATA) + "/Music/OdeToJoy.mid"));
    EXPECT_TRUE(s.sdl->IsMusicPlaying());
    // A good part of the tune has been written out.
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(out).size() > afterSlot.size() + 44100 * 4 / 2; }));
    s.sdl->StopMusic();
    const std::string afterTune = ReadFile(out);
    ASSERT_GT(afterTune.size(), afterSlot.size() + 44100 * 4 / 2);
    EXPECT_GT(Peak(afterTune, afterSlot.size()), 1000) << "the tune is heard, not silence";
}

// Waiting costs nothing: the device mixes only while a sound or a piece plays.
TEST(SdlSpeakers, TheDeviceSleepsWhileNothingPlays) {
    RealSpeakers s("dummy");
    ASSERT_GT(s.sdl->WaveDevices(), 0);
    EXPECT_FALSE(s.sdl->IsMixing()) << "nothing has played yet";
    const std::string tone = (s.dir.path() / "Gin" / "Sounds" / "Ding.wav").string();
    ASSERT_TRUE(s.sdl->Load(6, tone));
    ASSERT_TRUE(s.sdl->Load(7, tone));
    ASSERT_TRUE(s.sdl->Play(6));
    EXPECT_TRUE(s.sdl->IsMixing());
    EXPECT_TRUE(WaitUntil([&] { return !s.sdl->IsPlaying(6) && !s.sdl->IsMixing(); })) << "the last sound ended";
    // A sound cut short sleeps the device as well; one still playing keeps it awake.
    ASSERT_TRUE(s.sdl->Play(6));
    ASSERT_TRUE(s.sdl->Play(7));
    s.sdl->Stop(6);
    EXPECT_TRUE(s.sdl->IsMixing());
    s.sdl->Stop(7);
    EXPECT_FALSE(s.sdl->IsMixing());
    ASSERT_GT(s.sdl->MidiDevices(), 0) << "FluidSynth with a General MIDI sound font";
    ASSERT_TRUE(s.sdl->PlayMusic(std::string(CRESTGIN_DATA) + "/Music/OdeToJoy.mid"));
    EXPECT_TRUE(s.sdl->IsMixing());
    EXPECT_TRUE(s.sdl->IsMusicPlaying());
    s.sdl->StopMusic();
    EXPECT_FALSE(s.sdl->IsMixing());
}

// The loudness goes to SDL_mixer, set before or after the device opens.
TEST(SdlSpeakers, TheVolumesReachTheMixer) {
    RealSpeakers s("disk");
    s.sdl->SetVolumes(50, 25);   // before the device is open
    ASSERT_GT(s.sdl->WaveDevices(), 0);
    EXPECT_EQ(Mix_Volume(6, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), (MIX_MAX_VOLUME + 2) / 4);
    s.sdl->SetVolumes(0, 100);
    EXPECT_EQ(Mix_Volume(6, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // Silent at 0: the slot's tone leaves no trace in the recorded output.
    const std::filesystem::path out = s.dir.path() / "out.raw";
    const size_t before = ReadFile(out).size();
    ASSERT_TRUE(s.sdl->Load(6, (s.dir.path() / "Gin" / "Sounds" / "Ding.wav").string()));
    ASSERT_TRUE(s.sdl->Play(6));
    EXPECT_TRUE(WaitUntil([&] { return !s.sdl->IsPlaying(6); }));
    // What was mixed while it played has reached the file (a tenth of a second of 22.05 kHz stereo at least).
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(out).size() > before + 22050 * 4 / 10; }));
    const std::string after = ReadFile(out);
    ASSERT_GT(after.size(), before);
    EXPECT_EQ(Peak(after, before), 0);
}

}  // namespace
