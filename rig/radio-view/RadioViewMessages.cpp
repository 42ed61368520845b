// The calls through which the other windows of the program read and change the radio of a
// view: frequency, VFOs, mode, split, transmit, S-meter, refresh, favourites, program
// commands, button setting and reading, memory channels and dropdown menus.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/shell/Settings.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/RadioViewSettings.h"
#include "rig/radio-view/ToneCommandTable.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/MeterTables.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/RadioDataResult.h"
#include "rig/requests/RequestRoutines.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

void Sleep(int nMs)
{
    QThread::msleep(static_cast<unsigned long>(nMs));
}

}  // namespace

// ---- reading ------------------------------------------------------------------------------------

void CRadioView::GetFreq(int* pnMode, uint32_t* pnHz) const
{
    if (pnHz)
        *pnHz = m_nFrequency;
    if (pnMode)
        *pnMode = m_nMode;
}

void CRadioView::GetFreqs(uint32_t anRecord[5]) const
{
    anRecord[0] = TwoVfosShown() ? 1 : 0;
    anRecord[1] = static_cast<uint32_t>(m_mapButtonState.value(QStringLiteral("VFO A"), 0));
    anRecord[2] = static_cast<uint32_t>(m_mapButtonState.value(QStringLiteral("VFO B"), 0));
    anRecord[3] = QString(m_strDispMain).remove(QLatin1Char('.')).toUInt();
    anRecord[4] = QString(m_strDispSub).remove(QLatin1Char('.')).toUInt();
}

uint32_t CRadioView::GetFreqStep() const
{
    return QString(m_strDispMain).remove(QLatin1Char('.')).toUInt();
}

QString CRadioView::GetRadio(int* pnFamily) const
{
    if (pnFamily && m_pConnection)
        *pnFamily = m_pConnection->m_nFamily;
    return m_strModel;
}

bool CRadioView::GetMode(int nWhich, QString& strMode) const
{
    static const char* const apszNames[] = {"Mode", "Sat Rx", "Sat Tx"};
    if (nWhich < 0 || nWhich > 2)
        return false;
    if (!m_pConnection) {
        strMode.clear();
        return true;
    }
    strMode = m_pConnection->GetDropdownValue(QLatin1String(apszNames[nWhich]));
    return true;
}

void CRadioView::GetModes(QString* pstrMode, QStringList* pastrOptions) const
{
    if (pastrOptions) {
        pastrOptions->clear();
        QStringList astrNames;
        GetDropdownNames(m_strModel, astrNames);
        for (const char* pszName : {"Mode", "Mode A", "Main Mode"}) {
            if (astrNames.contains(QLatin1String(pszName))) {
                GetDropdownOptions(m_strModel, QLatin1String(pszName), *pastrOptions);
                break;
            }
        }
    }
    if (pstrMode)
        *pstrMode = m_strMode;
}

void CRadioView::GetSMeter(int* pnRaw, int* pnInOut) const
{
    if (pnRaw)
        *pnRaw = m_nSMeterRaw;
    if (pnInOut) {
        if (*pnInOut == 0)
            *pnInOut = m_nSMeterValue;
        else if (*pnInOut == 1)
            *pnInOut = (m_nSMeterValue << 16) | m_nSMeterMax;
    }
}

void CRadioView::GetVfoCount(int* pnSpecial, int* pnCount) const
{
    if (pnCount)
        *pnCount = TwoVfosShown() ? 2 : 1;
    if (pnSpecial)
        *pnSpecial = (m_strModel == QLatin1String("TS-2000") || m_strModel == QLatin1String("TS-990")) ? 1 : 0;
}

uint32_t CRadioView::GetVfoFreq(int nWhich) const
{
    if (nWhich == 32)
        return m_nFrequencyB;
    if (nWhich == 64)
        return 0;
    return m_nFrequencyA;
}

// ---- setting ------------------------------------------------------------------------------------

