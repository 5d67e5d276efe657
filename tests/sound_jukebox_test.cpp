/*
 * Exercises the music jukebox of the sound form through the `SoundGame` fixture. Each test starts
 * with four tunes and one text file in the Music folder and the sound buffers loaded, then starts
 * pieces by waiting, by asking for the next piece or by choosing one. A piece counts as started
 * when the recording audio logs a line beginning "music ". The tests then check the title shown,
 * whether music is checked, the stored setting and whether the audio device is playing. A second
 * anonymous namespace near the end holds one more test that uses the same fixture.
 */
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/waits.h"
#include "stats/profile.h"
#include "support/sound_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Round.MID has an upper-case extension, yet it must still be offered with the others, so the
// listing matches ".mid" without regard to case.
const std::vector<std::string> kTunes = {"Ode.mid", "Round.MID", "Lullaby.mid", "Greensleeves.mid"};

struct Jukebox : ::testing::Test, SoundGame {
    Jukebox() {
        // Each tune holds only the MIDI header tag; notes.txt sits beside them so the tests can
        // check that files which are not tunes are never offered.
        for (const std::string& t : kTunes) WriteFile(g.home() / "Music" / t, "MThd");
        WriteFile(g.home() / "Music" / "notes.txt", "not a tune");
        Game().Eng->m_flgNewGame = false;
        // Loading with sound enabled leaves music checked but starts no piece: the first test sees
        // the warming-up title before any wait.
        form->LoadSoundBuffers(false);
    }
    int PiecesStarted() const {
        const auto& log = g.host->Recording().log;
        // rfind with position 0 is a starts-with test, so "stop music" lines are not counted as
        // pieces started.
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("music ", 0) == 0; }));
    }
    // The game waiting for a few seconds, a second at a time.
    void Wait(int seconds) {
        // Delay(-1, 1.0) is one second of the game waiting, so Wait(3) gives the jukebox three
        // one-second chances to act.
        for (int i = 0; i < seconds; ++i) Delay(-1, 1.0);
    }
    bool IsTune(const std::string& title) const { return std::find(kTunes.begin(), kTunes.end(), title) != kTunes.end(); }
};

TEST_F(Jukebox, StartsAPieceWhileTheGameWaitsAndTheNextWhenItEnds) {
    ASSERT_TRUE(form->IsMusicChecked());
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<MIDI jukebox warming up>");
    Wait(3);
    ASSERT_EQ(PiecesStarted(), 1);
    const std::string first = form->m_strMusicTitlePlaying;
    EXPECT_TRUE(IsTune(first)) << first;
    EXPECT_EQ(form->m_strNowPlaying, "NOW PLAYING: " + first);
    EXPECT_TRUE(opts->m_flgMusicPlaying);
    // While the piece plays nothing changes.
    Wait(2);
    EXPECT_EQ(PiecesStarted(), 1);
    // FinishMusic ends the piece on the recording audio; with autostart on, the next three seconds
    // of waiting must start a second piece.
    audio().FinishMusic();
    Wait(3);
    EXPECT_EQ(PiecesStarted(), 2);
    EXPECT_TRUE(IsTune(form->m_strMusicTitlePlaying));
    EXPECT_TRUE(audio().IsMusicPlaying());
}

TEST_F(Jukebox, HonoursARequest) {
    std::vector<std::string> offered;
    int preselected = -1;
    g.host->chooseFromList = [&](const std::vector<std::string>& items, int selected) {
        offered = items;
        preselected = selected;
        // The choice is found by position in the list offered, so the test holds whatever order
        // the list comes in.
        return static_cast<int>(std::find(items.begin(), items.end(), "Lullaby.mid") - items.begin());
    };
    form->RequestJukeboxSelection();
    EXPECT_EQ(form->m_strMusicTitlePlaying, "Lullaby.mid");
    EXPECT_NE(audio().musicPath.find("Lullaby.mid"), std::string::npos);
    // The list is sorted and offers only tunes; the piece playing comes up selected the next time.
    std::vector<std::string> sorted = kTunes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(offered, sorted);
    form->RequestJukeboxSelection();
    // preselected was captured by the second request, so it must point at the piece now playing.
    EXPECT_EQ(offered[static_cast<size_t>(preselected)], "Lullaby.mid");
    EXPECT_EQ(PiecesStarted(), 1);   // choosing the piece playing changes nothing
}

TEST_F(Jukebox, NextSwitchesTheMusicOnAndRemembersIt) {
    form->SetMusicChecked(false);
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<MIDI jukebox disabled>");
    Wait(3);
    EXPECT_EQ(PiecesStarted(), 0);
    form->NextJukeboxSelection();
    EXPECT_TRUE(form->IsMusicChecked());
    EXPECT_EQ(PiecesStarted(), 1);
    // The music choice is stored under the offline player's name followed by "-MusicOn".
    EXPECT_EQ(GetSetting("Game Options", GetMyOfflineName() + "-MusicOn"), "True");
}

