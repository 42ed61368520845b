// The radio view's life, timers, poll steps and request queuers.
#include "rig/radio-view/RadioView.h"

#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/radio-view/RadioViewSettings.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/CatRelease.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/DropdownTables.h"
#include "rig/shell/RigWorkerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int kWatchdogMs = 2000;

}  // namespace

void CCommsThreadQueue::AddRequest(std::unique_ptr<CRigPacket> pPacket)
{
    m_worker.AddPacket(std::move(pPacket));
}

void CCommsThreadQueue::DiscardWaiting(const QObject* pWindow)
{
    m_worker.DiscardWaiting(pWindow);
}

int CCommsThreadQueue::WaitingCount()
{
    return m_worker.QueueLength();
}

CRadioView::CRadioView(IRadioRequestQueue* pQueue, IRadioViewHost* pHost, QObject* pParent)
    : QObject(pParent), m_pQueue(pQueue), m_pHost(pHost ? pHost : &m_hostNone)
{
    m_nOwnerContext = RadioViewSettings::TakeNextOwnerContext();
    m_nSliderLayout = RadioViewSettings::ReadInt(QStringLiteral("Options"), QStringLiteral("CRadioView::m_nSliderLayout"), 0);

    connect(&m_timerPoll, &QTimer::timeout, this, [this] { OnPollTimer(false); });
    connect(&m_timerWatchdog, &QTimer::timeout, this, [this] { OnPollTimer(true); });
    m_timerSettle.setSingleShot(true);
    connect(&m_timerSettle, &QTimer::timeout, this, [this] {
        if (!m_bClosing)
            m_bSettled = true;
    });
    m_timerEnable.setSingleShot(true);
    connect(&m_timerEnable, &QTimer::timeout, this, [this] {
        if (!m_bClosing)
            m_pWindow->EnableView(true);
    });
    m_timerKeepCycle.setSingleShot(true);
    connect(&m_timerKeepCycle, &QTimer::timeout, this, [this] {
        if (!m_bClosing)
            m_bKeepCycle = false;
    });
    m_timerVoiceFreq.setSingleShot(true);
    m_timerVoiceMode.setSingleShot(true);
    connect(&m_timerVoiceFreq, &QTimer::timeout, this, [this] { OnSpeechTimer(); });
    connect(&m_timerVoiceMode, &QTimer::timeout, this, [this] { OnSpeechTimer(); });
}

CRadioView::~CRadioView()
{
    m_pHost->RadioActivate(m_nOwnerContext, 1);
    if (!m_bRestart && m_pConnection && !m_strModel.isEmpty() && (m_prefs.m_bPowerOff || m_prefs.m_bPowerOffPrompt))
        m_pConnection->SwitchPower(nullptr, m_strModel, false);
    // The FT-767GX gets its closing CAT command even before a restart (and so twice when the
    // window really closes).
    if (m_pConnection && m_strModel == QLatin1String("FT-767GX"))
        SendCatRelease(m_strModel, *m_pConnection);
    if (!m_bRestart && m_pConnection && !m_strModel.isEmpty())
        SendCatRelease(m_strModel, *m_pConnection);
    for (int nItem = 1; nItem <= 24; ++nItem)
        m_pHost->SetDdeItem(nItem, QString());
    // The connection goes with the view unless it restarts (ReleaseConnection took it then).
}

void CRadioView::TakeConnection(std::unique_ptr<CConnection> pConnection, const QString& strModel,
                                const QString& strPanelOptions)
{
    m_pConnection = std::move(pConnection);
    // A connection kept across a restart was told to abort when the old window closed.
    if (m_pConnection)
        m_pConnection->ClearAbort();
    m_strModel = strModel;
    m_strPanelOptions = strPanelOptions;
    m_strTitle = strModel;
    m_bDualVfo = HasSecondVfo(strModel);
    m_bSubMeter = HasSubReceiverMeter(strModel);
}

std::unique_ptr<CConnection> CRadioView::ReleaseConnection()
{
    return std::move(m_pConnection);
}

void CRadioView::SetRemoteSteering(int nIntervalMs, bool bFrequency, bool bMeters, bool bButtons, bool bDropdowns,
                                   bool bSliders, bool bStatus)
{
    m_nRemoteInterval = nIntervalMs;
    const bool ab[6] = {bFrequency, bMeters, bButtons, bDropdowns, bSliders, bStatus};
    std::copy(std::begin(ab), std::end(ab), m_abRemoteRead);
}

