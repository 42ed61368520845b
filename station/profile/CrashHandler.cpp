#include "station/profile/CrashHandler.h"

#include "ZLVBuildVersion.h"
#include "station/profile/ZLVDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kMaxText = 99;
constexpr size_t kPathSize = 4096;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handler needs, prepared at installation (the handler may not allocate).
struct CrashState {
    char szCaption[kMaxText * 4 + 1] = {};
    char szStem[kMaxText * 4 + 1] = {};
    char szFolder[kPathSize] = {};
    std::atomic<int> nDumpMode{1};
    std::atomic<bool> bInstalled{false};
    std::atomic<bool> bHandling{false};
};

CrashState g_state;
QMutex g_lockInstall;
QString g_strCaption;
QString g_strStem;

// An alternate stack, so that a stack overflow can still be reported.
alignas(16) char g_abyAltStack[64 * 1024];

// ---- async-signal-safe helpers ----------------------------------------------------------

struct CBuffer {
    char* pData;
    size_t nSize;
    size_t nUsed = 0;
    void Add(const char* psz)
    {
        while (*psz && nUsed + 1 < nSize)
            pData[nUsed++] = *psz++;
        pData[nUsed] = 0;
    }
    void AddNumber(unsigned long long n, int nWidth = 0, int nBase = 10)
    {
        char sz[32];
        int i = 0;
        do {
            const unsigned d = static_cast<unsigned>(n % nBase);
            sz[i++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
            n /= nBase;
        } while (n != 0 && i < 31);
        while (i < nWidth && i < 31)
            sz[i++] = '0';
        char szOut[32];
        for (int j = 0; j < i; ++j)
            szOut[j] = sz[i - 1 - j];
        szOut[i] = 0;
        Add(szOut);
    }
    void AddSigned(long long n)
    {
        if (n < 0) {
            Add("-");
            AddNumber(static_cast<unsigned long long>(-n));
        } else {
            AddNumber(static_cast<unsigned long long>(n));
        }
    }
};

void WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t nWritten = ::write(fd, p, n);
        if (nWritten <= 0)
            return;
        p += nWritten;
        n -= static_cast<size_t>(nWritten);
    }
}

void WriteText(int fd, const char* psz)
{
    WriteAll(fd, psz, std::strlen(psz));
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), without the C library.
void CivilFromDays(long long z, int& nYear, int& nMonth, int& nDay)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    nDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    nMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    nYear = static_cast<int>(y + (nMonth <= 2));
}

const char* SignalName(int nSignal)
{
    switch (nSignal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "signal";
    }
}

void CopyFileToFd(const char* pszPath, int fdOut)
{
    const int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char aby[4096];
    for (;;) {
        const ssize_t n = ::read(fd, aby, sizeof aby);
        if (n <= 0)
            break;
        WriteAll(fdOut, aby, static_cast<size_t>(n));
    }
    ::close(fd);
}

