#include "station/core/BackgroundProcessingThread.h"

#include "station/core/AppServices.h"
#include "station/core/RegisteredMessage.h"
#include "station/core/RegisteredMessageList.h"

#include <QHash>
#include <QStringList>

#include <mutex>

namespace {
constexpr uint32_t kStopWaitMs = 5000;

// Serialises the thread starts of all workers of the process.
std::mutex& StartLock()
{
    static std::mutex mxStart;
    return mxStart;
}

struct JobTable {
    std::mutex lock;
    QHash<int, CBackgroundProcessingThread::JobHandler> mapJobs;
};

JobTable& Jobs()
{
    static JobTable table;
    return table;
}

// The markers of the rig commands whose newer copy for the same radio replaces an older one.
const char16_t* const kSupersedingMarkers[] = {u"set frequency-hz", u"set frequencies-hz"};
}  // namespace

void CBackgroundProcessingThread::SetJobHandler(int nType, JobHandler fnJob)
{
    std::lock_guard guard(Jobs().lock);
    if (fnJob)
        Jobs().mapJobs.insert(nType, std::move(fnJob));
    else
        Jobs().mapJobs.remove(nType);
}

CBackgroundProcessingThread::CBackgroundProcessingThread()
{
    StartLock();
}

CBackgroundProcessingThread::~CBackgroundProcessingThread()
{
    Stop();
}

CThinThread::ThreadHandle CBackgroundProcessingThread::StartThread()
{
    std::lock_guard guard(StartLock());
    return Start(m_strName, 0, INFINITE);
}

void CBackgroundProcessingThread::PostQueueSize(int nCount)
{
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, RegisteredMessage::nMsgQueueSize, m_hThread, nCount);
}

void CBackgroundProcessingThread::QueuePacket(int nType, QObject* pWnd, uintptr_t pData1, uintptr_t pData2,
                                              double dValue1, double dValue2, const QString& strText1,
                                              const QString& strText2, const QString& strText3,
                                              const QString& strText4, const QString& strText5,
                                              const QString& strText6, const QString& strText7)
{
    if (AppServices::IsClosing())
        return;
    AddPacket(std::make_unique<CBkgPacket>(nType, pWnd, pData1, pData2, dValue1, dValue2, strText1, strText2,
                                           strText3, strText4, strText5, strText6, strText7),
              false);
}

void CBackgroundProcessingThread::QueuePacketForWindow(int nType, QObject* pWnd, uintptr_t pData1, uintptr_t pData2,
                                                       double dValue1, double dValue2, const QString& strText1,
                                                       const QString& strText2, const QString& strText3)
{
    QueuePacket(nType, pWnd, pData1, pData2, dValue1, dValue2, strText1, strText2, strText3);
}

void CBackgroundProcessingThread::AddPacket(std::unique_ptr<CBkgPacket> pPacket, bool bAtHead)
{
    if (!pPacket)
        return;
    {
        std::lock_guard guard(m_csQueue);
        if (bAtHead)
            m_listPackets.push_front(std::move(pPacket));
        else
            m_listPackets.push_back(std::move(pPacket));
        PostQueueSize(static_cast<int>(m_listPackets.size()));
    }
    SignalWake();
}

int CBackgroundProcessingThread::GetQueueCount()
{
    std::lock_guard guard(m_csQueue);
    return static_cast<int>(m_listPackets.size());
}

void CBackgroundProcessingThread::PurgeQueue()
{
    const bool bPost = AppServices::IsRunning();
    {
        std::lock_guard guard(m_csQueue);
        m_listPackets.clear();
        if (bPost)
            PostQueueSize(0);
    }
    if (bPost)
        PostQueueSize(0);
}

bool CBackgroundProcessingThread::Stop()
{
    PurgeQueue();
    SignalStop();
    return WaitStopped(kStopWaitMs);
}

void CBackgroundProcessingThread::Process()
{
    while (!IsStopRequested()) {
        std::unique_ptr<CBkgPacket> pPacket;
        int nRemaining = 0;
        {
            std::lock_guard guard(m_csQueue);
            if (m_listPackets.empty())
                return;
            pPacket = std::move(m_listPackets.front());
            m_listPackets.pop_front();
            nRemaining = static_cast<int>(m_listPackets.size());
            PostQueueSize(nRemaining);
        }
        ProcessPacket(*pPacket, nRemaining);
    }
}

