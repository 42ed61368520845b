#pragma once

// The volume (0 to 100) and mute of the rig program's sound output, one process-wide
// object. Everything the program plays on the chosen output takes its volume from here
// and follows each change. Kept in section "Options" as "CVolumeDialog::m_nVolume" and
// "CVolumeDialog::m_bMute".

#include <QObject>

class COutputVolume : public QObject {
    Q_OBJECT
public:
    static COutputVolume& Instance();

    int Volume() const { return m_nVolume; }
    bool IsMuted() const { return m_bMute; }
    void SetVolume(int nVolume);
    void SetMuted(bool bMute);
    // The linear gain a player applies: 0 while muted.
    double Gain() const;
    // Reads the stored values again.
    void Load();

signals:
    void Changed();

private:
    COutputVolume();

    int m_nVolume = 100;
    bool m_bMute = false;
};
