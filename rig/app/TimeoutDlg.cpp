#include "rig/app/TimeoutDlg.h"

#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTimeoutDlg::CTimeoutDlg(QWidget* pOwner, QObject* pFrameMessages) : QDialog(pOwner), m_pFrameMessages(pFrameMessages)
{
    setObjectName("TimeoutDlg");
    setWindowTitle("Connection Timeout");
    m_pText = new QLabel(this);
    m_pText->setObjectName("TimeoutText");
    m_pText->setWordWrap(true);
    auto* pClose = new QPushButton("Close Connection", this);
    pClose->setObjectName("CloseConnection");
    auto* pOk = new QPushButton("OK", this);
    pOk->setObjectName("OK");
    pOk->setDefault(true);
    connect(pClose, &QPushButton::clicked, this, &CTimeoutDlg::OnCloseConnection);
    connect(pOk, &QPushButton::clicked, this, &QDialog::hide);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pClose);
    pButtons->addWidget(pOk);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pText);
    pLayout->addLayout(pButtons);
    setMinimumWidth(420);
}

void CTimeoutDlg::SetPort(int nPort, const QString& strText)
{
    m_nPort = nPort;
    m_pText->setText(strText);
}

QString CTimeoutDlg::Text() const
{
    return m_pText->text();
}

void CTimeoutDlg::OnCloseConnection()
{
    hide();
    if (QObject* pFrame = m_pFrameMessages) {
        SendRegisteredMessage(pFrame, RigMessage::nMsgCloseRadio, 0, m_nPort);
        SendRegisteredMessage(pFrame, RigMessage::nMsgCommsTimeout, static_cast<uintptr_t>(m_nPort) << 16, 0);
    }
}
