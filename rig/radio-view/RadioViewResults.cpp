// The results that the "CommsThread" worker posts back: each is applied to the view's
// state and shown on the panel, then the poll timers are re-armed.
#include "platform/ThreadSanitizerHandOver.h"
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/RigMessages.h"
#include "rig/radio-view/RadioView.h"
#include "rig/requests/ModeTables.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/RequestDispatcher.h"

bool CRadioView::event(QEvent* pEvent)
{
    platform::HandOverAcquire(pEvent);  // a result record built on the worker thread
    if (pEvent->type() == CRegisteredMessageEvent::EventType()) {
        auto* pMessage = static_cast<CRegisteredMessageEvent*>(pEvent);
        if (pMessage->m_nMsg == RigMessages::RadioData()) {
            if (pMessage->m_wParam == RigMessages::kAnnouncedFrequency) {
                OnReportedFrequency(static_cast<uint32_t>(pMessage->m_lParam));
            } else if (auto* pData = dynamic_cast<CRadioDataEvent*>(pMessage)) {
                if (auto pResult = pData->TakeResult())
                    OnRadioData(static_cast<int>(static_cast<intptr_t>(pMessage->m_wParam)), std::move(pResult));
            }
            return true;
        }
    }
    return QObject::event(pEvent);
}

void CRadioView::OnReportedFrequency(uint32_t nHz)
{
    if (nHz == 0)
        return;
    m_nFrequency = nHz;
    m_strDispMain = FrequencyDisplayText(nHz);
    m_pWindow->ShowDisplayText(true, m_strDispMain);
    m_pWindow->RedrawDial();
}

void CRadioView::OnRadioData(int nWaiting, std::unique_ptr<RadioDataResult> pResult)
{
    if (!pResult)
        return;
    const RadioDataResult& result = *pResult;
    if (result.m_nType == ReqClose) {
        m_pWindow->CloseFrame();
        return;
    }
    m_bNextPollFast = false;
    if (!m_bClosing && (m_nFrequency != 0 || result.m_nType == ReqReadFrequency)) {
        bool bChanged = false;
        switch (result.m_nType) {
        case ReqReadFrequency:
            ApplyFrequency(result, bChanged);
            if (bChanged)
                m_bNextPollFast = true;
            break;
        case ReqReadSMeter:
            // The worker's signal-meter read carries no frequency: taking its 0 for one would
            // blank the rig DDE topic's frequency items and count towards a silent radio.
            if (result.m_nFrequency != 0)
                ApplyFrequency(result, bChanged);
            ApplySMeter(result);
            break;
        case ReqSetFrequency:
        case ReqStepFrequency:
            ApplyFrequency(result, bChanged);
            ApplySMeter(result);
            break;
        case ReqReadButtons:
            ApplyButtonStates(result);
            break;
        case ReqReadDropdownButtons:
            ApplyStates(result);
            break;
        case ReqReadMode:
        case ReqSetDropdown:
            ApplyDropdownValues(result);
            break;
        case ReqReadStatus:
            m_pWindow->SetStatusTexts(result.m_astrNames, QList<uint32_t>(result.m_anValues.begin(), result.m_anValues.end()));
            break;
        case ReqReadSlider:
        case ReqSetSlider:
            ApplySlider(result);
            break;
        case ReqReadMeters:
            ApplyMeters(result);
            break;
        case ReqPressButton:
            if (result.m_strName == QLatin1String("TX") && m_mapButtonCtrl.contains(QStringLiteral("TX"))) {
                const int nState = m_mapButtonState.value(QStringLiteral("TX"), 0) == 1 ? 0 : 1;
                m_mapButtonState.insert(QStringLiteral("TX"), nState);
                m_pWindow->PaintButton(QStringLiteral("TX"), nState != 0);
            }
            ApplyStates(result);
            if (m_pConnection && m_pConnection->m_nFamily == FamilyTenTec &&
                (result.m_strName == QLatin1String("A <> B") || result.m_strName == QLatin1String("A = B") ||
                 result.m_strName == QLatin1String("B = A")))
                ReadFrequencies(true);
            QueueRequest(ReqReadButtons, QString(), 0);
            QueueRequest(ReqReadDropdownButtons, QString(), 0);
            break;
        case ReqSetMode:
            QueueModeRead();
            break;
        default:
            break;
        }
    }
    pResult.reset();
    if (m_bClosing)
        return;
    if (nWaiting == 0 || nWaiting == -2) {
        int nInterval = m_prefs.m_nRefreshRadioInterval;
        if (m_bRemote)
            nInterval = std::max(m_nRemoteInterval, 10);  // none selected: as soon as the timer allows
        else if (nWaiting == -2 || m_bNextPollFast)
            nInterval = 1;
        m_timerPoll.stop();
        if (nInterval > 0)
            m_timerPoll.start(nInterval);
    }
    m_timerWatchdog.stop();
    m_timerWatchdog.start(2000);
}

