#pragma once

// "Remote Connection": the remote link status window, thin over CRemoteLinkStatus. The
// remote link posts its activity and statistics ("RegisteredMessage::nMsgRemoteStatus")
// and the remote time-zone bias ("RegisteredMessage::nMsgSetTime") to Receiver(); the
// refresh buttons post "RegisteredMessage::nMsgRefreshAll" to the owner.

#include "rig/shell/RemoteLinkStatus.h"

#include <QDialog>
#include <QPointer>

class CRegisteredMessageReceiver;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTimer;

class CRemoteStatusDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRemoteStatusDlg(QObject* pOwner, QWidget* pParent = nullptr);
    QObject* Receiver() const;

    QLabel* m_pRoundTrip;
    QLabel* m_pSend;
    QLabel* m_pReceive;
    QLabel* m_pIndicator;
    QProgressBar* m_pRoundTripBar;
    QProgressBar* m_pSendBar;
    QProgressBar* m_pReceiveBar;
    QComboBox* m_pInterval;
    QRadioButton* m_pAsync;
    QRadioButton* m_pSync;
    QCheckBox* m_apRead[6];

    static unsigned int RefreshAllMessage();

private:
    void Show();
    void SaveOptions();

    QPointer<QObject> m_pOwner;
    CRegisteredMessageReceiver* m_pReceiver;
    CRemoteLinkStatus m_status;
    SRemotePollOptions m_options;
    QTimer* m_pSilence;
};
