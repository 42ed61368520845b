#pragma once

// The memory-channel window of a radio window: the user picks a channel within the model's
// range and the window reports it; the radio window then selects that channel on the radio.
// One window per radio window, kept from its first use; later presses only raise it.

#include <QDialog>

class QSpinBox;

class CMemoryChannelWindow : public QDialog {
    Q_OBJECT
public:
    CMemoryChannelWindow(int nFirst, int nLast, QWidget* pParent = nullptr);
    int FirstChannel() const;
    int LastChannel() const;
    // The "Select" button: reports the channel shown.
    void SelectChannel(int nChannel);

signals:
    void ChannelChosen(int nChannel);

private:
    QSpinBox* m_pChannel = nullptr;
};
