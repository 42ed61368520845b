#pragma once

// "Remote Connection": the thin window in which a radio on a remote server's serial port
// is chosen. It connects and logs in through the remote link (the CAT engine's transport),
// lists the server's ports, keeps previous connections and loads and saves single
// connections as ".rem" files (RemoteConnectionFile.h, RemoteConnectionList.h).
// InstallRemoteConnectionDialog() makes it the dialog the engine shows for the port
// "Remote".

#include "rig/cat/PortTransport.h"
#include "rig/shell/RemoteConnectionList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

class CRemoteInitDlg : public QDialog {
    Q_OBJECT
public:
    CRemoteInitDlg(QWidget* pParent, CPortTransport& transport);

    void Connect();
    void accept() override;
    void reject() override;
    bool LoadFile(const QString& strPath);
    bool SaveFile(const QString& strPath);
    void SelectRecord(int nRow);
    void RemoveRecord();
    CRemoteChoice Choice() const;

    // Error boxes ("COM Port"); tests replace it.
    static std::function<void(const QString& strCaption, const QString& strText)> s_fnErrorBox;

    QLineEdit* m_pAddress;
    QLineEdit* m_pPort;
    QLineEdit* m_pUser;
    QLineEdit* m_pPassword;
    QCheckBox* m_pSave;
    QCheckBox* m_pUdp;
    QPushButton* m_pConnect;
    QComboBox* m_pRadioPort;
    QCheckBox* m_pEnable;
    QComboBox* m_pPttPort;
    QRadioButton* m_apEscape[3];
    QTreeWidget* m_pPrevious;
    QLabel* m_pStatus;
    QPushButton* m_pOk;
    QPushButton* m_pRestart;

private:
    void TakeFields();
    void ShowFields();
    void OnFieldChanged();
    void ShowPortGroup(bool bShow);
    void FillPrevious();

    CPortTransport& m_transport;
    SRemoteInitOptions m_options;
    CRemoteConnectionList m_list;
    QString m_strServerInfo;
    QWidget* m_pPortGroup;
};

void InstallRemoteConnectionDialog();
