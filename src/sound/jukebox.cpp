// The music jukebox: MIDI pieces from a folder, one after another, advanced by
// the sound timer through the music tick of the game's waits.
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/waits.h"
#include "options/clsOpts.h"
#include "stats/profile.h"
#include "sound/audio.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

// Set by SoundTimerTick when a piece has ended and buffer 0 is silent, and cleared at the start of
// PlayNextMidiSong. It sits outside the unnamed namespace, so other files can reach it.
bool g_musicTickPending = false;

namespace {

// Null without a game, so every option read below falls back to a default.
clsOpts* Opts() { return HasGame() ? Game().Opts.get() : nullptr; }

// Buffer 0 plays the file sounds the game waits for; the music holds off while it sounds.
bool Buffer0Playing() { return HasGame() && Game().DX && Game().DX->IsBufferStillPlaying(0); }

// A folder named relative to the program folder (or a full path) as it is on disk; empty when missing.
fs::path FindFolder(const std::string& folder) {
    if (folder.empty() || !HasGame()) return {};
    std::error_code ec;
    fs::path given(folder);
    // An absolute path is checked directly, and a relative one is resolved through GameFileFind.
    // The error_code makes a failed check return empty instead of throwing.
    if (given.is_absolute()) return fs::is_directory(given, ec) ? given : fs::path();
    fs::path found = GameFileFind(folder);
    return !found.empty() && fs::is_directory(found, ec) ? found : fs::path();
}

std::string StripTrailingSlash(std::string folder) {
    // Removes only one separator: "Music//" becomes "Music/".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

bool EndsWithMid(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".mid";
}

}  // namespace

bool SoundForm::IsMusicChecked() const {
    clsOpts* opts = Opts();
    return opts && opts->m_flgMusicOn;
}

void SoundForm::SetMusicChecked(bool on) {
    clsOpts* opts = Opts();
    if (!opts) return;
    opts->m_flgMusicOn = on;
    if (on) {
        // Turning music on empties the song list and restarts the timer, so the next tick picks a
        // piece afresh.
        m_astrSongs.clear();
        m_iNumMidis = 0;
        StartSoundTimer();
    } else {
        // Status words are written in angle brackets; RefreshNowPlaying shows them without the
        // "NOW PLAYING" prefix.
        m_strMusicTitlePlaying = "<MIDI jukebox disabled>";
        StopSoundTimer();
        StopMusic();
        // The tune's name leaves the status bar with the music.
        RefreshTable();
        PumpEvents();
    }
}

std::string SoundForm::MusicFolder() const {
    clsOpts* opts = Opts();
    // Without options, the folder is "Music".
    return opts ? opts->m_strMusic : std::string("Music");
}

void SoundForm::SetMusicFolder(const std::string& folder) {
    if (clsOpts* opts = Opts()) opts->m_strMusic = folder;
    m_astrSongs.clear();
    m_iNumMidis = 0;
}

bool SoundForm::AutoStartNext() const {
    clsOpts* opts = Opts();
    // Without options, the next piece starts by itself.
    return !opts || opts->m_flgAutoNextSong;
}

void SoundForm::StopMusic() {
    if (HasGame()) Host().Audio().StopMusic();
    if (clsOpts* opts = Opts()) opts->m_flgMusicPlaying = false;
}

void SoundForm::StartSoundTimer() {
    m_flgSoundTimerOn = true;
    m_timerLast = HasGame() ? Host().TickCount() : 0;
}

std::string SoundForm::TidyMusicFolder(std::string folder) const {
    folder = StripTrailingSlash(folder);
    // A missing folder falls back to "Music", and the result always ends in a backslash: "Tunes/"
    // gives "Tunes\". ListSongs strips the backslash again before looking the folder up.
    if (FindFolder(folder).empty()) folder = "Music";
    return folder + "\\";
}

std::vector<std::string> SoundForm::ListSongs(const std::string& folder) {
    std::vector<std::string> songs;
    fs::path dir = FindFolder(StripTrailingSlash(folder));
    if (dir.empty()) return songs;
    std::error_code ec;
    int walked = 0;
    // The walked count covers every entry, not only ".mid" files, so at most kMaxSongs entries are
    // looked at. A directory error ends the walk with what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end && walked < kMaxSongs; it.increment(ec), ++walked) {
        const std::string name = it->path().filename().string();
        if (EndsWithMid(name)) songs.push_back(name);
    }
    return songs;
}

