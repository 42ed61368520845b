#include "logbook/db/tests/DbTestSupport.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/LogbookRecordDefns.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/tests/ServicesFile.h"
#include "station/core/AppServices.h"
#include "testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace dbtest {
namespace {

QMap<QString, QString> ReadServicesFile(bool& bFileFound)
{
    QString strPath = qEnvironmentVariable("ZLV_TEST_SERVICES_ENV");
    if (strPath.isEmpty())
        strPath = zlvtest::BinaryDir() + QStringLiteral("/test-services/env");
    return ReadKeyValueFile(strPath, &bFileFound);
}

MariaDbServer g_mariaDb;
QString g_strSQLiteDriver;
bool g_bServicesFileFound = false;

class CaptureLog : public ILogfile {
public:
    void LogLevel0(const QString& strCategory, const QString& strText) override { Add(strCategory, strText); }
    void LogLevel1(const QString& strCategory, const QString& strText) override { Add(strCategory, strText); }
    void LogLevel2(const QString& strCategory, const QString& strText) override { Add(strCategory, strText); }
    void LogLevel3(const QString& strCategory, const QString& strText) override { Add(strCategory, strText); }
    void Add(const QString& strCategory, const QString& strText)
    {
        QMutexLocker lock(&m_mutex);
        m_astrLines << strCategory + QLatin1Char('|') + strText;
    }
    QMutex m_mutex;
    QStringList m_astrLines;
};

CaptureLog g_log;

// Runs before any test: the ODBC files of this test run, before the first ODBC call.
class OdbcEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        bool bFound = false;
        const QMap<QString, QString> services = ReadServicesFile(bFound);
        g_bServicesFileFound = bFound;
        g_strSQLiteDriver = services.value(QStringLiteral("ZLV_TEST_SQLITE_DRIVER"));
        if (g_strSQLiteDriver.isEmpty())
            g_strSQLiteDriver = FindOdbcDriver(QStringLiteral("libsqlite3odbc.so"));
        g_mariaDb.strDriver = services.value(QStringLiteral("ZLV_TEST_MARIADB_DRIVER"));
        if (g_mariaDb.strDriver.isEmpty())
            g_mariaDb.strDriver = FindOdbcDriver(QStringLiteral("libmaodbc.so"));
        if (!bFound) {
            g_mariaDb.strReason = QStringLiteral("MariaDB test server not set up: run scripts/test-services start <build dir>");
        } else if (services.value(QStringLiteral("ZLV_TEST_MARIADB_STATE")) != QLatin1String("ok")) {
            g_mariaDb.strReason = QStringLiteral("MariaDB test server failed to start: ") +
                                  services.value(QStringLiteral("ZLV_TEST_MARIADB_ERROR"));
        } else {
            g_mariaDb.bAvailable = true;
            g_mariaDb.strHost = services.value(QStringLiteral("ZLV_TEST_MARIADB_HOST"));
            g_mariaDb.strPort = services.value(QStringLiteral("ZLV_TEST_MARIADB_PORT"));
            g_mariaDb.strUser = services.value(QStringLiteral("ZLV_TEST_MARIADB_USER"));
            g_mariaDb.strPassword = services.value(QStringLiteral("ZLV_TEST_MARIADB_PASSWORD"));
        }

        const QString strFolder = OdbcSysIniFolder();
        QDir().mkpath(strFolder);
        QFile inst(strFolder + QStringLiteral("/odbcinst.ini"));
        if (inst.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
            QTextStream out(&inst);
            out << "[MariaDB Unicode]\nDescription=MariaDB Connector/ODBC (Unicode)\nDriver=" << g_mariaDb.strDriver
                << "\nThreading=0\n\n[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << g_strSQLiteDriver
                << "\nThreading=2\n";
        }
        ResetDataSources();
        setenv("ODBCSYSINI", strFolder.toLocal8Bit().constData(), 1);
        setenv("ODBCINSTINI", "odbcinst.ini", 1);
        setenv("ODBCINI", OdbcUserIniPath().toLocal8Bit().constData(), 1);

