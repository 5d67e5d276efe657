#pragma once
// Sound buffers played with their status polled, and the playback method in use.
// Buffers 0..17 belong to the slots of the same number; buffer 0 also plays the
// file sounds the game waits for, buffers 18..20 the overlapping file sounds.
// They are channels of the audio layer reached through the host.
#include <string>

class clsDX {
public:
    static constexpr int NUM_BUFFERS = 21;

    // The playback method: at most one of these is set; none set is "Async".
    bool m_flgUseDirectSound = true;
    bool m_flgUseMci = false;
    bool m_flgSyncPlay = false;
    bool m_flgFilePlay = false;
    void SetMethod(bool directSound, bool mci, bool sync, bool file) {
        m_flgUseDirectSound = directSound;
        m_flgUseMci = mci;
        m_flgSyncPlay = sync;
        m_flgFilePlay = file;
    }

    // Loads every sound slot through the sound form; disabled switches all slots and the music off.
    void LoadSoundBuffers(bool soundOff);
    // Set while sound is disabled ("nosound", no device, a crash during the start-up sound).
    bool m_flgSoundOff = false;

    // Creates buffer n from a wave file; false when it still plays, the file is missing
    // or the load fails twice.
    bool SoundLoadDX(const std::string& file, int buffer);
    // Plays a loaded buffer once; with sync, waits (events keep flowing) until it ends.
    void SoundPlayDX(int buffer, bool sync);
    bool IsBufferStillPlaying(int buffer) const;
    void StopPlayback(int buffer);
    bool IsSoundOn(int slot) const;
    bool IsMusicOn() const;
};

// True when the audio layer has an output for the buffers; creates clsDX when missing.
bool HasDirectSound();
