#pragma once

// "Remote Server Configuration": the thin service window over CServerServiceControl. It
// shows the selected server's service state every 250 ms and installs, starts, stops and
// removes the service, opens the remote server's configuration editor, and shows the
// server's log file and last start.

#include "rig/shell/ServerServiceControl.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

class CServiceWindow : public QDialog {
    Q_OBJECT
public:
    // strProgramFolder: where the server programs are installed.
    CServiceWindow(QWidget* pParent, QString strProgramFolder);

    void Refresh();
    const SServerDescription& Selected() const;

    QRadioButton* m_pRemote;
    QRadioButton* m_pSerial;
    QLabel* m_pHeading;
    QLabel* m_pServiceName;
    QLabel* m_pDisplayName;
    QLabel* m_pConfigFile;
    QLabel* m_pLogFile;
    QLabel* m_pStarted;
    QLabel* m_pStatus;
    QPushButton* m_pStart;
    QPushButton* m_pStop;
    QPushButton* m_pInstall;
    QPushButton* m_pRemove;
    QPushButton* m_pConfigure;
    QString m_strLastError;

private:
    void Run(const QString& strCaption, const QString& strError);

    QString m_strProgramFolder;
    QTimer* m_pTimer;
};
