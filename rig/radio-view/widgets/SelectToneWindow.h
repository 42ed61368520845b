#pragma once

// Tone selection of a radio window: the model's CTCSS tone list; choosing a tone reports
// the window's mode and the tone's index. Mode 0 is the receive tone and mode 1 the
// transmit tone (non-modal windows kept by the radio window); mode 2 is the modal CTCSS
// dialog of the FT-847 family, which lives for one use.

#include <QDialog>

class QListWidget;

class CSelectToneWindow : public QDialog {
    Q_OBJECT
public:
    enum Mode { Receive = 0, Transmit = 1, Ft847Family = 2 };

    CSelectToneWindow(int nMode, const QString& strModel, QWidget* pParent = nullptr);
    int Mode() const { return m_nMode; }
    QStringList Tones() const;
    // Chooses the tone of that index (a double click or "OK" on the list does the same).
    void ChooseTone(int nIndex);

signals:
    void ToneChosen(int nMode, int nIndex);

private:
    int m_nMode;
    QListWidget* m_pTones = nullptr;
};
