/*
 * Checks how the sound form loads, plays and stores its numbered slots under each playback method
 * (DirectX, MCI, File, Sync and Async). A test picks a method with `ChooseMethod` and may reload
 * the buffers. It plays slots through `PlaySoundSlot` and then reads the recording audio: the
 * channels started, whether each is still playing, and how far the host's tick count moved. The
 * other tests cover slot names and paths, switched-off or missing files, disabled devices, the
 * dialog's Ok, Cancel and toggle, the start-up sound's crash mark, volumes, the desktop mixer,
 * previews, and stored choices surviving a first game.
 */
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "sound/audio.h"
#include "sound/sound_paths.h"
#include "sound/sound_form.h"
#include "sound/sound_players.h"
#include "sound/sound_slots.h"
#include "sound/startup_sound.h"
#include "core/clsEngRummy.h"
#include "core/games.h"
#include "support/sound_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Played looks through every channel recorded as started since the list was last cleared.
struct SoundSlots : ::testing::Test, SoundGame {
    bool Played(int channel) {
        const auto& p = audio().played;
        return std::find(p.begin(), p.end(), channel) != p.end();
    }
};

// forms is read in step with the slot list {0, 5, 7, 9, 13} in the test below.
struct MethodCase {
    const char* method;
    const char* forms[5];   // slots 0, 5, 7, 9, 13
};

// A slot's name in the code and its label in the sound settings describe the
// same event; a renumbered name would play the wrong sound.
TEST(SoundSlotNames, EachNameIsTheSlotTheSettingsLabel) {
    struct Case {
        int slot;
        const char* label;
    };
    const Case cases[] = {
        {soundslot::kStartup, "Startup"},   {soundslot::kGameWon, "Game won"},   {soundslot::kGameLost, "Game lost"},
        {soundslot::kShutdown, "Shutdown"}, {soundslot::kUndercut, "Undercut"},  {soundslot::kShuffle, "Shuffle"},
        {soundslot::kPrompt, "Prompt"},     {soundslot::kHandWon, "Hand won"},   {soundslot::kHandLost, "Hand lost"},
        {soundslot::kBadPlay, "Bad play"},  {soundslot::kCardPlay, "Card play"}, {soundslot::kKnock, "Knock"},
        {soundslot::kGin, "Gin Rummy"},     {soundslot::kPass, "Pass"},          {soundslot::kChatMessage, "Chat msg"},
        {soundslot::kScream, "Scream"},
    };
    // Each slot constant must map to the label of the same event in the settings dialog.
    for (const Case& c : cases) EXPECT_EQ(SoundForm::SlotLabel(c.slot), c.label) << c.slot;
}

TEST_F(SoundSlots, EachMethodLoadsTheSlotsInItsOwnForm) {
    const MethodCase cases[] = {
        {"DirectX", {"FILE", "DX", "DX", "DX", "DX"}},
        {"MCI", {"FILE", "MEMORY", "MCI", "MEMORY", "MCI"}},
        {"File", {"FILE", "FILE", "FILE", "FILE", "FILE"}},
        {"Sync", {"FILE", "MEMORY", "MEMORY", "MEMORY", "MEMORY"}},
        {"Async", {"FILE", "MEMORY", "MEMORY", "MEMORY", "MEMORY"}},
    };
    const int slots[] = {0, 5, 7, 9, 13};
    // In every method slot 0 loads as FILE, while the other slots differ: MCI, for example, gives
    // MEMORY for slot 5 and MCI for slot 7. Slot 9 must stay checked through every switch.
    for (const MethodCase& c : cases) {
        form->ChooseMethod(c.method);
        EXPECT_EQ(form->MethodText(), c.method);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(form->PlayForm(slots[k]), c.forms[k]) << c.method << " slot " << slots[k];
        EXPECT_TRUE(form->IsSlotChecked(9)) << c.method;
    }
}

// Which channel a slot sounds on in each method, and whether the game waits for it.
struct PlayCase {
    const char* method;
    int slot;
    int channel;
    bool waits;
};

