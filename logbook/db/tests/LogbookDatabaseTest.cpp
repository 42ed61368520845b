// The list of logbook databases in "LogbookDatabases.xml", connect strings from the
// user's data sources, and data sources made and removed through the installer.

#include "logbook/db/DSNSupport.h"
#include "logbook/db/LogbookDatabase.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcInstaller.h"
#include "logbook/db/SqlText.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "station/core/TextProtection.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace dbtest;

namespace {

void WriteUserIni(const QString& strText)
{
    zlvtest::WriteFileBytes(OdbcUserIniPath(), strText.toUtf8());
}

QString ReadFile(const QString& strPath)
{
    return QString::fromUtf8(zlvtest::ReadFileBytes(strPath));
}

class LogbookDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetDataSources();
        QFile::remove(CLogbookDatabaseArray::GetFilePath());
    }
    void TearDown() override { ResetDataSources(); }
};

TEST_F(LogbookDatabaseTest, SaveAndLoadKeepOrderAttributesAndProtectThePassword)
{
    CLogbookDatabaseArray list;
    list.Add("Home", "ZLV Home", "", "", "Main log", true, 0);
    list.Add("Club", "ZLV Club", "op", "s3cret;Pwd=x", "Club server", false, 7);
    list.Add("Home", "Other", "", "", "", true, 0);
    list.Save();

    const QString strText = ReadFile(CLogbookDatabaseArray::GetFilePath());
    EXPECT_TRUE(strText.startsWith("<?xml version='1.0'?>") || strText.startsWith("<?xml version=\"1.0\"?>"))
        << strText.left(60).toStdString();
    EXPECT_FALSE(strText.contains("s3cret"));
    EXPECT_TRUE(strText.contains("<ZLV xml:lang=\"EN\" Description=\"Databases\" Created=\""));
    EXPECT_TRUE(strText.contains("Title=\"Club\" DSN=\"ZLV Club\" Comment=\"Club server\" Username=\"op\" Password=\""));
    EXPECT_TRUE(strText.contains("Lookup=\"0\" Type=\"7\""));

    CLogbookDatabaseArray loaded;
    loaded.Load();
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded[0]->Title, "Home");
    EXPECT_EQ(loaded[1]->Title, "Club");
    EXPECT_EQ(loaded[1]->DSN, "ZLV Club");
    EXPECT_EQ(loaded[1]->Username, "op");
    EXPECT_EQ(loaded[1]->Password, "s3cret;Pwd=x");
    EXPECT_EQ(loaded[1]->Comment, "Club server");
    EXPECT_FALSE(loaded[1]->Lookup);
    EXPECT_EQ(loaded[1]->Type, 7u);
    EXPECT_TRUE(loaded[0]->Lookup);
    EXPECT_EQ(loaded.FindByName("Home"), 0);
    EXPECT_EQ(loaded.FindByName("home"), -1);
    EXPECT_EQ(loaded.FindByName("Club"), 1);
}

TEST_F(LogbookDatabaseTest, ForeignOrPlainFilesLoadAsWritten)
{
    const QString strPath = CLogbookDatabaseArray::GetFilePath();
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version='1.0'?><zlv><Database Title=\"A\"/></zlv>");
    }
    CLogbookDatabaseArray list;
    list.Load();
    EXPECT_EQ(list.GetSize(), 0);
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<?xml version='1.0'?><ZLV><Database Title=\"A\" Password=\"plain\"/><Other/>"
                   "<Database Title=\"B\" Lookup=\"1\"/></ZLV>");
    }
    list.Load();
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[0]->Password, "plain");
    EXPECT_FALSE(list[0]->Lookup);  // missing attribute
    EXPECT_TRUE(list[1]->Lookup);
    // The next save protects it.
    list.Save();
    EXPECT_FALSE(ReadFile(strPath).contains("\"plain\""));
    CLogbookDatabaseArray again;
    again.Load();
    EXPECT_EQ(again[0]->Password, "plain");
}

