#include "logbook/db/DBException.h"

#include "logbook/db/SqlText.h"

#include <sqlext.h>
#include <vector>

namespace {

struct DiagRecord {
    QString strState;
    int nNative = 0;
    QString strMessage;
};

std::vector<DiagRecord> ReadRecords(SQLSMALLINT nHandleType, SQLHANDLE hHandle)
{
    std::vector<DiagRecord> records;
    if (hHandle == SQL_NULL_HANDLE)
        return records;
    for (SQLSMALLINT nRecord = 1; nRecord < 32; ++nRecord) {
        SQLWCHAR szState[6] = {};
        SQLINTEGER nNative = 0;
        std::vector<SQLWCHAR> message(2048, 0);
        SQLSMALLINT nLength = 0;
        const SQLRETURN nRet = SQLGetDiagRecW(nHandleType, hHandle, nRecord, szState, &nNative, message.data(),
                                              static_cast<SQLSMALLINT>(message.size() - 1), &nLength);
        if (!SQL_SUCCEEDED(nRet))
            break;
        DiagRecord record;
        record.strState = Utf16BufferToString(szState, 5);
        record.nNative = nNative;
        record.strMessage = Utf16BufferToString(message.data(), message.size() - 1);
        records.push_back(record);
    }
    return records;
}

// Splits "[unixODBC][Driver Manager]Data source name not found" into the bracketed
// origin and the message.
void SplitOrigin(const QString& strMessage, QString& strOrigin, QString& strText)
{
    qsizetype nPos = 0;
    while (nPos < strMessage.size() && strMessage.at(nPos) == QLatin1Char('[')) {
        const qsizetype nClose = strMessage.indexOf(QLatin1Char(']'), nPos);
        if (nClose < 0)
            break;
        nPos = nClose + 1;
    }
    strOrigin = strMessage.left(nPos);
    strText = strMessage.mid(nPos);
}

}  // namespace

CDBException::CDBException(const QString& strMessage, const QString& strSqlState, SQLRETURN nRetCode)
    : m_nRetCode(nRetCode), m_strError(strMessage + QLatin1Char('\n')),
      m_strStateNativeOrigin(QStringLiteral("State:%1,Native:0,Origin:[Zelvane][Logbook database]\n").arg(strSqlState)),
      m_strSqlState(strSqlState)
{
}

CDBException CDBException::FromHandle(SQLSMALLINT nHandleType, SQLHANDLE hHandle, SQLRETURN nRetCode)
{
    CDBException e;
    e.m_nRetCode = nRetCode;
    const std::vector<DiagRecord> records = ReadRecords(nHandleType, hHandle);
    for (const DiagRecord& record : records) {
        QString strOrigin, strText;
        SplitOrigin(record.strMessage, strOrigin, strText);
        e.m_strError += strText + QLatin1Char('\n');
        e.m_strStateNativeOrigin +=
            QStringLiteral("State:%1,Native:%2,Origin:%3\n").arg(record.strState).arg(record.nNative).arg(strOrigin);
    }
    if (!records.empty()) {
        e.m_strSqlState = records.front().strState;
        e.m_nNativeError = records.front().nNative;
    } else if (nRetCode == SQL_INVALID_HANDLE) {
        e.m_strError = QStringLiteral("Invalid ODBC handle.\n");
    } else {
        e.m_strError = QStringLiteral("ODBC call failed without a diagnostic (return code %1).\n").arg(nRetCode);
    }
    return e;
}

const char* CDBException::what() const noexcept
{
    m_abyWhat = GetMessageOneLine().toUtf8();
    return m_abyWhat.constData();
}

QString CDBException::GetMessageOneLine() const
{
    return RemoveLineBreaks(m_strError);
}

QString CDBException::GetOriginOneLine() const
{
    return RemoveLineBreaks(m_strStateNativeOrigin);
}

void CheckOdbc(SQLRETURN nRetCode, SQLSMALLINT nHandleType, SQLHANDLE hHandle)
{
    if (!SQL_SUCCEEDED(nRetCode))
        throw CDBException::FromHandle(nHandleType, hHandle, nRetCode);
}