TEST_F(SoundSlots, EachMethodPlaysASlotAndReportsItPlaying) {
    using namespace audio_channel;
    // DirectX sounds a slot on its own channel (6 on 6). MCI uses kAliasBase + 7 for slot 7 but
    // the system player for slot 6. Where waits is true the call returns only after the sound has
    // ended.
    const PlayCase cases[] = {
        {"DirectX", 6, 6, false},         {"MCI", 7, kAliasBase + 7, false}, {"MCI", 6, kSystemPlayer, false},
        {"File", 6, kSystemPlayer, false}, {"Async", 6, kSystemPlayer, false}, {"Sync", 6, kSystemPlayer, true},
        // Slots 7, 8 and 13..17 play to their end (after a short pause) from memory.
        {"Async", 13, kSystemPlayer, true},
    };
    for (const PlayCase& c : cases) {
        form->ChooseMethod(c.method);
        ASSERT_TRUE(form->LoadSoundBuffers(false)) << c.method;
        audio().played.clear();
        const uint32_t before = g.host->TickCount();
        PlaySoundSlot(c.slot);
        EXPECT_TRUE(Played(c.channel)) << c.method << " slot " << c.slot;
        // A waiting play has advanced the tick count by at least soundMs and left the channel
        // idle. A non-waiting play returns at the same tick with the channel still sounding.
        if (c.waits) {
            EXPECT_FALSE(audio().IsPlaying(c.channel)) << c.method;
            EXPECT_GE(g.host->TickCount() - before, audio().soundMs) << c.method;
        } else {
            EXPECT_TRUE(audio().IsPlaying(c.channel)) << c.method;
            EXPECT_EQ(g.host->TickCount(), before) << c.method;
        }
        // Stopping the channel lets the next case start from silence.
        audio().Stop(c.channel);
    }
}

TEST_F(SoundSlots, AnOffSlotPlaysNothingInAnyMethod) {
    opts->SetOpt("s6", "-");
    // "-" switches the slot off by prefixing the stored name, which keeps "Ding" for when the slot
    // is switched back on.
    EXPECT_EQ(opts->m_astrSoundFiles[6], "-Ding");
    for (const char* method : {"DirectX", "MCI", "File", "Sync", "Async"}) {
        form->ChooseMethod(method);
        audio().played.clear();
        PlaySoundSlot(6);
        EXPECT_TRUE(audio().played.empty()) << method;
        EXPECT_EQ(form->PlayForm(6), "OFF");
    }
}

TEST_F(SoundSlots, AMissingFileIsSkippedAndItsSlotSwitchedOff) {
    std::filesystem::remove(g.home() / "Sounds" / "Ding.wav");
    std::filesystem::remove(g.home() / "Sounds" / "Aww.wav");
    for (const char* method : {"DirectX", "MCI", "Async"}) {
        // The name is set again on each pass because the previous pass switched the slot off.
        opts->SetOpt("s6", "Ding");
        form->ChooseMethod(method);
        // The reload of the choice found the file missing: the slot is off and the load says so.
        EXPECT_FALSE(form->IsSlotChecked(6)) << method;
        // Either the load reports the failure or it leaves slot 6 off; both count as the file
        // being skipped.
        EXPECT_FALSE(form->LoadSoundBuffers(false) && form->IsSlotChecked(6)) << method;
        audio().played.clear();
        PlaySoundSlot(6);
        EXPECT_TRUE(audio().played.empty()) << method;
    }
    // Slots 0..4 play from the disk each time: a missing file there is simply not heard.
    form->ChooseMethod("File");
    audio().played.clear();
    PlaySoundSlot(2);
    EXPECT_TRUE(audio().played.empty());
}

