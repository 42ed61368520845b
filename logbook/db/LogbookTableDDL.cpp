// Creation and upgrade of the QSO table for each database engine.

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/ODBCColumns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/SqlLog.h"

#include <iterator>
#include <optional>
#include <sqlext.h>

using namespace QsoColumnTypes;

namespace {

const char* const kIndexColumns[] = {"COL_BAND", "COL_CALL", "COL_CONT", "COL_DXCC",
                                     "COL_IOTA", "COL_MODE", "COL_PFX",  "COL_TIME_ON"};

// The column types and constraints of one engine. A text column of a given width takes
// the bounded type with "(width)"; an unlimited one takes the engine's long type or, where
// the engine has none, the bounded type at 4000 characters.
struct EngineColumnTypes {
    const char* pszKeyType;
    const char* pszKeyConstraint;  // %1: the column name
    const char* pszIntegerType;    // Flag and Integer
    const char* pszHertzType;      // COL_FREQ, COL_FREQ_RX: whole hertz beyond 32 bits
    const char* pszRealType;       // Real and Position
    const char* pszUnicodeType;    // bounded Unicode text; plain text is VARCHAR everywhere
    const char* pszLongType;       // unlimited text; nullptr: bounded at (4000)
    const char* pszUnicodeClause;  // after a Unicode text column's size
};

constexpr EngineColumnTypes kAccessTypes{"COUNTER", " CONSTRAINT PK_%1 PRIMARY KEY NOT NULL", "INTEGER", "DOUBLE", "DOUBLE",
                                         "VARCHAR", "LONGCHAR", ""};
constexpr EngineColumnTypes kMySqlTypes{"INT", " NOT NULL AUTO_INCREMENT PRIMARY KEY", "INTEGER", "BIGINT", "DOUBLE PRECISION",
                                        "VARCHAR", "LONGTEXT", " CHARACTER SET utf8 COLLATE utf8_unicode_ci"};
constexpr EngineColumnTypes kSqliteTypes{"INTEGER", " PRIMARY KEY AUTOINCREMENT NOT NULL", "INTEGER", "INTEGER", "DOUBLE",
                                         "VARCHAR", "TEXT", ""};
// SQL Server, and any engine not recognised.
constexpr EngineColumnTypes kSqlServerTypes{"INT", " IDENTITY(1,1) NOT NULL PRIMARY KEY", "FLOAT", "FLOAT", "FLOAT",
                                            "NVARCHAR", nullptr, ""};

const EngineColumnTypes& ColumnTypesOf(int nEngine)
{
    switch (nEngine) {
    case Access: return kAccessTypes;
    case MySQL: return kMySqlTypes;
    case SQLite: return kSqliteTypes;
    default: return kSqlServerTypes;
    }
}

// Opens the task's connection; on failure the message goes to strError.
bool OpenConnection(COdbcDatabase& db, const QString& strConnect, QString& strError)
{
    try {
        db.SetLoginTimeout(30);
        db.SetQueryTimeout(120);
        db.OpenEx(strConnect);
        return true;
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        return false;
    }
}

}  // namespace

void CLogbookRecordDefns::BuildColumnDefinition(const QString& strName, int nId, int nWidth, int nType, int nEngine,
                                                QString& strDefinition)
{
    const EngineColumnTypes& types = ColumnTypesOf(nEngine);
    QString strType, strSize, strCharset, strConstraint;
    const bool bUnlimited = nWidth == -1;
    const QString strWidth = QStringLiteral("(%1)").arg(nWidth);
    switch (nType) {
    case Key:
        strType = QLatin1String(types.pszKeyType);
        strConstraint = QLatin1String(types.pszKeyConstraint);
        strConstraint.replace(QLatin1String("%1"), strName);
        break;
    case Flag: case Integer:
        strType = QLatin1String(IsHertzColumn(nId) ? types.pszHertzType : types.pszIntegerType);
        break;
    case Date: case Time: strType = QStringLiteral("DATETIME"); break;
    case Real: case Position: strType = QLatin1String(types.pszRealType); break;
    case ListText: strType = QStringLiteral("VARCHAR"); strSize = strWidth; break;
    case Text: case LongText: case UnicodeText: case UnicodeLongText: {
        const bool bUnicode = nType == UnicodeText || nType == UnicodeLongText;
        if (bUnlimited && types.pszLongType) {
            strType = QLatin1String(types.pszLongType);
        } else {
            strType = QLatin1String(bUnicode ? types.pszUnicodeType : "VARCHAR");
            strSize = bUnlimited ? QStringLiteral("(4000)") : strWidth;
        }
        if (bUnicode)
            strCharset = QLatin1String(types.pszUnicodeClause);
        break;
    }
    default: break;
    }
    strDefinition = QStringLiteral("%1 %2%3%4%5").arg(strName, strType, strSize, strCharset, strConstraint);
}

