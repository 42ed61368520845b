#include "protocol/RigCommandMailbox.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace RigCommandMailbox;

namespace {

constexpr auto kFlagTakeOver = std::chrono::milliseconds(1000);

QString SystemError(const char* pszWhat)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(pszWhat), QString::fromLocal8Bit(strerror(errno)));
}

void ReadText(const unsigned char* p, QString& strText)
{
    strText.clear();
    for (size_t i = 0; i + 1 < kTextUnits; ++i) {
        const char16_t c = qFromLittleEndian<uint16_t>(p + 2 * i);
        if (c == 0)
            break;
        strText.append(QChar(c));
    }
}

void WriteText(unsigned char* p, const QString& strText, size_t nFirstUnit)
{
    size_t i = nFirstUnit;
    for (qsizetype n = 0; n < strText.size() && i + 1 < kTextUnits; ++n, ++i)
        qToLittleEndian<uint16_t>(strText.at(n).unicode(), p + 2 * i);
    qToLittleEndian<uint16_t>(0, p + 2 * i);
}

size_t TextUnits(const unsigned char* p)
{
    size_t i = 0;
    while (i + 1 < kTextUnits && qFromLittleEndian<uint16_t>(p + 2 * i) != 0)
        ++i;
    return i;
}

}  // namespace

CRigCommandMailbox::~CRigCommandMailbox()
{
    Close();
}

bool CRigCommandMailbox::Open(const QString& strName)
{
    Close();
    m_strError.clear();
    m_strShmName = QLatin1Char('/') + strName;
    const QByteArray name = m_strShmName.toLocal8Bit();
    bool bCreated = true;
    int fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        bCreated = false;
        fd = shm_open(name.constData(), O_RDWR, 0600);
    }
    if (fd < 0) {
        m_strError = SystemError("shm_open");
        return false;
    }
    if (bCreated) {
        if (ftruncate(fd, static_cast<off_t>(kBlockBytes)) != 0) {
            m_strError = SystemError("ftruncate");
            close(fd);
            shm_unlink(name.constData());
            return false;
        }
    } else {
        struct stat st {};
        if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || static_cast<size_t>(st.st_size) != kBlockBytes) {
            m_strError = QStringLiteral("The shared memory %1 belongs to another user or has another size").arg(m_strShmName);
            close(fd);
            return false;
        }
    }
    void* p = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p == MAP_FAILED) {
        m_strError = SystemError("mmap");
        if (bCreated)
            shm_unlink(name.constData());
        return false;
    }
    m_pBlock = static_cast<unsigned char*>(p);
    if (bCreated)
        std::memset(m_pBlock, 0, kBlockBytes);  // a fresh block is zero already; kept explicit
    else
        std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(m_pBlock + kUserCount)).fetch_add(1);
    return true;
}

void CRigCommandMailbox::Close()
{
    if (!m_pBlock)
        return;
    const int32_t nBefore = std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(m_pBlock + kUserCount)).fetch_sub(1);
    munmap(m_pBlock, kBlockBytes);
    m_pBlock = nullptr;
    if (nBefore <= 0)
        shm_unlink(m_strShmName.toLocal8Bit().constData());
}

int32_t CRigCommandMailbox::UserCount() const
{
    return m_pBlock ? static_cast<int32_t>(Load(kUserCount)) : 0;
}

uint32_t CRigCommandMailbox::Load(size_t nOffset) const
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(m_pBlock + nOffset)).load();
}

void CRigCommandMailbox::Store(size_t nOffset, uint32_t nValue)
{
    std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(m_pBlock + nOffset)).store(nValue);
}

bool CRigCommandMailbox::TakeFlag(size_t nOffset, bool bWait)
{
    std::atomic_ref<int32_t> flag(*reinterpret_cast<int32_t*>(m_pBlock + nOffset));
    QElapsedTimer held;
    held.start();
    for (;;) {
        int32_t nExpected = 0;
        if (flag.compare_exchange_strong(nExpected, 1))
            return true;
        if (held.elapsed() > kFlagTakeOver.count()) {
            // Held for too long: its holder has died. Take it over.
            flag.store(1);
            return true;
        }
        if (!bWait)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CRigCommandMailbox::ReleaseFlag(size_t nOffset)
{
    std::atomic_ref<int32_t>(*reinterpret_cast<int32_t*>(m_pBlock + nOffset)).store(0);
}

bool CRigCommandMailbox::TakeRequest(QString& strText)
{
    if (!m_pBlock)
        return false;
    if (Load(kSequenceTaken) == Load(kRequestSequence))
        return false;
    // Wait briefly for a requester in the middle of writing.
    if (!TakeFlag(kRequestBusy, true))
        return false;
    const uint32_t nSequence = Load(kRequestSequence);
    if (Load(kSequenceTaken) == nSequence) {
        ReleaseFlag(kRequestBusy);
        return false;
    }
    ReadText(m_pBlock + kRequestText, strText);
    Store(kSequenceTaken, nSequence);
    ReleaseFlag(kRequestBusy);
    return true;
}

void CRigCommandMailbox::AppendReply(const QString& strReply)
{
    if (!m_pBlock)
        return;
    TakeFlag(kReplyBusy, true);
    WriteText(m_pBlock + kReplyText, strReply, TextUnits(m_pBlock + kReplyText));
    const uint32_t nCount = Load(kReplyCount);
    if (nCount == Load(kReplyCountSeen))
        Store(kReplyCount, nCount + 1);
    ReleaseFlag(kReplyBusy);
}

bool CRigCommandMailbox::PostRequest(const QString& strText)
{
    if (!m_pBlock)
        return false;
    TakeFlag(kRequestBusy, true);
    WriteText(m_pBlock + kRequestText, strText, 0);
    Store(kRequestSequence, Load(kRequestSequence) + 1);
    ReleaseFlag(kRequestBusy);
    return true;
}

bool CRigCommandMailbox::TakeReply(QString& strReply)
{
    if (!m_pBlock || Load(kReplyCount) == Load(kReplyCountSeen))
        return false;
    TakeFlag(kReplyBusy, true);
    ReadText(m_pBlock + kReplyText, strReply);
    std::memset(m_pBlock + kReplyText, 0, 2 * kTextUnits);
    Store(kReplyCountSeen, Load(kReplyCount));
    ReleaseFlag(kReplyBusy);
    return true;
}

bool CRigCommandMailbox::Exchange(const QString& strText, QString& strReply, std::chrono::milliseconds timeout)
{
    strReply.clear();
    if (!PostRequest(strText))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= timeout.count()) {
        if (TakeReply(strReply))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