void OnFatalSignal(int nSignal, siginfo_t* pInfo, void* /*pContext*/)
{
    const int nSavedErrno = errno;
    if (!g_state.bHandling.exchange(true)) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long long nSeconds = now.tv_sec;
        long long nDays = nSeconds / 86400;
        long long nRest = nSeconds % 86400;
        if (nRest < 0) {
            nRest += 86400;
            --nDays;
        }
        int nYear = 0, nMonth = 0, nDay = 0;
        CivilFromDays(nDays, nYear, nMonth, nDay);

        char szPath[kPathSize + 128];
        CBuffer path{szPath, sizeof szPath};
        path.Add(g_state.szFolder);
        path.Add("/");
        path.Add(g_state.szStem);
        path.Add("_");
        path.AddNumber(static_cast<unsigned long long>(nYear), 4);
        path.AddNumber(static_cast<unsigned long long>(nMonth), 2);
        path.AddNumber(static_cast<unsigned long long>(nDay), 2);
        path.Add("_");
        path.AddNumber(static_cast<unsigned long long>(nRest / 3600), 2);
        path.AddNumber(static_cast<unsigned long long>(nRest / 60 % 60), 2);
        path.AddNumber(static_cast<unsigned long long>(nRest % 60), 2);
        path.Add(".mdmp");

        ::mkdir(g_state.szFolder, 0700);
        const int fd = ::open(szPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const char* pszReason = nullptr;
        if (fd < 0) {
            pszReason = "couldn't create file";
        } else {
            char szHeader[2048];
            CBuffer header{szHeader, sizeof szHeader};
            header.Add("Zelvane crash report\nProgram: ");
            header.Add(g_state.szCaption);
            header.Add("\nVersion: " ZLV_VERSION_TEXT " build ");
            header.AddNumber(ZLV_VERSION_BUILD);
            header.Add("\nSignal: ");
            header.AddNumber(static_cast<unsigned long long>(nSignal));
            header.Add(" ");
            header.Add(SignalName(nSignal));
            if (pInfo) {
                header.Add("\nCode: ");
                header.AddSigned(pInfo->si_code);
                header.Add("\nAddress: 0x");
                header.AddNumber(reinterpret_cast<uintptr_t>(pInfo->si_addr), 0, 16);
            }
            header.Add("\nProcess: ");
            header.AddNumber(static_cast<unsigned long long>(::getpid()));
            header.Add("\nThread: ");
            header.AddNumber(static_cast<unsigned long long>(::syscall(SYS_gettid)));
            header.Add("\nTime (UTC): ");
            header.AddNumber(static_cast<unsigned long long>(nYear), 4);
            header.Add("-");
            header.AddNumber(static_cast<unsigned long long>(nMonth), 2);
            header.Add("-");
            header.AddNumber(static_cast<unsigned long long>(nDay), 2);
            header.Add(" ");
            header.AddNumber(static_cast<unsigned long long>(nRest / 3600), 2);
            header.Add(":");
            header.AddNumber(static_cast<unsigned long long>(nRest / 60 % 60), 2);
            header.Add(":");
            header.AddNumber(static_cast<unsigned long long>(nRest % 60), 2);
            header.Add(g_state.nDumpMode == 1 ? "\nReport: small\n\nCall stack:\n" : "\nReport: large\n\nCall stack:\n");
            WriteAll(fd, szHeader, header.nUsed);

            void* apFrames[128];
            const int nFrames = backtrace(apFrames, 128);
            backtrace_symbols_fd(apFrames, nFrames, fd);
            if (g_state.nDumpMode != 1) {
                WriteText(fd, "\nMemory map:\n");
                CopyFileToFd("/proc/self/maps", fd);
            }
            ::close(fd);
        }

        char szMessage[kPathSize + 1024];
        CBuffer message{szMessage, sizeof szMessage};
        message.Add(g_state.szCaption);
        if (!pszReason) {
            message.Add(" encountered a problem. A minidump was written to ");
            message.Add(szPath);
            message.Add(". ");
        } else {
            message.Add(" encountered a problem. A minidump couldn't be written to file ");
            message.Add(szPath);
            message.Add(" because ");
            message.Add(pszReason);
            message.Add(". ");
        }
        message.Add(g_state.szCaption);
        message.Add(" will close.\n");
        WriteAll(STDERR_FILENO, szMessage, message.nUsed);
    }
    // Let the signal take its default course: the handler was reset on entry (SA_RESETHAND)
    // and the signal raised here is delivered as soon as the handler returns. A fault of
    // the instruction itself also recurs on return.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(nSignal, &action, nullptr);
    raise(nSignal);
    errno = nSavedErrno;
}

void CopyText(char* pszDest, size_t nSize, const QString& strText)
{
    const QByteArray aby = strText.left(kMaxText).toUtf8();
    const size_t n = std::min(static_cast<size_t>(aby.size()), nSize - 1);
    std::memcpy(pszDest, aby.constData(), n);
    pszDest[n] = 0;
}

}  // namespace

QString CrashDumpFolder()
{
    return CZLVDirectory::GetKnownFolder(Csidl::CommonAppData) + QStringLiteral("ZLVLLC");
}