TEST_F(SoundSlots, SoundDisabledLeavesEverySlotOffAndDisabled) {
    // A load with sound disabled still succeeds, but it unchecks and disables every slot and the
    // music.
    EXPECT_TRUE(form->LoadSoundBuffers(true));
    EXPECT_EQ(form->m_strHeading, "Sounds disabled via -nosound or driver failure!");
    for (int i = 0; i < SoundForm::NUM_SLOTS; ++i) {
        EXPECT_FALSE(form->IsSlotChecked(i)) << i;
        EXPECT_FALSE(form->IsSlotEnabled(i)) << i;
    }
    EXPECT_FALSE(form->IsMusicChecked());
    EXPECT_TRUE(form->isAllSoundDisabled());
    PlaySoundSlot(6);
    EXPECT_TRUE(audio().played.empty());
}

TEST_F(SoundSlots, NoWaveDeviceSwitchesTheSlotsOffAndNoMidiDeviceTheMusic) {
    // With no MIDI device only the music is switched off and the slots stay on. After the wave
    // devices also go to zero, everything is disabled.
    audio().midiDevices = 0;
    EXPECT_TRUE(form->LoadSoundBuffers(false));
    EXPECT_FALSE(form->IsMusicChecked());
    EXPECT_FALSE(form->m_flgMusicBoxEnabled);
    EXPECT_TRUE(form->IsSlotChecked(6));
    audio().waveDevices = 0;
    form->LoadSoundBuffers(false);
    EXPECT_TRUE(form->isAllSoundDisabled());
    PlaySoundSlot(6);
    EXPECT_TRUE(audio().played.empty());
}

TEST_F(SoundSlots, SlotNamesLoseTheirExtensionAndPathsAreTakenAsGiven) {
    WriteFile(g.home() / "Extra" / "Chime.wav", ToneWave(0.1));
    // "Ding.wav" is stored without its extension, and "Extra\\Chime" keeps its folder and gains
    // ".wav".
    opts->SetOpt("s6", "Ding.wav");
    opts->SetOpt("s8", "Extra\\Chime");
    form->ChooseMethod("DirectX");
    EXPECT_EQ(form->SlotName(6), "Ding");
    EXPECT_NE(form->SlotPath(8).find("Chime.wav"), std::string::npos);
    EXPECT_TRUE(form->IsSlotChecked(8));
    // Checking the box of a switched-off name takes its "-" away.
    form->SetSlotChecked(6, false);
    EXPECT_EQ(form->SlotName(6), "-Ding");
    // Unchecking an already switched-off slot adds no second "-".
    form->SetSlotChecked(6, false);
    EXPECT_EQ(form->SlotName(6), "-Ding");
    form->SetSlotChecked(6, true);
    EXPECT_EQ(form->SlotName(6), "Ding");
    // OGG files play as they are.
    EXPECT_EQ(SlotFileName("Tune.ogg"), "Sounds\\Tune.ogg");
    EXPECT_EQ(SlotFileName("Extra\\Chime"), "Extra\\Chime.wav");
    EXPECT_EQ(SlotFileName("Ding"), "Sounds\\Ding.wav");
}

TEST_F(SoundSlots, AFourthOverlappingFileSoundIsDropped) {
    form->ChooseMethod("DirectX");
    for (const char* name : {"Ding", "Boing", "Plink", "Hello"}) PlayWaveFileAsync("Sounds\\" + std::string(name) + ".wav");
    // Only three file sounds overlap, on channels 18, 19 and 20; the fourth, Hello, is dropped.
    EXPECT_EQ(audio().played, (std::vector<int>{18, 19, 20}));
    // Once one has ended the next is heard again.
    g.host->WaitMs(static_cast<int>(audio().soundMs));
    PlayWaveFileAsync("Sounds\\Hello.wav");
    EXPECT_EQ(audio().played.size(), 4u);
}

TEST_F(SoundSlots, NothingSoundsDuringAPlayoutOrASilentReplay) {
    form->ChooseMethod("DirectX");
    // The playout flag and then the replay flag are each set alone; neither run may sound.
    Game().Eng->m_flgPlayoutGame = true;
    PlaySoundSlot(6);
    Game().Eng->m_flgPlayoutGame = false;
    Game().Eng->m_flgReplayToRound = true;
    PlaySoundSlot(6);
    EXPECT_TRUE(audio().played.empty());
}

