#pragma once

// The volume window of the sound-card output chosen in the settings when it was made: a
// slider over the program's output volume and a mute box, both kept in COutputVolume.

#include <QDialog>

class QCheckBox;
class QSlider;

class CVolumeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CVolumeDialog(QWidget* pParent = nullptr);

    QString OutputName() const { return m_strOutput; }
    // The mute command and its state.
    void ToggleMute();
    bool IsMuted() const;

private:
    QString m_strOutput;
    QSlider* m_pSlider = nullptr;
    QCheckBox* m_pMute = nullptr;
};
