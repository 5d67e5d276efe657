// The sounds through a whole run of the program: the start-up sound, the jukebox
// starting while the game waits, the goodbye sound and silence at the end.
#include "core/clsEngRummy.h"
#include "core/startup.h"
#include "core/waits.h"
#include "support/sound_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(SoundsInARun, StartupSoundMusicWhileWaitingAndTheGoodbye) {
    HeadlessGame g;
    for (int i = 0; i < SoundForm::NUM_SLOTS; ++i)
        WriteFile(g.home() / "Sounds" / (SoundForm::DefaultSlotName(i) + ".wav"), ToneWave(0.05));
    WriteFile(g.home() / "Music" / "Tune.mid", "MThd");
    RecordingAudio& audio = g.host->Recording();
    std::vector<std::string> logAtStart;
    bool musicWhileWaiting = false;
    int waits = 0;
    g.host->human = [&] {
        if (logAtStart.empty()) logAtStart = audio.log;
        // The person takes a few seconds to decide; the jukebox starts meanwhile.
        if (++waits < 60 && !audio.IsMusicPlaying()) return;
        musicWhileWaiting = audio.IsMusicPlaying();
        ShutDown();
    };
    EXPECT_EQ(Main("", "crestgin"), 0);
    ASSERT_FALSE(logAtStart.empty());
    EXPECT_EQ(logAtStart.front(), "load 0 " + (g.home() / "Sounds" / "Larkspire.wav").string());
    EXPECT_TRUE(Logged(logAtStart, "play 0"));
    EXPECT_TRUE(musicWhileWaiting);
    EXPECT_TRUE(Logged(audio.log, "music " + (g.home() / "Music" / "Tune.mid").string()));
    EXPECT_TRUE(Logged(audio.log, "play 3"));
    EXPECT_EQ(audio.log.back(), "stop music");
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsPlaying(3));
}

// The loudness set in one run holds in the next from its first sound on.
TEST(SoundsInARun, TheVolumesOutliveARestart) {
    HeadlessGame g;
    for (int i = 0; i < SoundForm::NUM_SLOTS; ++i)
        WriteFile(g.home() / "Sounds" / (SoundForm::DefaultSlotName(i) + ".wav"), ToneWave(0.05));
    g.host->human = [&] {
        GetSoundForm()->SetEffectsVolume(40);
        GetSoundForm()->SetMusicVolume(70);
        ShutDown();
    };
    ASSERT_EQ(Main("", "crestgin"), 0);
    EXPECT_EQ(g.host->Recording().EffectsVolume(), 40);

    g.scope.reset();
    HeadlessHost again(g.home(), std::filesystem::path(), g.settingsFile());
    GameScope scope(again);
    std::vector<std::string> logAtWait;
    again.human = [&] {
        logAtWait = again.Recording().log;
        ShutDown();
    };
    ASSERT_EQ(Main("", "crestgin"), 0);
    EXPECT_EQ(again.Recording().EffectsVolume(), 40);
    EXPECT_EQ(again.Recording().MusicVolume(), 70);
    // Set before the start-up sound was loaded and played.
    ASSERT_FALSE(logAtWait.empty());
    EXPECT_EQ(logAtWait.front(), "volumes 40 70");
    EXPECT_TRUE(Logged(logAtWait, "play 0"));
}

}  // namespace
