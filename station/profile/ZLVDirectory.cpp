#include "station/profile/ZLVDirectory.h"

#include "station/profile/ZLVVersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {
QString StandardFolder(QStandardPaths::StandardLocation eLocation)
{
    return QStandardPaths::writableLocation(eLocation);
}

QMutex g_lockDataFolder;
QString g_strDataFolder;
}  // namespace

QString CZLVDirectory::GetKnownFolder(int nCsidl)
{
    QString strFolder;
    switch (nCsidl) {
    case Csidl::Desktop:
    case Csidl::CommonDesktopDirectory: strFolder = StandardFolder(QStandardPaths::DesktopLocation); break;
    case Csidl::AppData:
    case Csidl::LocalAppData:
    case Csidl::CommonAppData:
    case Csidl::LocalAppDataLow: strFolder = StandardFolder(QStandardPaths::GenericDataLocation); break;
    case Csidl::MyPictures: strFolder = StandardFolder(QStandardPaths::PicturesLocation); break;
    case Csidl::ProgramFiles:
    case Csidl::ProgramFilesX86:
    case Csidl::SystemX86: strFolder = QCoreApplication::applicationDirPath(); break;
    case Csidl::Personal:
    case Csidl::CommonDocuments:
    default: strFolder = StandardFolder(QStandardPaths::DocumentsLocation); break;
    }
    return AddTrailingBackslash(strFolder);
}

QString CZLVDirectory::AddTrailingBackslash(const QString& strPath)
{
    if (strPath.isEmpty() || strPath.endsWith(u'/') || strPath.endsWith(u'\\'))
        return strPath;
    return strPath + u'/';
}

QString CZLVDirectory::CleanFolderName(const QString& strText)
{
    QString strClean;
    for (QChar ch : strText) {
        if (ch != u':' && ch != u'&' && ch != u'?' && ch != u'@' && ch != u'>' && ch != u'<')
            strClean += ch;
    }
    return strClean;
}

bool CZLVDirectory::CreatePrivateFolder(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    QFileInfo info(strPath);
    if (info.isDir())
        return true;
    // Make the missing folders one by one so that each new one is private from its start.
    const QString strClean = QDir::cleanPath(strPath);
    QStringList astrParts = strClean.split(u'/');
    QString strSoFar = strClean.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& strPart : astrParts) {
        if (strPart.isEmpty())
            continue;
        strSoFar = strSoFar.isEmpty() || strSoFar.endsWith(u'/') ? strSoFar + strPart : strSoFar + u'/' + strPart;
        if (QFileInfo(strSoFar).isDir())
            continue;
        if (::mkdir(QFile::encodeName(strSoFar).constData(), 0700) != 0 && !QFileInfo(strSoFar).isDir())
            return false;
    }
    return QFileInfo(strPath).isDir();
}

QString CZLVDirectory::GetRoamingAppDataFolder()
{
    if (m_strRoamingAppData.isEmpty())
        m_strRoamingAppData = GetKnownFolder(Csidl::AppData);
    return m_strRoamingAppData;
}

QString CZLVDirectory::GetDocumentsFolder()
{
    if (m_strDocuments.isEmpty())
        m_strDocuments = GetKnownFolder(Csidl::Personal);
    return m_strDocuments;
}

QString CZLVDirectory::GetCommonDataFolder()
{
    if (m_strCommonData.isEmpty()) {
        m_strCommonData = GetRoamingAppDataFolder() + QStringLiteral("ZLVLLC/");
        CreatePrivateFolder(m_strCommonData);
    }
    return m_strCommonData;
}

QString CZLVDirectory::GetModulePath()
{
    if (m_strModulePath.isEmpty()) {
        // The module that holds this code: the program itself, or a shared library.
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&CZLVDirectory::CleanFolderName), &info) != 0 && info.dli_fname &&
            info.dli_fname[0] == '/')
            m_strModulePath = QString::fromLocal8Bit(info.dli_fname);
        if (m_strModulePath.isEmpty())
            m_strModulePath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (m_strModulePath.isEmpty())
            m_strModulePath = QCoreApplication::applicationFilePath();
    }
    return m_strModulePath;
}

QString CZLVDirectory::GetProgramFolder()
{
    if (m_strProgramFolder.isEmpty()) {
        const QString strPath = GetModulePath();
        if (!strPath.isEmpty())
            m_strProgramFolder = AddTrailingBackslash(QFileInfo(strPath).absolutePath());
    }
    return m_strProgramFolder;
}

QString CZLVDirectory::GetProductFolderName()
{
    CZLVVersionInfo version;
    return CleanFolderName(version.GetProductName()).replace(QStringLiteral("Tracker"), QStringLiteral("Tracking"));
}

namespace {
QString IdentifierHex(const QString& strIdentifier)
{
    QStringList astrHex;
    for (QChar ch : strIdentifier)
        astrHex << QStringLiteral("%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return astrHex.join(u'-');
}
}  // namespace

QString CZLVDirectory::GetProductIdFolder(const QString& strIdentifier)
{
    return GetCommonDataFolder() +
           QStringLiteral("%1 ID {%2}").arg(CleanFolderName(CZLVVersionInfo().GetProductName()), IdentifierHex(strIdentifier));
}

bool CZLVDirectory::CreateProductDir(const QString& strIdentifier)
{
    QString strName = CleanFolderName(CZLVVersionInfo().GetProductName());
    if (!strIdentifier.isEmpty())
        strName = QStringLiteral("%1 ID {%2}").arg(strName, IdentifierHex(strIdentifier));
    const QString strCommon = GetCommonDataFolder();
    CreatePrivateFolder(strCommon);
    const QString strProduct = strCommon + strName + u'/';
    CreatePrivateFolder(strProduct);
    CreatePrivateFolder(strProduct + QStringLiteral("Archive/"));
    CreateSSTVFolders(strProduct);
    return true;
}

bool CZLVDirectory::CreateSSTVFolders(const QString& strFolder)
{
    const QString strSSTV = AddTrailingBackslash(strFolder) + QStringLiteral("SSTV");
    CreatePrivateFolder(strSSTV);
    for (const char* pszSub : {"AudioFiles", "Images", "Received", "Template", "XML"})
        CreatePrivateFolder(strSSTV + u'/' + QLatin1String(pszSub));
    return true;
}

void SetStationDataFolder(const QString& strFolder)
{
    QMutexLocker guard(&g_lockDataFolder);
    g_strDataFolder = CZLVDirectory::AddTrailingBackslash(strFolder.trimmed());
}

QString GetStationDataFolder()
{
    {
        QMutexLocker guard(&g_lockDataFolder);
        if (!g_strDataFolder.isEmpty())
            return g_strDataFolder;
    }
    CZLVDirectory directory;
    return directory.GetCommonDataFolder();
}