TEST_F(Jukebox, WithoutAutostartAFinishedPieceWaitsForASelection) {
    // With autostart off, a finished piece must not be followed by another until a selection is
    // made.
    opts->m_flgAutoNextSong = false;
    form->NextJukeboxSelection();
    ASSERT_EQ(PiecesStarted(), 1);
    audio().FinishMusic();
    Wait(4);
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<MIDI jukebox waiting for selection>");
    EXPECT_EQ(PiecesStarted(), 1);
    form->NextJukeboxSelection();
    EXPECT_EQ(PiecesStarted(), 2);
}

TEST_F(Jukebox, AnEmptyFolderSwitchesTheMusicOff) {
    // Only notes.txt is left, so a folder holding no tunes counts as empty.
    for (const std::string& t : kTunes) std::filesystem::remove(g.home() / "Music" / t);
    form->NextJukeboxSelection();
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<No music files found>");
    EXPECT_FALSE(form->IsMusicChecked());
    EXPECT_EQ(PiecesStarted(), 0);
}

TEST_F(Jukebox, AMissingFolderFallsBackToTheMusicFolder) {
    // The folder does not exist, so the pick must come from the Music folder's tunes instead.
    form->SetMusicFolder("NoSuchFolder");
    form->NextJukeboxSelection();
    EXPECT_TRUE(IsTune(form->m_strMusicTitlePlaying));
}

TEST_F(Jukebox, ABusyDeviceIsReportedAndStopsTheTimer) {
    audio().musicDeviceBusy = true;
    form->NextJukeboxSelection();
    // Next restarts the timer after the attempt, as the key does; the title tells what happened.
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<MIDI device already in use>");
    EXPECT_FALSE(opts->m_flgMusicPlaying);
}

TEST_F(Jukebox, OnlyTheFirstFiveHundredEntriesOfAFolderAreWalked) {
    // 600 tunes, alternating ".MID" and ".mid"; exactly 500 come back, so the limit counts entries
    // walked and both cases count as tunes.
    for (int i = 0; i < 600; ++i) WriteFile(g.home() / "Big" / ("t" + std::to_string(i) + (i % 2 ? ".MID" : ".mid")), "MThd");
    EXPECT_EQ(SoundForm::ListSongs("Big").size(), 500u);
    for (int i = 0; i < 300; ++i) WriteFile(g.home() / "Mixed" / ("n" + std::to_string(i) + ".txt"), "x");
    for (int i = 0; i < 300; ++i) WriteFile(g.home() / "Mixed" / ("m" + std::to_string(i) + ".mid"), "MThd");
    // With 300 text files and 300 tunes walked in no set order, 500 entries contain at least 500 −
    // 300 = 200 tunes and at most 300; the trailing backslash on the folder name must also be
    // accepted.
    std::vector<std::string> songs = SoundForm::ListSongs("Mixed\\");
    EXPECT_LE(songs.size(), 300u);
    EXPECT_GE(songs.size(), 200u);   // at least the tunes among 500 of the 600 entries
    for (const std::string& s : songs) EXPECT_EQ(s.substr(s.size() - 4), ".mid");
}

TEST_F(Jukebox, MinimisingClosesThePieceAndRestoringStartsAgain) {
    form->NextJukeboxSelection();
    ASSERT_TRUE(audio().IsMusicPlaying());
    g.host->minimized = true;
    // One poll while minimised must be enough to close the piece.
    form->PollSoundTimer(g.host->TickCount());
    EXPECT_FALSE(audio().IsMusicPlaying());
    g.host->minimized = false;
    Wait(3);
    EXPECT_TRUE(audio().IsMusicPlaying());
    // The piece restarted after restoring counts as a second start.
    EXPECT_EQ(PiecesStarted(), 2);
}

TEST_F(Jukebox, NoPieceStartsWhileASynchronousSoundHoldsBufferZero) {
    form->ChooseMethod("DirectX");
    dx->SoundLoadDX("Sounds\\Larkspire.wav", 0);
    audio().soundMs = 60000;
    // Each sound lasts 60000 ms, so the start-up sound in buffer zero is still playing when the
    // next piece is asked for.
    dx->SoundPlayDX(0, false);
    form->NextJukeboxSelection();
    EXPECT_EQ(PiecesStarted(), 0);
}

}  // namespace

namespace {

TEST_F(Jukebox, MusicOptionsStopAndStartTheJukebox) {
    Game().Eng->m_strGameState = "NewHand";
    form->NextJukeboxSelection();
    ASSERT_TRUE(audio().IsMusicPlaying());
    // A saved game's option list with the music off.
    opts->SetOptsString("Music:!Music");
    EXPECT_FALSE(form->IsMusicChecked());
    EXPECT_FALSE(audio().IsMusicPlaying());
    Wait(3);
    // Turning the music off stopped the piece, and waiting starts no new one, so the count stays
    // at one.
    EXPECT_EQ(PiecesStarted(), 1);
    // The sound menu's choice of music and sounds.
    opts->SetOpt("SoundAndMusic", "MS");
    Wait(3);
    // "MS" turns the music back on, and the waits then start a second piece.
    EXPECT_EQ(PiecesStarted(), 2);
    // "S" alone keeps the sounds but switches the music off and stops the piece playing.
    opts->SetOpt("SoundAndMusic", "S");
    EXPECT_FALSE(audio().IsMusicPlaying());
    EXPECT_EQ(form->m_strMusicTitlePlaying, "<MIDI jukebox disabled>");
}

}  // namespace
