#include "servers/remote/RemoteServerContext.h"

#include "platform/RegistryKey.h"
#include "servers/remote/RemoteConfig.h"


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

}  // namespace servers
