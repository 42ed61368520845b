#include "servers/remote/RemoteListener.h"

#include "servers/frame/ServerPaths.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/SvrLinkThread.h"

namespace servers {

CRemoteListener::CRemoteListener(CRemoteServerContext& context) : m_context(context)
{
    LoadRemoteConfiguration(m_mapConfig);
    m_nPort = Lookup(m_mapConfig, "PORT", "7805").trimmed().toInt();
}

CRemoteListener::~CRemoteListener()
{
    Stop();
}

std::unique_ptr<CServedConnection> CRemoteListener::NewConnection(int fdSocket, const QString& strPeer)
{
    return std::make_unique<CSvrLinkThread>(m_context, fdSocket, strPeer);
}

void CRemoteListener::OnSocketCreated(int fdListen)
{
    m_context.Log(QString::asprintf("Socket %d created\r\n", fdListen));
}

void CRemoteListener::OnBindResult(int fdListen, int nPort, int /*nStatus*/)
{
    m_context.Log(QString::asprintf("Socket %d bound to port %d\r\n", fdListen, nPort));
}

void CRemoteListener::OnNameResult(int nStatus)
{
    m_context.Log(QString::asprintf("Get local socket name status %d\r\n", nStatus));
}

void CRemoteListener::OnListenResult(int fdListen, int nStatus)
{
    m_context.Log(QString::asprintf("Listening on Socket %d : Status %d\r\n", fdListen, nStatus));
    m_context.Log("\r\n");
}

void CRemoteListener::OnStartFailure(const QString& strText, int /*nErrno*/)
{
    m_context.Log(strText + "\r\n");
}

void CRemoteListener::OnConnection(const QString& strPeer)
{
    const QString strTime = TimeText();
    m_context.Log(QString("[%1] Connection\r\n").arg(strTime));
    m_context.Log(QString("    From ...: %1\r\n").arg(strPeer));
    m_context.Log(QString("    Time ...: %1\r\n").arg(strTime));
}

}  // namespace servers