TEST_F(LogbookDatabaseTest, ConnectStringsByDriverFamily)
{
    WriteUserIni(
        "[Maria Log]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\nSERVER=db.example\nPORT=3307\nDATABASE=logs\n"
        "UID=ham\nPWD=pa;ss\n\n"
        "[ODBC Data Sources]\nMaria Log=MariaDB Unicode\n\n"
        "[Server Log]\nDriver=ODBC Driver 18 for SQL Server sqlsrv\nServer=sql1\nDatabase=qso\nLastUser=sa\n\n"
        "[Jet Log]\nDriver=C:\\WINDOWS\\system32\\odbcjt32.dll\nDBQ=C:\\Logs\\log.mdb\n\n"
        "[File Log]\nDriver=SQLite3\nDatabase=/home/ham/log.db\n\n"
        "[Empty Access]\nDriver=Microsoft Access Driver (*.mdb, *.accdb)\n");

    CLogbookDatabase maria;
    maria.DSN = "Maria Log";
    EXPECT_EQ(maria.GetConnectString(),
              "Driver={MariaDB Unicode};User=ham;Password={pa;ss};Database=logs;Server=db.example;Port=3307;");
    EXPECT_EQ(maria.Database, "logs");
    EXPECT_EQ(maria.Password, "pa;ss");

    CLogbookDatabase server;
    server.DSN = "Server Log";
    EXPECT_EQ(server.GetConnectString(), "Driver={ODBC Driver 18 for SQL Server sqlsrv};User=sa;Password=;Database=qso;Server=sql1;");

    CLogbookDatabase jet;
    jet.DSN = "Jet Log";
    EXPECT_EQ(jet.GetConnectString(), "Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\Logs\\log.mdb;MaxScanRows=512;"
                                      "MaxBufferSize=8192;UserCommitSync=Yes;Threads=1");

    CLogbookDatabase file;
    file.DSN = "File Log";
    EXPECT_EQ(file.GetConnectString(), "Driver={SQLite3};Database=/home/ham/log.db;Timeout=30000;JournalMode=WAL;");

    CLogbookDatabase empty;
    empty.DSN = "Empty Access";
    EXPECT_EQ(empty.GetConnectString(), "");

    // Another letter case is another data source: nothing found, credentials emptied.
    CLogbookDatabase other;
    other.DSN = "maria log";
    other.Username = "stale";
    other.Password = "stale";
    EXPECT_EQ(other.GetConnectString(), "");
    EXPECT_TRUE(other.Username.isEmpty());
    EXPECT_TRUE(other.Password.isEmpty());
}

// The password is kept only in the list file, protected; the data source has none. The
// product is given the data-source name and the file and must reach MariaDB with the
// password turned back, without writing it to a log or to the data-source file.
TEST_F(LogbookDatabaseTest, ConnectStringFromTheFileWithProtectedPasswordOpensMariaDb)
{
    TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    const MariaDbServer& server = GetMariaDb();
    WriteUserIni(QStringLiteral("[ZLV Club]\nDriver=MariaDB Unicode\nServer=%1\nPort=%2\nDatabase=%3\nUser=%4\n")
                     .arg(server.strHost, server.strPort, db.Name(), server.strUser));
    QString strProtected;
    ProtectText(server.strPassword, strProtected, QStringLiteral("LogbookDatabases Password"));
    ASSERT_FALSE(strProtected.contains(server.strPassword));
    zlvtest::WriteFileBytes(CLogbookDatabaseArray::GetFilePath(),
                            QStringLiteral("<?xml version='1.0'?>\n<ZLV xml:lang=\"EN\" Description=\"Databases\">\n"
                                           "  <Database Title=\"Club\" DSN=\"ZLV Club\" Comment=\"\" Username=\"%1\" "
                                           "Password=\"%2\" Lookup=\"1\" Type=\"0\"/>\n</ZLV>\n")
                                .arg(server.strUser, strProtected)
                                .toUtf8());

    LogCapture log;
    CLogbookDatabaseArray list;
    list.Load();
    ASSERT_EQ(list.GetSize(), 1);
    CLogbookDatabase* pDatabase = list[0];
    const QString strConnect = pDatabase->GetConnectString();
    EXPECT_TRUE(strConnect.startsWith("Driver={MariaDB Unicode};User=zlvtest;Password=")) << MaskConnectString(strConnect).toStdString();
    EXPECT_FALSE(MaskConnectString(strConnect).contains(server.strPassword));

    CDSNSupport dsn(true);
    ASSERT_TRUE(dsn.DetectDBMS(strConnect)) << dsn.LastError.toStdString();
    EXPECT_TRUE(dsn.IsMySQL);
    EXPECT_EQ(dsn.GetEngine(), MySQL);
    EXPECT_TRUE(dsn.DBMSName.contains("MariaDB", Qt::CaseInsensitive));
    COdbcDatabase conn;
    ASSERT_NO_THROW(conn.OpenEx(strConnect));
    EXPECT_EQ(conn.GetEngine(), MySQL);

    // Neither the log, nor the data-source file, nor the list file saved again shows it.
    list.Save();
    EXPECT_FALSE(log.Lines().join('\n').contains(server.strPassword));
    EXPECT_FALSE(ReadFile(OdbcUserIniPath()).contains(server.strPassword));
    EXPECT_FALSE(ReadFile(CLogbookDatabaseArray::GetFilePath()).contains(server.strPassword));
    // A password in the data source itself wins over the file's.
    WriteUserIni(QStringLiteral("[ZLV Club]\nDriver=MariaDB Unicode\nServer=%1\nPort=%2\nDatabase=%3\nUser=%4\nPassword=other\n")
                     .arg(server.strHost, server.strPort, db.Name(), server.strUser));
    CLogbookDatabaseArray again;
    again.Load();
    EXPECT_TRUE(again[0]->GetConnectString().contains(";Password=other;"));
}

