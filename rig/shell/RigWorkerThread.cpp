#include "rig/shell/RigWorkerThread.h"

#include "rig/cat/Connection.h"
#include "rig/requests/RefreshData.h"
#include "rig/requests/RequestDispatcher.h"

#include <algorithm>

CRigPacket::CRigPacket(int nType, QObject* pWnd, const QString& strText, CConnection* pConnection,
                       const QString& strArgument, int nValue1, int nValue2)
    : CBkgPacket(nType, pWnd, reinterpret_cast<uintptr_t>(pConnection), 0, nValue1, nValue2, strText, strArgument)
{
}

CRigWorkerThread::CRigWorkerThread(const QString& strName) : m_strName(strName) {}

CRigWorkerThread::~CRigWorkerThread()
{
    Stop();
}

bool CRigWorkerThread::StartWorker()
{
    return Start(m_strName, 0, INFINITE) != 0;
}

void CRigWorkerThread::UpdateLength()
{
    m_nQueueLength = static_cast<int>(m_lstPackets.size());
}

void CRigWorkerThread::AddPacket(std::unique_ptr<CRigPacket> pPacket, bool bAtHead)
{
    if (!pPacket)
        return;
    {
        std::lock_guard guard(m_csQueue);
        const int nType = pPacket->m_nType;
        if (IsSetRequest(nType))
            if (CConnection* pConnection = pPacket->Connection())
                pConnection->m_bSetPending = true;

        bool bHead = bAtHead;
        switch (nType) {
        case RequestSpeak:
            m_lstPackets.clear();
            break;
        case RequestReadFrequency:
        case RequestReadVfoButtons:
        case RequestReadDropdowns:
        case RequestReadSignalMeter:
        case RequestReadStatusLines:
        case RequestReadMeters: {
            auto it = std::find_if(m_lstPackets.begin(), m_lstPackets.end(),
                                   [nType](const auto& p) { return p->m_nType == nType; });
            if (it != m_lstPackets.end())
                m_lstPackets.erase(it);
            break;
        }
        case RequestSetSlider: {
            const int nSlider = pPacket->Value1();
            auto it = std::find_if(m_lstPackets.begin(), m_lstPackets.end(), [nSlider](const auto& p) {
                return p->m_nType == RequestSetSlider && p->Value1() == nSlider;
            });
            if (it != m_lstPackets.end())
                m_lstPackets.erase(it);
            break;
        }
        case RequestSetFrequency:
        case RequestStepFrequency:
            while (!m_lstPackets.empty() && m_lstPackets.front()->m_nType == nType)
                m_lstPackets.pop_front();
            bHead = true;
            break;
        case RequestPressButton:
        case RequestSetModeByCode:
        case RequestSetDropdown:
        case RequestSelectMemory:
            bHead = true;
            break;
        default:
            break;
        }
        if (bHead)
            m_lstPackets.push_front(std::move(pPacket));
        else
            m_lstPackets.push_back(std::move(pPacket));
        UpdateLength();
    }
    SignalWake();
}

int CRigWorkerThread::DiscardWaiting(const QObject* pWnd)
{
    if (!pWnd)
        return 0;
    std::lock_guard guard(m_csQueue);
    const auto nBefore = m_lstPackets.size();
    std::erase_if(m_lstPackets, [pWnd](const auto& p) { return p->m_hWnd.data() == pWnd; });
    UpdateLength();
    return static_cast<int>(nBefore - m_lstPackets.size());
}

QList<int> CRigWorkerThread::QueuedTypes() const
{
    std::lock_guard guard(m_csQueue);
    QList<int> lstTypes;
    for (const auto& p : m_lstPackets)
        lstTypes.append(p->m_nType);
    return lstTypes;
}

bool CRigWorkerThread::Stop()
{
    {
        std::lock_guard guard(m_csQueue);
        m_lstPackets.clear();
        UpdateLength();
        if (m_pRunningConnection)
            m_pRunningConnection->m_bSetPending = true;
    }
    SignalStop();
    return WaitStopped(kStopWaitMs);
}

void CRigWorkerThread::SetSpeechEngineFactory(SpeechEngineFactory fnFactory)
{
    std::lock_guard guard(m_csHooks);
    m_fnSpeechFactory = std::move(fnFactory);
}

void CRigWorkerThread::SetWebPageHandler(std::function<void(const QString&)> fnHandler)
{
    std::lock_guard guard(m_csHooks);
    m_fnWebPage = std::move(fnHandler);
}

void CRigWorkerThread::Process()
{
    while (!IsStopRequested()) {
        std::unique_ptr<CRigPacket> pPacket;
        int nRemaining = 0;
        {
            std::lock_guard guard(m_csQueue);
            if (m_lstPackets.empty())
                return;
            pPacket = std::move(m_lstPackets.front());
            m_lstPackets.pop_front();
            UpdateLength();
            nRemaining = static_cast<int>(m_lstPackets.size());
            m_pRunningConnection = pPacket->Connection();
        }
        {
            std::lock_guard guard(m_csExecute);
            ProcessPacket(*pPacket, nRemaining);
        }
        std::lock_guard guard(m_csQueue);
        m_pRunningConnection = nullptr;
    }
}

void CRigWorkerThread::ProcessPacket(CRigPacket& packet, int nRemaining)
{
    const int nType = packet.m_nType;
    if (nType == RequestSpeak) {
        if (!m_bSpeechInitialised) {
            m_bSpeechInitialised = true;
            SpeechEngineFactory fnFactory;
            {
                std::lock_guard guard(m_csHooks);
                fnFactory = m_fnSpeechFactory;
            }
            if (fnFactory)
                m_speech = fnFactory();
        }
        if (m_speech)
            m_speech->Speak(packet.Text());
        return;
    }
    if (nType == RequestWebPage) {
        std::function<void(const QString&)> fnWebPage;
        {
            std::lock_guard guard(m_csHooks);
            fnWebPage = m_fnWebPage;
        }
        if (fnWebPage)
            fnWebPage(packet.Text());
        return;
    }
    if (nType >= RequestReadFrequency && nType <= RequestLast) {
        CRefreshData request(nType, packet.m_hWnd.data(), packet.Value1(), packet.Value2(), packet.Connection(),
                             packet.Text(), packet.Argument());
        if (request.m_pConnection)
            request.m_pConnection->m_hResultWnd = packet.m_hWnd.data();
        RadioRequestDispatcher(request, nRemaining);
    }
    // Anything else (12 included) only passes through the queue.
}
