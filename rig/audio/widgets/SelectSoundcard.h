#pragma once

// The modal sound-card choice: the input and output among the machine's devices ("Default"
// for the system's own choice). OK stores both names in the settings set and sends
// "RegisteredMessage::nMsgNewSettings" to the window given.

#include <QDialog>

class QComboBox;

class CSelectSoundcard : public QDialog {
    Q_OBJECT
public:
    CSelectSoundcard(QObject* pNotify, QWidget* pParent = nullptr);
    void accept() override;

private:
    QObject* m_pNotify;
    QComboBox* m_pInput = nullptr;
    QComboBox* m_pOutput = nullptr;
};