void SoundForm::PlayNextMidiSong(bool select, bool clear) {
    if (!HasGame()) return;
    IHost& host = Host();
    const clsEngRummy* eng = Game().Eng.get();
    // No music is started while the window is minimised, a new game is flagged or buffer 0 plays.
    if (host.IsMainWindowMinimized() || (eng && eng->m_flgNewGame) || Buffer0Playing()) return;
    host.SetBusyCursor(true);
    g_musicTickPending = false;
    // The pending tick has already been cleared, so a buffer-0 sound that starts meanwhile drops
    // this change until the timer sets the flag again.
    if (Buffer0Playing()) return host.SetBusyCursor(false);
    if (!IsMusicChecked()) {
        m_strMusicTitlePlaying = "<MIDI jukebox disabled>";
        StopSoundTimer();
        return host.SetBusyCursor(false);
    }
    std::string folder = TidyMusicFolder(MusicFolder());
    std::string title;
    // The status line is saved here and restored on every way out below.
    std::string status = CurrentStatusText();
    // The request branch calls back in with m_flgRequestShowing set, so the chosen title is played
    // without listing the folder again.
    if (select && m_flgRequestShowing) {
        title = m_strRequestChoice;
    } else {
        SetStatusText("Jukebox is changing your play selection...");
        m_astrSongs = ListSongs(folder);
        if (m_astrSongs.empty()) {
            // An empty folder gets one more try after a Delay, then the "Music" folder is tried.
            Delay(-1, 2);
            m_astrSongs = ListSongs(folder);
        }
        if (m_astrSongs.empty()) {
            folder = "Music\\";
            m_astrSongs = ListSongs(folder);
        }
        m_iNumMidis = static_cast<int>(m_astrSongs.size());
        if (m_iNumMidis == 0) {
            // Finding no pieces anywhere turns the music option off.
            if (clsOpts* opts = Opts()) opts->m_flgMusicOn = false;
            m_strMusicTitlePlaying = "<No music files found>";
            SetStatusText(status);
            return host.SetBusyCursor(false);
        }
        if (select) {
            SetStatusText(status);
            host.SetBusyCursor(false);
            // The list is shown sorted, with the piece now playing preselected when its title is
            // real rather than a bracketed status word.
            std::vector<std::string> sorted = m_astrSongs;
            std::sort(sorted.begin(), sorted.end());
            int selected = 0;
            if (!m_strMusicTitlePlaying.empty() && m_strMusicTitlePlaying[0] != '<') {
                auto it = std::find(sorted.begin(), sorted.end(), m_strMusicTitlePlaying);
                if (it != sorted.end()) selected = static_cast<int>(it - sorted.begin());
            }
            const int chosen = host.ChooseFromList(
                "Jukebox request",
                "Select your request from the dropdown selection list below (type first few letters to jump to a song):",
                sorted, selected);
            // Cancelling (a negative index) or choosing the piece already playing leaves the music
            // as it is.
            if (chosen >= 0 && chosen < static_cast<int>(sorted.size()) &&
                sorted[static_cast<size_t>(chosen)] != m_strMusicTitlePlaying) {
                m_flgRequestShowing = true;
                m_strRequestChoice = sorted[static_cast<size_t>(chosen)];
                PlayNextMidiSong(true, false);
                m_flgRequestShowing = false;
                m_strRequestChoice.clear();
            }
            return;
        }
        // A random piece from the list; the same piece can come up twice in a row.
        title = m_astrSongs[static_cast<size_t>(RandomInt(0, m_iNumMidis - 1, 0))];
    }
    if (title.empty()) {
        SetStatusText(status);
        return host.SetBusyCursor(false);
    }
    m_strMusicTitlePlaying = title;
    // The folder is looked up anew on each try, so a folder that appears during the Delay is
    // found.
    auto findSong = [&] {
        fs::path dir = FindFolder(StripTrailingSlash(folder));
        std::error_code ec;
        return dir.empty() || !fs::is_regular_file(dir / title, ec) ? fs::path() : dir / title;
    };
    fs::path path = findSong();
    if (path.empty()) {
        Delay(-1, 2);
        path = findSong();
    }
    if (path.empty()) {
        // A missing piece shows as, for example, "<Song.mid not found>".
        m_strMusicTitlePlaying = "<" + title + " not found>";
        SetStatusText(status);
        return host.SetBusyCursor(false);
    }
    m_strNowPlaying = "NOW PLAYING: " + title;
    RefreshTable();
    IAudio& audio = host.Audio();
    audio.StopMusic();
    // Both the start and the playing check must succeed; otherwise the device is reported busy and
    // the timer stops.
    if (audio.PlayMusic(path.string()) && audio.IsMusicPlaying()) {
        if (clsOpts* opts = Opts()) opts->m_flgMusicPlaying = true;
        StartSoundTimer();
    } else {
        m_strMusicTitlePlaying = "<MIDI device already in use>";
        if (clsOpts* opts = Opts()) opts->m_flgMusicPlaying = false;
        StopSoundTimer();
    }
    SetStatusText(status);
    host.SetBusyCursor(false);
}

