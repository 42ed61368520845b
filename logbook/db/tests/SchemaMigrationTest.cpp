// The migration check and rules on real databases, and the statements of the rules.

#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcStatement.h"
#include "logbook/db/SchemaMigration.h"
#include "logbook/db/tests/DbTestSupport.h"

using namespace dbtest;

namespace {

QString CharsetOf(const QString& strConnect, const QString& strColumn)
{
    COdbcDatabase db;
    db.OpenEx(strConnect);
    CMySQLCatalogInfo catalog;
    EXPECT_TRUE(catalog.Read(db));
    const CMySQLCatalogInfo::Entry* pEntry = catalog.Find(strColumn);
    return pEntry ? pEntry->strCharacterSetName : QString();
}

class MigrationRunner {
public:
    explicit MigrationRunner(bool bMigrate)
    {
        CSchemaMigration::SetDialogRunner([this, bMigrate](CDatabaseMigrationDialog& dialog, void*) {
            ++m_nRuns;
            m_astrRows = dialog.m_astrDescription;
            m_strReason = dialog.m_strReason;
            if (bMigrate)
                dialog.OnMigrate();
            m_astrStatus = dialog.m_astrStatus;
            m_bMigrateEnabled = dialog.m_bMigrateEnabled;
            m_strCancelText = dialog.m_strCancelText;
            return dialog.OnCancel();
        });
    }
    ~MigrationRunner() { CSchemaMigration::SetDialogRunner({}); }

    int m_nRuns = 0;
    QStringList m_astrRows, m_astrStatus;
    QString m_strReason, m_strCancelText;
    bool m_bMigrateEnabled = true;
};

TEST(SchemaMigration, MariaDbLatin1ColumnIsFoundAndConverted)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    {
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        conn.ExecuteSQL(QStringLiteral("ALTER TABLE TABLE_ZLV_CONTACTS_V01 MODIFY COLUMN COL_QTH VARCHAR(64) "
                                       "CHARACTER SET latin1 COLLATE latin1_swedish_ci"));
        conn.ExecuteSQL(QStringLiteral("INSERT INTO TABLE_ZLV_CONTACTS_V01 (COL_CALL, COL_QTH) VALUES (?, ?)"),
                        {CFieldValue::FromText("DL1ABC"), CFieldValue::FromText(QString::fromUtf8("Köln"))});
    }
    ASSERT_EQ(CharsetOf(db.ConnectString(), "COL_QTH"), "latin1");

    LogCapture log;
    {
        MigrationRunner runner(true);
        CSchemaMigration migration(db.ConnectString(), MySQL, "My Logbook");
        EXPECT_TRUE(migration.Check(nullptr));
        EXPECT_EQ(runner.m_nRuns, 1);
        EXPECT_EQ(runner.m_astrRows, QStringList({"Alter QTH column to accept international characters"}));
        EXPECT_EQ(runner.m_astrStatus, QStringList({"Succeeded"}));
        EXPECT_FALSE(runner.m_bMigrateEnabled);
        EXPECT_EQ(runner.m_strCancelText, "OK");
        EXPECT_TRUE(runner.m_strReason.startsWith("The database \"My Logbook\" must be migrated"));
        EXPECT_EQ(migration.GetStepResult(0), "Success");
    }
    EXPECT_TRUE(log.Contains("Database Migration|Database My Logbook: migration rule \"Alter QTH column to accept "
                             "international characters\" is required\n"));
    EXPECT_TRUE(log.Contains("Database Migration|Database My Logbook: migration rule \"Alter Name column to accept "
                             "international characters\" is not required\n"));
    EXPECT_TRUE(CharsetOf(db.ConnectString(), "COL_QTH").startsWith("utf8"));
    {
        // The data survived the conversion.
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        COdbcStatement st(conn);
        st.ExecDirect(QStringLiteral("SELECT COL_QTH FROM TABLE_ZLV_CONTACTS_V01"));
        ASSERT_TRUE(st.Fetch());
        EXPECT_EQ(st.GetValue(1, FieldKind::Text, 64).m_strValue, QString::fromUtf8("Köln"));
    }
    // Migrated: the next check needs no dialog.
    MigrationRunner again(true);
    CSchemaMigration second(db.ConnectString(), MySQL, "My Logbook");
    EXPECT_TRUE(second.Check(nullptr));
    EXPECT_EQ(again.m_nRuns, 0);
}