void CRadioView::ApplyFrequency(const RadioDataResult& result, bool& bChanged)
{
    const bool bActive = m_pHost->IsActiveRadio(m_nOwnerContext);
    if (bActive) {
        m_pHost->SetDdeItem(2, QString::number(result.m_nFrequency));
        m_pHost->SetDdeItem(1, result.m_strFrequency);
        m_pHost->SetDdeItem(22, QString::number(result.m_nFreqA));
        m_pHost->SetDdeItem(23, QString::number(result.m_nFreqB));
    }
    if (result.m_nFrequency != 0)
        m_nZeroFreqCount = 0;
    bChanged = (result.m_nFrequency != 0 && result.m_nFrequency != m_nFrequency) ||
               (result.m_nFreqA != 0 && result.m_nFreqA != m_nFrequencyA) ||
               (result.m_nFreqB != 0 && result.m_nFreqB != m_nFrequencyB);
    if (bChanged) {
        m_pHost->RadioActivate(m_nOwnerContext, 0);
        const bool bVfoB = m_mapButtonState.value(QStringLiteral("VFO B"), 0) != 0;
        QString strTextA;
        QString strTextB;
        if (m_bDualVfo) {
            if (result.m_nFlags & RadioDataResult::kBothVfosValid) {
                m_nFrequencyA = result.m_nFreqA;
                m_nFrequencyB = result.m_nFreqB;
                strTextA = result.m_strFreqA;
                strTextB = result.m_strFreqB;
                m_nFrequency = bVfoB ? m_nFrequencyB : m_nFrequencyA;
            } else if (result.m_nVfo == 0) {
                strTextA = result.m_strFrequency;
                m_nFrequencyA = result.m_nFrequency;
                m_nFrequencyB = QString(m_strDispSub).remove(QLatin1Char('.')).toUInt();
                if (!(m_mapButtonCtrl.contains(QStringLiteral("VFO B")) && bVfoB))
                    m_nFrequency = result.m_nFrequency;
            } else {
                strTextB = result.m_strFrequency;
                m_nFrequencyA = 0;
                m_nFrequencyB = result.m_nFrequency;
                m_nFrequency = result.m_nFrequency;
            }
        } else {
            m_nFrequency = result.m_nFrequency;
        }
        if (m_prefs.m_bEnableVoice) {
            m_timerVoiceFreq.stop();
            m_timerVoiceFreq.start(m_prefs.m_nVoiceModeIntervalMillitm);
        }
        if (!m_bKeepCycle)
            m_nPollCount = 0;
        // Displays.
        auto show = [this](bool bMain, const QString& strText) {
            if (strText.isEmpty())
                return;
            (bMain ? m_strDispMain : m_strDispSub) = strText;
            m_pWindow->ShowDisplayText(bMain, strText);
        };
        if (m_bDualVfo) {
            if (m_bVfoBSelects && bVfoB) {
                m_pWindow->SetDisplayAttributes(true, 1, 0x21);
                m_pWindow->SetDisplayAttributes(false, 0, 0x11);
                show(true, strTextB);
                show(false, strTextA);
            } else if (m_bVfoBSelects) {
                m_pWindow->SetDisplayAttributes(true, 0, 0x11);
                m_pWindow->SetDisplayAttributes(false, 1, 0x21);
                show(true, strTextA);
                show(false, strTextB);
            } else {
                show(true, strTextA);
                show(false, strTextB);
            }
        } else {
            show(true, result.m_strFrequency);
        }
        m_pWindow->RedrawDial();
        m_pHost->BandscopeSetFrequency(m_nFrequency);
        emit RadioChanged();
    } else if (result.m_nFrequency == 0) {
        if (++m_nZeroFreqCount > 10)
            ShowSilentRadio();
    }
}

