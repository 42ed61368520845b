#pragma once

// The database layer's exception: an ODBC call that failed, with the diagnostic records
// of the driver manager and driver. Thrown by value, caught by const reference.
//
//   m_strError              the messages, each without its leading "[vendor][component]"
//                           origin and ended by a line feed
//   m_strStateNativeOrigin  "State:%s,Native:%d,Origin:%s" for each record, each ended by
//                           a line feed
//   m_strSqlState           SQLSTATE of the first record ("" when there was none)

#include <QByteArray>
#include <QString>
#include <exception>
#include <sql.h>

class CDBException : public std::exception {
public:
    CDBException() = default;
    // A failure of the layer itself (no ODBC diagnostic), with its own SQLSTATE.
    CDBException(const QString& strMessage, const QString& strSqlState, SQLRETURN nRetCode = SQL_ERROR);

    // Reads the diagnostic records of a handle after a failed call.
    static CDBException FromHandle(SQLSMALLINT nHandleType, SQLHANDLE hHandle, SQLRETURN nRetCode);

    const char* what() const noexcept override;

    // The message with line feeds removed, as the layer's logs and dialogs show it.
    QString GetMessageOneLine() const;
    QString GetOriginOneLine() const;

    SQLRETURN m_nRetCode = SQL_ERROR;
    QString m_strError;
    QString m_strStateNativeOrigin;
    QString m_strSqlState;
    int m_nNativeError = 0;

private:
    mutable QByteArray m_abyWhat;
};

// Throws CDBException when the return code is not a success.
void CheckOdbc(SQLRETURN nRetCode, SQLSMALLINT nHandleType, SQLHANDLE hHandle);
