#include "rig/controls/FileFunctions.h"

#include "platform/CodePage.h"
#include "platform/LastError.h"
#include "station/core/AppServices.h"
#include "station/core/AtomicFile.h"
#include "station/core/Win32Error.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <clocale>
#include <ctime>
#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kOpenAttempts = 100;
constexpr int kLockWaitMs = 100;
constexpr unsigned kSharingViolationCause = 11;
constexpr qint64 kReadPiece = 1024 * 1024;

QString& DataFolderOverride()
{
    static QString s_strFolder;
    return s_strFolder;
}

CFileFunctions::ErrorBox& ErrorBoxHook()
{
    static CFileFunctions::ErrorBox s_fnBox;
    return s_fnBox;
}

QMutex& ErrorBoxLock()
{
    static QMutex s_lock;
    return s_lock;
}

struct SFileType {
    unsigned nType;
    const char* pszFileName;  // null: no standard file
    const char* pszContents;
    bool bDoNotEdit;
};

constexpr SFileType kFileTypes[] = {
    {1, nullptr, "Calibration settings", true},
    {2, "ZLV Settings 01.txt", "Configuration Options", true},
    {3, nullptr, "Memory contents", false},
    {4, "ZLV Favourites 01.txt", "Favourites", true},
    {5, nullptr, "Memory archive", true},
    {6, "ZLV Bands 01.txt", "Band definitions", true},
    {7, "ZLV Bands Defaults 01.txt", "Default Band definitions", true},
    {8, nullptr, "", false},
    {11, "ZLV Parallel Port Defns.txt", "Parallel port definitions", false},
    {12, "ZLV Scanning Defs.txt", "Scanning definitions", false},
    {13, nullptr, "Custom Layout", true},
    {14, nullptr, "Macros", true},
    {15, "ZLV Bands 02.txt", "Band definitions", true},
    {16, "ZLV Accelerators.txt", "Custom Accelerators", true},
    {17, nullptr, "Custom definitions", true},
    {18, "ZLV Logbook Analysis Defns.txt", "Logbook analysis", true},
    {19, "ZLV Satellite Definitions.txt", "Satellite Definitions", false},
    {20, nullptr, "Remote connection", false},
};

const SFileType* FindFileType(unsigned nFileType)
{
    for (const SFileType& type : kFileTypes) {
        if (type.nType == nFileType)
            return &type;
    }
    return nullptr;
}

QString FileErrorText(int nErrno)
{
    return CWin32Error(platform::WinErrorFromErrno(nErrno)).m_strText.trimmed();
}

// The local date and time as "%c" writes it in the C locale.
QString CreatedText()
{
    const std::time_t now = std::time(nullptr);
    std::tm tmLocal{};
    ::localtime_r(&now, &tmLocal);
    char sz[128] = {};
    if (locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        ::strftime_l(sz, sizeof(sz), "%c", &tmLocal, c);
        ::freelocale(c);
    }
    return QString::fromLatin1(sz);
}

// Splits at CR, at LF, and at CR LF as one line end; a last line without a line end is a
// line too.
QStringList SplitLines(const QByteArray& abyText)
{
    QStringList astrLines;
    astrLines.reserve(25000);
    qsizetype nStart = 0;
    const qsizetype nSize = abyText.size();
    for (qsizetype i = 0; i < nSize; ++i) {
        const char ch = abyText[i];
        if (ch != '\r' && ch != '\n')
            continue;
        astrLines << platform::AnsiToString(abyText.mid(nStart, i - nStart));
        if (ch == '\r' && i + 1 < nSize && abyText[i + 1] == '\n')
            ++i;
        nStart = i + 1;
    }
    if (nStart < nSize)
        astrLines << platform::AnsiToString(abyText.mid(nStart));
    return astrLines;
}

}  // namespace

QString RigDataFolder()
{
    QString strFolder = DataFolderOverride();
    if (strFolder.isEmpty()) {
        strFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/ZLVLLC/Zelvane");
    }
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder += QLatin1Char('/');
    QDir().mkpath(strFolder);
    return strFolder;
}

void SetRigDataFolder(const QString& strFolder)
{
    DataFolderOverride() = strFolder;
}

QString DefinitionFileContents(unsigned nFileType)
{
    const SFileType* pType = FindFileType(nFileType);
    return pType ? QString::fromLatin1(pType->pszContents) : QString();
}

QString DefinitionFileName(unsigned nFileType)
{
    const SFileType* pType = FindFileType(nFileType);
    return pType && pType->pszFileName ? QString::fromLatin1(pType->pszFileName) : QString();
}

