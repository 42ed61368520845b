// Creation and upgrade of the QSO table on real SQLite files and a real MariaDB server,
// and the Access and SQL Server DDL as exact text.

#include "logbook/db/DBException.h"
#include "logbook/db/DSNSupport.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/ODBCColumns.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/tests/DbTestSupport.h"

#include <QSet>

using namespace dbtest;

namespace {

const QString kTable = QStringLiteral("TABLE_ZLV_CONTACTS_V01");

QStringList ColumnNames(const QString& strConnect)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    CODBCColumns columns(&db);
    columns.ReadColumns(kTable);
    return columns.ColumnNames;
}

QSet<QString> IndexNames(const QString& strConnect)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    COdbcStatement statement(db);
    statement.Statistics(kTable);
    QSet<QString> names;
    while (statement.Fetch()) {
        const QString strName = statement.GetValue(6, FieldKind::Text, 255).m_strValue;
        if (strName.startsWith(QLatin1String("ZLV_IDX_")))
            names.insert(strName);
    }
    return names;
}

class TableCreationTest : public testing::TestWithParam<DatabaseEngine> {};

TEST_P(TableCreationTest, CreatesAllColumnsAndIndexesAndRecreatesIndexes)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    QString strError;
    ASSERT_TRUE(CLogbookRecordDefns::CreateTable(db.ConnectString(), kTable, GetParam(), strError)) << strError.toStdString();
    ASSERT_TRUE(CLogbookRecordDefns::CreateIndexes(db.ConnectString(), kTable, GetParam(), strError)) << strError.toStdString();

    const QStringList astrColumns = ColumnNames(db.ConnectString());
    ASSERT_EQ(astrColumns.size(), 122);
    for (int i = 0; i < 122; ++i)
        EXPECT_EQ(astrColumns.at(i), CLogbookRecordDefns::GetColumnName(i)) << i;
    QSet<QString> expected = {"ZLV_IDX_COL_BAND", "ZLV_IDX_COL_CALL", "ZLV_IDX_COL_CONT", "ZLV_IDX_COL_DXCC",
                              "ZLV_IDX_COL_IOTA", "ZLV_IDX_COL_MODE", "ZLV_IDX_COL_PFX",  "ZLV_IDX_COL_TIME_ON"};
    // SQLite also gets the index of the list's case-blind sort on the call.
    if (GetParam() == SQLite)
        expected.insert(QStringLiteral("ZLV_IDX_COL_CALL_NOCASE"));
    EXPECT_EQ(IndexNames(db.ConnectString()), expected);

    // Again: every DROP now succeeds and every CREATE too.
    LogCapture log;
    strError.clear();
    EXPECT_TRUE(CLogbookRecordDefns::CreateIndexes(db.ConnectString(), kTable, GetParam(), strError)) << strError.toStdString();
    EXPECT_EQ(IndexNames(db.ConnectString()), expected);
    EXPECT_FALSE(log.Contains("Execute SQL Error"));

    // The table is there: creating it again fails and says so in the log.
    log.Clear();
    EXPECT_FALSE(CLogbookRecordDefns::CreateTable(db.ConnectString(), kTable, GetParam(), strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(strError.contains('\n'));
    EXPECT_TRUE(log.Contains("Create Table|Execute SQL Error"));
    EXPECT_TRUE(log.Contains("Create Table|SQL .....: CREATE TABLE"));
}

TEST_P(TableCreationTest, UpgradeAddsBackAColumnDroppedByHand)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    QString strError;
    ASSERT_TRUE(CLogbookRecordDefns::CreateTable(db.ConnectString(), kTable, GetParam(), strError));
    {
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        conn.ExecuteSQL(QStringLiteral("ALTER TABLE TABLE_ZLV_CONTACTS_V01 DROP COLUMN COL_SUBMODE"));
        conn.ExecuteSQL(QStringLiteral("ALTER TABLE TABLE_ZLV_CONTACTS_V01 DROP COLUMN COL_NOTES"));
    }
    ASSERT_EQ(ColumnNames(db.ConnectString()).size(), 120);

    LogCapture log;
    ASSERT_TRUE(CLogbookRecordDefns::AddMissingColumns(db.ConnectString(), kTable, GetParam(), strError));
    const QStringList astrColumns = ColumnNames(db.ConnectString());
    EXPECT_EQ(astrColumns.size(), 122);
    EXPECT_TRUE(astrColumns.contains("COL_SUBMODE"));
    EXPECT_TRUE(astrColumns.contains("COL_NOTES"));
    EXPECT_TRUE(log.Contains("Alter Table|Add field COL_NOTES - "));
    EXPECT_TRUE(log.Contains("Alter Table|Add field COL_SUBMODE - "));

    // Nothing is missing now: no statement at all.
    log.Clear();
    ASSERT_TRUE(CLogbookRecordDefns::AddMissingColumns(db.ConnectString(), kTable, GetParam(), strError));
    EXPECT_FALSE(log.Contains("Alter Table"));
}