void CRadioView::OnSetFreq(uint32_t nFlags, int64_t nFrequency)
{
    const uint32_t nHz = static_cast<uint32_t>(nFrequency);
    if (m_bRemote && nFlags == m_nLastSetFreqFlags && nHz == m_nLastSetFreq && !(nFlags & 0x100u))
        return;
    m_nLastSetFreq = nHz;
    m_nLastSetFreqFlags = nFlags & ~0x8000u;
    if (nFlags & 0x80u)
        return;  // the direct frequency entry window is the panel's
    if (nFlags & 0x600u) {
        SetXitOffset(nFlags, nHz);
        return;
    }
    m_bBlocked = false;
    const bool bReadBack = (nFlags & 0x2u) || m_prefs.m_bSMeterAlways;
    const int32_t nSigned = static_cast<int32_t>(nHz);
    if (nSigned >= -6 && nSigned <= -3)
        return;  // dial scroll codes: the dial's own rows
    if (nSigned >= -16 && nSigned <= 1)
        return;
    if (!(nFlags & 0x1u) && !(nFlags & 0x4u)) {
        m_undoStack.Push(m_nFrequency, m_nMode);
        m_redoStack.Clear();
    }
    int nSelector = -1;
    if (TwoVfosShown()) {
        if (nFlags & 0x10u)
            nSelector = 0;
        else if (nFlags & 0x20u)
            nSelector = 1;
        else if (nFlags & 0x40u)
            nSelector = 2;
    } else {
        static const QStringList kIcomSubModels = {"IC-910H", "IC-7600-V2", "IC-7100-V2", "IC-7300",    "IC-705",
                                                   "IC-9700", "IC-9100-E3", "IC-7700-V2", "IC-7610", "IC-7800-V2"};
        if ((nFlags & 0x20u) && kIcomSubModels.contains(m_strModel))
            nSelector = 1;
    }
    QueueSetFrequency(nHz, bReadBack ? 1 : 0, nSelector, (nFlags & 0x100u) != 0);
}

void CRadioView::SetXitOffset(uint32_t nFlags, uint32_t nHz)
{
    BlockPolling(10);
    if (m_pConnection) {
        QString strIf;
        {
            CConnection::CExchangeLock lock(*m_pConnection);
            strIf = m_pConnection->QueryTextCommand(QStringLiteral("IF"));
            m_pConnection->QueryTextCommand(QStringLiteral("XT"));
        }
        {
            CConnection::CExchangeLock lock(*m_pConnection);
            m_pConnection->SendTextCommand(QStringLiteral("XT1"));
        }
        const QChar chOn = strIf.size() > 22 ? strIf[22] : QChar();
        if (chOn.isDigit() && chOn != u'0' && strIf.size() >= 21) {
            const QString strOffset = strIf.mid(15, 6);
            int nCurrent = strOffset.mid(1).toInt();
            if (strOffset.startsWith(QLatin1Char('-')))
                nCurrent = -nCurrent;
            const int nWanted = (nFlags & 0x200u) ? int(nHz) : -int(nHz);
            const int nDiff = nWanted - nCurrent;
            CConnection::CExchangeLock lock(*m_pConnection);
            if (nDiff > 0)
                m_pConnection->SendTextCommand(QStringLiteral("RU%1").arg(nDiff, 5, 10, QLatin1Char('0')));
            else if (nDiff < 0)
                m_pConnection->SendTextCommand(QStringLiteral("RD%1").arg(-nDiff, 5, 10, QLatin1Char('0')));
        }
    }
    m_bBlocked = false;
}

void CRadioView::SetFreqStep(uint32_t nHz)
{
    const bool bVfoB = m_mapButtonState.value(QStringLiteral("VFO B"), 0) != 0;
    OnSetFreq(bVfoB && TwoVfosShown() ? 32 : 16, nHz);
    m_pWindow->ShowPendingText(FrequencyDisplayText(nHz));
}