namespace {

// A QSO table column as a CREATE TABLE or ALTER TABLE statement of the engine names it.
QString ColumnDefinition(const QsoColumnDefinition& row, int nEngine)
{
    QString strDefinition;
    CLogbookRecordDefns::BuildColumnDefinition(QString::fromUtf16(row.name), row.id, row.width, row.type, nEngine,
                                               strDefinition);
    return strDefinition;
}

}  // namespace

QString CLogbookRecordDefns::BuildCreateTableStatement(const QString& strTable, int nEngine)
{
    QStringList astrDefinitions;
    for (const QsoColumnDefinition& row : g_aQsoColumns)
        astrDefinitions << ColumnDefinition(row, nEngine);
    return QStringLiteral("CREATE TABLE %1(%2)").arg(strTable, astrDefinitions.join(QStringLiteral(",\n")));
}

QStringList CLogbookRecordDefns::BuildIndexStatements(const QString& strTable, int nEngine)
{
    QStringList astrStatements;
    if (nEngine != Access && nEngine != SQLServer && nEngine != MySQL && nEngine != SQLite)
        return astrStatements;
    for (const char* pszColumn : kIndexColumns) {
        const QString strColumn = QString::fromLatin1(pszColumn);
        const QString strIndex = QStringLiteral("ZLV_IDX_%1").arg(strColumn);
        if (nEngine == SQLite)
            astrStatements << QStringLiteral("DROP INDEX IF EXISTS %1;").arg(strIndex);
        else
            astrStatements << QStringLiteral("DROP INDEX %1 on %2;").arg(strIndex, strTable);
        astrStatements << QStringLiteral("CREATE INDEX %1 on %2 (%3);").arg(strIndex, strTable, strColumn);
    }
    if (nEngine == SQLite) {
        astrStatements << QStringLiteral("DROP INDEX IF EXISTS %1;").arg(QLatin1String(kCallSortIndex));
        astrStatements << BuildCallSortIndexStatement(strTable, nEngine);
    }
    return astrStatements;
}

QString CLogbookRecordDefns::BuildCallSortIndexStatement(const QString& strTable, int nEngine)
{
    // The list's sort on the call (texts without regard to case, an empty value as the
    // empty text, then the start time) as SQLite orders it; the ORDER BY of that sort
    // names the same two expressions, so SQLite reads the rows in index order instead of
    // sorting the whole table. MariaDB's text columns compare without case already.
    if (nEngine != SQLite)
        return {};
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 on %2 (COALESCE(COL_CALL, '') COLLATE NOCASE, "
                          "COALESCE(COL_TIME_ON, '') COLLATE NOCASE);")
        .arg(QLatin1String(kCallSortIndex), strTable);
}

QString CLogbookRecordDefns::BuildAddColumnStatement(const QString& strTable, int nId, int nEngine)
{
    const QString strDefinition = ColumnDefinition(g_aQsoColumns[static_cast<size_t>(nId)], nEngine);
    if (nEngine == SQLServer)
        return QStringLiteral("ALTER TABLE %1 ADD %2").arg(strTable, strDefinition);
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(strTable, strDefinition);
}

QString CLogbookRecordDefns::BuildWidenColumnStatement(const QString& strTable, int nId, int nEngine)
{
    if (nEngine == SQLite)
        return {};
    const QString strDefinition = ColumnDefinition(g_aQsoColumns[static_cast<size_t>(nId)], nEngine);
    if (nEngine == MySQL)
        return QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2").arg(strTable, strDefinition);
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2").arg(strTable, strDefinition);
}

bool CLogbookRecordDefns::CreateTable(const QString& strConnect, const QString& strTable, int nEngine, QString& strError)
{
    const QString strSource = QStringLiteral("Create Table");
    const QString strSql = BuildCreateTableStatement(strTable, nEngine);
    LogbookServices::Log(strSource, QStringLiteral("Creating table %1 -").arg(strTable));
    LogbookServices::Log(strSource, strSql);
    COdbcDatabase db;
    if (!OpenConnection(db, strConnect, strError))
        return false;
    try {
        db.ExecuteSQL(strSql);
        LogbookServices::Log(strSource, QStringLiteral("OK"));
        return true;
    } catch (const CDBException& e) {
        LogSqlError(strSource, strSql, e);
        if (!e.GetMessageOneLine().isEmpty())
            strError = e.GetMessageOneLine();
        return false;
    }
}

