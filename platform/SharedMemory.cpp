#include "platform/SharedMemory.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The control object beside a block. Only processes built from this code open it, so the
// layout is that of this struct on the platform's ABI:
//
//   offset  size  field
//   0       4     nMagic      0x5A4C5653
//   4       4     nVersion    1
//   8       8     nDataSize   size of the block in bytes
//   16      L     lock        pthread_mutex_t (L = 40 on x86-64): robust, process-shared,
//                             recursive
//   16+L    16*N  aUsers      N = 128 attachments: {i32 pid (0 = free), u32 0,
//                             u64 start time of that process in clock ticks after boot}
//
// Every field except lock is read and written only under the flock of the lock file.
struct SharedMemoryControl {
    struct User {
        int32_t nPid;
        uint32_t nReserved;
        uint64_t nStartTime;
    };
    static constexpr uint32_t kMagic = 0x5A4C5653;
    static constexpr uint32_t kVersion = 1;
    static constexpr int kMaxUsers = 128;

    uint32_t nMagic;
    uint32_t nVersion;
    uint64_t nDataSize;
    pthread_mutex_t lock;
    User aUsers[kMaxUsers];
};
static_assert(offsetof(SharedMemoryControl, lock) == 16);
static_assert(sizeof(SharedMemoryControl::User) == 16);

namespace {

// Closes a descriptor when it goes out of scope.
class CFd {
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The flock that serialises attaching, detaching and recovery of one block.
class CSetupLock {
public:
    explicit CSetupLock(const QString& strName)
    {
        const QString strFolder = RuntimeFolder();
        if (strFolder.isEmpty()) {
            m_nError = WinError::PathNotFound;
            return;
        }
        const QByteArray abyPath = QFile::encodeName(strFolder + QLatin1Char('/') + strName + QStringLiteral(".shm-lock"));
        m_fd = ::open(abyPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_nError = WinErrorFromErrno(errno);
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_nError = WinErrorFromErrno(errno);
                return;
            }
        }
    }
    ~CSetupLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // releases the flock
    }
    CSetupLock(const CSetupLock&) = delete;
    CSetupLock& operator=(const CSetupLock&) = delete;
    uint32_t Error() const { return m_nError; }

private:
    int m_fd = -1;
    uint32_t m_nError = WinError::Success;
};

// Start time of a process in clock ticks after boot (field 22 of /proc/<pid>/stat), so a
// process id that was given to a new process is not taken for the old one. 0 when it
// cannot be read; zombies count as gone.
bool ReadProcessStart(pid_t nPid, uint64_t& nStartTime)
{
    nStartTime = 0;
    QFile file(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray abyStat = file.readAll();
    const qsizetype nEnd = abyStat.lastIndexOf(')');
    if (nEnd < 0)
        return true;
    // After the name: state (field 3) ... starttime (field 22).
    const QList<QByteArray> aFields = abyStat.mid(nEnd + 2).split(' ');
    if (!aFields.isEmpty() && (aFields.at(0) == "Z" || aFields.at(0) == "X"))
        return false;
    if (aFields.size() > 19)
        nStartTime = aFields.at(19).toULongLong();
    return true;
}

bool IsUserAlive(const SharedMemoryControl::User& user)
{
    if (user.nPid <= 0)
        return false;
    if (::kill(user.nPid, 0) != 0 && errno != EPERM)
        return false;
    uint64_t nStartTime = 0;
    if (!ReadProcessStart(user.nPid, nStartTime))
        return false;
    return user.nStartTime == 0 || nStartTime == 0 || nStartTime == user.nStartTime;
}

// Drops dead users; returns how many were dropped.
int PruneDeadUsers(SharedMemoryControl& control)
{
    int nRemoved = 0;
    for (SharedMemoryControl::User& user : control.aUsers) {
        if (user.nPid != 0 && !IsUserAlive(user)) {
            user = {};
            ++nRemoved;
        }
    }
    return nRemoved;
}

int CountUsers(const SharedMemoryControl& control)
{
    int nCount = 0;
    for (const SharedMemoryControl::User& user : control.aUsers)
        if (user.nPid != 0)
            ++nCount;
    return nCount;
}

void InitialiseLock(pthread_mutex_t& lock)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&lock, &attr);
    pthread_mutexattr_destroy(&attr);
}

