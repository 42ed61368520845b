#include "logbook/db/DSNSupport.h"

#include "logbook/db/DBException.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/ODBCTables.h"
#include "logbook/db/OdbcDatabase.h"
#include "logbook/db/OdbcEnvironment.h"
#include "logbook/db/OdbcInstaller.h"
#include "logbook/db/SqlText.h"

#include <QDateTime>
#include <QFileInfo>
#include <sqlext.h>
#include <vector>

namespace {

const QString kSource = QStringLiteral("DSN");
// The registered name of the SQLite driver in odbcinst.ini.
const QString kSQLiteDriver = QStringLiteral("SQLite3");

void Log(const QString& strText)
{
    LogbookServices::Log(kSource, strText);
}

}  // namespace

ODBCInstallerErrors::ODBCInstallerErrors(const QString& strContext)
    : m_strContext(strContext), m_astrMessages(OdbcInstaller::InstallerErrors())
{
}

DatabaseEngine CDSNSupport::GetEngine() const
{
    if (IsAccess)
        return Access;
    if (IsSQLServer)
        return SQLServer;
    if (IsMySQL)
        return MySQL;
    if (IsSQLite)
        return SQLite;
    return Unrecognised;
}

bool CDSNSupport::CreateSQLiteDatabase(const QString& strPath)
{
    const QFileInfo info(strPath);
    if (info.exists() && info.isReadable())
        return true;
    LastError.clear();
    Log(QStringLiteral("Creating SQLite database: %1").arg(strPath));
    try {
        COdbcDatabase db;
        db.SetLoginTimeout(30);
        db.SetQueryTimeout(120);
        db.OpenEx(QStringLiteral("Driver={%1};Database=%2;").arg(kSQLiteDriver, ConnectStringValue(strPath)));
        // WAL lets readers and one writer work at once; the mode stays with the file.
        db.ExecuteSQL(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.Close();
        if (!QFileInfo::exists(strPath))
            throw CDBException(QStringLiteral("The database file was not created."), QStringLiteral("HY000"));
        Log(QStringLiteral("OK"));
        return true;
    } catch (const CDBException& e) {
        LastError = e.GetMessageOneLine();
        const QString strContext = QStringLiteral("Creating: %1").arg(strPath);
        QStringList astrEntries;
        if (!LastError.isEmpty())
            astrEntries << LastError;
        for (const QString& strEntry : astrEntries)
            Log(QStringLiteral("Error: %1").arg(strEntry));
        astrEntries << QStringLiteral("\n\nCheck that the target folder exists and is not write-locked.");
        Log(QStringLiteral("Error: Check that the target folder exists and is not write-locked."));
        LogbookServices::ShowErrorList(QStringLiteral("Create Database"), strContext, astrEntries);
        return false;
    }
}

bool CDSNSupport::DefineSQLiteDSN(bool bShowSuccess, const QString& strName, const QString& strDescription,
                                  const QString& strPath, bool bSystem)
{
    const QString strTitle = QStringLiteral("Defining DSN \"%1\".").arg(strName);
    Log(QStringLiteral("Creating:"));
    Log(QStringLiteral("  Name .........: %1").arg(strName));
    Log(QStringLiteral("  Description ..: %1").arg(strDescription));
    Log(QStringLiteral("  Database .....: %1").arg(strPath));
    LogbookServices::Log(QString(), QString());

    const QString strContext = QStringLiteral("Error adding DSN \"%1\"").arg(strName);
    QStringList astrErrors;
    bool bOk = false;
    if (!OdbcInstaller::IsValidDSN(strName)) {
        astrErrors << QStringLiteral("Invalid data source name.");
    } else {
        const OdbcInstaller::Attributes attributes = {
            {QStringLiteral("Description"),
             QStringLiteral("%1 (Automatically created %2)")
                 .arg(strDescription, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
            {QStringLiteral("Database"), strPath},
            {QStringLiteral("Timeout"), QStringLiteral("30000")},
            {QStringLiteral("JournalMode"), QStringLiteral("WAL")},
        };
        bOk = OdbcInstaller::WriteDataSource(bSystem, strName, kSQLiteDriver, attributes, astrErrors);
    }
    if (bOk) {
        const QString strMessage = QStringLiteral("Data source \"%1\" successfully added.").arg(strName);
        Log(strMessage);
        if (bShowSuccess)
            LogbookServices::ShowInformation(strTitle, strMessage);
        return true;
    }
    for (const QString& strError : astrErrors)
        Log(QStringLiteral("Error: %1").arg(strError));
    LogbookServices::ShowErrorList(strTitle, strContext, astrErrors);
    return false;
}

void CDSNSupport::RemoveDSN(const QString& strName)
{
    for (const bool bSystem : {false, true}) {
        QStringList astrNames, astrDrivers;
        EnumDataSources(astrNames, astrDrivers, bSystem);
        for (const QString& strListed : astrNames) {
            if (strListed != strName)
                continue;
            QStringList astrErrors;
            if (OdbcInstaller::RemoveDataSource(bSystem, strName, astrErrors)) {
                const QString strMessage = QStringLiteral("%1 data source \"%2\" successfully removed.")
                                               .arg(bSystem ? QStringLiteral("System") : QStringLiteral("User"), strName);
                Log(strMessage);
                LogbookServices::ShowInformation(QStringLiteral("Delete Data Source"), strMessage);
                return;
            }
            for (const QString& strError : astrErrors)
                Log(QStringLiteral("Error: %1").arg(strError));
            LogbookServices::ShowErrorList(QStringLiteral("Delete Data Source"),
                                           QStringLiteral("Error removing DSN \"%1\"").arg(strName), astrErrors);
        }
    }
}

void CDSNSupport::EnumDataSources(QStringList& astrNames, QStringList& astrDrivers, bool bSystem)
{
    astrNames.clear();
    astrDrivers.clear();
    std::shared_ptr<COdbcEnvironment> pEnv;
    try {
        pEnv = COdbcEnvironment::Shared();
    } catch (const CDBException&) {
        return;
    }
    SQLUSMALLINT nDirection = bSystem ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER;
    for (;;) {
        SQLWCHAR szName[33] = {};
        std::vector<SQLWCHAR> driver(4096, 0);
        SQLSMALLINT nNameLength = 0, nDriverLength = 0;
        const SQLRETURN nRet = SQLDataSourcesW(pEnv->GetHandle(), nDirection, szName, 33, &nNameLength,
                                               driver.data(), 4096, &nDriverLength);
        if (nRet == SQL_SUCCESS_WITH_INFO)
            Log(QStringLiteral("Warning: data source name or driver truncated: %1").arg(Utf16BufferToString(szName, 32)));
        if (nRet != SQL_SUCCESS)
            break;
        astrNames << Utf16BufferToString(szName, 32);
        astrDrivers << Utf16BufferToString(driver.data(), driver.size() - 1);
        nDirection = SQL_FETCH_NEXT;
    }
}

void CDSNSupport::ListDataSources(QStringList& astrNames, QStringList& astrDrivers)
{
    QStringList astrSystemNames, astrSystemDrivers;
    EnumDataSources(astrNames, astrDrivers, false);
    EnumDataSources(astrSystemNames, astrSystemDrivers, true);
    astrNames += astrSystemNames;
    astrDrivers += astrSystemDrivers;
}

bool CDSNSupport::DetectDBMS(const QString& strConnect)
{
    IsAccess = IsSQLServer = IsMySQL = IsSQLite = false;
    DBMSName.clear();
    LastError.clear();
    struct Item {
        const char* pszLabel;
        SQLUSMALLINT nType;
        bool bNumber;
    };
    static const Item kItems[] = {
        {"Database username ................:", SQL_USER_NAME, false},
        {"Database name ....................:", SQL_DATABASE_NAME, false},
        {"DBMS product name ................:", SQL_DBMS_NAME, false},
        {"DBMS product version .............:", SQL_DBMS_VER, false},
        {"Driver filename ..................:", SQL_DRIVER_NAME, false},
        {"Driver ODBC support ..............:", SQL_DRIVER_ODBC_VER, false},
        {"Driver manager ODBC conformance ..:", SQL_ODBC_VER, false},
        {"Maximum active connections .......:", SQL_MAX_DRIVER_CONNECTIONS, true},
        {"Maximum active statements ........:", SQL_MAX_CONCURRENT_ACTIVITIES, true},
        {"Read only ........................:", SQL_DATA_SOURCE_READ_ONLY, false},
        {"Server name ......................:", SQL_SERVER_NAME, false},
    };
    try {
        COdbcDatabase db;
        db.SetLoginTimeout(30);
        db.SetQueryTimeout(120);
        db.OpenEx(strConnect);
        for (const Item& item : kItems) {
            QString strValue;
            if (item.bNumber) {
                const unsigned nValue = db.GetInfoUShort(item.nType);
                strValue = nValue == 0 ? QStringLiteral("Unlimited") : QString::number(nValue);
            } else {
                strValue = db.GetInfoText(item.nType);
            }
            if (item.nType == SQL_DBMS_NAME) {
                DBMSName = strValue;
                const DatabaseEngine eEngine = DetectDatabaseEngine(strValue);
                IsAccess = eEngine == Access;
                IsSQLServer = eEngine == SQLServer;
                IsMySQL = eEngine == MySQL;
                IsSQLite = eEngine == SQLite;
            }
            if (!Quiet)
                Log(QStringLiteral("%1 %2").arg(QLatin1String(item.pszLabel), strValue));
        }
        db.Close();
        return true;
    } catch (const CDBException& e) {
        LastError = e.GetMessageOneLine();
        Log(LastError);
        return false;
    }
}

void CDSNSupport::ReadTables(const QString& strConnect)
{
    Tables.clear();
    LastError.clear();
    try {
        COdbcDatabase db;
        db.SetLoginTimeout(30);
        db.SetQueryTimeout(120);
        db.OpenEx(strConnect);
        CODBCTables catalog(&db);
        catalog.ReadTables();
        QStringList astrLines;
        for (qsizetype i = 0; i < catalog.TableNames.size(); ++i) {
            if (i > 0)
                astrLines << QStringLiteral("-");
            catalog.Describe(static_cast<int>(i), astrLines);
        }
        Tables = catalog.TableNames;
        LogbookServices::LogDetail(kSource, QStringLiteral("Tables:"));
        for (const QString& strLine : astrLines)
            LogbookServices::LogDetail(kSource, strLine);
    } catch (const CDBException& e) {
        Tables.clear();
        LastError = e.GetMessageOneLine();
    }
}

bool CDSNSupport::HasTable(const QString& strTable) const
{
    return Tables.contains(strTable, Qt::CaseInsensitive);
}
