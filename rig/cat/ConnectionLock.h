#pragma once

// The lock pair of one radio exchange: m_csRequest, then m_csPort, released in reverse
// order. Both are recursive, so an operation that holds them may call another operation.
#include "rig/cat/Connection.h"

class CConnection::CExchangeLock {
public:
    explicit CExchangeLock(CConnection& connection)
        : m_lockRequest(connection.m_csRequest), m_lockPort(connection.m_csPort)
    {
    }
    CExchangeLock(const CExchangeLock&) = delete;
    CExchangeLock& operator=(const CExchangeLock&) = delete;

private:
    std::lock_guard<std::recursive_mutex> m_lockRequest;
    std::lock_guard<std::recursive_mutex> m_lockPort;
};
