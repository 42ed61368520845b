#include "station/core/Win32Error.h"

#include "platform/LastError.h"
#include "station/core/SystemMessages.h"

CWin32Error::CWin32Error() : m_nCode(platform::GetLastErrorCode())
{
    FormatText();
}

CWin32Error::CWin32Error(uint32_t nCode, const QString& str1, const QString& str2, const QString& str3, const QString& str4,
                         const QString& str5)
    : m_nCode(nCode)
{
    FormatText(str1, str2, str3, str4, str5);
}

void CWin32Error::FormatText(const QString& str1, const QString& str2, const QString& str3, const QString& str4, const QString& str5)
{
    QString strMessage;
    if (!LookupSystemMessage(m_nCode, strMessage)) {
        m_strText = QStringLiteral("Unknown error %1").arg(m_nCode);
        return;
    }
    // The system formats into a buffer of 511 characters.
    strMessage = ExpandMessageInserts(strMessage, {str1, str2, str3, str4, str5}).left(510);
    m_strText.clear();
    m_strText.reserve(strMessage.size());
    for (qsizetype i = 0; i < strMessage.size(); ++i) {
        const QChar ch = strMessage[i];
        if (i + 1 < strMessage.size() && ((ch == u'\r' && strMessage[i + 1] == u'\n') || (ch == u'\n' && strMessage[i + 1] == u'\r'))) {
            m_strText += u' ';
            ++i;
        } else {
            m_strText += ch;
        }
    }
}
