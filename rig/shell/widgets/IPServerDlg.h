#pragma once

// "IP Server": the settings of the text-command server (port, start with the program,
// same-PC connections only, the access password), its state, and starting and stopping it
// by hand. Thin over CIpCommandServer and CIpServerSettings.

#include "rig/shell/IpServerSettings.h"

#include <QDialog>

class CIpCommandServer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class CIPServer : public QDialog {
    Q_OBJECT
public:
    CIPServer(CIpCommandServer& server, CIpServerSettings& settings, QWidget* pParent = nullptr);

    // The 250 ms tick: the status line and the Start and Stop buttons follow the server.
    void OnTimer();
    void OnStart();
    void OnStop();
    // "Same PC connections only" clicked: takes effect at once, restarting a running server.
    void OnSamePcClicked();
    // Stores the settings, saves them and closes.
    void OnOK();

    QLineEdit* m_pPort;
    QLabel* m_pDefault;
    QCheckBox* m_pStartWithProgram;
    QCheckBox* m_pSamePcOnly;
    QLineEdit* m_pPassword;
    QLabel* m_pStatus;
    QLabel* m_pError;
    QPushButton* m_pStart;
    QPushButton* m_pStop;
    QPlainTextEdit* m_pHostInfo;
    QPushButton* m_pOK;

private:
    void UpdateOK();
    void ShowServerError();

    CIpCommandServer& m_server;
    CIpServerSettings& m_settings;
    QTimer* m_pTimer;
    int m_nShownState = -1;
};
