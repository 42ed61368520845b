#pragma once

// One ODBC connection (the framework's database object): opened from a connect string
// with a login time-out and never with a driver dialog (SQL_DRIVER_NOPROMPT), used by
// one thread at a time, closed by its destructor.
//
//   COdbcDatabase db;
//   db.SetLoginTimeout(30);
//   db.SetQueryTimeout(120);
//   db.OpenEx(strConnect);                          // throws CDBException
//   db.ExecuteSQL("DELETE FROM [T] WHERE [K] = ?", {CFieldValue::FromInt(7)});
//
// Statements pass through PrepareSQL, which rewrites "[name]" identifiers into the
// driver's quote character. Values always travel as bound parameters.

#include "logbook/db/DatabaseEngine.h"
#include "logbook/db/FieldValue.h"

#include <QString>
#include <memory>
#include <sql.h>
#include <vector>

class COdbcEnvironment;
class COdbcStatement;

class COdbcDatabase {
public:
    COdbcDatabase();
    ~COdbcDatabase();
    COdbcDatabase(const COdbcDatabase&) = delete;
    COdbcDatabase& operator=(const COdbcDatabase&) = delete;

    // Seconds; 0 means the driver's default. Set before OpenEx.
    void SetLoginTimeout(int nSeconds) { m_nLoginTimeout = nSeconds; }
    // Seconds each statement may run; applied to every statement of this connection.
    void SetQueryTimeout(int nSeconds) { m_nQueryTimeout = nSeconds; }
    int GetQueryTimeout() const { return m_nQueryTimeout; }

    // Connects without any prompt. A leading "ODBC;" is dropped. Throws CDBException.
    // Afterwards the engine, the quote character and the DBMS name are known.
    void OpenEx(const QString& strConnect);
    void Close();
    bool IsOpen() const { return m_hDbc != SQL_NULL_HDBC; }

    // The connect string as given; it may hold a password: never log it unmasked.
    QString GetConnect() const { return m_strConnect; }
    DatabaseEngine GetEngine() const { return m_eEngine; }
    QString GetDBMSName() const { return m_strDBMSName; }
    QString GetQuoteChar() const { return m_strQuoteChar; }

    // Driver information (SQLGetInfo): a text item, or a 16-bit number item.
    QString GetInfoText(SQLUSMALLINT nInfoType);
    unsigned GetInfoUShort(SQLUSMALLINT nInfoType);
    // The connection's current catalog (the database of a MariaDB connection); empty
    // when the driver names none.
    QString GetCurrentCatalog();
    // Whether the driver implements an ODBC function (SQL_API_...).
    bool IsFunctionSupported(SQLUSMALLINT nFunction);

    // The statement with "[name]" identifiers in the driver's quoting.
    QString PrepareSQL(const QString& strSql) const;

    // Runs one statement without a result; with values, they are bound in order to the
    // statement's "?" markers. Returns the number of rows affected (-1 when unknown).
    long long ExecuteSQL(const QString& strSql, const std::vector<CFieldValue>& aParams = {});

    // The key the last INSERT on this connection gave to an auto-numbered column.
    long long GetLastInsertedKey();

    // Transactions, as the framework's database object has them. Outside a transaction
    // every statement commits by itself. BeginTrans starts one (autocommit off); the
    // statements that follow are committed together by CommitTrans or undone by Rollback,
    // which both return to autocommit. They throw CDBException when the driver refuses;
    // Rollback of a connection that has gone only reports it through its result.
    bool CanTransact();
    bool BeginTrans();
    bool CommitTrans();
    bool Rollback();
    bool InTransaction() const { return m_bInTransaction; }

    SQLHDBC GetHandle() const { return m_hDbc; }

    static DatabaseEngine EngineFromDBMSName(const QString& strDBMSName) { return DetectDatabaseEngine(strDBMSName); }

private:
    std::shared_ptr<COdbcEnvironment> m_pEnv;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    QString m_strConnect;
    QString m_strDBMSName;
    QString m_strQuoteChar;
    DatabaseEngine m_eEngine = Unrecognised;
    int m_nLoginTimeout = 0;
    int m_nQueryTimeout = 0;
    bool m_bInTransaction = false;
    std::unique_ptr<COdbcStatement> m_pLastKeyStatement;  // prepared once per connection
};

// A transaction for the scope: begun by the constructor, rolled back by the destructor
// unless Commit ran. Many rows written through one connection are written in one.
//
//   CDbTransaction transaction(db);
//   ...insert or update rows...
//   transaction.Commit();
class CDbTransaction {
public:
    explicit CDbTransaction(COdbcDatabase& database);
    ~CDbTransaction();
    CDbTransaction(const CDbTransaction&) = delete;
    CDbTransaction& operator=(const CDbTransaction&) = delete;
    void Commit();

private:
    COdbcDatabase& m_database;
    bool m_bActive = false;
};