TEST_F(SoundSlots, TheTurnSoundRestoresAMinimisedWindowInsteadOfSounding) {
    form->ChooseMethod("DirectX");
    g.host->minimized = true;
    g.host->windowVisible = false;
    // While minimised and hidden, slot 6 brings the window back instead of playing.
    PlaySoundSlot(6);
    EXPECT_TRUE(audio().played.empty());
    EXPECT_TRUE(g.host->windowVisible);
}

TEST_F(SoundSlots, AMediaControlSoundThatCannotPlayIsReportedAfterTenTries) {
    form->ChooseMethod("MCI");
    PlayMciSound("Sounds\\Missing.wav");
    // The failure is written to badhand.txt with the retry count of 10 and an MCI error number.
    const std::string report = ReadFile(g.home() / "badhand.txt");
    EXPECT_NE(report.find("Unable to play Sounds\\Missing.wav after 10 retries (audio device in use?), MCI error #"),
              std::string::npos);
}

TEST_F(SoundSlots, OkStoresTheStartupSoundAndKeepsTheDialogOpenWhenASoundFails) {
    opts->SetOpt("s0", "Victory");
    EXPECT_TRUE(form->Ok());
    EXPECT_EQ(GetSetting("Sounds", "Sound0"), "Victory");
    form->SetSlotChecked(0, false);
    EXPECT_TRUE(form->Ok());
    // An unchecked start-up slot is stored as "<off>" rather than by its name.
    EXPECT_EQ(GetSetting("Sounds", "Sound0"), "<off>");

    form->ChooseMethod("DirectX");
    // Under DirectX an unknown name fails the first Ok and switches slot 9 off. The second Ok then
    // succeeds because the slot is off.
    opts->SetOpt("s9", "NoSuchSound");
    EXPECT_FALSE(form->Ok());
    EXPECT_FALSE(form->IsSlotChecked(9));
    EXPECT_TRUE(form->Ok());
}

TEST_F(SoundSlots, CancelPutsBackTheSoundOptionsOfActivation) {
    // Activate takes the snapshot that Cancel later restores: the rename of slot 5 and the
    // unchecking of slot 7 are both undone.
    form->Activate();
    opts->SetOpt("s5", "Boing");
    form->SetSlotChecked(7, false);
    form->Cancel();
    EXPECT_EQ(form->SlotName(5), "Shuffle");
    EXPECT_TRUE(form->IsSlotChecked(7));
}

TEST_F(SoundSlots, TheToggleSwitchesEverythingOffAndOnAgain) {
    // The caption always offers the opposite of the present state. Disabling all also unchecks the
    // music, and enabling all checks slot 17 and the music again.
    EXPECT_EQ(form->ToggleCaption(), "&Disable All");
    form->toggleAllSound();
    EXPECT_TRUE(form->isAllSoundDisabled());
    EXPECT_FALSE(form->IsMusicChecked());
    EXPECT_EQ(form->ToggleCaption(), "&Enable All");
    form->toggleAllSound();
    EXPECT_FALSE(form->isAllSoundDisabled());
    EXPECT_TRUE(form->IsSlotChecked(17));
    EXPECT_TRUE(form->IsMusicChecked());
}

