#include "rig/audio/WinKeyLink.h"

#include "rig/cat/RigOptions.h"
#include "rig/shell/WinKeyState.h"

#include <algorithm>

CWinKeyLink::CWinKeyLink(WinKeyState& state, QObject* pParent) : QObject(pParent), m_state(state)
{
    m_state.m_strPort = ReadRigOptionString(QStringLiteral("WinKeyState::m_strPort"));
    m_state.ExchangeSettings(true);
    m_state.SetKeyerWindow(this);
}

CWinKeyLink::~CWinKeyLink()
{
    if (m_state.m_pKeyerWnd == this)
        m_state.SetKeyerWindow(nullptr);
}

int CWinKeyLink::SpeedMin() const
{
    return m_state.m_nKeyerMin;
}

int CWinKeyLink::SpeedMax() const
{
    return m_state.m_nKeyerMax;
}

int CWinKeyLink::Speed() const
{
    return m_state.m_bySpeed;
}

QString CWinKeyLink::SpeedText(int nWpm)
{
    return QString::asprintf("%d wpm", nWpm);
}

void CWinKeyLink::Queue(const QByteArray& abyBytes)
{
    m_state.m_arrSend.append(abyBytes);
    if (m_state.m_hPort != -1)
        m_state.StartSendThread();
}

void CWinKeyLink::SetSpeed(int nWpm)
{
    nWpm = std::clamp(nWpm, 0, 255);
    if (nWpm == m_state.m_bySpeed)
        return;
    m_state.m_bySpeed = static_cast<uint8_t>(nWpm);
    m_state.ExchangeSettings(false);
    Queue(QByteArray{"\x02", 1} + char(nWpm));
}

bool CWinKeyLink::event(QEvent* pEvent)
{
    if (pEvent->type() == CWinKeyEvent::SendRequest) {
        AnswerSendRequest();
        return true;
    }
    if (pEvent->type() == CWinKeyEvent::ByteRead) {
        OnByte(static_cast<CWinKeyEvent*>(pEvent)->m_nByte);
        return true;
    }
    if (pEvent->type() == CWinKeyEvent::SpeedRange) {
        const auto* pRange = static_cast<CWinKeyEvent*>(pEvent);
        emit RangeChanged(pRange->m_nByte, pRange->m_nSecond);
        return true;
    }
    return QObject::event(pEvent);
}

void CWinKeyLink::AnswerSendRequest()
{
    // The slot is filled first; the pending flag, which the send thread waits for, last.
    if (!m_state.m_arrSend.isEmpty()) {
        m_state.m_nSendByte = static_cast<unsigned char>(m_state.m_arrSend.at(0));
        m_state.m_arrSend.remove(0, 1);
        m_state.m_nSendAction = kActionWrite;
    } else {
        m_state.m_nSendByte = 0;
        m_state.m_nSendAction = static_cast<int>(m_eSending);
    }
    m_state.m_bSendPending.store(1, std::memory_order_release);
}

void CWinKeyLink::OnByte(int nByte)
{
    emit ByteReceived(nByte);
    // A speed-pot report: 10 and the pot's position in the low six bits.
    if ((nByte & 0xC0) != 0x80 || !m_state.m_bTrackPot)
        return;
    const int nWpm = m_state.m_byPotSpeedMin + (nByte & 0x3F);
    m_state.m_bySpeed = static_cast<uint8_t>(nWpm);
    emit SpeedChanged(nWpm);
    Queue(QByteArray{"\x02", 1} + char(nWpm));
}
