#include "station/core/SocketErrorText.h"

#include "station/core/SystemMessages.h"

SocketErrorText::SocketErrorText(int nCode) : m_nCode(nCode)
{
    m_bFound = LookupSystemMessage(static_cast<uint32_t>(nCode), m_strText);
    if (!m_bFound)
        m_strText = QString::asprintf("Unknown Windows socket error %d", nCode);
}