void SoundForm::NextJukeboxSelection() {
    if (!IsMusicChecked()) {
        SetMusicChecked(true);
        // The choice to turn music on is saved for this player, so it holds at the next start.
        SaveSetting("Game Options", GetMyOfflineName() + "-MusicOn", "True");
    }
    // The timer is stopped during the change so no tick fires in the middle. Restarting it
    // afterwards resets m_timerLast, giving the new piece a full second before it is polled.
    StopSoundTimer();
    PlayNextMidiSong(false, false);
    StartSoundTimer();
}

void SoundForm::RequestJukeboxSelection() {
    if (!IsMusicChecked()) {
        SetMusicChecked(true);
        SaveSetting("Game Options", GetMyOfflineName() + "-MusicOn", "True");
    }
    StopSoundTimer();
    PlayNextMidiSong(true, false);
    StartSoundTimer();
}

void SoundForm::PollSoundTimer(uint32_t now) {
    if (!HasGame()) return;
    IHost& host = Host();
    // Minimising closes the piece; restoring runs the music box's handler again.
    if (host.IsMainWindowMinimized()) {
        if (IsMusicChecked() && host.Audio().IsMusicPlaying()) {
            StopMusic();
            // The flag marks that minimising stopped the music; on restore, SetMusicChecked(true)
            // clears the list and restarts the timer.
            m_flgMinimizedStop = true;
        }
        return;
    }
    if (m_flgMinimizedStop) {
        m_flgMinimizedStop = false;
        if (IsMusicChecked()) SetMusicChecked(true);
    }
    // The signed difference survives the tick counter wrapping. With m_timerLast 0xFFFFFF00 and
    // now 0x00000300 it is 0x400 = 1024, so the tick runs.
    if (!m_flgSoundTimerOn || static_cast<int32_t>(now - m_timerLast) < 1000) return;
    m_timerLast = now;
    SoundTimerTick();
}

void SoundForm::SoundTimerTick() {
    if (!HasGame() || !Game().DX || !IsMusicChecked()) return;
    IAudio& audio = Host().Audio();
    // While a piece still plays there is nothing to do.
    if (audio.IsMusicPlaying()) return;
    if (clsOpts* opts = Opts()) opts->m_flgMusicPlaying = false;
    if (!AutoStartNext()) {
        m_strMusicTitlePlaying = "<MIDI jukebox waiting for selection>";
        return;
    }
    // The next piece is only asked for, never started here, and only while buffer 0 is silent.
    if (!Buffer0Playing()) g_musicTickPending = true;
}

void SoundForm::RefreshNowPlaying() {
    const std::string& t = m_strMusicTitlePlaying;
    if (!t.empty() && t[0] == '<') {
        // A status word is shown as it is; the score pad shows only real titles.
        m_strNowPlaying = t;
    } else {
        m_strNowPlaying = "NOW PLAYING: " + t;
    }
    RefreshTable();
}
