#include "logbook/shell/LogbookFolders.h"

#include "station/profile/ZLVDirectory.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Makes the folder the process's current one; true when it could be entered.
bool Enter(const QString& strFolder)
{
    return !strFolder.isEmpty() && QDir::setCurrent(strFolder);
}

}  // namespace

QString CLogbookFolders::EndWithOneSeparator(const QString& strPath)
{
    qsizetype nEnd = strPath.size();
    while (nEnd > 0) {
        const QChar ch = strPath.at(nEnd - 1);
        if (ch != u'/' && ch != u'\\' && ch != u' ')
            break;
        --nEnd;
    }
    return strPath.left(nEnd) + u'/';
}

void CLogbookFolders::Initialise(const QString& strModule)
{
    m_strProductName = CAppVersionInfo(strModule).GetProductName();

    CZLVDirectory directory;
    directory.CreateProductDir(QString());
    // The station library's common data folder; it has no second scheme for installations
    // whose folder names "Digital", so that choice is not made here.
    const QString strCommon = CZLVDirectory::AddTrailingBackslash(directory.GetCommonDataFolder());
    const QString strName = directory.GetProductFolderName();

    CZLVDirectory::CreatePrivateFolder(strCommon);
    const QString strData = strCommon + strName + u'/';
    CZLVDirectory::CreatePrivateFolder(strData);
    const QString strArchive = strData + QStringLiteral("Archive/");
    CZLVDirectory::CreatePrivateFolder(strArchive);
    const QString strIdentity = strCommon + m_strProductName + u'/';

    // Each choice takes the last candidate that can be entered.
    m_strProductFolder.clear();
    for (const QString& strCandidate : {GetAppDataFolder(), strData})
        if (Enter(strCandidate))
            m_strProductFolder = strCandidate;
    m_strProductFolder = EndWithOneSeparator(m_strProductFolder);

    m_strMainIdentityFolder.clear();
    for (const QString& strCandidate : {GetAppDataFolder(), strCommon, strIdentity})
        if (Enter(strCandidate))
            m_strMainIdentityFolder = strCandidate;

    m_strArchiveFolder.clear();
    for (const QString& strCandidate : {GetAppDataFolder(), strCommon, strData, strArchive})
        if (Enter(strCandidate))
            m_strArchiveFolder = strCandidate;

    m_strSSTVFolder = m_strProductFolder + QStringLiteral("SSTV");
    m_strSSTVAudioFolder = m_strSSTVFolder + QStringLiteral("/AudioFiles");
    m_strSSTVImagesFolder = m_strSSTVFolder + QStringLiteral("/Images");
    m_strSSTVReceivedFolder = m_strSSTVFolder + QStringLiteral("/Received");
    m_strSSTVTemplateFolder = m_strSSTVFolder + QStringLiteral("/Template");
    m_strSSTVXmlFolder = m_strSSTVFolder + QStringLiteral("/XML");
    for (const QString* pFolder : {&m_strSSTVFolder, &m_strSSTVAudioFolder, &m_strSSTVImagesFolder,
                                   &m_strSSTVReceivedFolder, &m_strSSTVTemplateFolder, &m_strSSTVXmlFolder})
        QDir().mkpath(*pFolder);
}

const QString& CLogbookFolders::GetAppDataFolder()
{
    if (m_strAppDataFolder.isEmpty())
        m_strAppDataFolder = CZLVDirectory().GetCommonDataFolder();
    return m_strAppDataFolder;
}

const QString& CLogbookFolders::GetProductTextFileName()
{
    const QString strProduct = CAppVersionInfo().GetProductName();
    m_strProductTextFileName = QStringLiteral("%1.txt").arg(strProduct);
    return m_strProductTextFileName;
}

const QString& CLogbookFolders::GetProgramPath()
{
    if (m_strProgramPath.isEmpty()) {
        m_strProgramPath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (m_strProgramPath.isEmpty())
            m_strProgramPath = QCoreApplication::applicationFilePath();
    }
    return m_strProgramPath;
}

