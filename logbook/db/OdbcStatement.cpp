#include "logbook/db/OdbcStatement.h"

#include "logbook/db/DBException.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/SqlText.h"

#include <sqlext.h>

#include <algorithm>

namespace {

CFieldValue TimestampValue(const SQL_TIMESTAMP_STRUCT& ts)
{
    // Fractions of a second are rounded to the nearest second.
    CDateTimeValue dtValue = CDateTimeValue::FromParts(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
    if (dtValue.m_status == CDateTimeValue::valid && ts.fraction >= 500000000u)
        dtValue.m_dt += (dtValue.m_dt >= 0 ? 1.0 : -1.0) / 86400.0;
    CFieldValue value = CFieldValue::FromDateTime(dtValue);
    value.m_bNull = false;
    return value;
}

}  // namespace

COdbcStatement::COdbcStatement(COdbcDatabase& database) : m_database(database)
{
    if (!database.IsOpen())
        throw CDBException(QStringLiteral("The database connection is not open."), QStringLiteral("08003"));
    const SQLRETURN nRet = SQLAllocHandle(SQL_HANDLE_STMT, database.GetHandle(), &m_hStmt);
    if (!SQL_SUCCEEDED(nRet)) {
        m_hStmt = SQL_NULL_HSTMT;
        throw CDBException::FromHandle(SQL_HANDLE_DBC, database.GetHandle(), nRet);
    }
    ApplyTimeout();
}

COdbcStatement::~COdbcStatement()
{
    if (m_hStmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
}

void COdbcStatement::ApplyTimeout()
{
    const int nSeconds = m_database.GetQueryTimeout();
    if (nSeconds > 0)
        // Drivers that cannot honour it answer with a warning or an error; either way the
        // statement still runs.
        SQLSetStmtAttrW(m_hStmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(nSeconds)), 0);
}

void COdbcStatement::Prepare(const QString& strSql)
{
    Close();
    Unbind();
    m_strSql = m_database.PrepareSQL(strSql);
    CheckOdbc(SQLPrepareW(m_hStmt, SqlW(m_strSql), SQL_NTS), SQL_HANDLE_STMT, m_hStmt);
}

void COdbcStatement::BindParameters(const std::vector<CFieldValue>& aValues)
{
    // The buffers stay bound between executions: a statement run again for the next row
    // only gets the new values copied in. A parameter is bound again only when its kind
    // changes or its text outgrows its buffer (rebinding all of them per row costs more
    // than the row itself, and some drivers prepare the statement anew after a reset).
    if (aValues.size() != m_aParams.size()) {
        SQLFreeStmt(m_hStmt, SQL_RESET_PARAMS);
        m_aParams.clear();
        m_aParams.resize(aValues.size());
    }
    for (size_t i = 0; i < aValues.size(); ++i) {
        const CFieldValue& value = aValues[i];
        BoundParam& param = m_aParams[i];
        const SQLUSMALLINT nNumber = static_cast<SQLUSMALLINT>(i + 1);
        bool bBind = !param.bBound || param.eKind != value.m_eKind;
        SQLRETURN nRet = SQL_SUCCESS;
        param.nIndicator = value.m_bNull ? SQL_NULL_DATA : 0;
        switch (value.m_eKind) {
        case FieldKind::Int:
            param.nInt = static_cast<SQLINTEGER>(value.m_nValue);
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &param.nInt, 0,
                                        &param.nIndicator);
            break;
        case FieldKind::BigInt:
            param.nBig = value.m_nValue;
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &param.nBig, 0,
                                        &param.nIndicator);
            break;
        case FieldKind::Short:
            param.nShort = static_cast<SQLSMALLINT>(value.m_nValue);
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_SSHORT, SQL_SMALLINT, 0, 0,
                                        &param.nShort, 0, &param.nIndicator);
            break;
        case FieldKind::Double:
            param.dValue = value.m_dValue;
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &param.dValue,
                                        0, &param.nIndicator);
            break;
        case FieldKind::Text: {
            const QString& strText = value.m_strValue;
            const size_t nChars = static_cast<size_t>(strText.size());
            if (param.text.size() < nChars + 1) {
                // Room for this text and some growth, so most rows fit the first buffer.
                param.text.resize(std::max<size_t>({nChars + 1, 2 * param.text.size(), 64}));
                bBind = true;
            }
            const SQLSMALLINT nSqlType = nChars > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            if (param.nSqlType != nSqlType)
                bBind = true;
            param.nSqlType = nSqlType;
            std::copy_n(reinterpret_cast<const SQLWCHAR*>(strText.utf16()), nChars, param.text.data());
            param.text[nChars] = 0;
            if (!value.m_bNull)
                param.nIndicator = static_cast<SQLLEN>(nChars * sizeof(SQLWCHAR));
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_WCHAR, nSqlType, param.text.size() - 1, 0,
                                        param.text.data(), static_cast<SQLLEN>(param.text.size() * sizeof(SQLWCHAR)),
                                        &param.nIndicator);
            break;
        }
        case FieldKind::DateTime: {
            int nYear = 1899, nMonth = 12, nDay = 30, nHour = 0, nMinute = 0, nSecond = 0;
            if (!value.m_bNull && !value.m_dtValue.GetParts(nYear, nMonth, nDay, nHour, nMinute, nSecond))
                throw CDBException(QStringLiteral("Date-time value %1 is out of range.").arg(value.m_dtValue.m_dt),
                                   QStringLiteral("22008"));
            param.timestamp = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(nYear), static_cast<SQLUSMALLINT>(nMonth),
                                                   static_cast<SQLUSMALLINT>(nDay), static_cast<SQLUSMALLINT>(nHour),
                                                   static_cast<SQLUSMALLINT>(nMinute),
                                                   static_cast<SQLUSMALLINT>(nSecond), 0};
            if (bBind)
                nRet = SQLBindParameter(m_hStmt, nNumber, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19,
                                        0, &param.timestamp, sizeof(param.timestamp), &param.nIndicator);
            break;
        }
        }
        if (bBind) {
            // A failed bind leaves the parameter to be bound again next time.
            param.bBound = false;
            CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
            param.bBound = true;
            param.eKind = value.m_eKind;
        }
    }
}