void CBackgroundProcessingThread::ProcessPacket(CBkgPacket& packet, int /*nRemaining*/)
{
    if (packet.m_bCancelled)
        return;
    switch (packet.m_nType) {
    case PacketRigCommand:
        SendRigInterfaceMessageJob(packet);
        return;
    case PacketSetPriority: {
        const int nPriority = static_cast<int>(static_cast<intptr_t>(packet.m_pData1));
        SetCurrentThreadPriority(nPriority);
        AppServices::Log(0, m_strName, QStringLiteral("Set priority to %1 (%2)").arg(nPriority).arg(packet.m_strText1));
        return;
    }
    default:
        break;
    }
    JobHandler fnJob;
    {
        std::lock_guard guard(Jobs().lock);
        fnJob = Jobs().mapJobs.value(packet.m_nType);
    }
    if (fnJob)
        fnJob(packet);
}

void CBackgroundProcessingThread::SendRigInterfaceMessageJob(const CBkgPacket& packet)
{
    const bool bTrace = AppServices::IsFullDiagnostics();
    const QString strCommand = packet.m_strText1;
    if (bTrace)
        AppServices::Log(1, QStringLiteral("ZLV Interface"),
                         QStringLiteral("Message >> %1").arg(QString(strCommand).replace(u'\t', u' ')));
    const std::optional<QString> strReply = AppServices::SendRigCommandAndLog(strCommand);
    if (QObject* pWnd = packet.m_hWnd.data())
        PostRegisteredMessage(pWnd, RegisteredMessage::nMsgZLVMessage, 0, 0,
                              QStringList{strCommand, strReply.value_or(QString())});
    if (bTrace)
        AppServices::Log(1, QStringLiteral("ZLV Interface"),
                         QStringLiteral("Message << %1").arg(QString(strReply.value_or(QString())).replace(u'\t', u' ')));
}

void CBackgroundProcessingThread::PostLogMessage(const QString& strCategory, const QString& strText)
{
    if (AppServices::IsClosing())
        return;
    QObject* pMain = AppServices::GetMainWindow();
    if (!pMain)
        return;
    PostRegisteredMessage(pMain, RegisteredMessage::nMsgAddLogfile, 0, 0, QStringList{strCategory, strText});
}

void CBackgroundProcessingThread::OnStart()
{
    AppServices::Log(0, QStringLiteral("Thread"),
                     QStringLiteral("%1: Starting thread, handle = %2").arg(m_strName).arg(m_hThread));
}

void CBackgroundProcessingThread::OnExit()
{
    AppServices::Log(0, QStringLiteral("Thread"),
                     QStringLiteral("%1: Closing thread, handle = %2").arg(m_strName).arg(m_hThread));
}

void CBackgroundProcessingThread::QueueEQSLUpload(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketEQSLUpload, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueQRZUpload(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketQRZUpload, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueClubLogUpload(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketClubLogUpload, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueRigCommand(QObject* pWnd, const QString& strCommand)
{
    {
        std::lock_guard guard(m_csQueue);
        for (const std::unique_ptr<CBkgPacket>& pQueued : m_listPackets) {
            const QString& strQueued = pQueued->m_strText1;
            for (const char16_t* pszMarker : kSupersedingMarkers) {
                const QString strMarker = QString::fromUtf16(pszMarker);
                const qsizetype i = strQueued.indexOf(strMarker);
                const qsizetype d = strCommand.indexOf(strMarker);
                if (i > 0 && d > 0) {
                    // Same radio selector prefix (such as "[1] ") and the same command word start.
                    if (strQueued.left(i + 2) == strCommand.left(d + 2))
                        pQueued->m_bCancelled = true;
                } else if (strQueued == strCommand) {
                    pQueued->m_bCancelled = true;
                }
                if (pQueued->m_bCancelled)
                    break;
            }
        }
    }
    if (AppServices::IsClosing())
        return;
    AddPacket(std::make_unique<CBkgPacket>(PacketRigCommand, pWnd, 0, 0, 0, 0, strCommand), false);
}

void CBackgroundProcessingThread::QueueLoadURL(QObject* pWnd, unsigned int nAnswerMessage, const QString& strURL)
{
    QueuePacket(PacketLoadURL, pWnd, nAnswerMessage, 0, 0, 0, strURL);
}

void CBackgroundProcessingThread::QueueWebLogImage(QObject* pWnd, uintptr_t pJob)
{
    QueuePacket(PacketWebLogImage, pWnd, pJob);
}

void CBackgroundProcessingThread::QueueWebLogOnAir(QObject* pWnd, uintptr_t pJob)
{
    QueuePacket(PacketWebLogOnAir, pWnd, pJob);
}

void CBackgroundProcessingThread::QueueWebLogDelete(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketWebLogDelete, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueWebLogNewEntry(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketWebLogNewEntry, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueQSOForward(QObject* pWnd, const QString& strQSO)
{
    QueuePacket(PacketQSOForward, pWnd, 0, 0, 0, 0, strQSO);
}

void CBackgroundProcessingThread::QueueBackup(QObject* pWnd, const QString& strRequest)
{
    QueuePacket(PacketBackup, pWnd, 0, 0, 0, 0, strRequest);
}
