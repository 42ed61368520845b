#pragma once

// The browser of recordings: the recordings folder's WAV files, newest first, with their
// lengths; "Play" plays the selected one on the chosen sound-card output, "Stop" ends it.

#include <QDialog>

class CWavPlayer;
class QLabel;
class QTreeWidget;

class CAudioGrabberBrowser : public QDialog {
    Q_OBJECT
public:
    explicit CAudioGrabberBrowser(QWidget* pParent = nullptr);

    // Reads the folder again.
    void Refresh();
    QStringList FileNames() const;
    // Plays the file of that name; an error shows in the window.
    bool Play(const QString& strName);
    CWavPlayer& Player() { return *m_pPlayer; }

private:
    QTreeWidget* m_pList = nullptr;
    QLabel* m_pState = nullptr;
    CWavPlayer* m_pPlayer = nullptr;
};