// Opens (creating when absent) a shared-memory object and checks that it is this user's
// alone; another user's object, or one open to others, is refused.
int OpenOwnedObject(const QByteArray& abyName, struct stat& st, uint32_t& nError)
{
    const int fd = ::shm_open(abyName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        nError = WinErrorFromErrno(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0) {
        ::close(fd);
        nError = WinError::AccessDenied;
        return -1;
    }
    return fd;
}

QByteArray ControlName(const QString& strName)
{
    return QFile::encodeName(CSharedMemory::SystemName(strName) + QStringLiteral(".ctl"));
}

}  // namespace

CSharedMemory::CSharedMemory() = default;

CSharedMemory::~CSharedMemory()
{
    Close();
}

QString CSharedMemory::SystemName(const QString& strName)
{
    const QByteArray abyTag =
        QCryptographicHash::hash(QFile::encodeName(RuntimeFolder()), QCryptographicHash::Sha1).toHex().left(8);
    return QStringLiteral("/zlv.%1.%2.%3").arg(::geteuid()).arg(QString::fromLatin1(abyTag), strName);
}

uint32_t CSharedMemory::Open(const QString& strName, size_t nSize)
{
    Close();
    if (strName.isEmpty() || strName.contains(QLatin1Char('/')) || strName.contains(QLatin1Char('\\')) || nSize == 0)
        return WinError::InvalidParameter;

    CSetupLock setup(strName);
    if (setup.Error())
        return setup.Error();

    // The control object: created when absent, (re)initialised when it is not ours.
    uint32_t nError = WinError::Success;
    struct stat st {};
    const QByteArray abyControlName = ControlName(strName);
    CFd fdControl(OpenOwnedObject(abyControlName, st, nError));
    if (fdControl.Get() < 0)
        return nError;
    bool bNewControl = false;
    if (static_cast<size_t>(st.st_size) != sizeof(SharedMemoryControl)) {
        if (::ftruncate(fdControl.Get(), 0) != 0 || ::ftruncate(fdControl.Get(), sizeof(SharedMemoryControl)) != 0)
            return WinErrorFromErrno(errno);
        bNewControl = true;
    }
    void* pControlView =
        ::mmap(nullptr, sizeof(SharedMemoryControl), PROT_READ | PROT_WRITE, MAP_SHARED, fdControl.Get(), 0);
    if (pControlView == MAP_FAILED)
        return WinErrorFromErrno(errno);
    auto* pControl = static_cast<SharedMemoryControl*>(pControlView);
    if (bNewControl || pControl->nMagic != SharedMemoryControl::kMagic ||
        pControl->nVersion != SharedMemoryControl::kVersion) {
        std::memset(pControl, 0, sizeof(SharedMemoryControl));
        bNewControl = true;
    }

    const int nDeadUsers = bNewControl ? 0 : PruneDeadUsers(*pControl);
    const bool bFresh = CountUsers(*pControl) == 0;

    // The block itself.
    const QByteArray abyDataName = QFile::encodeName(SystemName(strName));
    CFd fdData(OpenOwnedObject(abyDataName, st, nError));
    if (fdData.Get() < 0) {
        ::munmap(pControl, sizeof(SharedMemoryControl));
        return nError;
    }
    bool bRecovered = false;
    if (bFresh) {
        // No live process has the block: whatever is there was left by processes that
        // died. Start from zero, with a fresh lock (a dead holder may have left it taken).
        bRecovered = st.st_size > 0 || nDeadUsers > 0;
        if (::ftruncate(fdData.Get(), 0) != 0 || ::ftruncate(fdData.Get(), static_cast<off_t>(nSize)) != 0) {
            nError = WinErrorFromErrno(errno);
            ::munmap(pControl, sizeof(SharedMemoryControl));
            return nError;
        }
        std::memset(pControl, 0, sizeof(SharedMemoryControl));
        pControl->nMagic = SharedMemoryControl::kMagic;
        pControl->nVersion = SharedMemoryControl::kVersion;
        pControl->nDataSize = nSize;
        InitialiseLock(pControl->lock);
        if (bRecovered)
            OutputDebugText(QStringLiteral("Shared memory \"%1\": the processes that used it are gone; it was reset.")
                                .arg(strName));
    } else if (static_cast<size_t>(st.st_size) != nSize || pControl->nDataSize != nSize) {
        ::munmap(pControl, sizeof(SharedMemoryControl));
        return WinError::InvalidParameter;
    }

    void* pData = ::mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED, fdData.Get(), 0);
    if (pData == MAP_FAILED) {
        nError = WinErrorFromErrno(errno);
        ::munmap(pControl, sizeof(SharedMemoryControl));
        return nError;
    }

    int nSlot = -1;
    for (int i = 0; i < SharedMemoryControl::kMaxUsers; ++i) {
        if (pControl->aUsers[i].nPid == 0) {
            nSlot = i;
            break;
        }
    }
    if (nSlot < 0) {
        ::munmap(pData, nSize);
        ::munmap(pControl, sizeof(SharedMemoryControl));
        return WinError::NoSystemResources;
    }
    uint64_t nStartTime = 0;
    ReadProcessStart(::getpid(), nStartTime);
    pControl->aUsers[nSlot] = {static_cast<int32_t>(::getpid()), 0, nStartTime};

    m_strName = strName;
    m_pData = pData;
    m_nSize = nSize;
    m_pControl = pControl;
    m_nSlot = nSlot;
    m_bCreator = bFresh;
    m_bRecovered = bRecovered;
    m_nDeadUsersRemoved = nDeadUsers;
    return WinError::Success;
}

