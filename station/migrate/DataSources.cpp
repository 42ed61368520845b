#include "station/migrate/DataSources.h"

#include "platform/DebugOutput.h"
#include "station/core/XMLMgr.h"
#include "station/migrate/MigrationFolders.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <odbcinst.h>
#include <vector>

namespace {

QMutex g_lockInstaller;

// The installer works on the user's odbc.ini while the object lives.
class CUserMode {
public:
    CUserMode() : m_lock(&g_lockInstaller) { SQLSetConfigMode(ODBC_USER_DSN); }
    ~CUserMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }

private:
    QMutexLocker<QMutex> m_lock;
};

QStringList SplitList(const std::vector<char>& buffer, int nLength)
{
    QStringList a;
    int nStart = 0;
    for (int i = 0; i < nLength; ++i) {
        if (buffer[static_cast<size_t>(i)] == '\0') {
            if (i > nStart)
                a << QString::fromUtf8(buffer.data() + nStart, i - nStart);
            nStart = i + 1;
        }
    }
    if (nStart < nLength)
        a << QString::fromUtf8(buffer.data() + nStart, nLength - nStart);
    return a;
}

QString ReadValue(const QString& strSection, const char* pszKey)
{
    std::vector<char> buffer(1024, 0);
    const int n = SQLGetPrivateProfileString(strSection.toUtf8().constData(), pszKey, "", buffer.data(),
                                             static_cast<int>(buffer.size() - 1), "odbc.ini");
    return n > 0 ? QString::fromUtf8(buffer.data()) : QString();
}

bool WriteValue(const QString& strSection, const char* pszKey, const QString& strValue)
{
    return SQLWritePrivateProfileString(strSection.toUtf8().constData(), pszKey, strValue.toUtf8().constData(),
                                        "odbc.ini");
}

QString FileOf(const QString& strSection)
{
    QString s = ReadValue(strSection, "Database");
    if (s.isEmpty())
        s = ReadValue(strSection, "DBQ");
    return s;
}

}  // namespace

QString DataSourceListPath()
{
    return GetCommonDataFolderText() + QStringLiteral("ODBCDSNs.xml");
}

QStringList UserDataSourceNames()
{
    CUserMode mode;
    std::vector<char> buffer(65536, 0);
    const int n = SQLGetPrivateProfileString(nullptr, nullptr, "", buffer.data(), static_cast<int>(buffer.size() - 1),
                                             "odbc.ini");
    QStringList a = SplitList(buffer, n);
    a.removeAll(QStringLiteral("ODBC Data Sources"));
    a.removeAll(QStringLiteral("ODBC"));
    return a;
}

QString UserDataSourceFile(const QString& strName)
{
    CUserMode mode;
    return FileOf(strName);
}

QList<DataSourceRecord> ScanDataSources()
{
    QList<DataSourceRecord> a;
    const QStringList astrNames = UserDataSourceNames();
    CUserMode mode;
    for (const QString& strName : astrNames) {
        DataSourceRecord r;
        r.strName = strName;
        r.strDBQ = FileOf(strName);
        r.strDescription = ReadValue(strName, "Description");
        r.strDriver = ReadValue(strName, "Driver");
        r.nDriverId = ReadValue(strName, "DriverId").toUInt();
        r.nSafeTransactions = ReadValue(strName, "SafeTransactions").toUInt();
        if (!r.strDBQ.isEmpty())
            a << r;
    }
    if (!a.isEmpty())
        SaveDataSourceList(a);
    return a;
}

bool SaveDataSourceList(const QList<DataSourceRecord>& aRecords)
{
    QDir().mkpath(GetCommonDataFolderText());
    CXMLMgr xml;
    if (!XmlStatus::Succeeded(xml.Initialise(true, DataSourceListPath(), QStringLiteral("MigrateDlg"), 968)))
        return false;
    XmlElement pRoot = xml.CreateRootNode(QStringLiteral("DSNs"), QString(), true);
    xml.AddAttribute(pRoot, QStringLiteral("Description"), QStringLiteral("DSN Settings"));
    for (const DataSourceRecord& r : aRecords) {
        XmlElement p = xml.CreateSubNodeText(pRoot, QStringLiteral("DSN"), r.strName);
        xml.AddAttribute(p, QStringLiteral("DBQ"), r.strDBQ);
        xml.AddAttribute(p, QStringLiteral("Description"), r.strDescription);
        xml.AddAttribute(p, QStringLiteral("Driver"), r.strDriver);
        xml.AddAttributeUINT(p, QStringLiteral("DriverId"), r.nDriverId);
        xml.AddAttributeUINT(p, QStringLiteral("SafeTransactions"), r.nSafeTransactions);
    }
    xml.IndentChildren(pRoot, 1);
    return XmlStatus::Succeeded(xml.Save(DataSourceListPath(), false));
}

