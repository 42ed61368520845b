#pragma once

// The level window of a sound-card input: kind 0 line-in ("Line-in Level"), kind 1
// microphone ("Microphone Level"). It shows the peak level of the input chosen in the
// settings at the time the window was made, while it is visible.

#include <QDialog>

class CLevelMeter;
class QLabel;
class QProgressBar;

class CInputDialog : public QDialog {
    Q_OBJECT
public:
    enum Kind { kLineIn = 0, kMicrophone = 1 };
    CInputDialog(int nKind, QWidget* pParent = nullptr);

    int Kind() const { return m_nKind; }
    // The settings' input name the window shows (empty: the default input).
    QString InputName() const { return m_strInput; }
    int Level() const;

protected:
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    int m_nKind;
    QString m_strInput;
    CLevelMeter* m_pMeter = nullptr;
    QProgressBar* m_pBar = nullptr;
    QLabel* m_pState = nullptr;
};
