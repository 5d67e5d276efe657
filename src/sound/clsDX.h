#pragma once
// Sound buffers and the playback method in use.
class clsDX {
public:
    bool m_flgUseDirectSound = true;
    bool m_flgUseMci = false;
    bool m_flgSyncPlay = false;
    bool m_flgFilePlay = false;

    // Loads every sound slot; with sound off, all slots and the music are switched off.
    void LoadSoundBuffers(bool soundOff) { m_flgSoundOff = soundOff; }
    bool m_flgSoundOff = false;

    static clsDX Method(bool directSound, bool mci, bool sync, bool file) {
        clsDX d;
        d.m_flgUseDirectSound = directSound;
        d.m_flgUseMci = mci;
        d.m_flgSyncPlay = sync;
        d.m_flgFilePlay = file;
        return d;
    }
};