void CSharedMemory::Close()
{
    if (!m_pData)
        return;
    {
        CSetupLock setup(m_strName);
        if (m_nSlot >= 0 && m_pControl->aUsers[m_nSlot].nPid == static_cast<int32_t>(::getpid()))
            m_pControl->aUsers[m_nSlot] = {};
        PruneDeadUsers(*m_pControl);
        const bool bLast = CountUsers(*m_pControl) == 0;
        ::munmap(m_pData, m_nSize);
        ::munmap(m_pControl, sizeof(SharedMemoryControl));
        if (bLast && setup.Error() == WinError::Success) {
            ::shm_unlink(QFile::encodeName(SystemName(m_strName)).constData());
            ::shm_unlink(ControlName(m_strName).constData());
        }
    }
    m_strName.clear();
    m_pData = nullptr;
    m_nSize = 0;
    m_pControl = nullptr;
    m_nSlot = -1;
    m_bCreator = false;
    m_bRecovered = false;
    m_nDeadUsersRemoved = 0;
}

int CSharedMemory::UserCount() const
{
    if (!m_pData)
        return -1;
    CSetupLock setup(m_strName);
    PruneDeadUsers(*m_pControl);
    return CountUsers(*m_pControl);
}

CSharedMemoryLock::CSharedMemoryLock(CSharedMemory& memory, int nTimeoutMs)
{
    if (!memory.m_pControl)
        return;
    pthread_mutex_t* pLock = &memory.m_pControl->lock;
    int nResult = 0;
    if (nTimeoutMs < 0) {
        nResult = pthread_mutex_lock(pLock);
    } else if (nTimeoutMs == 0) {
        nResult = pthread_mutex_trylock(pLock);
    } else {
        timespec deadline {};
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_sec += nTimeoutMs / 1000;
        deadline.tv_nsec += static_cast<long>(nTimeoutMs % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        nResult = pthread_mutex_timedlock(pLock, &deadline);
    }
    if (nResult == EOWNERDEAD) {
        // The holder died inside its critical section; the lock is ours and usable again.
        pthread_mutex_consistent(pLock);
        m_bOwnerDied = true;
        nResult = 0;
    }
    if (nResult == 0)
        m_pControl = memory.m_pControl;
}

CSharedMemoryLock::~CSharedMemoryLock()
{
    Unlock();
}

void CSharedMemoryLock::Unlock()
{
    if (m_pControl) {
        pthread_mutex_unlock(&m_pControl->lock);
        m_pControl = nullptr;
    }
}

}  // namespace platform
