#pragma once

// The warning window of one port whose radio stopped answering: the port's text, "OK" to
// hide it and "Close Connection", which closes the radio on that port through the main
// frame ("RegisteredMessage::nMsgCloseRadio") and clears the port's count at once
// ("RegisteredMessage::nMsgCommsTimeout" with lParam 0).

#include <QDialog>

class QLabel;

class CTimeoutDlg : public QDialog {
    Q_OBJECT
public:
    // pFrameMessages: the main frame's receiver of registered messages.
    CTimeoutDlg(QWidget* pOwner, QObject* pFrameMessages);
    void SetPort(int nPort, const QString& strText);
    int Port() const { return m_nPort; }
    QString Text() const;

private:
    void OnCloseConnection();

    QLabel* m_pText = nullptr;
    QObject* m_pFrameMessages = nullptr;
    int m_nPort = 0;
};
