#pragma once

// The keyer pane: the speed control over the keyer's speed range, shown as "%d wpm",
// on top of CWinKeyLink (the keyer window's side of the keyer threads).

#include <QWidget>

class CWinKeyLink;
class QLabel;
class QSlider;

class CWinKeyDlg : public QWidget {
    Q_OBJECT
public:
    explicit CWinKeyDlg(QWidget* pParent = nullptr);

    CWinKeyLink& Link() { return *m_pLink; }
    QSlider* SpeedControl() const { return m_pSpeed; }
    QString SpeedText() const;

private:
    void ShowSpeed(int nWpm);

    CWinKeyLink* m_pLink = nullptr;
    QSlider* m_pSpeed = nullptr;
    QLabel* m_pSpeedText = nullptr;
};
