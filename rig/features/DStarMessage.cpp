#include "rig/features/DStarMessage.h"

#include "platform/DebugOutput.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

bool SendDStarMessage(CConnection& connection, const QString& strText)
{
    CConnection::CExchangeLock lock(connection);
    QByteArray abyMessage;
    abyMessage.append(static_cast<char>(connection.m_nCivAddress));
    abyMessage.append(static_cast<char>(connection.m_nCivController));
    abyMessage.append('\x1F');
    abyMessage.append('\x02');
    bool bAcknowledged = false;
    const bool bWritten = connection.SendCivCommand(abyMessage, strText, &bAcknowledged);
    if (bAcknowledged)
        platform::OutputDebugText(strText + ": Ack");
    connection.ReadCivSubValue(0x20, 0x01, 0x02);
    return bWritten;
}
