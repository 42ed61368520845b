#include "rig/features/widgets/DStarChat.h"

#include "rig/features/DStarMessage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDStarChat::CDStarChat(std::function<CConnection*()> fnConnection, QWidget* pParent)
    : CBaseDialog(663, pParent), m_fnConnection(std::move(fnConnection))
{
    setWindowTitle("DStar Chat");
    setModal(false);
    m_pMessages = new QPlainTextEdit(this);
    m_pMessages->setReadOnly(true);
    m_pEntry = new QLineEdit(this);
    m_pSend = new QPushButton("Send", this);
    m_pSend->setDefault(true);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pMessages, 1);
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pEntry, 1);
    pRow->addWidget(m_pSend);
    pLayout->addLayout(pRow);
    connect(m_pSend, &QPushButton::clicked, this, &CDStarChat::OnSend);
}

void CDStarChat::OnSend()
{
    const QString strText = m_pEntry->text();
    CConnection* pConnection = m_fnConnection ? m_fnConnection() : nullptr;
    if (!pConnection)
        return;  // no radio: the line stays for a later send
    SendDStarMessage(*pConnection, strText);
    m_pEntry->clear();
}
