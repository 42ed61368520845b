#include "rig/app/StatusPane.h"

#include "rig/shell/FrameTexts.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "station/core/RegisteredMessage.h"

#include <QTimer>

CStatusPane::CStatusPane(std::function<QWidget*()> fnCurrentRadio, QWidget* pParent)
    : QLabel(pParent), m_fnCurrentRadio(std::move(fnCurrentRadio))
{
    setObjectName("StatusPane106");
    setAlignment(Qt::AlignCenter);
    // Wide enough for the longest frequency it shows.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999 MHz")) + 8);
    setEnabled(false);
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(200);
    connect(m_pTimer, &QTimer::timeout, this, &CStatusPane::Update);
    m_pTimer->start();
}

void CStatusPane::Update()
{
    QWidget* pRadio = m_fnCurrentRadio ? m_fnCurrentRadio() : nullptr;
    setEnabled(pRadio != nullptr);
    if (!pRadio) {
        setText(QString());
        return;
    }
    uint32_t nHit = 0;
    const auto lParam = reinterpret_cast<intptr_t>(&nHit);
    SendRegisteredMessage(pRadio, RigMessage::nMsgGetHit, 0, lParam);
    for (QObject* pChild : pRadio->findChildren<QObject*>())
        SendRegisteredMessage(pChild, RigMessage::nMsgGetHit, 0, lParam);
    setText(FrameTexts::HitFrequencyText(nHit));
}
