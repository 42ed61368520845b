#include "logbook/db/OdbcDatabase.h"

#include "logbook/db/DBException.h"
#include "logbook/db/OdbcEnvironment.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/SqlText.h"

#include <sqlext.h>
#include <vector>

COdbcDatabase::COdbcDatabase() = default;

COdbcDatabase::~COdbcDatabase()
{
    Close();
}

void COdbcDatabase::OpenEx(const QString& strConnect)
{
    Close();
    m_pEnv = COdbcEnvironment::Shared();
    SQLHDBC hDbc = SQL_NULL_HDBC;
    SQLRETURN nRet = SQLAllocHandle(SQL_HANDLE_DBC, m_pEnv->GetHandle(), &hDbc);
    if (!SQL_SUCCEEDED(nRet))
        throw CDBException::FromHandle(SQL_HANDLE_ENV, m_pEnv->GetHandle(), nRet);
    if (m_nLoginTimeout > 0)
        SQLSetConnectAttrW(hDbc, SQL_ATTR_LOGIN_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(m_nLoginTimeout)), 0);
    QString strConnectText = strConnect;
    if (strConnectText.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        strConnectText = strConnectText.mid(5);
    std::vector<SQLWCHAR> out(4096, 0);
    SQLSMALLINT nOutLength = 0;
    nRet = SQLDriverConnectW(hDbc, nullptr, SqlW(strConnectText), SQL_NTS, out.data(),
                             static_cast<SQLSMALLINT>(out.size() - 1), &nOutLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(nRet)) {
        CDBException e = CDBException::FromHandle(SQL_HANDLE_DBC, hDbc, nRet);
        SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
        throw e;
    }
    m_hDbc = hDbc;
    m_strConnect = strConnect;
    try {
        m_strDBMSName = GetInfoText(SQL_DBMS_NAME);
        m_eEngine = EngineFromDBMSName(m_strDBMSName);
        m_strQuoteChar = GetInfoText(SQL_IDENTIFIER_QUOTE_CHAR).trimmed();
        if (m_eEngine == Access || m_eEngine == SQLServer)
            m_strQuoteChar = QStringLiteral("[");
        if (m_eEngine == SQLite) {
            // Writers on other connections wait instead of failing at once.
            const int nBusyMs = (m_nQueryTimeout > 0 ? m_nQueryTimeout : 30) * 1000;
            ExecuteSQL(QStringLiteral("PRAGMA busy_timeout = %1").arg(nBusyMs));
        }
    } catch (...) {
        Close();
        throw;
    }
}

void COdbcDatabase::Close()
{
    m_pLastKeyStatement.reset();
    if (m_hDbc != SQL_NULL_HDBC) {
        // An open transaction ends with the connection: undone, never half-committed.
        if (m_bInTransaction)
            SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
        m_bInTransaction = false;
        SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
    }
    m_strConnect.clear();
    m_strDBMSName.clear();
    m_strQuoteChar.clear();
    m_eEngine = Unrecognised;
    m_pEnv.reset();
}

QString COdbcDatabase::GetInfoText(SQLUSMALLINT nInfoType)
{
    std::vector<SQLWCHAR> buffer(1024, 0);
    SQLSMALLINT nLength = 0;
    const SQLRETURN nRet = SQLGetInfoW(m_hDbc, nInfoType, buffer.data(),
                                       static_cast<SQLSMALLINT>((buffer.size() - 1) * sizeof(SQLWCHAR)), &nLength);
    CheckOdbc(nRet, SQL_HANDLE_DBC, m_hDbc);
    return Utf16BufferToString(buffer.data(), buffer.size() - 1);
}

unsigned COdbcDatabase::GetInfoUShort(SQLUSMALLINT nInfoType)
{
    SQLUSMALLINT nValue = 0;
    SQLSMALLINT nLength = 0;
    const SQLRETURN nRet = SQLGetInfoW(m_hDbc, nInfoType, &nValue, sizeof(nValue), &nLength);
    CheckOdbc(nRet, SQL_HANDLE_DBC, m_hDbc);
    return nValue;
}

