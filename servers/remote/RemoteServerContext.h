#pragma once

// What every part of one running remote server shares: its log, the server key's message
// counter, the service restart hook, the link time-out and the record of peers whose
// logins failed.

#include "servers/frame/LoginThrottle.h"
#include "servers/frame/ServerLog.h"

#include <QHash>
#include <QString>
#include <functional>
#include <mutex>

namespace servers {

class CRemoteServerContext {
public:
    CRemoteServerContext();

    CServerLog m_log;
    // Receive and send time-out of every connection (60 s; tests shorten it).
    int m_nLinkTimeoutMs = 60000;
    // Stops the service for a restart; empty text on success, else the error text.
    std::function<QString()> m_fnStopService;

    void Log(const QString& strText) { m_log.Line(strText); }
    // One more complete request: ServiceMessageCount + 1, no count lost between threads.
    void CountMessage();

    // Peers that fail logins are slowed down.
    CLoginThrottle m_throttle;

private:
    std::mutex m_lockCounter;
};

}  // namespace servers
