#include "servers/serialport/SvrListener.h"

#include "servers/serialport/SerialLink.h"
#include "servers/serialport/SerialServer.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"

namespace servers {

CSvrListener::CSvrListener(CSerialServer& server) : m_server(server)
{
    LoadServerConfig(m_mapConfig);
    m_server.Clear();
    m_nPort = Lookup(m_mapConfig, "PORT", "7806").trimmed().toInt();
}

CSvrListener::~CSvrListener()
{
    Stop();
}

std::unique_ptr<CServedConnection> CSvrListener::NewConnection(int fdSocket, const QString& strPeer)
{
    return std::make_unique<CSerialLink>(m_server, fdSocket, strPeer);
}

void CSvrListener::OnSocketCreated(int fdListen)
{
    m_server.m_log.TraceLine(4, QString::asprintf("Socket %d created", fdListen));
}

void CSvrListener::OnBindResult(int fdListen, int nPort, int nStatus)
{
    if (nStatus == 0)
        m_server.m_log.TraceLine(4, QString::asprintf("Socket %d bound to port %d", fdListen, nPort));
}

void CSvrListener::OnListenResult(int fdListen, int nStatus)
{
    if (nStatus == 0)
        m_server.m_log.TraceLine(4, QString::asprintf("Listening on Socket %d : Status %d", fdListen, nStatus));
}

void CSvrListener::OnStartFailure(const QString& strText, int nErrno)
{
    m_server.m_log.LogSocketError(strText, nErrno);
}

void CSvrListener::OnConnection(const QString& strPeer)
{
    m_server.m_log.LogLine("Connection");
    m_server.m_log.LogLine("    From ...: " + strPeer);
    m_server.m_log.LogLine("    Time ...: " + CSerialServerLog::TimeText());
    m_server.m_log.LogLine("");
}

// The connections still running see the exit flags before they are aborted.
void CSvrListener::OnStopping()
{
    m_server.m_bRxExit = true;
    m_server.m_bTxExit = true;
}

void CSvrListener::OnStopped()
{
    m_server.CloseAllPorts();
}

}  // namespace servers