void CRadioView::AddPanelButton(const QString& strName)
{
    if (strName.isEmpty())
        return;
    m_mapButtonCtrl.insert(strName, static_cast<int>(m_mapButtonCtrl.size()));
    m_mapLowerNames.insert(strName.toLower(), strName);
}

void CRadioView::AddDropdownButton(const QString& strName)
{
    if (strName.isEmpty())
        return;
    m_mapDropdownButton.insert(strName, strName);
    m_mapLowerNames.insert(strName.toLower(), strName);
}

int CRadioView::AddSlider(const RadioViewSlider& slider)
{
    m_apSliderWindows.append(slider);
    return static_cast<int>(m_apSliderWindows.size()) - 1;
}

void CRadioView::RegisterPanelFromTables()
{
    QStringList astrNames;
    GetIcomMemoryButtonNames(m_strModel, astrNames);
    for (const QString& strName : std::as_const(astrNames))
        AddPanelButton(strName);
    astrNames.clear();
    ButtonTable::GetButtonNames(GetButtonTable(), m_strModel, astrNames);
    for (const QString& strName : std::as_const(astrNames))
        AddPanelButton(strName);
    astrNames.clear();
    GetVfoButtonNames(m_strModel, astrNames);
    for (const QString& strName : std::as_const(astrNames))
        AddPanelButton(strName);
    astrNames.clear();
    GetDropdownNames(m_strModel, astrNames);
    for (const QString& strName : std::as_const(astrNames))
        AddDropdownButton(strName);
}

void CRadioView::SetMappedButton(const QString& strButton, const QString& strDropdown, const QString& strOption)
{
    if (!m_astrMappedButtons.contains(strButton))
        m_astrMappedButtons.append(strButton);
    m_mapMappedDropdown.insert(strButton, strDropdown);
    m_mapMappedOption.insert(strButton, strOption);
}

void CRadioView::SetCustomSet(const QList<RadioViewCustomEntry>& lstCommands, const QList<RadioViewCustomEntry>& lstMacros)
{
    m_customCommands = lstCommands;
    m_customMacros = lstMacros;
}

bool CRadioView::TwoVfosShown() const
{
    return m_bDualVfo && !IsVfoBDisplayOnly(m_strModel);
}

void CRadioView::SetSliderUserChanged(int nSlider, bool bChanged)
{
    if (nSlider >= 0 && nSlider < m_apSliderWindows.size())
        m_apSliderWindows[nSlider].bUserChanged = bChanged;
}

void CRadioView::SetSliderDragging(int nSlider, bool bDragging)
{
    if (nSlider >= 0 && nSlider < m_apSliderWindows.size())
        m_apSliderWindows[nSlider].bDragging = bDragging;
}

// ---- lifecycle ----------------------------------------------------------------------------

void CRadioView::OnInitialUpdate()
{
    m_pWindow->EnableView(false);
    m_pWindow->SetCaption(m_strTitle);
    m_timerPoll.stop();
    m_timerPoll.start(m_prefs.m_nRefreshRadioInterval);
    m_timerWatchdog.stop();
    m_timerWatchdog.start(kWatchdogMs);
    m_timerEnable.stop();
    m_timerEnable.start(500);
    m_pHost->RadioActivate(m_nOwnerContext, 1);
}

void CRadioView::OnActivateView(bool bActivate)
{
    if (bActivate)
        m_pHost->SetDdeItem(4, m_strTitle);
    m_pHost->RadioActivate(m_nOwnerContext, 0);
}

void CRadioView::RequestClose(bool bMainFrameClosing)
{
    Q_UNUSED(bMainFrameClosing);
    // An exchange in progress on the worker gives up instead of waiting for its time-out.
    if (m_pConnection)
        m_pConnection->RequestAbort();
    m_pHost->BandscopeStop();
    QueueRequest(ReqClose, QString(), 0);
}

void CRadioView::Restart()
{
    m_bRestart = true;
    RequestClose(false);
}

// ---- timers and poll steps ------------------------------------------------------------------