        AppServices::SetLogfile(&g_log);
        LogbookServices::SetLogbookDataFolder(zlvtest::TestRoot() + QStringLiteral("/data/logbook"));
    }
    void TearDown() override { AppServices::SetLogfile(nullptr); }
};

const bool g_bRegistered = [] {
    testing::AddGlobalTestEnvironment(new OdbcEnvironment);
    return true;
}();

std::atomic<int> g_nDatabaseCounter{0};

QString AdminConnectString(const QString& strDatabase)
{
    const MariaDbServer& server = GetMariaDb();
    return QStringLiteral("Driver={MariaDB Unicode};User=%1;Password=%2;Database=%3;Server=%4;Port=%5;")
        .arg(server.strUser, server.strPassword, strDatabase, server.strHost, server.strPort);
}

}  // namespace

const MariaDbServer& GetMariaDb()
{
    return g_mariaDb;
}

QString SQLiteDriverPath()
{
    return g_strSQLiteDriver;
}

QString OdbcSysIniFolder()
{
    return zlvtest::TestRoot() + QStringLiteral("/odbc");
}

QString OdbcUserIniPath()
{
    return zlvtest::TestRoot() + QStringLiteral("/odbc/user-odbc.ini");
}

void ResetDataSources()
{
    for (const QString& strPath : {OdbcSysIniFolder() + QStringLiteral("/odbc.ini"), OdbcUserIniPath()}) {
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.close();
    }
}

bool MustFailWhenMissing()
{
    // In CI, or whenever the services were set up but the server did not start.
    return !qEnvironmentVariableIsEmpty("CI") || g_bServicesFileFound;
}

LogCapture::LogCapture()
{
    Clear();
}

LogCapture::~LogCapture() = default;

QStringList LogCapture::Lines() const
{
    QMutexLocker lock(&g_log.m_mutex);
    return g_log.m_astrLines;
}

bool LogCapture::Contains(const QString& strPart) const
{
    for (const QString& strLine : Lines())
        if (strLine.contains(strPart))
            return true;
    return false;
}

void LogCapture::Clear()
{
    QMutexLocker lock(&g_log.m_mutex);
    g_log.m_astrLines.clear();
}

TestDatabase::TestDatabase(DatabaseEngine eEngine) : m_eEngine(eEngine)
{
    const int nNumber = ++g_nDatabaseCounter;
    if (eEngine == SQLite) {
        m_strFile = zlvtest::TestRoot() + QStringLiteral("/db/logbook-%1.db").arg(nNumber);
        QDir().mkpath(zlvtest::TestRoot() + QStringLiteral("/db"));
        m_strName = m_strFile;
        m_strConnect = QStringLiteral("Driver={SQLite3};Database=%1;Timeout=30000;JournalMode=WAL;").arg(m_strFile);
        m_bReady = true;
        return;
    }
    if (!GetMariaDb().bAvailable)
        return;
    m_strName = QStringLiteral("zlvt_%1_%2").arg(getpid()).arg(nNumber);
    try {
        COdbcDatabase admin;
        admin.SetLoginTimeout(30);
        admin.OpenEx(AdminConnectString(QStringLiteral("zlvtest")));
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_strName));
        admin.ExecuteSQL(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(m_strName));
        m_strConnect = AdminConnectString(m_strName);
        m_bReady = true;
    } catch (const CDBException& e) {
        g_mariaDb.strReason = QStringLiteral("MariaDB test server not reachable: ") + e.GetMessageOneLine();
    }
}

TestDatabase::~TestDatabase()
{
    if (!m_bReady || m_eEngine != MySQL)
        return;
    try {
        COdbcDatabase admin;
        admin.OpenEx(AdminConnectString(QStringLiteral("zlvtest")));
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_strName));
    } catch (const CDBException&) {
    }
}

QString QsoAddOnlySelect()
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE 1=0")
        .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName));
}

testing::AssertionResult CreateQsoTable(const TestDatabase& db)
{
    QString strError;
    if (CLogbookRecordDefns::CreateTable(db.ConnectString(), QString::fromUtf16(kQsoTableName), db.Engine(), strError))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "creating the QSO table: " << strError.toStdString();
}

}  // namespace dbtest
