#pragma once

#include <QString>
#include <cstdint>

// A Windows error number with its system message in one line, for logs and message
// boxes. Messages come from the system message table (see SystemMessages.h); each
// "\r\n" or "\n\r" pair becomes one blank, so a message ends in a blank. A number
// without a message gives "Unknown error %u".
class CWin32Error {
public:
    // The calling thread's last error (platform::GetLastErrorCode).
    CWin32Error();
    explicit CWin32Error(uint32_t nCode, const QString& str1 = QString(), const QString& str2 = QString(),
                         const QString& str3 = QString(), const QString& str4 = QString(), const QString& str5 = QString());

    // Makes m_strText from m_nCode with the texts for the inserts %1 to %5.
    void FormatText(const QString& str1 = QString(), const QString& str2 = QString(), const QString& str3 = QString(),
                    const QString& str4 = QString(), const QString& str5 = QString());

    uint32_t m_nCode = 0;
    void* m_hModule = nullptr;  // messages come from the system table: always none
    QString m_strText;
};