void CRadioView::OnPollTimer(bool bWatchdog)
{
    if (m_bClosing)
        return;
    if (m_bBlocked || (m_prefs.m_bActiveOnly && !m_pHost->IsApplicationActive()) || m_pHost->IsLeftButtonDown())
        return;
    m_timerPoll.stop();
    m_timerWatchdog.stop();
    m_timerWatchdog.start(kWatchdogMs);
    if (m_bRemote)
        PollStepRemote(bWatchdog);
    else
        PollStep();
    ++m_nPollCount;
}

void CRadioView::PollStep()
{
    const int b = m_nPollCount % 4;
    if (m_nPollCount == 0) {
        QueueCycleStart();
        m_bSettled = false;
        m_timerSettle.stop();
        m_timerSettle.start(1000);
    }
    ReadFrequencies(m_prefs.m_bTrackDualFast || m_nPollCount > 10);
    if (m_nFrequency == 0)
        return;
    if (!m_bFirstCycleDone) {
        QueueStatusRead();
        QueueRequest(ReqReadDropdownButtons, QString(), 0);
        QueueRequest(ReqReadButtons, QString(), 0);
        QueueModeRead();
    }
    // First chance of the S-meter read: not while the radio has just reported a change of
    // its own (the poll reads the changed state first).
    bool bSMeterQueued = false;
    if (m_bReadSMeter && !(m_pConnection && m_pConnection->m_bUnsolicitedChange) && m_bSettled) {
        QueueSMeterRead();
        bSMeterQueued = true;
    }
    if (m_bFirstCycleDone && (m_pHost->IsLeftButtonDown() || !m_bSettled)) {
        if (b == 3)
            QueueCycleEnd();
        return;
    }
    if (m_pConnection)
        m_pConnection->m_bUnsolicitedChange = false;
    if (m_bReadSMeter && !bSMeterQueued) {
        QueueSMeterRead();
    } else if (m_bTransmitting) {
        QueueMeterRead();
        QueueRequest(ReqReadButtons, QStringLiteral("TX"), 0);
    }
    if (!m_bFirstCycleDone) {
        m_bFirstCycleDone = true;
        RefreshSliderWindows();
        return;
    }
    switch (b) {
    case 0:
        QueueModeRead();
        break;
    case 1:
        QueueStatusRead();
        break;
    case 2:
        RefreshSliderWindows();
        break;
    default:
        QueueRequest(ReqReadButtons, QString(), 0);
        QueueRequest(ReqReadDropdownButtons, QString(), 0);
        QueueCycleEnd();
        break;
    }
}

void CRadioView::PollStepRemote(bool bWatchdog)
{
    enum { Frequency, Meters, Buttons, Dropdowns, Sliders, Status };
    const bool* abRead = m_abRemoteRead;
    const int b = m_nPollCount % 4;
    bool bQueued = false;
    auto step = [&]() -> bool {  // false: the step ends without the re-arm check
        if (!bWatchdog && m_pHost->UserActiveWithin(250))
            return true;
        if (m_nPollCount == 0) {
            QueueCycleStart();
            bQueued = true;
            m_bSettled = false;
            m_timerSettle.stop();
            m_timerSettle.start(2000);
        }
        if (m_nPollCount == 0 || m_nFrequency == 0 || abRead[Frequency]) {
            ReadFrequencies(true);
            bQueued = true;
        }
        if (!m_bFirstCycleDone) {
            QueueStatusRead();
            QueueRequest(ReqReadDropdownButtons, QString(), 0);
            QueueRequest(ReqReadButtons, QString(), 0);
            QueueModeRead();
            RefreshSliderWindows();
            bQueued = true;
        }
        // The flag is read and cleared under the connection's exchange locks here.
        bool bUnsolicited = false;
        if (m_pConnection) {
            CConnection::CExchangeLock lock(*m_pConnection);
            bUnsolicited = m_pConnection->m_bUnsolicitedChange;
        }
        const bool bSMeterAllowed = m_bReadSMeter && !bUnsolicited && m_bSettled;
        bool bSMeterQueued = false;
        if (bSMeterAllowed && abRead[Meters]) {
            QueueSMeterRead();
            bQueued = bSMeterQueued = true;
        }
        if (m_bFirstCycleDone && !m_bSettled) {
            if (b == 3) {
                QueueCycleEnd();
                return false;
            }
            return true;
        }
        if (m_pConnection) {
            CConnection::CExchangeLock lock(*m_pConnection);
            m_pConnection->m_bUnsolicitedChange = false;
        }
        if (m_bReadSMeter && !bSMeterQueued && abRead[Meters]) {
            QueueSMeterRead();
            bQueued = true;
        } else if (m_bTransmitting && abRead[Meters]) {
            QueueMeterRead();
            QueueRequest(ReqReadButtons, QStringLiteral("TX"), 0);
            bQueued = true;
        }
        if (!m_bFirstCycleDone) {
            m_bFirstCycleDone = true;
            if (abRead[Sliders]) {
                RefreshSliderWindows();
                bQueued = bQueued || !m_apSliderWindows.isEmpty();
            }
            return true;
        }
        switch (b) {
        case 0:
            if (abRead[Dropdowns]) {
                QueueModeRead();
                bQueued = true;
            }
            return true;
        case 1:
            if (abRead[Status]) {
                QueueStatusRead();
                bQueued = true;
            }
            return true;
        case 2:
            if (abRead[Sliders]) {
                RefreshSliderWindows();
                bQueued = bQueued || !m_apSliderWindows.isEmpty();
            }
            return true;
        default:
            if (abRead[Buttons]) {
                QueueRequest(ReqReadButtons, QString(), 0);
                QueueRequest(ReqReadDropdownButtons, QString(), 0);
            }
            QueueCycleEnd();
            return false;
        }
    };
    if (!step() || bQueued)
        return;
    // Nothing went to the worker, so no result will re-arm the poll: the remote window's
    // interval does.
    m_timerPoll.stop();
    m_timerPoll.start(std::max(m_nRemoteInterval, 10));
}