QList<DataSourceRecord> LoadDataSourceList()
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!QFile::exists(DataSourceListPath()) || !xml.Load(DataSourceListPath()))
        return ScanDataSources();
    QList<DataSourceRecord> a;
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot).left(64) != QStringLiteral("DSNs"))
        return a;
    for (XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("DSN")); p;
         p = xml.NextSibling(p, QStringLiteral("DSN"))) {
        DataSourceRecord r;
        r.strName = xml.GetText(p);
        xml.ReadTextAttribute(p, QStringLiteral("DBQ"), r.strDBQ);
        xml.ReadTextAttribute(p, QStringLiteral("Description"), r.strDescription);
        xml.ReadTextAttribute(p, QStringLiteral("Driver"), r.strDriver);
        r.strDBQ = r.strDBQ.left(260);
        r.strDescription = r.strDescription.left(512);
        r.strDriver = r.strDriver.left(260);
        r.nDriverId = static_cast<uint32_t>(xml.GetNamedItemInteger(p, QStringLiteral("DriverId")));
        r.nSafeTransactions = static_cast<uint32_t>(xml.GetNamedItemInteger(p, QStringLiteral("SafeTransactions")));
        if (!r.strDBQ.isEmpty() && QFile::exists(r.strDBQ))
            a << r;
    }
    return a;
}

QList<RegisteredDatabase> LoadRegisteredDatabases()
{
    QList<RegisteredDatabase> a;
    CXMLMgr xml;
    xml.Initialize(false);
    const QString strPath = LocateDataFolder(false, true) + QStringLiteral("ZLV Logbook/LogbookDatabases.xml");
    if (!QFile::exists(strPath) || !xml.Load(strPath))
        return a;
    if (!xml.m_pRoot || xml.GetNodeName(xml.m_pRoot).left(64) != QStringLiteral("ZLV"))
        return a;
    for (XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Database")); p;
         p = xml.NextSibling(p, QStringLiteral("Database"))) {
        QString strDSN;
        xml.ReadTextAttribute(p, QStringLiteral("DSN"), strDSN);
        a << RegisteredDatabase{strDSN.left(260)};
    }
    return a;
}

QString FindAccessDriverName()
{
    std::vector<char> buffer(16384, 0);
    WORD nOut = 0;
    QStringList astrDrivers;
    if (SQLGetInstalledDrivers(buffer.data(), static_cast<WORD>(buffer.size() - 1), &nOut))
        astrDrivers = SplitList(buffer, nOut);
    for (const char* pszWanted : {"SQLite3", "SQLite"})
        for (const QString& s : astrDrivers)
            if (s.contains(QLatin1String(pszWanted), Qt::CaseInsensitive))
                return s;
    return QString();
}

QStringList ReRegisterDatabases(const QList<DataSourceRecord>& aRecords, const QList<RegisteredDatabase>& aDatabases)
{
    QStringList astrWritten;
    for (const DataSourceRecord& r : aRecords) {
        for (const RegisteredDatabase& db : aDatabases) {
            if (db.strDSN != r.strName)
                continue;
            if (UserDataSourceFile(r.strName) == r.strDBQ && !r.strDBQ.isEmpty())
                continue;
            const QString strDriver = r.strDriver.isEmpty() ? FindAccessDriverName() : r.strDriver;
            CUserMode mode;
            bool bOk = SQLWriteDSNToIni(r.strName.toUtf8().constData(), strDriver.toUtf8().constData());
            bOk = bOk && WriteValue(r.strName, "Database", r.strDBQ) &&
                  WriteValue(r.strName, "Description", r.strDescription) &&
                  WriteValue(r.strName, "DriverId", QString::number(r.nDriverId)) &&
                  WriteValue(r.strName, "SafeTransactions", QString::number(r.nSafeTransactions));
            if (bOk)
                astrWritten << r.strName;
            else
                platform::OutputDebugText(QStringLiteral("Cannot write the data source %1\n").arg(r.strName));
        }
    }
    return astrWritten;
}

bool EnsureAccessDataSource()
{
    const QString strDriver = FindAccessDriverName();
    if (strDriver.isEmpty() || !UserDataSourceNames().isEmpty())
        return false;
    CUserMode mode;
    return SQLWriteDSNToIni("MS Access Database", strDriver.toUtf8().constData());
}