bool CLogbookRecordDefns::CreateIndexes(const QString& strConnect, const QString& strTable, int nEngine, QString& strError)
{
    const QString strSource = QStringLiteral("Create Index");
    COdbcDatabase db;
    if (!OpenConnection(db, strConnect, strError))
        return false;
    const QStringList astrStatements = BuildIndexStatements(strTable, nEngine);
    bool bResult = true;
    for (qsizetype i = 0; i < astrStatements.size(); ++i) {
        const QString& strSql = astrStatements.at(i);
        const bool bTolerated = (i % 2) == 0;  // the DROP of each pair
        const QString strIndex = static_cast<size_t>(i / 2) < std::size(kIndexColumns)
                                     ? QStringLiteral("ZLV_IDX_%1").arg(QString::fromLatin1(kIndexColumns[i / 2]))
                                     : QString::fromLatin1(kCallSortIndex);
        LogbookServices::Log(strSource, QStringLiteral("Creating index %1 -").arg(strIndex));
        LogbookServices::Log(strSource, strSql);
        try {
            db.ExecuteSQL(strSql);
            LogbookServices::Log(strSource, QStringLiteral("OK"));
        } catch (const CDBException& e) {
            const QString strMessage = e.GetMessageOneLine();
            if (bTolerated) {
                strError = strMessage;
                LogbookServices::Log(strSource, strMessage);
            } else {
                LogSqlError(strSource, strSql, e);
                if (!strMessage.isEmpty())
                    strError = strMessage;
                bResult = false;
            }
        }
    }
    return bResult;
}

bool CLogbookRecordDefns::AddMissingColumns(const QString& strConnect, const QString& strTable, int nEngine,
                                            QString& strError)
{
    const QString strSource = QStringLiteral("Alter Table");
    COdbcDatabase db;
    if (!OpenConnection(db, strConnect, strError))
        return false;
    CODBCColumns columns(&db);
    try {
        columns.ReadColumns(strTable);
    } catch (const CDBException& e) {
        strError = e.GetMessageOneLine();
        return false;
    }
    if (columns.ColumnNames.isEmpty())
        return false;
    // All the statements in one transaction where the engine's DDL takes part in one
    // (SQLite, SQL Server): one commit instead of one per column. A failed statement
    // undoes only itself; the others still run and are committed. MariaDB commits each
    // DDL statement by itself whatever the transaction.
    std::optional<CDbTransaction> transaction;
    try {
        if (nEngine == SQLite || nEngine == SQLServer)
            transaction.emplace(db);
    } catch (const CDBException&) {
        // Without a transaction every statement commits by itself.
    }
    for (const QsoColumnDefinition& row : g_aQsoColumns) {
        const QString strName = QString::fromUtf16(row.name);
        const qsizetype nIndex = columns.ColumnNames.indexOf(strName);
        QString strSql, strDescription;
        if (nIndex < 0) {
            strSql = BuildAddColumnStatement(strTable, row.id, nEngine);
            strDescription = QStringLiteral("Add field ") + strName;
        } else if (IsHertzColumn(row.id)) {
            // An older table keeps the frequencies in a 32-bit integer, too small for the
            // bands from 10 GHz up.
            const int nType = static_cast<int16_t>(static_cast<int32_t>(columns.DataTypes[static_cast<size_t>(nIndex)]));
            if (nType != SQL_INTEGER && nType != SQL_SMALLINT && nType != SQL_TINYINT)
                continue;
            strSql = BuildWidenColumnStatement(strTable, row.id, nEngine);
            strDescription = QStringLiteral("Widen field ") + strName;
        }
        if (strSql.isEmpty())
            continue;
        LogbookServices::Log(strSource, QStringLiteral("Updating table %1 -").arg(strTable));
        LogbookServices::Log(strSource, QStringLiteral("%1 - ").arg(strDescription));
        LogbookServices::Log(strSource, strSql);
        try {
            db.ExecuteSQL(strSql);
            LogbookServices::Log(strSource, QStringLiteral("OK"));
        } catch (const CDBException& e) {
            LogSqlError(strSource, strSql, e);
            if (!e.GetMessageOneLine().isEmpty())
                strError = e.GetMessageOneLine();
        }
    }
    if (transaction) {
        try {
            transaction->Commit();
        } catch (const CDBException& e) {
            LogSqlError(strSource, QStringLiteral("COMMIT"), e);
            strError = e.GetMessageOneLine();
            return false;
        }
    }
    return true;
}