void CRadioView::ShowSilentRadio()
{
    m_nFrequency = 0;
    m_nFrequencyA = 0;
    m_nFrequencyB = 0;
    m_pWindow->RedrawDial();
    m_strDispMain.clear();
    m_pWindow->ShowDisplayText(true, QString());
    for (auto it = m_mapButtonCtrl.constBegin(); it != m_mapButtonCtrl.constEnd(); ++it) {
        m_mapButtonState.insert(it.key(), 0);
        m_pWindow->PaintButton(it.key(), false);
    }
    for (auto it = m_mapDropdownButton.begin(); it != m_mapDropdownButton.end(); ++it) {
        m_mapDropdownValue.insert(it.key(), QString());
        UpdateDropdownButton(it.key(), QString());
    }
    m_strMode.clear();
}

void CRadioView::ApplySMeter(const RadioDataResult& result)
{
    if (result.m_nMeterScale != 0) {
        m_strSMeterScale = result.m_strMeterText;
        m_strSMeter = result.m_strMeterLabel;
        m_nSMeterValue = static_cast<int>(result.m_nMeterValue);
        m_nSMeterMax = static_cast<int>(result.m_nMeterScale);
        m_nSMeterRaw = static_cast<int>(result.m_nMeterAux);
        m_pWindow->SetBarMeter(true, m_nSMeterRaw, m_nSMeterMax, m_strSMeter);
    }
    if (m_pHost->IsActiveRadio(m_nOwnerContext)) {
        m_pHost->SetDdeItem(5, m_strSMeter);
        m_pHost->SetDdeItem(15, QStringLiteral("%1 %2").arg(m_nSMeterRaw).arg(m_nSMeterMax));
        if (m_mapButtonState.value(QStringLiteral("TX"), 0) == 0)
            m_pHost->BandscopeData(m_nSMeterValue, (uint32_t(m_nSMeterRaw) << 16) | uint32_t(m_nSMeterMax & 0xFFFF));
    }
    if (m_bSubMeter && result.m_nSubMeterScale != 0)
        m_pWindow->SetBarMeter(false, result.m_nSubMeterValue, result.m_nSubMeterScale, result.m_strSubMeterLabel);
}

void CRadioView::SetButtonPainted(const QString& strName, bool bOn)
{
    m_mapButtonState.insert(strName, bOn ? 1 : 0);
    m_pWindow->PaintButton(strName, bOn);
}

void CRadioView::ApplyButtonStates(const RadioDataResult& result)
{
    const qsizetype n = std::min(result.m_astrNames.size(), result.m_anValues.size());
    bool bTxReported = false;
    bool bTx = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& strName = result.m_astrNames[i];
        if (m_mapButtonCtrl.contains(strName))
            SetButtonPainted(strName, result.m_anValues[i] != 0);
        if (strName == QLatin1String("TX")) {
            bTxReported = true;
            bTx = result.m_anValues[i] != 0;
        }
    }
    if (bTxReported && bTx != m_bTransmitting) {
        if (m_pHost->IsActiveRadio(m_nOwnerContext))
            m_pHost->SetDdeItem(13, bTx ? QStringLiteral("On") : QStringLiteral("Off"));
        if (bTx)
            m_pWindow->SetBarMeter(true, m_nSMeterRaw, m_nSMeterMax, QString());
        else
            for (auto it = m_mapMeterMax.constBegin(); it != m_mapMeterMax.constEnd(); ++it)
                m_pWindow->SetSideMeter(it.key(), 0, 1);
        m_bReadSMeter = !bTx;
        m_bTransmitting = bTx;
    }
}

void CRadioView::ApplyStates(const RadioDataResult& result)
{
    const qsizetype n = std::min(result.m_astrNames.size(), result.m_anValues.size());
    for (qsizetype i = 0; i < n; ++i)
        if (m_mapButtonCtrl.contains(result.m_astrNames[i]))
            SetButtonPainted(result.m_astrNames[i], result.m_anValues[i] != 0);
}

void CRadioView::UpdateDropdownButton(const QString& strName, const QString& strValue)
{
    auto it = m_mapDropdownButton.find(strName);
    if (it == m_mapDropdownButton.end())
        return;
    const QString strCaption = strName + QStringLiteral(": ") + strValue;
    const QString strToolTip = GetControlDescription(m_strModel, strName) + QStringLiteral(" = ") + strValue;
    if (it->section(QLatin1Char('\n'), 0, 0) != strCaption) {
        *it = strCaption;
        m_pWindow->SetDropdownCaption(strName, strCaption, strToolTip);
    }
}