TEST_F(LogbookDatabaseTest, SQLiteDatabaseAndDataSourceAreMadeUsedAndRemoved)
{
    QDir().mkpath(zlvtest::TestRoot() + "/made");
    const QString strPath = zlvtest::TestRoot() + "/made/made.db";
    LogCapture log;
    CDSNSupport dsn;
    ASSERT_TRUE(dsn.CreateSQLiteDatabase(strPath)) << dsn.LastError.toStdString();
    EXPECT_TRUE(QFile::exists(strPath));
    EXPECT_TRUE(log.Contains("DSN|OK"));
    log.Clear();
    EXPECT_TRUE(dsn.CreateSQLiteDatabase(strPath));  // exists: nothing logged
    EXPECT_TRUE(log.Lines().isEmpty());

    QStringList astrInfo;
    LogbookServices::Dialogs dialogs;
    dialogs.fnInformation = [&](const QString& strTitle, const QString& strText) { astrInfo << strTitle + "|" + strText; };
    LogbookServices::SetDialogs(dialogs);
    ASSERT_TRUE(dsn.DefineSQLiteDSN(true, "ZLV Logbook Default", "Default logbook", strPath, false));
    EXPECT_EQ(astrInfo.value(0), "Defining DSN \"ZLV Logbook Default\".|Data source \"ZLV Logbook Default\" successfully added.");
    EXPECT_TRUE(log.Contains("DSN|  Database .....: " + strPath));

    QStringList astrNames, astrDrivers;
    dsn.ListDataSources(astrNames, astrDrivers);
    ASSERT_TRUE(astrNames.contains("ZLV Logbook Default"));
    EXPECT_EQ(astrDrivers.at(astrNames.indexOf("ZLV Logbook Default")), "SQLite3");

    // The data source works end to end: connect string, engine, table, a QSO.
    CLogbookDatabase database;
    database.DSN = "ZLV Logbook Default";
    const QString strConnect = database.GetConnectString();
    EXPECT_EQ(database.Database, strPath);
    ASSERT_TRUE(dsn.DetectDBMS(strConnect)) << dsn.LastError.toStdString();
    EXPECT_EQ(dsn.GetEngine(), SQLite);
    QString strError;
    ASSERT_TRUE(CLogbookRecordDefns::CreateTable(strConnect, "TABLE_ZLV_CONTACTS_V01", SQLite, strError));
    {
        COdbcDatabase conn;
        conn.OpenEx(QStringLiteral("DSN=ZLV Logbook Default"));
        EXPECT_EQ(conn.GetEngine(), SQLite);
        CLogbookQSORecordset rs(&conn);
        rs.Open(CRecordset::snapshot);  // the default table
        EXPECT_TRUE(rs.IsEOF());
    }

    astrInfo.clear();
    dsn.RemoveDSN("ZLV Logbook Default");
    EXPECT_EQ(astrInfo.value(0), "Delete Data Source|User data source \"ZLV Logbook Default\" successfully removed.");
    dsn.ListDataSources(astrNames, astrDrivers);
    EXPECT_FALSE(astrNames.contains("ZLV Logbook Default"));
    LogbookServices::SetDialogs({});
}

TEST_F(LogbookDatabaseTest, CreatingInAMissingFolderShowsTheErrorList)
{
    QStringList astrEntries;
    QString strTitle;
    LogbookServices::Dialogs dialogs;
    dialogs.fnErrorList = [&](const QString& t, const QString&, const QStringList& e) {
        strTitle = t;
        astrEntries = e;
    };
    LogbookServices::SetDialogs(dialogs);
    CDSNSupport dsn;
    EXPECT_FALSE(dsn.CreateSQLiteDatabase("/nonexistent-folder/sub/log.db"));
    EXPECT_EQ(strTitle, "Create Database");
    EXPECT_EQ(astrEntries.last(), "\n\nCheck that the target folder exists and is not write-locked.");
    EXPECT_FALSE(dsn.LastError.isEmpty());
    LogbookServices::SetDialogs({});
}

TEST_F(LogbookDatabaseTest, FailedDetectionReportsTheReason)
{
    CDSNSupport dsn(true);
    EXPECT_FALSE(dsn.DetectDBMS("DSN=No Such Source"));
    EXPECT_FALSE(dsn.LastError.isEmpty());
    EXPECT_EQ(dsn.GetEngine(), Unrecognised);
    dsn.ReadTables("DSN=No Such Source");
    EXPECT_TRUE(dsn.Tables.isEmpty());
    EXPECT_FALSE(dsn.LastError.isEmpty());
}

}  // namespace