void COdbcStatement::Execute()
{
    const SQLRETURN nRet = SQLExecute(m_hStmt);
    // SQL_NO_DATA: a searched UPDATE or DELETE that touched no row.
    if (nRet != SQL_NO_DATA)
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
}

void COdbcStatement::ExecDirect(const QString& strSql)
{
    Close();
    Unbind();
    m_strSql = m_database.PrepareSQL(strSql);
    const SQLRETURN nRet = SQLExecDirectW(m_hStmt, SqlW(m_strSql), SQL_NTS);
    if (nRet != SQL_NO_DATA)
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
}

void COdbcStatement::Tables()
{
    Close();
    Unbind();
    m_strSql = QStringLiteral("SQLTables");
    // On MariaDB a catalog is a database, and without one the driver lists the tables of
    // every database on the server: the list is kept to the data source's own database.
    QString strCatalog;
    if (m_database.GetEngine() == MySQL)
        strCatalog = m_database.GetCurrentCatalog();
    if (strCatalog.isEmpty())
        CheckOdbc(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_HANDLE_STMT, m_hStmt);
    else
        CheckOdbc(SQLTablesW(m_hStmt, SqlW(strCatalog), SQL_NTS, nullptr, 0, nullptr, 0, nullptr, 0), SQL_HANDLE_STMT,
                  m_hStmt);
}

void COdbcStatement::Columns(const QString& strTable)
{
    Close();
    Unbind();
    m_strSql = QStringLiteral("SQLColumns %1").arg(strTable);
    CheckOdbc(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, SqlW(strTable), SQL_NTS, nullptr, 0), SQL_HANDLE_STMT,
              m_hStmt);
}

void COdbcStatement::Statistics(const QString& strTable)
{
    Close();
    Unbind();
    m_strSql = QStringLiteral("SQLStatistics %1").arg(strTable);
    CheckOdbc(SQLStatisticsW(m_hStmt, nullptr, 0, nullptr, 0, SqlW(strTable), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK),
              SQL_HANDLE_STMT, m_hStmt);
}

int COdbcStatement::GetColumnCount()
{
    SQLSMALLINT nColumns = 0;
    CheckOdbc(SQLNumResultCols(m_hStmt, &nColumns), SQL_HANDLE_STMT, m_hStmt);
    return nColumns;
}

QString COdbcStatement::GetColumnName(int nOrdinal)
{
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nNameLength = 0, nDataType = 0, nDigits = 0, nNullable = 0;
    SQLULEN nColumnSize = 0;
    CheckOdbc(SQLDescribeColW(m_hStmt, static_cast<SQLUSMALLINT>(nOrdinal), szName, 255, &nNameLength, &nDataType,
                              &nColumnSize, &nDigits, &nNullable),
              SQL_HANDLE_STMT, m_hStmt);
    return Utf16BufferToString(szName, 255);
}