void CRadioView::ApplyDropdownValues(const RadioDataResult& result)
{
    const qsizetype n = std::min(result.m_astrDropdownNames.size(), result.m_astrDropdownValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString& strName = result.m_astrDropdownNames[i];
        const QString& strValue = result.m_astrDropdownValues[i];
        m_mapDropdownValue.insert(strName, strValue);
        UpdateDropdownButton(strName, strValue);
        for (const QString& strButton : std::as_const(m_astrMappedButtons))
            if (m_mapMappedDropdown.value(strButton) == strName)
                SetButtonPainted(strButton, strValue == m_mapMappedOption.value(strButton));
        m_pWindow->ShowDisplayDropdown(strName, strValue);
        const QString strLower = strName.toLower();
        if (strLower == QLatin1String("mode") || strLower == QLatin1String("mode a") ||
            strLower == QLatin1String("main mode")) {
            const int nCode = LookupModeCode(strValue);
            const bool bChanged = nCode != m_nMode;
            m_strMode = strValue;
            m_nMode = nCode;
            m_pWindow->ShowDisplayMode(strValue);
            if (bChanged) {
                m_pHost->RadioActivate(m_nOwnerContext, 0);
                if (m_prefs.m_bEnableVoice) {
                    m_timerVoiceMode.stop();
                    m_timerVoiceMode.start(m_prefs.m_nVoiceModeIntervalMillitm);
                }
                emit RadioChanged();
            }
            if (m_pHost->IsActiveRadio(m_nOwnerContext))
                m_pHost->SetDdeItem(3, strValue);
            m_pWindow->SetSliderMode(strValue);
        }
    }
}

void CRadioView::ApplySlider(const RadioDataResult& result)
{
    if (m_strModel == QLatin1String("IC-R8500") || result.m_nSliderValue == -1)
        return;
    if (m_pHost->IsActiveRadio(m_nOwnerContext))
        m_pHost->SliderValueChanged(result.m_nSliderValue, result.m_nFlags);
    for (int i = 0; i < m_apSliderWindows.size(); ++i) {
        RadioViewSlider& slider = m_apSliderWindows[i];
        if (!slider.bVisible || slider.nDefinition != result.m_nFlags)
            continue;
        if (slider.bUserChanged) {
            slider.bUserChanged = false;
        } else if (!slider.bDragging && slider.nPosition != result.m_nSliderValue) {
            slider.nPosition = std::clamp(result.m_nSliderValue, slider.nMin, slider.nMax);
            m_pWindow->SetSliderPosition(i, slider.nPosition);
        }
        break;
    }
}

void CRadioView::ApplyMeters(const RadioDataResult& result)
{
    const qsizetype n = std::min({result.m_astrMeterNames.size(), result.m_anMeterValues.size(),
                                  result.m_anMeterScales.size()});
    auto show = [&](bool bSMeter, qsizetype i) {
        m_pWindow->SetBarMeter(bSMeter, int(result.m_anMeterValues[i]), int(result.m_anMeterScales[i]),
                               result.m_astrMeterNames[i]);
    };
    if (m_strModel == QLatin1String("PowerSDR")) {
        if (n >= 1)
            show(true, 0);
        if (n >= 2)
            show(false, 1);
        return;
    }
    QStringList astrList;
    bool bMainMatched = false;
    bool bSubMatched = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& strName = result.m_astrMeterNames[i];
        m_pWindow->SetSideMeter(strName, int(result.m_anMeterValues[i]), int(result.m_anMeterScales[i]));
        m_mapMeterMax.insert(strName, int(result.m_anMeterScales[i]));
        m_mapMeterValue.insert(strName, int(result.m_anMeterValues[i]));
        astrList.append(QStringLiteral("%1=%2=%3").arg(strName).arg(int(result.m_anMeterValues[i])).arg(int(result.m_anMeterScales[i])));
        if (!m_prefs.m_strTxMainMeter.isEmpty() && strName.compare(m_prefs.m_strTxMainMeter, Qt::CaseInsensitive) == 0) {
            show(true, i);
            bMainMatched = true;
        }
        if (m_bSubMeter && !m_prefs.m_strTxSubMeter.isEmpty() &&
            strName.compare(m_prefs.m_strTxSubMeter, Qt::CaseInsensitive) == 0) {
            show(false, i);
            bSubMatched = true;
        }
    }
    if (m_pHost->IsActiveRadio(m_nOwnerContext))
        m_pHost->SetDdeItem(14, astrList.join(QLatin1Char(' ')));
    if (!bMainMatched && n >= 1)
        show(true, 0);
    if (!bSubMatched && n >= 2)
        show(false, 1);
}