void CRadioView::RefreshAll(int nWhat)
{
    switch (nWhat) {
    case 1:
        ReadFrequencies(true);
        return;
    case 2:
        if (m_bReadSMeter)
            QueueSMeterRead();
        else
            QueueMeterRead();
        return;
    case 3:
        QueueRequest(ReqReadButtons, QString(), 0);
        QueueRequest(ReqReadDropdownButtons, QString(), 0);
        return;
    case 4:
        QueueModeRead();
        return;
    case 5:
        RefreshSliderWindows();
        return;
    case 6:
        QueueStatusRead();
        return;
    default:
        break;
    }
    if (m_bRemote) {
        if (nWhat == 0) {
            // Posted to the view itself, one after the other.
            for (int n = 1; n <= 6; ++n)
                QMetaObject::invokeMethod(this, [this, n] { RefreshAll(n); }, Qt::QueuedConnection);
        }
        return;
    }
    m_bFirstCycleDone = false;
    m_nPollCount = 0;
}

void CRadioView::SetSplit(int nOn)
{
    if (!m_mapButtonCtrl.contains(QStringLiteral("Split")))
        return;
    BlockPolling(10);
    if (m_pConnection)
        PressButton(m_strModel, QStringLiteral("Split"), nOn == 1 ? 1 : 0, m_pConnection.get());
    m_bBlocked = false;
}