void COdbcStatement::Unbind()
{
    if (!m_aColumns.empty()) {
        SQLFreeStmt(m_hStmt, SQL_UNBIND);
        m_aColumns.clear();
    }
}

void COdbcStatement::BindColumns(const std::vector<ColumnKind>& aColumns)
{
    SQLFreeStmt(m_hStmt, SQL_UNBIND);
    m_aColumns.clear();
    m_aColumns.resize(aColumns.size());
    SQLUINTEGER nGetData = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(m_database.GetHandle(), SQL_GETDATA_EXTENSIONS, &nGetData, sizeof(nGetData), nullptr)))
        nGetData = 0;
    const bool bGetDataAnyColumn = (nGetData & SQL_GD_ANY_COLUMN) && (nGetData & SQL_GD_ANY_ORDER);
    for (size_t i = 0; i < aColumns.size(); ++i) {
        BoundColumn& column = m_aColumns[i];
        column.eKind = aColumns[i].eKind;
        const SQLUSMALLINT nNumber = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN nRet = SQL_SUCCESS;
        if (column.eKind == FieldKind::Text && aColumns[i].nMaxChars > kLongTextChars && bGetDataAnyColumn)
            continue;  // read by SQLGetData
        column.bBound = true;
        switch (column.eKind) {
        case FieldKind::Int:
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_SLONG, &column.nInt, 0, &column.nIndicator);
            break;
        case FieldKind::BigInt:
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_SBIGINT, &column.nBig, 0, &column.nIndicator);
            break;
        case FieldKind::Short:
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_SSHORT, &column.nShort, 0, &column.nIndicator);
            break;
        case FieldKind::Double:
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_DOUBLE, &column.dValue, 0, &column.nIndicator);
            break;
        case FieldKind::DateTime:
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_TYPE_TIMESTAMP, &column.timestamp, sizeof(column.timestamp),
                              &column.nIndicator);
            break;
        case FieldKind::Text: {
            // Room for the longest value the field takes, and one character more, so a
            // longer value shows as such and is cut like a value read by GetValue.
            const size_t nChars = static_cast<size_t>(aColumns[i].nMaxChars > 0 ? aColumns[i].nMaxChars : 255);
            column.text.resize(nChars + 2);
            nRet = SQLBindCol(m_hStmt, nNumber, SQL_C_WCHAR, column.text.data(),
                              static_cast<SQLLEN>(column.text.size() * sizeof(SQLWCHAR)), &column.nIndicator);
            break;
        }
        }
        if (!SQL_SUCCEEDED(nRet)) {
            CDBException e = CDBException::FromHandle(SQL_HANDLE_STMT, m_hStmt, nRet);
            SQLFreeStmt(m_hStmt, SQL_UNBIND);
            m_aColumns.clear();
            throw e;
        }
    }
}

bool COdbcStatement::Fetch()
{
    const SQLRETURN nRet = SQLFetch(m_hStmt);
    if (nRet == SQL_NO_DATA)
        return false;
    CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
    return true;
}

