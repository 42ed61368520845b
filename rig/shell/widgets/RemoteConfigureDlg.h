#pragma once

// "Remote Server Configure": a thin window over CRemoteServerSettings. The ports offered
// are the computer's serial ports (COM<n> whose device is present) plus the ones already
// shared; "OK" writes the server key, "Cancel" writes nothing.

#include "rig/shell/RemoteServerSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;

class CRemoteConfigureDlg : public QDialog {
    Q_OBJECT
public:
    // fnPorts: the computer's present serial ports (tests give their own).
    explicit CRemoteConfigureDlg(QWidget* pParent = nullptr, std::function<QStringList()> fnPorts = {});

    void accept() override;

    // Controls, by the names the window gives them.
    QCheckBox* m_pShareAll;
    QListWidget* m_pPorts;
    QLineEdit* m_pTcpPort;
    QPlainTextEdit* m_pWelcome;
    QTreeWidget* m_pUsers;
    QLineEdit* m_pName;
    QLineEdit* m_pPassword;
    QCheckBox* m_pAllowTx;
    QCheckBox* m_pAllowMacros;

    void AddOrUpdateUser();
    void RemoveUser();
    bool ImportLegacy(const QString& strPath);
    QString m_strError;

private:
    void Fill();
    void FillUsers();
    void OnUserSelected();

    CRemoteServerSettings m_settings;
    QStringList m_lstPorts;
    bool m_bGuard = false;
};
