#include "digital/engine/BackgroundProcessingThread.h"

#include <QThread>
#include <chrono>
#include <thread>

#include "digital/engine/EngineMessages.h"
#include "station/core/AppServices.h"

namespace glyphcast {
namespace {
// Serialises the starting of all engine threads.
std::mutex g_csStart;

QString Cut(const QString& s, int nMax)
{
    return s.size() > nMax ? s.left(nMax) : s;
}
}  // namespace

CBackgroundProcessingThread::CBackgroundProcessingThread()
{
    m_resampler.Initialise();
}

CBackgroundProcessingThread::~CBackgroundProcessingThread()
{
    StopThread();
    std::lock_guard guard(m_csQueue);
    m_queue.clear();
}

void CBackgroundProcessingThread::Log(const QString& strText)
{
    AppServices::Log(1, QStringLiteral("Engine"), strText.isEmpty() ? QString() : m_strName + QStringLiteral(": ") + strText);
}

CThinThread::ThreadHandle CBackgroundProcessingThread::StartThread()
{
    std::lock_guard guard(g_csStart);
    return Start(Cut(m_strName, 63), 0, 1000);
}

void CBackgroundProcessingThread::StopThread()
{
    ClearCommands(true, false);
    SignalStop();
    SignalWake();
    WaitStopped(10000);
}

void CBackgroundProcessingThread::SetPriority(int nPriority)
{
    QString strText;
    switch (nPriority) {
    case 0: strText = QStringLiteral("Normal priority"); break;
    case 1: strText = QStringLiteral("Above normal priority"); break;
    case -1: strText = QStringLiteral("Below normal priority"); break;
    case -2: strText = QStringLiteral("Lowest priority"); break;
    default: strText = QStringLiteral("Other"); break;
    }
    PostCommand(CmdPriority, nullptr, nPriority, 0, {}, {}, strText);
}

std::unique_ptr<CEngineCommand> CBackgroundProcessingThread::TakeRecord()
{
    {
        std::lock_guard guard(m_csPool);
        for (auto& p : m_pool) {
            if (p)
                return std::move(p);
        }
    }
    return std::make_unique<CEngineCommand>();
}

void CBackgroundProcessingThread::Recycle(std::unique_ptr<CEngineCommand> p)
{
    p->Clear();
    std::lock_guard guard(m_csPool);
    if (m_pool.size() < kPoolSize)
        m_pool.resize(kPoolSize);
    for (auto& slot : m_pool) {
        if (!slot) {
            slot = std::move(p);
            return;
        }
    }
    // All slots in use: the record is deleted.
}

int CBackgroundProcessingThread::PoolCount()
{
    std::lock_guard guard(m_csPool);
    int n = 0;
    for (const auto& p : m_pool)
        n += p ? 1 : 0;
    return n;
}

void CBackgroundProcessingThread::PostQueueLength(int nLength)
{
    QObject* pMain = AppServices::GetMainWindow();
    if (!pMain)
        return;
    // wParam names the worker: its object's address, stable for its life and known
    // before the thread runs (the thread handle is only set once creation returns).
    PostRegisteredMessage(pMain, EngineMsg::QueueSize(), reinterpret_cast<uintptr_t>(this), nLength);
}

void CBackgroundProcessingThread::Append(std::vector<std::unique_ptr<CEngineCommand>> records)
{
    int nLength = 0;
    {
        std::lock_guard guard(m_csQueue);
        for (auto& r : records)
            m_queue.push_back(std::move(r));
        nLength = static_cast<int>(m_queue.size());
    }
    PostQueueLength(nLength);
    SignalWake();
}

void CBackgroundProcessingThread::PostCommand(int nCode, QObject* pWindow, int nValue1, int nValue2, const QString& strPath,
                                              const QString& strName, const QString& strText, const double* pBlock,
                                              void* pData)
{
    auto p = TakeRecord();
    p->pWindow = pWindow;
    p->nCode = nCode;
    p->nValue1 = nValue1;
    p->nValue2 = nValue2;
    p->pData = pData;
    p->strPath = Cut(strPath, 259);
    p->strName = Cut(strName, 127);
    p->strText = Cut(strText, 255);
    if (pBlock) {
        std::copy(pBlock, pBlock + kBlockSamples, p->block.begin());
        p->bHasBlock = true;
    }
    std::vector<std::unique_ptr<CEngineCommand>> one;
    one.push_back(std::move(p));
    Append(std::move(one));
}

void CBackgroundProcessingThread::QueueChannelsData(const std::vector<MultiModeChannel>& channels, const double* pBlock)
{
    std::vector<std::unique_ptr<CEngineCommand>> records;
    for (MultiModeChannel ch : channels) {
        auto p = TakeRecord();
        p->nCode = CmdChannelData;
        p->nValue1 = static_cast<int32_t>(ch);
        p->nValue2 = kBlockSamples;
        std::copy(pBlock, pBlock + kBlockSamples, p->block.begin());
        p->bHasBlock = true;
        records.push_back(std::move(p));
    }
    Append(std::move(records));
}

void CBackgroundProcessingThread::QueueChannelReplay(MultiModeChannel nChannel, int nAfc, const std::vector<const double*>& blocks)
{
    CancelChannelData(nChannel);
    std::vector<std::unique_ptr<CEngineCommand>> records;
    auto add = [&](int nCode, int nValue2, const double* pBlock) {
        auto p = TakeRecord();
        p->nCode = nCode;
        p->nValue1 = static_cast<int32_t>(nChannel);
        p->nValue2 = nValue2;
        if (pBlock) {
            std::copy(pBlock, pBlock + kBlockSamples, p->block.begin());
            p->bHasBlock = true;
        }
        records.push_back(std::move(p));
    };
    add(CmdReplayBegin, 0, nullptr);
    add(CmdSetAfc, 0, nullptr);
    add(CmdNothing29, 0, nullptr);
    for (const double* pBlock : blocks)
        add(CmdChannelData, kBlockSamples, pBlock);
    add(CmdReplayEnd, 0, nullptr);
    add(CmdSetAfc, nAfc, nullptr);
    Append(std::move(records));
}

void CBackgroundProcessingThread::CancelChannelData(MultiModeChannel nChannel)
{
    std::lock_guard guard(m_csQueue);
    for (auto& p : m_queue) {
        if (p->nCode == CmdChannelData && p->nValue1 == static_cast<int32_t>(nChannel))
            p->nCode = static_cast<int32_t>(static_cast<uint32_t>(p->nCode) | kCancelled);
    }
}

void CBackgroundProcessingThread::PurgeCommands(int nLimit)
{
    int nLength = 0;
    {
        std::lock_guard guard(m_csQueue);
        while (static_cast<int>(m_queue.size()) > nLimit) {
            auto p = std::move(m_queue.front());
            m_queue.pop_front();
            Recycle(std::move(p));
        }
        nLength = static_cast<int>(m_queue.size());
    }
    PostQueueLength(nLength);
}

void CBackgroundProcessingThread::ClearCommands(bool bPostLength, bool bFreePool)
{
    {
        std::lock_guard guard(m_csQueue);
        while (!m_queue.empty()) {
            auto p = std::move(m_queue.front());
            m_queue.pop_front();
            Recycle(std::move(p));
        }
        if (bFreePool) {
            std::lock_guard poolGuard(m_csPool);
            m_pool.clear();
        }
    }
    if (bPostLength)
        PostQueueLength(0);
}

int CBackgroundProcessingThread::QueueLength()
{
    std::lock_guard guard(m_csQueue);
    return static_cast<int>(m_queue.size());
}

bool CBackgroundProcessingThread::WaitUntilQueueEmpty()
{
    for (int i = 0; i < 500; ++i) {
        if (QueueLength() == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return QueueLength() == 0;
}

void CBackgroundProcessingThread::ResetSyncEvent()
{
    std::lock_guard guard(m_mxSync);
    m_bSyncSignalled = false;
}

bool CBackgroundProcessingThread::WaitSyncEvent(int nMilliseconds)
{
    std::unique_lock lock(m_mxSync);
    const bool bSet = m_cvSync.wait_for(lock, std::chrono::milliseconds(nMilliseconds), [this] { return m_bSyncSignalled; });
    if (bSet)
        m_bSyncSignalled = false;  // auto-reset
    return bSet;
}

void CBackgroundProcessingThread::OnStart()
{
    Log(QStringLiteral("Starting thread, Thread handle = %1").arg(GetThreadHandle()));
}

void CBackgroundProcessingThread::Process()
{
    m_dwWaitTime = 1;
    while (!IsStopRequested()) {
        std::unique_ptr<CEngineCommand> p;
        int nLength = 0;
        {
            std::lock_guard guard(m_csQueue);
            if (m_queue.empty())
                break;
            nLength = static_cast<int>(m_queue.size());
            p = std::move(m_queue.front());
            m_queue.pop_front();
        }
        PostQueueLength(nLength);
        ExecuteCommand(*p);
        Recycle(std::move(p));
    }
}

void CBackgroundProcessingThread::OnExit()
{
    Log(QStringLiteral("Closing thread"));
    CloseWaveInput(false);
    StopRecording(true);
    CloseInput();
    CloseOutput();
}

}  // namespace glyphcast
