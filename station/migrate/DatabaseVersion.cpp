#include "station/migrate/DatabaseVersion.h"

#include "station/core/XMLMgr.h"
#include "station/migrate/DataSources.h"
#include "station/migrate/FolderCopy.h"
#include "station/migrate/MigrationFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

bool LiesIn(const QString& strPath, const QString& strFolder)
{
    return !strFolder.isEmpty() && strPath.startsWith(strFolder + "/");
}

void ReadDataSourceNames(const QString& strFolder, QList<DatabaseEntry>& aEntries)
{
    CXMLMgr xml;
    xml.Initialize(false);
    const QString strPath = strFolder + QStringLiteral("/ZLV Logbook/LogbookDatabases.xml");
    if (!QFile::exists(strPath) || !xml.Load(strPath) || !xml.m_pRoot ||
        xml.GetNodeName(xml.m_pRoot) != QStringLiteral("ZLV"))
        return;
    for (XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Database")); p;
         p = xml.NextSibling(p, QStringLiteral("Database"))) {
        QString strTitle, strDSN;
        xml.ReadTextAttribute(p, QStringLiteral("Title"), strTitle);
        xml.ReadTextAttribute(p, QStringLiteral("DSN"), strDSN);
        for (DatabaseEntry& e : aEntries) {
            const bool bMatch = strTitle == QStringLiteral("My Logbook")
                                    ? (e.strName == QStringLiteral("ZLV My Logbook") ||
                                       e.strName == QStringLiteral("ZLV My Logbook - Access") ||
                                       e.strName == QStringLiteral("My Logbook"))
                                    : e.strName == strTitle;
            if (bMatch) {
                e.strDataSource = strDSN.left(128);
                break;
            }
        }
    }
}

}  // namespace

QString DatabaseEntry::SizeText() const
{
    return QStringLiteral("%1K").arg(nSize / 1024);
}

QString DatabaseEntry::TypeText() const
{
    const QString s = strExtension.toUpper();
    if (s == QStringLiteral("MDB"))
        return QStringLiteral("Access");
    if (s == QStringLiteral("MDF"))
        return QStringLiteral("SQL");
    if (s == QStringLiteral("MYD"))
        return QStringLiteral("MySQL");
    if (s == QStringLiteral("SQLITE"))
        return QStringLiteral("SQLite");
    return QStringLiteral("Unknown");
}

QStringList VersionFolders()
{
    return {WithoutTrailingSeparator(GetLegacyDataFolder()), WithoutTrailingSeparator(LocateDataFolder(true, false)),
            WithoutTrailingSeparator(LocateDataFolder(false, false)), WithoutTrailingSeparator(LocateDataFolder(false, true))};
}

QList<DatabaseEntry> RefreshDatabaseList()
{
    const QStringList F = VersionFolders();
    QList<DatabaseEntry> aEntries;
    for (int k = 0; k < 4; ++k) {
        for (const char* pszPattern : {"*.mdb", "*.mdf", "*.myd", "*.sqlite"}) {
            const QFileInfoList files = QDir(F[k] + "/ZLV Logbook").entryInfoList({QLatin1String(pszPattern)}, QDir::Files);
            for (const QFileInfo& fi : files) {
                DatabaseEntry e;
                e.strFile = fi.filePath();
                e.nSlot = k;
                e.nSize = static_cast<uint32_t>(fi.size());
                const QString strFile = fi.fileName().left(128);
                const int nDot = strFile.lastIndexOf('.');
                e.strName = nDot >= 0 ? strFile.left(nDot) : strFile;
                e.strExtension = nDot >= 0 ? strFile.mid(nDot + 1).left(64) : QString();
                aEntries << e;
            }
        }
    }
    for (int k = 0; k < 4; ++k)
        ReadDataSourceNames(F[k], aEntries);
    QList<DatabaseEntry> aListed;
    for (DatabaseEntry& e : aEntries) {
        QStringList astrCandidates{e.strDataSource.isEmpty() ? e.strName : e.strDataSource};
        if (astrCandidates[0] == QStringLiteral("ZLV My Logbook") || astrCandidates[0] == QStringLiteral("My Logbook"))
            astrCandidates << QStringLiteral("ZLV My Logbook - Access");
        astrCandidates << astrCandidates[0] + QStringLiteral(" - Access");
        for (const QString& strName : astrCandidates) {
            e.strDBQ = UserDataSourceFile(strName);
            if (!e.strDBQ.isEmpty())
                break;
        }
        e.b5x = LiesIn(e.strDBQ, F[0]);
        e.b60 = LiesIn(e.strDBQ, F[1]);
        e.b63 = LiesIn(e.strDBQ, F[2]) || LiesIn(e.strDBQ, F[3]);
        // An entry stays when its data source points at this very file.
        if ((e.b5x || e.b60 || e.b63) && QFileInfo(e.strDBQ) == QFileInfo(e.strFile))
            aListed << e;
    }
    return aListed;
}

QString VersionNotice()
{
    const QStringList F = VersionFolders();
    QString s;
    if (!QFileInfo(F[0]).isDir())
        s += QStringLiteral("No 5.x databases available.\n");
    if (!QFileInfo(F[1]).isDir())
        s += QStringLiteral("No 6.0 databases available.\n");
    return s;
}

QStringList Cleanup60Files()
{
    const QString strFolder = VersionFolders()[1];
    QStringList a;
    // The listed databases of the 6.0 folder, and the settings the migration copied from it.
    QDirIterator it(strFolder + "/ZLV Logbook", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        a << it.next();
    a.sort();
    return a;
}

QString Cleanup60Question()
{
    QString s = QStringLiteral("This will erase the old 6.0 settings.  This is irreversible.\nAre You Sure?");
    const QStringList a = Cleanup60Files();
    if (!a.isEmpty())
        s += QStringLiteral("\n\nThese files will be removed:\n") + a.join('\n');
    return s;
}

QStringList Cleanup60(const QStringList& astrFiles)
{
    const QString strFolder = VersionFolders()[1];
    QStringList astrRemoved;
    for (const QString& f : astrFiles)
        if (LiesIn(QDir::cleanPath(f), strFolder) && QFile::remove(f))
            astrRemoved << f;
    QDir().rmdir(strFolder + "/ZLV Logbook");
    return astrRemoved;
}

void Cleanup5x()
{
    const QString strFolder = VersionFolders()[0];
    if (strFolder.isEmpty() || !QFileInfo(strFolder).isDir())
        return;
    for (int i = 0; i < 3; ++i)
        DeleteFolderContents(strFolder);
    QDir().rmdir(strFolder);
}