QString COdbcDatabase::GetCurrentCatalog()
{
    std::vector<SQLWCHAR> buffer(1024, 0);
    SQLINTEGER nLength = 0;
    const SQLRETURN nRet = SQLGetConnectAttrW(m_hDbc, SQL_ATTR_CURRENT_CATALOG, buffer.data(),
                                              static_cast<SQLINTEGER>((buffer.size() - 1) * sizeof(SQLWCHAR)), &nLength);
    if (!SQL_SUCCEEDED(nRet))
        return {};
    return Utf16BufferToString(buffer.data(), buffer.size() - 1);
}

bool COdbcDatabase::IsFunctionSupported(SQLUSMALLINT nFunction)
{
    SQLUSMALLINT nSupported = SQL_FALSE;
    const SQLRETURN nRet = SQLGetFunctions(m_hDbc, nFunction, &nSupported);
    return SQL_SUCCEEDED(nRet) && nSupported == SQL_TRUE;
}

QString COdbcDatabase::PrepareSQL(const QString& strSql) const
{
    return RewriteBracketIdentifiers(strSql, m_strQuoteChar);
}

long long COdbcDatabase::ExecuteSQL(const QString& strSql, const std::vector<CFieldValue>& aParams)
{
    COdbcStatement statement(*this);
    if (aParams.empty()) {
        statement.ExecDirect(strSql);
    } else {
        statement.Prepare(strSql);
        statement.BindParameters(aParams);
        statement.Execute();
    }
    return statement.GetRowCount();
}

long long COdbcDatabase::GetLastInsertedKey()
{
    if (!m_pLastKeyStatement) {
        QString strSql;
        switch (m_eEngine) {
        case SQLite: strSql = QStringLiteral("SELECT last_insert_rowid()"); break;
        case MySQL: strSql = QStringLiteral("SELECT LAST_INSERT_ID()"); break;
        case SQLServer: strSql = QStringLiteral("SELECT SCOPE_IDENTITY()"); break;
        default: strSql = QStringLiteral("SELECT @@IDENTITY"); break;
        }
        auto pStatement = std::make_unique<COdbcStatement>(*this);
        pStatement->Prepare(strSql);
        m_pLastKeyStatement = std::move(pStatement);
    }
    COdbcStatement& statement = *m_pLastKeyStatement;
    statement.Close();
    statement.Execute();
    if (!statement.Fetch())
        throw CDBException(QStringLiteral("The new key cannot be read."), QStringLiteral("HY000"));
    const CFieldValue value = statement.GetValue(1, FieldKind::BigInt, 0);
    statement.Close();
    if (value.m_bNull)
        throw CDBException(QStringLiteral("The new key cannot be read."), QStringLiteral("HY000"));
    return value.m_nValue;
}

bool COdbcDatabase::CanTransact()
{
    return GetInfoUShort(SQL_TXN_CAPABLE) != SQL_TC_NONE;
}

bool COdbcDatabase::BeginTrans()
{
    if (m_bInTransaction)
        throw CDBException(QStringLiteral("A transaction is already open on this connection."), QStringLiteral("25000"));
    CheckOdbc(SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, m_hDbc);
    m_bInTransaction = true;
    return true;
}

bool COdbcDatabase::CommitTrans()
{
    if (!m_bInTransaction)
        throw CDBException(QStringLiteral("There is no transaction to commit."), QStringLiteral("25000"));
    const SQLRETURN nRet = SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(nRet)) {
        // The rows were not stored: the transaction stays open for the caller's Rollback.
        throw CDBException::FromHandle(SQL_HANDLE_DBC, m_hDbc, nRet);
    }
    m_bInTransaction = false;
    SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return true;
}

bool COdbcDatabase::Rollback()
{
    if (!m_bInTransaction)
        return false;
    m_bInTransaction = false;
    const SQLRETURN nRet = SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK);
    SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return SQL_SUCCEEDED(nRet);
}

CDbTransaction::CDbTransaction(COdbcDatabase& database) : m_database(database)
{
    m_database.BeginTrans();
    m_bActive = true;
}

CDbTransaction::~CDbTransaction()
{
    if (m_bActive)
        m_database.Rollback();
}

void CDbTransaction::Commit()
{
    m_database.CommitTrans();
    m_bActive = false;
}