void WriteDefinitionFileHeader(QStringList& astrLines, unsigned nFileType)
{
    if (nFileType == DefinitionFileType::PlainText)
        return;
    const QString strRule(60, QLatin1Char('#'));
    const QString strHash = QStringLiteral("#");
    QStringList astrBanner{strRule,
                           strHash,
                           QStringLiteral("#   %1 by ZLVLLC").arg(CZLVVersionInfo().GetProductName()),
                           strHash,
                           QStringLiteral("#   Contents ..: ") + DefinitionFileContents(nFileType),
                           QStringLiteral("#   Created ...: ") + CreatedText(),
                           strHash};
    const SFileType* pType = FindFileType(nFileType);
    if (pType && pType->bDoNotEdit) {
        astrBanner << QStringLiteral("#   The contents of this file must not be changed if the")
                   << QStringLiteral("#   program is to operate correctly. To avoid problems,")
                   << QStringLiteral("#   please do NOT edit this file.") << strHash;
    }
    astrBanner << strRule << strHash;
    astrLines = astrBanner + astrLines;
    astrLines << strHash << strRule;
}

void CFileFunctions::SetErrorBox(ErrorBox fnBox)
{
    QMutexLocker guard(&ErrorBoxLock());
    ErrorBoxHook() = std::move(fnBox);
}

CFileFunctions::CFileFunctions(const QString& strPath, bool bQuiet) : m_bQuiet(bQuiet), m_strPath(strPath)
{
}

void CFileFunctions::InitFileNames(unsigned nFileType)
{
    m_bQuiet = false;
    m_strPath = RigDataFolder() + DefinitionFileName(nFileType);
}

void CFileFunctions::ReportError(const QString& strText, const QString& strDetail)
{
    m_strReport = strText;
    if (m_bQuiet)
        return;
    const QString strMessage = strText + QStringLiteral("\n \n") + strDetail;
    ErrorBox fnBox;
    {
        QMutexLocker guard(&ErrorBoxLock());
        fnBox = ErrorBoxHook();
    }
    if (fnBox)
        fnBox(QStringLiteral("Error"), strMessage);
    else
        AppServices::ShowUserMessage(strMessage);
}

bool CFileFunctions::ReadLines(QStringList& astrLines)
{
    astrLines.clear();
    m_bSuccess = false;
    const QByteArray abyPath = QFile::encodeName(m_strPath);
    int fd = -1;
    int nFailed = 0;
    int nErrno = 0;
    for (int nAttempt = 0; nAttempt < kOpenAttempts; ++nAttempt) {
        fd = ::open(abyPath.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
            break;
        if (fd < 0) {
            // Any failure but another program's lock: try again at once.
            nErrno = errno;
            ++nFailed;
            continue;
        }
        // Another program holds the file.
        ::close(fd);
        fd = -1;
        nErrno = EWOULDBLOCK;
        if (nFailed == 0) {
            m_strLastError = CWin32Error(platform::WinError::SharingViolation).m_strText.trimmed();
            ReportError(QStringLiteral("Error %1 opening %2 -").arg(kSharingViolationCause).arg(m_strPath), m_strLastError);
        }
        ++nFailed;
        QThread::msleep(kLockWaitMs);
    }
    if (fd < 0) {
        m_strLastError = nErrno == EWOULDBLOCK ? CWin32Error(platform::WinError::SharingViolation).m_strText.trimmed()
                                               : FileErrorText(nErrno);
        ReportError(QStringLiteral("Error opening %1 -").arg(m_strPath), m_strLastError);
        return false;
    }
    if (nFailed > 0) {
        m_strLastError = QStringLiteral("File locked for at least %1 ms").arg(kLockWaitMs * nFailed);
        ReportError(QStringLiteral("Opened %1 - try %2").arg(m_strPath).arg(nFailed), m_strLastError);
    }

    QByteArray abyText;
    bool bReadError = false;
    for (;;) {
        const qsizetype nOld = abyText.size();
        abyText.resize(nOld + kReadPiece);
        const ssize_t nRead = ::read(fd, abyText.data() + nOld, kReadPiece);
        if (nRead < 0 && errno == EINTR) {
            abyText.resize(nOld);
            continue;
        }
        if (nRead < 0) {
            nErrno = errno;
            bReadError = true;
        }
        abyText.resize(nOld + std::max<ssize_t>(nRead, 0));
        if (nRead <= 0)
            break;
    }
    ::close(fd);
    if (!bReadError && abyText.contains('\0')) {
        bReadError = true;
        nErrno = EILSEQ;
    }
    if (bReadError) {
        m_strLastError = nErrno == EILSEQ ? CWin32Error(platform::WinError::InvalidData).m_strText.trimmed()
                                          : FileErrorText(nErrno);
        ReportError(QStringLiteral("Error reading from %1 -").arg(m_strPath), m_strLastError);
        return false;
    }
    astrLines = SplitLines(abyText);
    m_bSuccess = true;
    return true;
}

bool CFileFunctions::WriteLines(const QStringList& astrLines)
{
    m_bSuccess = false;
    QByteArray abyData;
    abyData.reserve(128 * 1024);
    for (qsizetype i = 0; i < astrLines.size(); ++i) {
        if (i > 0)
            abyData += "\r\n";
        abyData += platform::StringToAnsi(astrLines[i]);
    }
    uint32_t nError = 0;
    if (!WriteFileAtomically(m_strPath, abyData, &nError)) {
        m_strLastError = CWin32Error(nError).m_strText.trimmed();
        ReportError(QStringLiteral("Error creating %1").arg(m_strPath), m_strLastError);
        return false;
    }
    m_bSuccess = true;
    return true;
}
