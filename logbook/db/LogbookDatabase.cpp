#include "logbook/db/LogbookDatabase.h"

#include "logbook/db/DatabaseEngine.h"
#include "logbook/db/LogbookServices.h"
#include "logbook/db/OdbcInstaller.h"
#include "logbook/db/SqlText.h"
#include "platform/DebugOutput.h"
#include "station/core/TextProtection.h"
#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kPasswordDescription = QStringLiteral("LogbookDatabases Password");

QString UnprotectPassword(const QString& strStored)
{
    if (strStored.isEmpty())
        return {};
    QString strPlain;
    if (UnprotectText(strStored, std::nullopt, strPlain))
        return strPlain;
    return strStored;
}

}  // namespace

void CLogbookDatabase::CopyFrom(const CLogbookDatabase& other)
{
    *this = other;  // every field
}

QString CLogbookDatabase::GetConnectString()
{
    // The password of the list file (already turned back from its protected form) serves
    // when the data source keeps none of its own; it is only ever put into the connect
    // string, never logged or written to the data source.
    const QString strListPassword = Password;
    QString strDriver, strServer, strPort, strRegisteredDriver;
    const QStringList astrSources = OdbcInstaller::DataSourceNames(false);
    for (qsizetype i = astrSources.size() - 1; i >= 0; --i) {
        Database.clear();
        Username.clear();
        Password.clear();
        strDriver.clear();
        strServer.clear();
        strPort.clear();
        strRegisteredDriver.clear();
        if (astrSources.at(i) != DSN)
            continue;
        const OdbcInstaller::Attributes values = OdbcInstaller::ReadDataSource(false, DSN);
        bool bFound = false;
        QString strValue = OdbcInstaller::ReadValue(values, QStringLiteral("DBQ"), &bFound);
        if (bFound)
            Database = strValue;
        strValue = OdbcInstaller::ReadValue(values, QStringLiteral("Driver"), &bFound);
        if (bFound)
            strDriver = strValue;
        // "User" and "Password" are the MariaDB driver's names for "UID" and "PWD".
        for (const QString& strKey : {QStringLiteral("UID"), QStringLiteral("User")}) {
            strValue = OdbcInstaller::ReadValue(values, strKey, &bFound);
            if (bFound)
                Username = strValue;
        }
        Password = strListPassword;
        for (const QString& strKey : {QStringLiteral("PWD"), QStringLiteral("Password")}) {
            strValue = OdbcInstaller::ReadValue(values, strKey, &bFound);
            if (bFound && !strValue.isEmpty())
                Password = strValue;
        }
        strValue = OdbcInstaller::ReadValue(values, QStringLiteral("DATABASE"), &bFound);
        if (bFound) {
            Database = strValue;
            strServer = OdbcInstaller::ReadValue(values, QStringLiteral("SERVER"));
        }
        strValue = OdbcInstaller::ReadValue(values, QStringLiteral("Server"), &bFound);
        if (bFound)
            strServer = strValue;
        strValue = OdbcInstaller::ReadValue(values, QStringLiteral("PORT"), &bFound);
        if (bFound)
            strPort = strValue;
        strValue = OdbcInstaller::ReadValue(values, QStringLiteral("LastUser"), &bFound);
        if (bFound)
            Username = strValue;
        // The driver's registered name, when the data source names its library.
        const OdbcInstaller::Attributes list = OdbcInstaller::ReadDataSource(false, QStringLiteral("ODBC Data Sources"));
        strValue = OdbcInstaller::ReadValue(list, DSN, &bFound);
        if (bFound)
            strRegisteredDriver = strValue;
        break;
    }

    const bool bLibraryPath = strDriver.contains(QLatin1String(".dll")) || strDriver.contains(QLatin1String(".so"));
    const auto driverName = [&]() {
        return bLibraryPath && !strRegisteredDriver.isEmpty() ? strRegisteredDriver : strDriver;
    };
    // The family is told by the driver text; a library path ("libmaodbc.so") is told by
    // its file name or the driver's registered name.
    const QString strLower = (strDriver + QLatin1Char(' ') + (bLibraryPath ? strRegisteredDriver : QString())).toLower();
    const DatabaseEngine eEngine = DetectDatabaseEngine(strLower);
    if (eEngine == MySQL) {
        return QStringLiteral("Driver={%1};User=%2;Password=%3;Database=%4;Server=%5;Port=%6;")
            .arg(driverName(), ConnectStringValue(Username), ConnectStringValue(Password), ConnectStringValue(Database),
                 ConnectStringValue(strServer), ConnectStringValue(strPort));
    }
    if (eEngine == SQLServer) {
        return QStringLiteral("Driver={%1};User=%2;Password=%3;Database=%4;Server=%5;")
            .arg(driverName(), ConnectStringValue(Username), ConnectStringValue(Password), ConnectStringValue(Database),
                 ConnectStringValue(strServer));
    }
    if (eEngine == SQLite) {
        if (Database.isEmpty())
            return {};
        return QStringLiteral("Driver={%1};Database=%2;Timeout=30000;JournalMode=WAL;")
            .arg(driverName(), ConnectStringValue(Database));
    }
    // Any other driver (none, for a data source not found) takes the Access form; the
    // older Jet driver's library has its own driver name.
    QString strConnect = strLower.contains(QLatin1String("odbcj"))
                             ? QStringLiteral("Driver={Microsoft Access Driver (*.mdb)}")
                             : QStringLiteral("Driver={Microsoft Access Driver (*.mdb, *.accdb)}");
    if (!Username.isEmpty())
        strConnect += QStringLiteral(";UID=") + ConnectStringValue(Username);
    if (!Password.isEmpty())
        strConnect += QStringLiteral(";PWD=") + ConnectStringValue(Password);
    if (Database.isEmpty())
        return {};
    // A file path has no short form here: it is used as it is.
    strConnect += QStringLiteral(";DBQ=") + ConnectStringValue(Database) +
                  QStringLiteral(";MaxScanRows=512;MaxBufferSize=8192;UserCommitSync=Yes;Threads=1");
    return strConnect;
}

