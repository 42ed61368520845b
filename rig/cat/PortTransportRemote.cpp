// Remote-server form of the port operations: a radio on a serial port of another computer
// that runs the remote server. Each operation becomes one framed request to the server over
// the transport's socket. Until that link is built every remote operation fails, and no
// remote port can be chosen, so a connection never enters the remote form.
#include "rig/cat/PortTransport.h"

#include <cerrno>

namespace {
const char* const kRemoteUnavailable = "The remote server link is not available";
}  // namespace

bool CPortTransport::ChooseRemote(QObject* /*pParent*/)
{
    m_bUseRemote = false;
    m_bUseSocket = false;
    return false;
}

PortHandle CPortTransport::RemoteOpenPort(const QString& /*strPath*/, int /*nPortKind*/, QString& strMessage)
{
    strMessage = kRemoteUnavailable;
    return kInvalidPortHandle;
}

bool CPortTransport::RemoteClosePort(PortHandle, const QString&, int)
{
    return false;
}

bool CPortTransport::RemoteIoControl(PortHandle, uint32_t, const void*, uint32_t, uint32_t& nReturned)
{
    nReturned = 0;
    return false;
}

bool CPortTransport::RemoteSetEventMask(PortHandle, uint32_t)
{
    return false;
}

bool CPortTransport::RemotePurge(PortHandle, uint32_t)
{
    return false;
}

bool CPortTransport::RemoteSetState(PortHandle, const DeviceControlBlock&)
{
    errno = ENOTCONN;
    return false;
}

bool CPortTransport::RemoteSetTimeouts(PortHandle, const CommTimeouts&)
{
    errno = ENOTCONN;
    return false;
}

void CPortTransport::RemoteEscape(PortHandle, uint32_t) {}

bool CPortTransport::RemoteRead(PortHandle, char*, int, int& nCount)
{
    nCount = 0;
    return false;
}

bool CPortTransport::RemoteReadUntil(PortHandle, char*, int, int& nCount, char)
{
    nCount = 0;
    return false;
}

bool CPortTransport::RemoteWrite(PortHandle, const char*, int, int& nWritten)
{
    nWritten = 0;
    return false;
}
