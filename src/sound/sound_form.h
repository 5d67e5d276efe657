#pragma once
// The sound side of the game: the eighteen sound slots, the playback method,
// what each slot holds once loaded, the music jukebox and the taunt settings.
// The settings dialog (frmSounds) is a window over this object; the game logic
// uses it without a window. One per set of game objects, loaded on first use.
//
// The slots' names and on/off marks, the music switch and folder, autostart and
// the taunt settings are the option values kept by clsOpts; this object reads
// and writes them there, so option lists, saved games and the dialog agree.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SoundForm {
public:
    static constexpr int NUM_SLOTS = 18;
    static constexpr const char* kMusicAlias = "Ravazo_Zuzevavidu";
    static constexpr int kMaxSongs = 500;

    // ---- Slots (check box and name field of each) ----
    std::string SlotName(int slot) const;
    void SetSlotName(int slot, const std::string& name);
    bool IsSlotChecked(int slot) const;
    // Checking removes a leading "-" from the name, unchecking adds one.
    void SetSlotChecked(int slot, bool on);
    bool IsSlotEnabled(int slot) const { return Valid(slot) && m_aflgSlotEnabled[Index(slot)]; }
    // The label the dialog shows for a slot; empty for the hidden ones.
    static std::string SlotLabel(int slot);
    static std::string DefaultSlotName(int slot);

    // ---- Loading ----
    // Chooses the method, checks the devices and loads all slots; true when every
    // enabled slot loaded (and when sound is disabled).
    bool LoadSoundBuffers(bool disable);
    // "OFF", "FILE", "DX", "MCI" or "MEMORY" (the file's bytes held here).
    std::string PlayForm(int slot) const { return Valid(slot) ? m_astrPlayForm[Index(slot)] : "OFF"; }
    std::string SlotPath(int slot) const { return Valid(slot) ? m_astrPath[Index(slot)] : std::string(); }
    const std::vector<uint8_t>& SlotImage(int slot) const;
    bool IsSoundDisabled() const { return m_flgSoundDisabled; }
    // False until sounds were loaded with a working output: until then the slot
    // ticks (or the music box) say what this session can do, not what the person chose.
    bool SlotsAreChosen() const { return m_flgSlotsChosen; }
    bool MusicIsChosen() const { return m_flgMusicChosen; }

    // ---- Dialog state ----
    std::string m_strHeading = "Uncheck below to disable or click to change:";
    bool m_flgDisableAutoPreview = false;
    bool m_flgMusicBoxEnabled = true;
    bool m_flgTauntBoxEnabled = true;
    bool m_flgToggleEnabled = true;
    bool m_flgPreviewButtonsEnabled = true;
    bool m_flgPreviewing = false;
    std::array<bool, NUM_SLOTS> m_aflgEdited{};
    // The enable/disable-all switch: false in the "disable" position.
    bool m_flgToggleEnables = false;
    std::string ToggleCaption() const { return m_flgToggleEnables ? "&Enable All" : "&Disable All"; }
    // Flips the enable/disable-all switch and applies it, as the dialog's button does.
    void RunToggle();
    // The switch and then OK: every sound and the music off, or on again.
    void toggleAllSound();
    bool isAllSoundDisabled() const;
    // The method in force, by its stored word ("DirectX", "MCI", "File", "Sync", "Async");
    // settings and game files keep these words, the dialog shows MethodLabel of them.
    std::string MethodText() const;
    static const std::vector<std::string>& MethodWords();
    // What a method does, as the dialog's list names it; empty for an unknown word.
    static std::string MethodLabel(const std::string& method);
    // Leaving the method list: choose that method and reload.
    void ChooseMethod(const std::string& text);
    // Activation: remembers the sound options for Cancel.
    void Activate();
    // OK: false when some slot failed to load (the dialog stays open).
    bool Ok();
    void Cancel();
    // Plays a slot as the dialog previews it (an edited name plays its file).
    void PreviewSound(int slot);
    // The dialog's choices kept in the settings store ("Sounds"/"SoundOpts", the sound
    // option items that differ from the defaults), so they outlive the running game.
    void SaveSoundSettings() const;
    void RestoreSoundSettings();
    // "Adjust &volumes..." (Ctrl+A, the menu, the dialog's "&Volumes"): the game's own
    // volume window, through the host.
    void AdjustVolumes();
    // The loudness of the sound effects and of the music in percent (0..100), kept in
    // the settings store ("Sounds"/"EffectsVolume" and "MusicVolume", default 100).
    int EffectsVolume() const;
    int MusicVolume() const;
    // Stores a loudness and applies it to the speakers at once.
    void SetEffectsVolume(int percent);
    void SetMusicVolume(int percent);
    // Hands the stored loudness to the speakers (every load of the sounds does).
    void ApplyVolumes() const;
    // The desktop's own mixer program when one is installed (its path), else empty.
    static std::string FindDesktopMixer();
    // Starts the desktop's mixer; its path, or empty (with a message) when there is none.
    std::string OpenDesktopMixer();
    // The method word stored when the dialog unloads ("DX", "MCI", "Sync", "File", "Async").
    std::string PlaybackSetting() const;
    void SavePlaybackSetting() const;

    // ---- Music ----
    bool IsMusicChecked() const;
    // The music box's click handler: on starts the sound timer, off closes the piece.
    void SetMusicChecked(bool on);
    std::string MusicFolder() const;
    void SetMusicFolder(const std::string& folder);
    bool AutoStartNext() const;
    std::string m_strMusicTitlePlaying = "<MIDI jukebox warming up>";
    std::vector<std::string> m_astrSongs;
    int m_iNumMidis = 0;
    // The hidden "now playing" menu item's caption, shown on the score pad.
    std::string m_strNowPlaying = "None";
    // Advances the jukebox: a random piece, or (select) the request list / the piece chosen in it.
    void PlayNextMidiSong(bool select, bool clear);
    // "&Next jukebox selection" and "&Request jukebox selection".
    void NextJukeboxSelection();
    void RequestJukeboxSelection();
    // Title chosen in the request list while it shows (empty when it is not showing).
    std::string m_strRequestChoice;
    bool m_flgRequestShowing = false;
    void StopMusic();
    // The sound timer; the game's waits run its ticks.
    bool m_flgSoundTimerOn = false;
    uint32_t m_timerLast = 0;
    void StartSoundTimer();
    void StopSoundTimer() { m_flgSoundTimerOn = false; }
    // Runs the timer's ticks that are due at this tick count.
    void PollSoundTimer(uint32_t now);
    void SoundTimerTick();
    // When the dialog closes: the now-playing caption follows the title.
    void RefreshNowPlaying();
    // The jukebox's folder after tidying (ends with "\").
    std::string TidyMusicFolder(std::string folder) const;
    // The song list of a folder (at most 500 entries walked, ".mid" kept).
    static std::vector<std::string> ListSongs(const std::string& folder);

    // ---- Taunts ----
    double TauntFrequency() const;
    std::string TauntTextFileName() const;

private:
    static bool Valid(int slot) { return slot >= 0 && slot < NUM_SLOTS; }
    static size_t Index(int slot) { return static_cast<size_t>(slot); }
    bool m_flgSoundDisabled = false;
    bool m_flgSlotsChosen = false;
    bool m_flgMusicChosen = false;
    std::array<bool, NUM_SLOTS> m_aflgSlotEnabled{true, true, true, true, true, true, true, true, true,
                                                  true, true, true, true, true, true, true, true, true};
    std::array<std::string, NUM_SLOTS> m_astrPath{};
    // Nothing plays before the first load.
    std::array<std::string, NUM_SLOTS> m_astrPlayForm{"OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF",
                                                      "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF"};
    std::array<std::vector<uint8_t>, NUM_SLOTS> m_images{};
    std::string m_strKeptOpts;
    bool m_flgMinimizedStop = false;
};

// The sound form of the current game objects, loaded on first use; null without a game.
SoundForm* GetSoundForm();
// The form only when it has been loaded already.
SoundForm* LoadedSoundForm();
void UnloadSoundForm();

// Set each second by the sound timer; the next Delay advances the jukebox.
extern bool g_musicTickPending;