TEST(SchemaMigration, CancelledOrFailedMigrationKeepsTheDatabaseClosed)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    ASSERT_TRUE(CreateQsoTable(db));
    {
        COdbcDatabase conn;
        conn.OpenEx(db.ConnectString());
        conn.ExecuteSQL(QStringLiteral("ALTER TABLE TABLE_ZLV_CONTACTS_V01 MODIFY COLUMN COL_NAME VARCHAR(128) CHARACTER SET latin1"));
        conn.ExecuteSQL(QStringLiteral("ALTER TABLE TABLE_ZLV_CONTACTS_V01 DROP COLUMN COL_NOTES"));
    }
    {
        MigrationRunner cancel(false);
        CSchemaMigration migration(db.ConnectString(), MySQL, "Shared");
        EXPECT_FALSE(migration.Check(nullptr));
        EXPECT_EQ(cancel.m_nRuns, 1);
    }
    // A missing column is reported required and its rule fails (empty type); the other
    // rule still runs; the dialog keeps "Cancel" and cancels.
    MigrationRunner runner(true);
    LogCapture log;
    CSchemaMigration migration(db.ConnectString(), MySQL, "Shared");
    EXPECT_FALSE(migration.Check(nullptr));
    ASSERT_EQ(runner.m_astrRows.size(), 2);
    EXPECT_EQ(runner.m_astrStatus, QStringList({"Succeeded", "Failed"}));
    EXPECT_EQ(runner.m_strCancelText, "Cancel");
    EXPECT_FALSE(runner.m_bMigrateEnabled);
    EXPECT_TRUE(log.Contains("migration rule \"Alter Notes column to accept international characters\" failed: "));
    EXPECT_TRUE(CharsetOf(db.ConnectString(), "COL_NAME").startsWith("utf8"));
}

TEST(SchemaMigration, SQLiteCheckPasses)
{
    TestDatabase db(SQLite);
    ASSERT_TRUE(CreateQsoTable(db));
    MigrationRunner runner(true);
    CSchemaMigration migration(db.ConnectString(), SQLite, "File log");
    EXPECT_TRUE(migration.Check(nullptr));
    EXPECT_EQ(runner.m_nRuns, 0);
    EXPECT_EQ(migration.GetStepCount(), 0);
}

TEST(SchemaMigration, ConnectionFailureOrUnknownEngineRefusesTheDatabase)
{
    CSchemaMigration bad(QStringLiteral("Driver={SQLite3};Database=/nonexistent-folder/q.db;NoCreat=1;"), SQLite, "x");
    EXPECT_FALSE(bad.Check(nullptr));
    EXPECT_FALSE(bad.GetLastError().isEmpty());
    TestDatabase db(SQLite);
    CSchemaMigration unknown(db.ConnectString(), Unrecognised, "x");
    EXPECT_FALSE(unknown.Check(nullptr));
}

TEST(SchemaMigration, RuleStatements)
{
    CMySQLUTFRule mysql("COL_QTH", "QTH");
    mysql.m_strColumnType = "varchar(64)";
    EXPECT_EQ(mysql.BuildStatement(),
              "ALTER TABLE TABLE_ZLV_CONTACTS_V01 MODIFY COLUMN COL_QTH varchar(64) CHARACTER SET UTF8 COLLATE UTF8_UNICODE_CI");
    EXPECT_EQ(mysql.GetDescription(), "Alter QTH column to accept international characters");

    CSQLServerNVARCHARRule server("COL_QTH", "QTH");
    server.m_nMaxLength = 255;
    EXPECT_EQ(server.BuildStatement(), "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ALTER COLUMN COL_QTH NVARCHAR(255)");
    server.m_nMaxLength = 2147483647;
    EXPECT_EQ(server.BuildStatement(), "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ALTER COLUMN COL_QTH NVARCHAR(4000)");
    server.m_nMaxLength = -1;
    EXPECT_EQ(server.BuildStatement(), "ALTER TABLE TABLE_ZLV_CONTACTS_V01 ALTER COLUMN COL_QTH NVARCHAR(-1)");

    // SQL Server catalog answers: nvarchar in any case needs nothing.
    CSQLServerCatalogInfo catalog;
    catalog.m_mapColumns.insert("COL_QTH", {"COL_QTH", "NVARCHAR", 64});
    catalog.m_mapColumns.insert("COL_NAME", {"COL_NAME", "varchar", 255});
    COdbcDatabase unused;
    CSQLServerNVARCHARRule qth("COL_QTH", "QTH"), name("COL_NAME", "Name"), notes("COL_NOTES", "Notes");
    EXPECT_FALSE(qth.IsRequired(unused, catalog));
    EXPECT_TRUE(name.IsRequired(unused, catalog));
    EXPECT_EQ(name.m_nMaxLength, 255);
    EXPECT_TRUE(notes.IsRequired(unused, catalog));
    EXPECT_EQ(notes.m_nMaxLength, -1);

    // MySQL: "utf8mb4" contains utf8; latin1 does not.
    CMySQLCatalogInfo mysqlCatalog;
    mysqlCatalog.m_mapColumns.insert("COL_QTH", {"COL_QTH", "varchar(64)", "utf8mb4_general_ci", "utf8mb4 "});
    mysqlCatalog.m_mapColumns.insert("COL_NAME", {"COL_NAME", "varchar(128)", "latin1_swedish_ci", "latin1"});
    CMySQLUTFRule mq("COL_QTH", "QTH"), mn("COL_NAME", "Name");
    EXPECT_FALSE(mq.IsRequired(unused, mysqlCatalog));
    EXPECT_TRUE(mn.IsRequired(unused, mysqlCatalog));
    EXPECT_EQ(mn.m_strColumnType, "varchar(128)");
    EXPECT_EQ(MySQLMigrationSteps().size(), 10u);
    EXPECT_EQ(SQLServerMigrationSteps().size(), 10u);
    EXPECT_TRUE(AccessMigrationSteps().empty());
}

}  // namespace
