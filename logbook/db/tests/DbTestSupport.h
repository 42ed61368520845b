#pragma once

// Test set-up of the database tests: a private ODBC configuration under the test's
// temporary folder (ODBCSYSINI, ODBCINI) with the SQLite and MariaDB drivers, and one
// fresh database per test on each engine. The MariaDB server is the private one that
// scripts/test-services starts; its address comes from "<build>/test-services/env"
// (or the file named by ZLV_TEST_SERVICES_ENV).

#include "logbook/db/DatabaseEngine.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& strText, std::ostream* pStream)
{
    *pStream << '"' << strText.toStdString() << '"';
}

namespace dbtest {

struct MariaDbServer {
    bool bAvailable = false;
    QString strReason;  // why it is not available
    QString strHost, strPort, strUser, strPassword, strDriver;
};

const MariaDbServer& GetMariaDb();
QString SQLiteDriverPath();
// The folder of odbcinst.ini and the system odbc.ini; the user's odbc.ini path.
QString OdbcSysIniFolder();
QString OdbcUserIniPath();
// Empties the user and system data-source files.
void ResetDataSources();

// Captures the program log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList Lines() const;  // "source|text"
    bool Contains(const QString& strPart) const;
    void Clear();
};

// A fresh, empty database on one engine for one test; dropped afterwards.
class TestDatabase {
public:
    explicit TestDatabase(DatabaseEngine eEngine);
    ~TestDatabase();
    // False (with the test marked failed or skipped) when the engine cannot be used.
    bool Ready() const { return m_bReady; }
    QString ConnectString() const { return m_strConnect; }
    QString Name() const { return m_strName; }
    QString FilePath() const { return m_strFile; }
    DatabaseEngine Engine() const { return m_eEngine; }

private:
    DatabaseEngine m_eEngine;
    bool m_bReady = false;
    QString m_strConnect;
    QString m_strName;
    QString m_strFile;
};

// Creates the QSO table TABLE_ZLV_CONTACTS_V01 in the test database; on failure the
// result carries the error text.
testing::AssertionResult CreateQsoTable(const TestDatabase& db);

// The QSO record set's select of no rows from that table: what a record set is opened
// with to add QSOs.
QString QsoAddOnlySelect();

// Requires the engine: for MariaDB, fails the test when the server is not there (a
// broken set-up) unless running outside CI without the test services, where it skips.
#define ZLV_REQUIRE_ENGINE(db)                                  \
    do {                                                         \
        if (!(db).Ready()) {                                     \
            if (::dbtest::MustFailWhenMissing())                 \
                FAIL() << ::dbtest::GetMariaDb().strReason.toStdString(); \
            GTEST_SKIP() << ::dbtest::GetMariaDb().strReason.toStdString(); \
        }                                                        \
    } while (0)

bool MustFailWhenMissing();

inline const char* EngineName(DatabaseEngine eEngine)
{
    return eEngine == SQLite ? "SQLite" : eEngine == MySQL ? "MariaDB" : "Other";
}

struct EngineParamName {
    std::string operator()(const testing::TestParamInfo<DatabaseEngine>& info) const { return EngineName(info.param); }
};

}  // namespace dbtest