CFieldValue COdbcStatement::GetValue(int nOrdinal, FieldKind eKind, int nMaxChars)
{
    const SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(nOrdinal);
    if (nOrdinal >= 1 && static_cast<size_t>(nOrdinal) <= m_aColumns.size() &&
        m_aColumns[static_cast<size_t>(nOrdinal - 1)].bBound)
        return BoundValue(m_aColumns[static_cast<size_t>(nOrdinal - 1)], nMaxChars);
    SQLLEN nIndicator = 0;
    SQLRETURN nRet = SQL_SUCCESS;
    switch (eKind) {
    case FieldKind::Int: {
        SQLINTEGER nValue = 0;
        nRet = SQLGetData(m_hStmt, nColumn, SQL_C_SLONG, &nValue, 0, &nIndicator);
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
        return nIndicator == SQL_NULL_DATA ? CFieldValue::Null(eKind) : CFieldValue::FromInt(nValue);
    }
    case FieldKind::BigInt: {
        SQLBIGINT nValue = 0;
        nRet = SQLGetData(m_hStmt, nColumn, SQL_C_SBIGINT, &nValue, 0, &nIndicator);
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
        return nIndicator == SQL_NULL_DATA ? CFieldValue::Null(eKind) : CFieldValue::FromBigInt(nValue);
    }
    case FieldKind::Short: {
        SQLSMALLINT nValue = 0;
        nRet = SQLGetData(m_hStmt, nColumn, SQL_C_SSHORT, &nValue, 0, &nIndicator);
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
        return nIndicator == SQL_NULL_DATA ? CFieldValue::Null(eKind) : CFieldValue::FromShort(nValue);
    }
    case FieldKind::Double: {
        double dValue = 0.0;
        nRet = SQLGetData(m_hStmt, nColumn, SQL_C_DOUBLE, &dValue, 0, &nIndicator);
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
        return nIndicator == SQL_NULL_DATA ? CFieldValue::Null(eKind) : CFieldValue::FromDouble(dValue);
    }
    case FieldKind::Text: {
        // Read in parts into one buffer kept by the statement: a short value takes one
        // call; a long one (the unlimited columns) is collected part by part. No buffer
        // is sized, or cleared, for the longest value a column could hold. Each part ends
        // with a terminator, so its length is found by the terminator (some drivers report
        // the length indicator in bytes of another encoding).
        const size_t nChars = static_cast<size_t>(nMaxChars > 0 ? nMaxChars : 255);
        constexpr size_t kPartChars = 1024;
        if (m_aTextBuffer.size() < kPartChars + 1)
            m_aTextBuffer.resize(kPartChars + 1);
        QString strValue;
        for (;;) {
            m_aTextBuffer[0] = 0;
            nRet = SQLGetData(m_hStmt, nColumn, SQL_C_WCHAR, m_aTextBuffer.data(),
                              static_cast<SQLLEN>(m_aTextBuffer.size() * sizeof(SQLWCHAR)), &nIndicator);
            if (nRet == SQL_NO_DATA)
                break;  // every part read (or an empty value read before)
            CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
            if (nIndicator == SQL_NULL_DATA)
                return CFieldValue::Null(eKind);
            strValue += Utf16BufferToString(m_aTextBuffer.data(), m_aTextBuffer.size() - 1);
            // SQL_SUCCESS: this was the last part. SQL_SUCCESS_WITH_INFO: truncated (01004),
            // more follows.
            if (nRet == SQL_SUCCESS || static_cast<size_t>(strValue.size()) > nChars)
                break;
        }
        // Longer values are cut, as a bound buffer of that size would cut them.
        if (static_cast<size_t>(strValue.size()) > nChars)
            strValue.truncate(static_cast<qsizetype>(nChars));
        return CFieldValue::FromText(strValue);
    }
    case FieldKind::DateTime: {
        SQL_TIMESTAMP_STRUCT ts{};
        nRet = SQLGetData(m_hStmt, nColumn, SQL_C_TYPE_TIMESTAMP, &ts, sizeof(ts), &nIndicator);
        CheckOdbc(nRet, SQL_HANDLE_STMT, m_hStmt);
        if (nIndicator == SQL_NULL_DATA)
            return CFieldValue::Null(eKind);
        return TimestampValue(ts);
    }
    }
    return CFieldValue::Null(eKind);
}

CFieldValue COdbcStatement::BoundValue(const BoundColumn& column, int nMaxChars)
{
    if (column.nIndicator == SQL_NULL_DATA)
        return CFieldValue::Null(column.eKind);
    switch (column.eKind) {
    case FieldKind::Int: return CFieldValue::FromInt(column.nInt);
    case FieldKind::BigInt: return CFieldValue::FromBigInt(column.nBig);
    case FieldKind::Short: return CFieldValue::FromShort(column.nShort);
    case FieldKind::Double: return CFieldValue::FromDouble(column.dValue);
    case FieldKind::DateTime: return TimestampValue(column.timestamp);
    case FieldKind::Text: {
        const qsizetype nChars = nMaxChars > 0 ? nMaxChars : 255;
        QString strValue = Utf16BufferToString(column.text.data(), column.text.size() - 1);
        if (strValue.size() > nChars)
            strValue.truncate(nChars);
        return CFieldValue::FromText(strValue);
    }
    }
    return CFieldValue::Null(column.eKind);
}

long long COdbcStatement::GetRowCount()
{
    SQLLEN nRows = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(m_hStmt, &nRows)))
        return -1;
    return nRows;
}

void COdbcStatement::Close()
{
    if (m_hStmt != SQL_NULL_HSTMT)
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
}
