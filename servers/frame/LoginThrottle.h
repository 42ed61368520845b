#pragma once

// Peers that fail logins are slowed down: after the third failure in a row from one
// address, each further answer to it waits 250 ms, doubling up to 8 s; a successful login
// from the address clears its record.

#include <QHash>
#include <QString>
#include <algorithm>
#include <mutex>

namespace servers {

class CLoginThrottle {
public:
    int DelayMs(const QString& strPeer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const int nFailures = m_mapFailures.value(strPeer);
        if (nFailures < 3)
            return 0;
        return std::min(m_nStepMs << std::min(nFailures - 3, 5), 8000);
    }
    void Failed(const QString& strPeer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_mapFailures[strPeer];
    }
    void Succeeded(const QString& strPeer)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_mapFailures.remove(strPeer);
    }
    int m_nStepMs = 250;

private:
    std::mutex m_lock;
    QHash<QString, int> m_mapFailures;
};

}  // namespace servers