TEST_F(SoundSlots, TheStartupSoundsCrashGuard) {
    SaveSetting("Game Options", "SndPlayback", "DX");
    // A start that died while the sound played leaves the mark: the next start stays quiet.
    SaveSetting("Sounds", "StartupSoundFailed", "Yes");
    PlayStartupSound("");
    EXPECT_TRUE(audio().played.empty());
    // With the mark set, the start-up plays nothing and leaves all sound disabled.
    EXPECT_TRUE(form->isAllSoundDisabled());
    // Cleared after that start's splash, so the start after it plays again and sets the mark while it does.
    DeleteSetting("Sounds", "StartupSoundFailed");
    // A new start: new sound objects, the options back to their defaults.
    UnloadSoundForm();
    Game().Release(Game().DX, "clsDX");
    opts->ResetOptions("");
    PlayStartupSound("");
    // The fixture's pointers were taken before the unload and release, so they are fetched again
    // from the game.
    dx = Game().DX.get();
    form = LoadedSoundForm();
    EXPECT_EQ(audio().played, std::vector<int>{0});
    // The mark is set while the start-up sound plays and stays set, since nothing in this test
    // clears it.
    EXPECT_EQ(GetSetting("Sounds", "StartupSoundFailed"), "Yes");
    // The stored "DX" method switches DirectSound on for the new DX object.
    EXPECT_TRUE(dx->m_flgUseDirectSound);
    EXPECT_NE(ReadFile(g.home() / "StartupLog.txt").find("STEP 4e: Playing Larkspire.wav using DX...  "), std::string::npos);
}

TEST_F(SoundSlots, TheStartupSoundFollowsTheStoredMethod) {
    const std::pair<const char*, const char*> cases[] = {
        {"MCI", "using MCI...  "}, {"File", "using File...  "}, {"Sync", "using Sync...  "}, {"Async", "using Async...  "}};
    for (const auto& [method, line] : cases) {
        // Each pass sets the mark, so it is deleted first or the next start would stay silent.
        DeleteSetting("Sounds", "StartupSoundFailed");
        SaveSetting("Game Options", "SndPlayback", method);
        audio().played.clear();
        PlayStartupSound("");
        EXPECT_FALSE(audio().played.empty()) << method;
        EXPECT_NE(ReadFile(g.home() / "StartupLog.txt").find(line), std::string::npos) << method;
        // The form reports the method that was read from the stored setting.
        EXPECT_EQ(form->PlaybackSetting(), method);
    }
}

}  // namespace

namespace {

TEST_F(SoundSlots, AReloadWhileASlotSoundsKeepsTheSlotOn) {
    form->ChooseMethod("DirectX");
    // A 5000 ms sound is still playing on slot 11 during the reload, which must neither switch the
    // slot off nor stop it.
    audio().soundMs = 5000;
    PlaySoundSlot(11);
    ASSERT_TRUE(audio().IsPlaying(11));
    EXPECT_TRUE(form->LoadSoundBuffers(false));
    EXPECT_TRUE(form->IsSlotChecked(11));
    EXPECT_TRUE(audio().IsPlaying(11));
}

TEST_F(SoundSlots, AdjustVolumesOpensTheGamesOwnVolumeWindow) {
    // The game's own window opens: no message is shown and no outside program is started.
    form->AdjustVolumes();
    EXPECT_EQ(g.host->volumeWindows, 1);
    EXPECT_TRUE(g.host->messages.empty());
    EXPECT_TRUE(g.host->started.empty());
}

TEST_F(SoundSlots, TheVolumesReachTheSpeakersAndTheSettings) {
    EXPECT_EQ(form->EffectsVolume(), 100);
    EXPECT_EQ(form->MusicVolume(), 100);
    form->SetEffectsVolume(40);
    EXPECT_EQ(audio().EffectsVolume(), 40);
    EXPECT_EQ(audio().MusicVolume(), 100);
    // Volumes are clamped to 0..100, so 135 gives 100 and −3 gives 0.
    form->SetMusicVolume(135);   // beyond the slider's end: full
    EXPECT_EQ(audio().MusicVolume(), 100);
    form->SetMusicVolume(-3);
    EXPECT_EQ(audio().MusicVolume(), 0);
    // Each change sends both volumes together, logged as "volumes effects music".
    EXPECT_EQ(audio().log.back(), "volumes 40 0");
    EXPECT_EQ(GetSetting("Sounds", "EffectsVolume"), "40");
    EXPECT_EQ(GetSetting("Sounds", "MusicVolume"), "0");
    // A damaged setting reads as full loudness.
    SaveSetting("Sounds", "MusicVolume", "loud");
    EXPECT_EQ(form->MusicVolume(), 100);
}

TEST_F(SoundSlots, TheDesktopMixerIsOfferedOnlyWhenInstalled) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    WriteFile(g.dir.path() / "bin" / "pavucontrol", "#!/bin/sh\n");
    // PATH first holds only an empty folder, so no mixer is found and a message explains why.
    setenv("PATH", (g.dir.path() / "empty").string().c_str(), 1);
    EXPECT_EQ(SoundForm::FindDesktopMixer(), "");
    EXPECT_EQ(form->OpenDesktopMixer(), "");
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0].rfind("Sorry, your system appears to be missing a volume control program.", 0), 0u);
    EXPECT_TRUE(g.host->started.empty());
    // Appending the bin folder to PATH makes pavucontrol findable, and opening the mixer starts
    // it.
    setenv("PATH", ((g.dir.path() / "empty").string() + ":" + (g.dir.path() / "bin").string()).c_str(), 1);
    const std::string found = SoundForm::FindDesktopMixer();
    const std::string mixer = form->OpenDesktopMixer();
    // PATH is put back before the checks below so later tests see the original value.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(found, (g.dir.path() / "bin" / "pavucontrol").string());
    EXPECT_EQ(mixer, found);
    ASSERT_EQ(g.host->started.size(), 1u);
    EXPECT_EQ(g.host->started[0], mixer);
}

}  // namespace