const QString& CLogbookFolders::GetProgramFolder()
{
    if (m_strProgramFolder.isEmpty()) {
        const QString& strPath = GetProgramPath();
        m_strProgramFolder = strPath.left(strPath.lastIndexOf(u'/') + 1);
    }
    return m_strProgramFolder;
}

const QString& CLogbookFolders::ProgramSubFolder(QString& strMember, const char* pszName)
{
    if (strMember.isEmpty())
        strMember = GetProgramFolder() + QString::fromUtf8(pszName) + u'/';
    return strMember;
}

const QString& CLogbookFolders::GetExamplesFolder() { return ProgramSubFolder(m_strExamplesFolder, "Examples"); }
const QString& CLogbookFolders::GetChartTemplatesFolder()
{
    return ProgramSubFolder(m_strChartTemplatesFolder, "Chart/Templates");
}
const QString& CLogbookFolders::GetChartTexturesFolder()
{
    return ProgramSubFolder(m_strChartTexturesFolder, "Chart/Textures");
}
const QString& CLogbookFolders::GetHtmlSamplesFolder() { return ProgramSubFolder(m_strHtmlSamplesFolder, "HTML Samples"); }
const QString& CLogbookFolders::GetModulesFolder() { return ProgramSubFolder(m_strModulesFolder, "Modules"); }
const QString& CLogbookFolders::GetSamplesFolder() { return ProgramSubFolder(m_strSamplesFolder, "Samples"); }
const QString& CLogbookFolders::GetSoundsFolder() { return ProgramSubFolder(m_strSoundsFolder, "Sounds"); }
const QString& CLogbookFolders::GetStyleSheetsFolder() { return ProgramSubFolder(m_strStyleSheetsFolder, "Style Sheets"); }
const QString& CLogbookFolders::GetVariousFolder() { return ProgramSubFolder(m_strVariousFolder, "Various"); }

const QString& CLogbookFolders::GetDocumentsFolder()
{
    if (m_strDocumentsFolder.isEmpty()) {
        GetSpecialFolder(Csidl::Personal, m_strDocumentsFolder);
        while (m_strDocumentsFolder.size() > 1 && m_strDocumentsFolder.endsWith(u'/'))
            m_strDocumentsFolder.chop(1);
    }
    return m_strDocumentsFolder;
}

// This platform has no system or Windows folder: the shared libraries' folder and the
// root stand for them.
const QString& CLogbookFolders::GetSystemFolder()
{
    if (m_strSystemFolder.isEmpty())
        m_strSystemFolder = QStringLiteral("/usr/lib/");
    return m_strSystemFolder;
}

const QString& CLogbookFolders::GetWindowsFolder()
{
    if (m_strWindowsFolder.isEmpty())
        m_strWindowsFolder = QStringLiteral("/");
    return m_strWindowsFolder;
}

const QString& CLogbookFolders::GetTempFolder()
{
    if (m_strTempFolder.isEmpty()) {
        // TEMP when the user sets it, else the system's temporary folder (TMPDIR or /tmp).
        m_strTempFolder = qEnvironmentVariable("TEMP").left(4096);
        if (m_strTempFolder.isEmpty())
            m_strTempFolder = QDir::tempPath();
    }
    return m_strTempFolder;
}

const QString& CLogbookFolders::GetTempTextFile()
{
    if (m_strTempTextFile.isEmpty()) {
        const QString strProduct =
            m_strProductName.isEmpty() ? CAppVersionInfo().GetProductName() : m_strProductName;
        m_strTempTextFile = QStringLiteral("%1/%2 tmp.txt").arg(GetTempFolder(), strProduct);
    }
    return m_strTempTextFile;
}

void CLogbookFolders::GetSpecialFolder(int nCsidl, QString& strFolder)
{
    strFolder = CZLVDirectory::GetKnownFolder(nCsidl);
}

CLogbookFolders& GetLogbookFolders()
{
    static CLogbookFolders folders;
    return folders;
}