TEST_P(TableCreationTest, UpgradeOfAMissingTableFails)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    QString strError;
    EXPECT_FALSE(CLogbookRecordDefns::AddMissingColumns(db.ConnectString(), kTable, GetParam(), strError));
}

TEST_P(TableCreationTest, TableListAndEngineDetection)
{
    TestDatabase db(GetParam());
    ZLV_REQUIRE_ENGINE(db);
    // Another logbook on the same server: its table is not this database's.
    TestDatabase other(GetParam());
    ASSERT_TRUE(CreateQsoTable(other));
    CDSNSupport before(true);
    before.ReadTables(db.ConnectString());
    EXPECT_FALSE(before.HasTable(kTable));
    ASSERT_TRUE(CreateQsoTable(db));

    CDSNSupport dsn(true);
    dsn.ReadTables(db.ConnectString());
    EXPECT_TRUE(dsn.HasTable("table_zlv_contacts_v01"));
    ASSERT_TRUE(dsn.DetectDBMS(db.ConnectString())) << dsn.LastError.toStdString();
    EXPECT_EQ(dsn.GetEngine(), GetParam());
    EXPECT_FALSE(dsn.IsAccess);
    EXPECT_FALSE(dsn.IsSQLServer);
    EXPECT_EQ(dsn.IsMySQL, GetParam() == MySQL);
    EXPECT_EQ(dsn.IsSQLite, GetParam() == SQLite);
}

INSTANTIATE_TEST_SUITE_P(Engines, TableCreationTest, testing::Values(SQLite, MySQL), EngineParamName());