namespace {

TEST_F(SoundSlots, PreviewPlaysASlotJustSwitchedOnOrRenamed) {
    form->ChooseMethod("Async");
    opts->SetOpt("s8", "-");
    form->LoadSoundBuffers(false);
    // Slot 8 was switched off when the buffers loaded and is only ticked in the dialog, yet the
    // preview must still play it to its end on the system player.
    form->SetSlotChecked(8, true);   // ticked in the dialog, not loaded yet
    const uint32_t before = g.host->TickCount();
    form->PreviewSound(8);
    EXPECT_EQ(audio().played, std::vector<int>{audio_channel::kSystemPlayer});
    EXPECT_GE(g.host->TickCount() - before, audio().soundMs);   // a preview plays to its end
    // After the rename, the preview loads Victory.wav from the Sounds folder, not the old file.
    form->SetSlotName(5, "Victory");
    form->PreviewSound(5);
    EXPECT_EQ(audio().LoadedFrom(audio_channel::kSystemPlayer), (g.home() / "Sounds" / "Victory.wav").string());
    // While the settings are applied by the program, nothing previews.
    audio().played.clear();
    // With this flag set, a preview must play nothing.
    form->m_flgDisableAutoPreview = true;
    form->PreviewSound(6);
    EXPECT_TRUE(audio().played.empty());
}

}  // namespace

TEST_F(SoundSlots, AFirstGameWithoutAnAutosaveKeepsTheStoredSoundChoices) {
    // A new player switched the music off and closed before any move was kept: the
    // next start restores the choice, and the first game must not reset it.
    ASSERT_TRUE(form->LoadSoundBuffers(false));
    ASSERT_TRUE(form->IsMusicChecked());
    opts->SetOpt("Music", "!Music");
    // The music-off choice is saved, the options are reset to defaults, and the choice is then
    // restored from the saved settings.
    form->SaveSoundSettings();
    opts->ResetOptions("");
    form->RestoreSoundSettings();   // as the start-up does
    ASSERT_FALSE(form->IsMusicChecked());
    Game().Eng->m_flgFirstGame = true;
    Game().Eng->m_sngDelaySecs = 0;
    // The callback only marks a new game, so NewGame, on a first game with no delay, returns
    // without play.
    g.host->human = [] { Game().Eng->m_flgNewGame = true; };
    NewGame();
    EXPECT_FALSE(form->IsMusicChecked());
    // Both the checkbox and the option keep the stored "!Music".
    EXPECT_EQ(opts->GetOpt("Music"), "!Music");
}
