#include "servers/remote/RemoteServerContext.h"

#include "platform/RegistryKey.h"
#include "servers/remote/RemoteConfig.h"

#include <algorithm>

namespace servers {

CRemoteServerContext::CRemoteServerContext() : m_log("ZLV-RemoteSvr2") {}

void CRemoteServerContext::CountMessage()
{
    std::lock_guard<std::mutex> guard(m_lockCounter);
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, kRemoteServerKey) != 0)
        return;
    uint32_t nCount = 0;
    if (key.QueryDWord("ServiceMessageCount", nCount) != 0)
        nCount = 0;
    key.SetDWord("ServiceMessageCount", nCount + 1);
}

int CRemoteServerContext::LoginDelayMs(const QString& strPeer)
{
    std::lock_guard<std::mutex> guard(m_lockFailures);
    const int nFailures = m_mapFailures.value(strPeer);
    if (nFailures < 3)
        return 0;
    return std::min(m_nDelayStepMs << std::min(nFailures - 3, 5), 8000);
}

void CRemoteServerContext::LoginFailed(const QString& strPeer)
{
    std::lock_guard<std::mutex> guard(m_lockFailures);
    ++m_mapFailures[strPeer];
}

void CRemoteServerContext::LoginSucceeded(const QString& strPeer)
{
    std::lock_guard<std::mutex> guard(m_lockFailures);
    m_mapFailures.remove(strPeer);
}

}  // namespace servers
