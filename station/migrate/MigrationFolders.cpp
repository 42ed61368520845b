#include "station/migrate/MigrationFolders.h"

#include "platform/LastError.h"
#include "station/migrate/UserServices.h"

#include <QDir>
#include <QStandardPaths>
#include <mutex>

namespace {

std::mutex g_lockFolders;
bool g_bSet = false;
MigrationFolderSet g_folders;

// The path of the logged-in user when the process runs for another one.
QString ForInteractiveUser(QString strPath)
{
    const QString strOwn = GetProcessUserName();
    const QString strUser = GetInteractiveUserName();
    if (!strOwn.isEmpty() && !strUser.isEmpty() && strOwn != strUser)
        ReplaceFirstInPath(strPath, strOwn, strUser);
    return strPath;
}

QString Slash(const QString& s)
{
    return s.endsWith('/') ? s : s + '/';
}

}  // namespace

QString WithoutTrailingSeparator(const QString& strPath)
{
    QString s = strPath;
    while (s.size() > 1 && (s.endsWith('/') || s.endsWith('\\')))
        s.chop(1);
    return s;
}

MigrationFolderSet DefaultMigrationFolders()
{
    MigrationFolderSet f;
    const QString strRoaming = ForInteractiveUser(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString strDocuments = ForInteractiveUser(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (strDocuments.isEmpty())
        strDocuments = QDir::homePath() + "/Documents";
    QString strMachine = qEnvironmentVariable("ZLV_SYSDATA_DIR");
    if (strMachine.isEmpty())
        strMachine = QStringLiteral("/var/lib/zelvane");
    f.strLegacy5x = strRoaming + QStringLiteral("/Halvorsk, QX9ZZZ");
    f.strCommon60 = Slash(strMachine) + QStringLiteral("ZLVLLC/");
    f.strCurrent = Slash(strRoaming) + QStringLiteral("ZLVLLC/");
    f.strDocuments = Slash(strDocuments) + QStringLiteral("ZLVLLC/");
    return f;
}

const MigrationFolderSet& MigrationFolders()
{
    std::lock_guard guard(g_lockFolders);
    if (!g_bSet) {
        g_folders = DefaultMigrationFolders();
        g_bSet = true;
    }
    return g_folders;
}

void SetMigrationFolders(const MigrationFolderSet& folders)
{
    std::lock_guard guard(g_lockFolders);
    g_folders = folders;
    g_folders.strCommon60 = Slash(folders.strCommon60);
    g_folders.strCurrent = Slash(folders.strCurrent);
    g_folders.strDocuments = Slash(folders.strDocuments);
    g_folders.strLegacy5x = WithoutTrailingSeparator(folders.strLegacy5x);
    g_bSet = true;
}

QString LocateDataFolder(bool bAllUsers, bool bRoaming)
{
    const MigrationFolderSet& f = MigrationFolders();
    if (bAllUsers)
        return f.strCommon60;
    return bRoaming ? f.strCurrent : f.strDocuments;
}

QString GetLegacyDataFolder()
{
    return MigrationFolders().strLegacy5x;
}

QString GetCommonDataFolderText()
{
    return MigrationFolders().strCommon60;
}

bool CreateDataFolder(bool bDocuments)
{
    const QString strPath = WithoutTrailingSeparator(LocateDataFolder(false, !bDocuments));
    if (QFileInfo::exists(strPath)) {
        platform::SetLastErrorCode(183);  // ERROR_ALREADY_EXISTS
        return false;
    }
    if (!QDir().mkpath(strPath)) {
        platform::SetLastErrorCode(5);
        return false;
    }
    platform::SetLastErrorCode(0);
    return true;
}

bool CreateDataFolders()
{
    return CreateDataFolder(false) && CreateDataFolder(true);
}