void CRadioView::OnSpeechTimer()
{
    if (m_bClosing)
        return;
    const bool bFreq = m_timerVoiceFreq.isActive() || sender() == &m_timerVoiceFreq;
    const bool bMode = m_timerVoiceMode.isActive() || sender() == &m_timerVoiceMode;
    m_timerVoiceFreq.stop();
    m_timerVoiceMode.stop();
    const QString strFreq = QString::number(m_nFrequency / 1000.0, 'f', 3) + QStringLiteral(" kilohertz");
    QString strText;
    if (bFreq && bMode)
        strText = QStringLiteral("%1, %2").arg(strFreq, GetModeName(m_nMode, true));
    else if (bFreq)
        strText = strFreq;
    else
        strText = GetModeName(m_nMode, true);
    // Speaking the same text twice in a row says nothing the second time.
    if (strText == m_strLastSpoken)
        return;
    m_strLastSpoken = strText;
    m_pHost->Speak(strText);
}

// ---- queuers ---------------------------------------------------------------------------------

void CRadioView::Queue(int nType, const QString& strText, int nValue, int nValue2, bool bEvenWhenClosing)
{
    if (!m_pQueue || (m_bClosing && !bEvenWhenClosing))
        return;
    auto pPacket = std::make_unique<CRigPacket>(nType, this, m_strModel, m_pConnection.get(), strText, nValue, nValue2);
    m_pQueue->AddRequest(std::move(pPacket));
}

void CRadioView::QueueRequest(int nType, const QString& strText, int nValue)
{
    if (nType == ReqClose) {
        if (m_pQueue)
            m_pQueue->DiscardWaiting(this);
        Queue(ReqClose, QString(), 0, 0, true);
        m_bClosing = true;
        return;
    }
    if (m_bClosing)
        return;
    if (nType == ReqReadButtons && strText.isEmpty()) {
        QStringList astrNames;
        ButtonTable::GetButtonNames(GetButtonTable(), m_strModel, astrNames);
        const int nCount = static_cast<int>(astrNames.size());
        for (int nFirst = 0; nFirst < nCount; nFirst += 5) {
            const int nGroup = std::min(5, nCount - nFirst);
            Queue(ReqReadButtons, QString(), (nGroup << 16) | nFirst, 0);
        }
        return;
    }
    Queue(nType, strText, nValue, 0);
    if (nType == ReqPressButton) {
        Queue(ReqReadButtons, strText, 0, 0);
        Queue(ReqReadDropdownButtons, strText, 0, 0);
    }
}

void CRadioView::QueueRequestValue(int nType, int nValue)
{
    Queue(nType, QString(), nValue, 0);
}

void CRadioView::QueueRequestValues(int nType, int nValue, int nValue2)
{
    Queue(nType, QString(), nValue, nValue2);
}