TEST(TableDefinition, ColumnDefinitionsPerEngine)
{
    struct Case {
        const char* pszName;
        int nEngine;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"COL_PRIMARY_KEY", Access, "COL_PRIMARY_KEY COUNTER CONSTRAINT PK_COL_PRIMARY_KEY PRIMARY KEY NOT NULL"},
        {"COL_BIOGRAPHY", Access, "COL_BIOGRAPHY LONGCHAR"},
        {"COL_ADDRESS", MySQL, "COL_ADDRESS VARCHAR(255) CHARACTER SET utf8 COLLATE utf8_unicode_ci"},
        {"COL_CALL", MySQL, "COL_CALL VARCHAR(32)"},
        {"COL_NAME", MySQL, "COL_NAME VARCHAR(128) CHARACTER SET utf8 COLLATE utf8_unicode_ci"},
        {"COL_NOTES", MySQL, "COL_NOTES LONGTEXT CHARACTER SET utf8 COLLATE utf8_unicode_ci"},
        {"COL_PRIMARY_KEY", MySQL, "COL_PRIMARY_KEY INT NOT NULL AUTO_INCREMENT PRIMARY KEY"},
        {"COL_AGE", SQLServer, "COL_AGE FLOAT"},
        {"COL_FREQ", SQLServer, "COL_FREQ FLOAT"},
        {"COL_NOTES", SQLServer, "COL_NOTES NVARCHAR(4000)"},
        {"COL_COMMENT", SQLServer, "COL_COMMENT NVARCHAR(4000)"},
        {"COL_BIOGRAPHY", SQLServer, "COL_BIOGRAPHY VARCHAR(4000)"},
        {"COL_PRIMARY_KEY", SQLServer, "COL_PRIMARY_KEY INT IDENTITY(1,1) NOT NULL PRIMARY KEY"},
        {"COL_LAT", SQLServer, "COL_LAT FLOAT"},
        {"COL_AGE", Unrecognised, "COL_AGE FLOAT"},
        {"COL_PRIMARY_KEY", SQLite, "COL_PRIMARY_KEY INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"},
        {"COL_NOTES", SQLite, "COL_NOTES TEXT"},
        {"COL_QTH", SQLite, "COL_QTH VARCHAR(64)"},
        {"COL_USER_DEFINED_9", SQLite, "COL_USER_DEFINED_9 DATETIME"},
    };
    CLogbookRecordDefns defns;
    defns.BuildLookups();
    for (const Case& c : cases) {
        const int nId = defns.FindColumn(c.pszName);
        ASSERT_GE(nId, 0) << c.pszName;
        QString strDefinition;
        CLogbookRecordDefns::BuildColumnDefinition(c.pszName, nId, CLogbookRecordDefns::GetColumnWidth(nId),
                                                   CLogbookRecordDefns::GetColumnType(nId), c.nEngine, strDefinition);
        EXPECT_EQ(strDefinition.toStdString(), c.pszExpected) << c.pszName << " engine " << c.nEngine;
    }
    // COL_DXCC is a six-character text and the QSO date a date-time on every engine.
    for (int nEngine : {Access, SQLServer, MySQL, SQLite}) {
        QString strDefinition;
        CLogbookRecordDefns::BuildColumnDefinition("COL_DXCC", 22, 6, 7, nEngine, strDefinition);
        EXPECT_EQ(strDefinition, "COL_DXCC VARCHAR(6)");
        CLogbookRecordDefns::BuildColumnDefinition("COL_USER_DEFINED_9", 115, 0, 5, nEngine, strDefinition);
        EXPECT_EQ(strDefinition, "COL_USER_DEFINED_9 DATETIME");
    }
}

TEST(TableDefinition, CreateTableTextForAccessAndSqlServer)
{
    const QString strAccess = CLogbookRecordDefns::BuildCreateTableStatement(kTable, Access);
    EXPECT_TRUE(strAccess.startsWith("CREATE TABLE TABLE_ZLV_CONTACTS_V01(COL_PRIMARY_KEY COUNTER CONSTRAINT "
                                     "PK_COL_PRIMARY_KEY PRIMARY KEY NOT NULL,\nCOL_ADDRESS VARCHAR(255),\nCOL_AGE INTEGER,\n"
                                     "COL_A_INDEX DOUBLE,\n"));
    EXPECT_TRUE(strAccess.endsWith(",\nCOL_ZLVCOUNTRYNO VARCHAR(64),\nCOL_SUBMODE VARCHAR(16))"));
    EXPECT_EQ(strAccess.count(",\n"), 121);
    EXPECT_TRUE(strAccess.contains(",\nCOL_TIME_ON DATETIME,\n"));
    EXPECT_TRUE(strAccess.contains(",\nCOL_NOTES LONGCHAR,\n"));

    const QString strServer = CLogbookRecordDefns::BuildCreateTableStatement(kTable, SQLServer);
    EXPECT_TRUE(strServer.startsWith("CREATE TABLE TABLE_ZLV_CONTACTS_V01(COL_PRIMARY_KEY INT IDENTITY(1,1) NOT NULL "
                                     "PRIMARY KEY,\nCOL_ADDRESS NVARCHAR(255),\nCOL_AGE FLOAT,\n"));
    EXPECT_TRUE(strServer.contains(",\nCOL_FREQ FLOAT,\n"));
    EXPECT_TRUE(strServer.contains(",\nCOL_COMMENT NVARCHAR(4000),\n"));
    EXPECT_EQ(strServer.count(",\n"), 121);
}