void CRadioView::SetMode(int nTarget, const QString& strMode)
{
    const int nCode = LookupModeCode(strMode);
    BlockPolling(10);
    if (m_pConnection && (nTarget == 0 || nTarget == 1)) {
        SetModeByCode(m_strModel, nCode, m_pConnection.get());
        for (const char* pszName : {"Mode", "Mode A", "Main Mode"}) {
            const QString strName = QLatin1String(pszName);
            if (m_mapDropdownButton.contains(strName)) {
                m_mapDropdownValue.insert(strName, strMode);
                UpdateDropdownButton(strName, strMode);
            }
        }
        m_strMode = strMode;
        m_pWindow->ShowDisplayMode(strMode);
    } else if (m_pConnection && nTarget == 2) {
        auto optionIndex = [this, &strMode](const QString& strDropdown) {
            QStringList astrOptions;
            GetDropdownOptions(m_strModel, strDropdown, astrOptions);
            for (int i = 0; i < astrOptions.size(); ++i)
                if (astrOptions[i].compare(strMode, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        if (m_strModel == QLatin1String("IC-910H")) {
            const int nIndex = optionIndex(QStringLiteral("Mode"));
            if (nIndex >= 0) {
                m_pConnection->SendCivVfoCommand(0x07, 0xD1);
                SetDropdownOption(m_strModel, QStringLiteral("Mode"), nIndex, m_pConnection.get());
                m_pConnection->SendCivVfoCommand(0x07, 0xD0);
            }
        } else if (m_strModel == QLatin1String("TS-2000") || m_strModel == QLatin1String("TS-990")) {
            const int nIndex = optionIndex(QStringLiteral("Mode"));
            if (nIndex >= 0) {
                PressButton(m_strModel, QStringLiteral("TF set"), 1, m_pConnection.get());
                SetDropdownOption(m_strModel, QStringLiteral("Mode"), nIndex, m_pConnection.get());
                PressButton(m_strModel, QStringLiteral("TF set"), 1, m_pConnection.get());
            }
        } else {
            const int nIndex = optionIndex(QStringLiteral("Sat Tx"));
            if (nIndex >= 0) {
                SetDropdownOption(m_strModel, QStringLiteral("Sat Tx"), nIndex, m_pConnection.get());
                m_mapDropdownValue.insert(QStringLiteral("Sat Tx"), strMode);
                UpdateDropdownButton(QStringLiteral("Sat Tx"), strMode);
            }
        }
    }
    Sleep(50);
    QueueModeRead();
    QueueCycleStart();
    Sleep(100);
    m_bBlocked = false;
}

void CRadioView::SetModeEnum(int nCode)
{
    QueueRequestValue(ReqSetMode, nCode);
}

void CRadioView::TuneUp(const QString& strMode, int nTransmit)
{
    const int nCode = LookupModeCode(strMode);
    BlockPolling(10);
    const int nPause = (m_pConnection && m_pConnection->m_nFamily == FamilyTenTec) ? 500 : 100;
    if (nTransmit != 0) {
        QueueRequestValue(ReqSetMode, nCode);
        Sleep(nPause);
        QueueRequest(ReqPressButton, QStringLiteral("TX"), nTransmit);
    } else {
        QueueRequest(ReqPressButton, QStringLiteral("TX"), 0);
        Sleep(nPause);
        QueueRequestValue(ReqSetMode, nCode);
    }
    m_bBlocked = false;
}

bool CRadioView::PressAndConfirm(const QString& strName, int nValue, int& nLastState)
{
    nLastState = 0;
    if (!m_pConnection)
        return false;
    PressButton(m_strModel, strName, nValue, m_pConnection.get());
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (m_pConnection->m_nFamily == FamilyYaesu)
            m_pConnection->ClearYaesuReplyCache();
        QStringList astrNames{strName};
        QList<int> anStates;
        ReadOnOffButtonStates(m_strModel, m_pConnection.get(), astrNames, anStates);
        if (!anStates.isEmpty())
            nLastState = anStates.last();
        if (anStates.size() == 1 && anStates[0] == nValue)
            return true;
        if (timer.elapsed() > 2500)
            return false;
        Sleep(50);
    }
}

void CRadioView::Transmit(int nOn)
{
    BlockPolling(10);
    int nState = 0;
    PressAndConfirm(QStringLiteral("TX"), nOn, nState);
    if (m_mapButtonCtrl.contains(QStringLiteral("TX")))
        SetButtonPainted(QStringLiteral("TX"), nState != 0);
    m_bBlocked = false;
}

int CRadioView::SetButtonAndWait(const QString& strName, int nValue)
{
    if (!m_mapButtonCtrl.contains(QStringLiteral("TX")))
        return 0;
    BlockPolling(10);
    int nState = 0;
    PressAndConfirm(strName, nValue, nState);
    SetButtonPainted(strName, nState != 0);
    m_bBlocked = false;
    return 1;
}

bool CRadioView::ReadTransmitState()
{
    if (!m_mapLowerNames.contains(QStringLiteral("tx")))
        return false;
    BlockPolling(10);
    if (m_pConnection) {
        if (m_pConnection->m_nFamily == FamilyYaesu)
            m_pConnection->ClearYaesuReplyCache();
        QStringList astrNames{QStringLiteral("TX")};
        QList<int> anStates;
        ReadOnOffButtonStates(m_strModel, m_pConnection.get(), astrNames, anStates);
        if (!anStates.isEmpty()) {
            m_bTransmitting = anStates[0] != 0;
            m_bReadSMeter = !m_bTransmitting;
            SetButtonPainted(QStringLiteral("TX"), m_bTransmitting);
        }
    }
    m_bBlocked = false;
    return true;
}

// ---- buttons, menus and program commands --------------------------------------------------------

void CRadioView::WaitForRequestQueue()
{
    Sleep(50);
    for (int i = 0; i < 101 && m_pQueue && m_pQueue->WaitingCount() > 0; ++i)
        Sleep(10);
    Sleep(50);
}

void CRadioView::Favourite(uint32_t nFlags, uint32_t nHz, uint32_t nModeCode)
{
    if (m_strModel != QLatin1String("TT-Eagle"))
        BlockPolling(0);
    m_undoStack.Push(m_nFrequency, m_nMode & 0xFF);
    m_redoStack.Clear();
    const int nSelector = (nFlags & 16u) ? 0 : (nFlags & 32u) ? 1 : -1;
    QueueSetFrequency(nHz, 0, nSelector, false);
    WaitForRequestQueue();
    QueueRequestValue(ReqSetMode, static_cast<int>(nModeCode));
    WaitForRequestQueue();
    QueueSetFrequency(nHz, 0, nSelector, false);
    if (nFlags & 2u)
        QueueSMeterRead();
    m_bBlocked = false;
}

bool CRadioView::IsButtonOn(const QString& strName) const
{
    const QString strKey = m_mapLowerNames.value(strName.toLower());
    return !strKey.isEmpty() && m_mapButtonState.value(strKey, 0) != 0;
}

bool CRadioView::SetButtonState(const QString& strName, int nWanted)
{
    const QString strKey = m_mapLowerNames.value(strName.toLower());
    if (strKey.isEmpty())
        return false;
    const int nState = m_mapButtonState.value(strKey, 0) != 0 ? 1 : 0;
    if (nState == (nWanted != 0 ? 1 : 0))
        return true;
    if (m_fnPanelButton)
        m_fnPanelButton(strKey);
    else
        QueueRequest(ReqPressButton, strKey, nWanted != 0 ? 1 : 0);
    return true;
}

void CRadioView::ClickButtonByName(const QString& strName)
{
    const QString strKey = m_mapLowerNames.value(strName.toLower());
    if (strKey.isEmpty())
        return;
    if (m_fnPanelButton) {
        m_fnPanelButton(strKey);
        return;
    }
    // A press toggles an on/off button.
    QueueRequest(ReqPressButton, strKey, m_mapButtonState.value(strKey, 0) != 0 ? 0 : 1);
}

void CRadioView::SetTone(int nTransmit, int nIndex)
{
    const QString strCommand = ToneCommandText(m_strModel, nTransmit != 0, nIndex);
    if (strCommand.isEmpty() || !m_pConnection)
        return;
    m_pConnection->SendTextCommand(strCommand);
}

void CRadioView::SetDisplaySize(int nSize)
{
    // A member of the program's settings set; a save writes only what it changed.
    CSettings settings;
    settings.Load();
    settings.m_nDisplaySize = nSize;
    settings.Save();
    Restart();
}

int CRadioView::DisplaySize()
{
    CSettings settings;
    settings.Load();
    return settings.m_nDisplaySize;
}

uint32_t CRadioView::ProgStatusWord() const
{
    uint32_t nWord = 1;
    if (IsButtonOn(QStringLiteral("ATT")))
        nWord |= 1u << 1;
    if (IsButtonOn(QStringLiteral("Pre")))
        nWord |= 1u << 2;
    const QString strFilter = m_mapDropdownValue.value(QStringLiteral("Filter"));
    if (strFilter == QLatin1String("FL1") || strFilter == QLatin1String("Nar"))
        nWord |= 1u << 3;
    if (IsButtonOn(QStringLiteral("NB")))
        nWord |= 1u << 4;
    if (m_strMode == GetModeLabel(m_strModel, 8))
        nWord |= 1u << 5;
    nWord |= (uint32_t(m_nSMeterValue) & 0xFu) << 8;
    const QString strAgc = m_mapDropdownValue.value(QStringLiteral("AGC"));
    uint32_t nAgc = 0;
    if (m_strModel == QLatin1String("K2"))
        nAgc = strAgc == QLatin1String("Fast On") ? 1 : strAgc == QLatin1String("Slow On") ? 2 : 3;
    else
        nAgc = strAgc == QLatin1String("Fast") ? 1 : strAgc == QLatin1String("Slow") ? 2 : 0;
    nWord |= nAgc << 16;
    if (m_bTransmitting) {
        auto scaled = [this](const char* pszName) {
            const int nValue = m_mapMeterValue.value(QLatin1String(pszName), 0);
            const int nMax = m_mapMeterMax.value(QLatin1String(pszName), 0);
            return (nMax == 0 || nMax == 15) ? uint32_t(nValue) : uint32_t(nValue * 15 / nMax);
        };
        nWord |= (scaled("ALC") * 16 + scaled("PWR")) << 24;
    }
    return nWord;
}

int64_t CRadioView::ProgCommand(int nCode, int64_t nArgument)
{
    switch (nCode) {
    case 0:
    case 1:
        if (m_nFrequency != 0)
            OnSetFreq(0, int64_t(m_nFrequency) + nArgument);
        return m_nFrequency;
    case 3:
        return SetButtonAndWait(QStringLiteral("TX"), 1) != 0 ? 1 : -1;
    case 4: {
        int nResult = SetButtonAndWait(QStringLiteral("TX"), 0);
        if (nResult == 0)
            nResult = SetButtonAndWait(QStringLiteral("RX"), 1);
        return nResult != 0 ? 1 : -1;
    }
    case 6:
        ClickButtonByName(QStringLiteral("ATT"));
        return ProgStatusWord();
    case 7:
        ClickButtonByName(QStringLiteral("Pre"));
        return ProgStatusWord();
    case 8: {
        const QString strFilter = m_mapDropdownValue.value(QStringLiteral("Filter")).toLower();
        const bool bNarrow = strFilter.startsWith(QLatin1String("nar")) || strFilter.startsWith(QLatin1String("fl1"));
        // Generic filter codes: 0 "Nar" (the K2's "FL1"), 1 "None" (the K2's "FL4").
        const int nIndex = GetFilterOptionIndex(m_strModel, bNarrow ? 1 : 0);
        if (nIndex >= 0) {
            if (!m_bClosing)
                Queue(ReqSetDropdown, QStringLiteral("Filter"), nIndex, 0);
            QueueModeRead();
        }
        return ProgStatusWord();
    }
    case 9:
        return ProgStatusWord();
    case 10:
        OnSetFreq(0, nArgument);
        return m_nFrequency;
    case 12:
        ClickButtonByName(QStringLiteral("NB"));
        return ProgStatusWord();
    case 13: {
        const int nLevel = (nArgument >= 0 && nArgument <= 3) ? int(nArgument) : -1;
        const int nIndex = nLevel >= 0 ? GetAgcOptionIndex(m_strModel, nLevel) : 0;
        if (nIndex != -1) {
            if (!m_bClosing)
                Queue(ReqSetDropdown, QStringLiteral("AGC"), nIndex, 0);
            Sleep(250);
            QueueModeRead();
        }
        return m_nFrequency;
    }
    case 15:
        QueueRequestValue(ReqSetMode, 8);
        return ProgStatusWord();
    case 16:
        SetButtonAndWait(QStringLiteral("TX Data"), 1);
        return m_nFrequency;
    case 17:
        SetButtonAndWait(QStringLiteral("TX Tune"), 1);
        return m_nFrequency;
    default:
        return m_nFrequency;
    }
}

void CRadioView::SetButton(bool bPress, const QString& strName, int nValue, const QString& strCat)
{
    static const QStringList kDirect = {"sat", "tf set", "xit", "m / s", "vfo a", "tx - b"};
    if (!kDirect.contains(strName.toLower())) {
        SetButtonState(strName, nValue);
        QMetaObject::invokeMethod(this, [this] { RefreshAll(0); }, Qt::QueuedConnection);
        return;
    }
    BlockPolling(0);
    if (m_pConnection) {
        if (!strCat.isEmpty()) {
            CConnection::CExchangeLock lock(*m_pConnection);
            m_pConnection->SendTextCommand(strCat);
        } else if (bPress) {
            PressVfoButton(m_strModel, strName, m_pConnection.get());
        } else {
            PressButton(m_strModel, strName, nValue, m_pConnection.get());
        }
    }
    m_bBlocked = false;
    QueueRequest(ReqReadButtons, strName, 0);
}

void CRadioView::GetButtonByName(const QString& strName, bool bRefreshTx, bool& bPresent, int& nState)
{
    if (bRefreshTx && strName == QLatin1String("TX"))
        ReadTransmitState();
    bPresent = m_mapLowerNames.contains(strName.toLower());
    nState = (bPresent && m_mapButtonState.value(strName, 0) != 0) ? 1 : 0;
}

void CRadioView::MemChannel(int nChannel)
{
    QueueRequestValue(ReqMemoryChannel, nChannel);
}

void CRadioView::MenuButton(const QString& strDropdown, int nIndex)
{
    if (!m_bClosing)
        Queue(ReqSetDropdown, strDropdown, nIndex, 0);
}

void CRadioView::NewSettings(const RadioViewPreferences& prefs)
{
    m_prefs = prefs;
    if (m_bClosing)
        return;
    emit SettingsChanged();
    m_timerPoll.stop();
    m_timerPoll.start(m_prefs.m_nRefreshRadioInterval);
}
