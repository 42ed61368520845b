#pragma once

#include <QString>
#include <cstdint>

// The system's message for a Windows Sockets error number (10004 ... 11004), as the
// system table gives it (ending in "\r\n"); "Unknown Windows socket error %d" with
// m_bFound false when the table has none.
class SocketErrorText {
public:
    explicit SocketErrorText(int nCode);

    bool m_bFound = false;
    int m_nCode = 0;
    QString m_strText;
};