void CLogbookDatabaseArray::Add(const QString& strTitle, const QString& strDSN, const QString& strUsername,
                                const QString& strPassword, const QString& strComment, bool bLookup, uint32_t nType)
{
    auto pDatabase = std::make_unique<CLogbookDatabase>();
    pDatabase->Title = strTitle;
    pDatabase->DSN = strDSN;
    pDatabase->Username = strUsername;
    pDatabase->Password = strPassword;
    pDatabase->Comment = strComment;
    pDatabase->Lookup = bLookup;
    pDatabase->Type = nType;
    m_apDatabases.push_back(std::move(pDatabase));
}

void CLogbookDatabaseArray::Copy(const CLogbookDatabaseArray& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (const auto& pOther : other.m_apDatabases) {
        auto pDatabase = std::make_unique<CLogbookDatabase>();
        pDatabase->CopyFrom(*pOther);
        m_apDatabases.push_back(std::move(pDatabase));
    }
}

int CLogbookDatabaseArray::FindByName(const QString& strTitle) const
{
    for (size_t i = 0; i < m_apDatabases.size(); ++i)
        if (m_apDatabases[i]->Title == strTitle)
            return static_cast<int>(i);
    return -1;
}

void CLogbookDatabaseArray::RemoveAll()
{
    while (!m_apDatabases.empty())
        m_apDatabases.pop_back();
}

QString CLogbookDatabaseArray::GetFilePath()
{
    return LogbookServices::GetLogbookDataFolder() + QStringLiteral("LogbookDatabases.xml");
}

void CLogbookDatabaseArray::Load()
{
    RemoveAll();
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(GetFilePath()) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    for (XmlNode pNode = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Database")); pNode;
         pNode = xml.NextSibling(pNode, QStringLiteral("Database"))) {
        Add(xml.GetNamedItem(pNode, QStringLiteral("Title")), xml.GetNamedItem(pNode, QStringLiteral("DSN")),
            xml.GetNamedItem(pNode, QStringLiteral("Username")),
            UnprotectPassword(xml.GetNamedItem(pNode, QStringLiteral("Password"))),
            xml.GetNamedItem(pNode, QStringLiteral("Comment")), xml.GetNamedItemBoolean(pNode, QStringLiteral("Lookup")),
            static_cast<uint32_t>(xml.GetNamedItemInteger(pNode, QStringLiteral("Type"))));
    }
}

void CLogbookDatabaseArray::Save()
{
    const QString strPath = GetFilePath();
    CXMLMgr xml;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath, QStringLiteral("LogbookDatabases"), 328)) || !xml.m_bReady)
        return;
    XmlElement pRoot = xml.CreateRootNode(QStringLiteral("ZLV"), QString(), true);
    xml.AddAttribute(pRoot, QStringLiteral("Description"), QStringLiteral("Databases"));
    xml.AddAttribute(pRoot, QStringLiteral("Created"),
                     QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm")));
    for (const auto& pDatabase : m_apDatabases) {
        XmlElement pElement = xml.CreateSubNodeText(pRoot, QStringLiteral("Database"), QString());
        xml.AddAttribute(pElement, QStringLiteral("Title"), pDatabase->Title);
        xml.AddAttribute(pElement, QStringLiteral("DSN"), pDatabase->DSN);
        xml.AddAttribute(pElement, QStringLiteral("Comment"), pDatabase->Comment);
        xml.AddAttribute(pElement, QStringLiteral("Username"), pDatabase->Username);
        QString strProtected;
        if (!pDatabase->Password.isEmpty()) {
            ProtectText(pDatabase->Password, strProtected, kPasswordDescription);
            if (strProtected.isEmpty())
                platform::OutputDebugText(QStringLiteral("LogbookDatabases: the password of \"%1\" cannot be protected and is not stored")
                                              .arg(pDatabase->Title));
        }
        xml.AddAttribute(pElement, QStringLiteral("Password"), strProtected);
        xml.AddAttributeBoolean(pElement, QStringLiteral("Lookup"), pDatabase->Lookup);
        xml.AddAttributeUINT(pElement, QStringLiteral("Type"), pDatabase->Type);
    }
    xml.Save(strPath, true);
}