void CRadioView::QueueFixed(int nType)
{
    Queue(nType, QString(), 0, 0);
}

void CRadioView::ReadFrequencies(bool bBoth)
{
    const int nFamily = m_pConnection ? m_pConnection->m_nFamily : FamilyUnknown;
    const bool bVfoB = m_mapButtonState.value(QStringLiteral("VFO B"), 0) != 0;
    uint32_t nSelection = 0;
    switch (nFamily) {
    case FamilyIcom:
    case FamilyYaesu:
    case FamilyTenTec:
    case FamilyElecraft:
    case FamilySienna:
        nSelection = bVfoB ? 1 : 0;
        break;
    case FamilyKenwood:
        if (m_mapButtonState.value(QStringLiteral("Sub"), 0) != 0)
            nSelection = 2;
        else if (bVfoB)
            nSelection = 1;
        else if (m_mapButtonState.value(QStringLiteral("MEM"), 0) != 0)
            nSelection = 3;
        break;
    default:
        break;
    }
    if (bBoth && m_bDualVfo)
        nSelection |= 0x80000000u;
    Queue(ReqReadFrequency, QString(), static_cast<int>(nSelection), 0);
}

void CRadioView::QueueSetFrequency(uint32_t nHz, int nFlag, int nVfoSelector, bool bQuiet)
{
    if (nVfoSelector == 0 && (m_strModel == QLatin1String("TS-2000") || m_strModel == QLatin1String("TS-990")) &&
        m_mapButtonState.value(QStringLiteral("Sub"), 0) != 0)
        nVfoSelector = 2;
    if (!bQuiet)
        m_pHost->BandscopeStop();
    uint32_t nCode = 0;
    if (m_strModel != QLatin1String("FT-817")) {
        if (nVfoSelector == 0 || nVfoSelector == 1 || nVfoSelector == 2)
            nCode = static_cast<uint32_t>(nVfoSelector);
        else
            nCode = m_mapButtonState.value(QStringLiteral("VFO B"), 0) != 0 ? 1 : 0;
    }
    uint32_t nFlags = (nFlag != 0 ? 1u : 0u) | (nCode << 2);
    if (m_bDualVfo && nCode == 1)
        nFlags |= 0x80000000u;
    if (m_bRemote) {
        nFlags &= ~0x80000000u;
        if (!bQuiet)
            nFlags &= ~1u;
    }
    Queue(ReqSetFrequency, QString(), static_cast<int>(nHz), static_cast<int>(nFlags));
}

void CRadioView::RefreshSliderWindows()
{
    m_pHost->RefreshSelectionWindow();
    for (const RadioViewSlider& slider : std::as_const(m_apSliderWindows))
        if (slider.bVisible)
            RefreshAdv(slider.nDefinition);
}

void CRadioView::RefreshAdv(int nSliderIndex)
{
    QueueRequestValue(ReqReadSlider, nSliderIndex);
}

void CRadioView::UpdateAdv(int nValue, int nSliderIndex)
{
    QueueRequestValues(ReqSetSlider, nSliderIndex, nValue);
}

void CRadioView::SetIncrFreq(uint32_t wParam, int nStep)
{
    int nVfoB = 0;
    if (wParam != 0)
        nVfoB = (wParam & 0x20u) ? 1 : 0;
    else
        nVfoB = m_mapButtonState.value(QStringLiteral("VFO B"), 0) != 0 ? 1 : 0;
    QueueRequestValues(ReqStepFrequency, nStep, nVfoB);
}

void CRadioView::SetDropdownMenu(const QString& strDropdown, int nOptionCount)
{
    m_strMenuText = strDropdown;
    m_nMenuCommandCount = nOptionCount + 2;
}

void CRadioView::DropdownMenuCommand(int nCommand)
{
    const int nIndex = nCommand - 33544;
    if (nIndex < 0 || nIndex >= m_nMenuCommandCount - 2)
        return;  // "Select..." and "Close" belong to the main frame's selection window
    if (!m_bClosing)
        Queue(ReqSetDropdown, m_strMenuText, nIndex, 0);
    QueueModeRead();
}

void CRadioView::BlockPolling(int nPauseMs)
{
    m_bBlocked = true;
    if (nPauseMs > 0)
        QThread::msleep(static_cast<unsigned long>(nPauseMs));
    while (m_pQueue && m_pQueue->WaitingCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