void InstallCrashHandler(const QString& strCaption, const QString& strFileStem)
{
    QMutexLocker guard(&g_lockInstall);
    if (g_state.bInstalled)
        return;
    g_strCaption = strCaption.left(kMaxText);
    g_strStem = strFileStem.left(kMaxText);
    CopyText(g_state.szCaption, sizeof g_state.szCaption, g_strCaption);
    CopyText(g_state.szStem, sizeof g_state.szStem, g_strStem);
    const QString strFolder = CrashDumpFolder();
    CZLVDirectory::CreatePrivateFolder(strFolder);
    const QByteArray abyFolder = QFile::encodeName(strFolder);
    if (static_cast<size_t>(abyFolder.size()) < sizeof g_state.szFolder)
        std::memcpy(g_state.szFolder, abyFolder.constData(), static_cast<size_t>(abyFolder.size()) + 1);

    // The first call of backtrace loads its unwinder; do that now, not in the handler.
    void* apFrames[4];
    backtrace(apFrames, 4);

    stack_t altStack{};
    altStack.ss_sp = g_abyAltStack;
    altStack.ss_size = sizeof g_abyAltStack;
    sigaltstack(&altStack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int nSignal : kFatalSignals)
        sigaction(nSignal, &action, nullptr);
    g_state.bInstalled = true;
}

QString CrashHandlerCaption()
{
    QMutexLocker guard(&g_lockInstall);
    return g_strCaption;
}

QString CrashHandlerFileStem()
{
    QMutexLocker guard(&g_lockInstall);
    return g_strStem;
}

void SetMiniDumpMode(int nMode)
{
    g_state.nDumpMode = nMode;
}

namespace {
struct CDeleteFileRecord {
    QString strPath;
    uint64_t nSize = 0;
    int64_t nAgeDays = 0;
    bool bDeleted = false;
};
}  // namespace

void RemoveOldDumps(QStringList& astrLog)
{
    astrLog.clear();
    const QString strFolder = CrashDumpFolder();
    const QString strPattern = strFolder + QStringLiteral("/*.mdmp");
    astrLog << QStringLiteral("Searching %1 for minidumps ...").arg(strPattern);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<CDeleteFileRecord> aRecords;
    const QFileInfoList aFiles =
        QDir(strFolder).entryInfoList(QStringList{QStringLiteral("*.mdmp")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : aFiles) {
        // A report is written once and never changed, so its modification time is the
        // time it was made (file systems here do not all keep a creation time).
        const QDateTime made = info.lastModified();
        CDeleteFileRecord record;
        record.strPath = info.absoluteFilePath();
        record.nSize = static_cast<uint64_t>(info.size());
        record.nAgeDays = made.secsTo(now) / 86400;
        astrLog << QStringLiteral("Found file %1, date %2, size is %3, age is %4 days")
                       .arg(record.strPath, made.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")))
                       .arg(record.nSize)
                       .arg(record.nAgeDays);
        aRecords << record;
    }

    const QString strNoSizeLine = QStringLiteral("Total length is %1 and less than %2, no files removed for size");
    if (aRecords.isEmpty()) {
        astrLog << strNoSizeLine.arg(0).arg(kCrashDumpSizeLimit);
        return;
    }

    uint64_t nTotal = 0;
    for (CDeleteFileRecord& record : aRecords) {
        if (record.nAgeDays > 30) {
            if (QFile::remove(record.strPath))
                astrLog << QStringLiteral("File %1 deleted; more than 30 days old").arg(record.strPath);
            else
                astrLog << QStringLiteral("File %1 more than 30 days old, failed to delete").arg(record.strPath);
            record.bDeleted = true;
        } else {
            nTotal += record.nSize;
        }
    }
    if (nTotal <= kCrashDumpSizeLimit) {
        astrLog << strNoSizeLine.arg(nTotal).arg(kCrashDumpSizeLimit);
        return;
    }
    while (nTotal > kCrashDumpSizeLimit) {
        CDeleteFileRecord* pLargest = nullptr;
        for (CDeleteFileRecord& record : aRecords) {
            if (!record.bDeleted && (!pLargest || record.nSize > pLargest->nSize))
                pLargest = &record;
        }
        if (!pLargest)
            break;
        if (QFile::remove(pLargest->strPath))
            astrLog << QStringLiteral("File %1 deleted for space limit").arg(pLargest->strPath);
        else
            astrLog << QStringLiteral("File %1 for space limit, failed to delete").arg(pLargest->strPath);
        pLargest->bDeleted = true;
        nTotal -= pLargest->nSize;
    }
}
