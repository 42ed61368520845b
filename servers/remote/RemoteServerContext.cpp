#include "servers/remote/RemoteServerContext.h"

#include "servers/frame/ServerPorts.h"
#include "servers/remote/RemoteConfig.h"


namespace servers {

CRemoteServerContext::CRemoteServerContext() : m_log("ZLV-RemoteSvr2") {}

void CRemoteServerContext::CountMessage()
{
    std::lock_guard<std::mutex> guard(m_lockCounter);
    CountServiceMessage(kRemoteServerKey);
}

}  // namespace servers