TEST(TableDefinition, IndexAndAlterStatements)
{
    const QStringList astrAccess = CLogbookRecordDefns::BuildIndexStatements(kTable, Access);
    ASSERT_EQ(astrAccess.size(), 16);
    EXPECT_EQ(astrAccess.at(0), "DROP INDEX ZLV_IDX_COL_BAND on TABLE_ZLV_CONTACTS_V01;");
    EXPECT_EQ(astrAccess.at(1), "CREATE INDEX ZLV_IDX_COL_BAND on TABLE_ZLV_CONTACTS_V01 (COL_BAND);");
    EXPECT_EQ(astrAccess.at(15), "CREATE INDEX ZLV_IDX_COL_TIME_ON on TABLE_ZLV_CONTACTS_V01 (COL_TIME_ON);");
    EXPECT_EQ(CLogbookRecordDefns::BuildIndexStatements(kTable, SQLServer), astrAccess);
    EXPECT_EQ(CLogbookRecordDefns::BuildIndexStatements(kTable, SQLite).at(0), "DROP INDEX IF EXISTS ZLV_IDX_COL_BAND;");
    EXPECT_TRUE(CLogbookRecordDefns::BuildIndexStatements(kTable, Unrecognised).isEmpty());

    EXPECT_EQ(CLogbookRecordDefns::BuildAddColumnStatement(kTable, 121, Access),
              "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ADD COLUMN COL_SUBMODE VARCHAR(16)");
    EXPECT_EQ(CLogbookRecordDefns::BuildAddColumnStatement(kTable, 121, MySQL),
              "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ADD COLUMN COL_SUBMODE VARCHAR(16)");
    EXPECT_EQ(CLogbookRecordDefns::BuildAddColumnStatement(kTable, 121, SQLServer),
              "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ADD COL_SUBMODE VARCHAR(16)");
}

TEST(TableDefinition, UnknownEngineCreatesNoIndexes)
{
    TestDatabase db(SQLite);
    QString strError;
    EXPECT_TRUE(CLogbookRecordDefns::CreateIndexes(db.ConnectString(), kTable, Unrecognised, strError));
}

TEST(TableDefinition, ConnectionFailureGivesTheMessageWithoutLogging)
{
    LogCapture log;
    QString strError;
    const QString strConnect = QStringLiteral("Driver={SQLite3};Database=/nonexistent-folder/x/y.db;NoCreat=1;");
    EXPECT_FALSE(CLogbookRecordDefns::CreateIndexes(strConnect, kTable, SQLite, strError));
    EXPECT_FALSE(strError.isEmpty());
    EXPECT_FALSE(log.Contains("Execute SQL Error"));
}

// One rule tells the engine from the DBMS name a driver reports and from a data
// source's driver text (registered name or library path).
TEST(EngineDetection, NamesAndDriverTexts)
{
    struct Case {
        const char* pszText;
        DatabaseEngine eEngine;
    };
    const Case aCases[] = {
        {"MariaDB", MySQL},
        {"MySQL", MySQL},
        {"MariaDB Unicode", MySQL},
        {"MySQL ODBC 8.0 Unicode Driver", MySQL},
        {"/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so", MySQL},
        {"C:\\Program Files\\MariaDB\\MariaDB ODBC Driver 64-bit\\maodbc.dll", MySQL},
        {"C:\\Windows\\system32\\myodbc8w.dll", MySQL},
        {"Microsoft SQL Server", SQLServer},
        {"C:\\Windows\\system32\\SQLSRV32.dll", SQLServer},
        {"SQLite", SQLite},
        {"SQLite3", SQLite},
        {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", SQLite},
        {"ACCESS", Access},
        {"Microsoft Access Driver (*.mdb, *.accdb)", Access},
        {"C:\\Windows\\system32\\odbcjt32.dll", Access},
        {"C:\\Program Files\\Common Files\\Microsoft Shared\\Office16\\ACEODBC.DLL", Access},
        {"PostgreSQL", Unrecognised},
        {"", Unrecognised},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(DetectDatabaseEngine(c.pszText), c.eEngine) << c.pszText;
        EXPECT_EQ(DetectDatabaseEngine(QString::fromUtf8(c.pszText).toLower()), c.eEngine) << c.pszText;
        EXPECT_EQ(COdbcDatabase::EngineFromDBMSName(c.pszText), c.eEngine) << c.pszText;
    }
}

}  // namespace
