#include "rig/requests/RequestDispatcher.h"

#include "platform/ThreadSanitizerHandOver.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"
#include "rig/cat/RigMessages.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SliderTables.h"

#include <QCoreApplication>
#include <QThread>

namespace {

void Sleep(int nMs)
{
    if (nMs > 0)
        QThread::msleep(static_cast<unsigned long>(nMs));
}

void ReadVfo(CConnection& connection, int nVfo, uint32_t& nHz, QString& strText)
{
    nHz = 0;
    strText.clear();
    if (!connection.ReadFrequencyText(nVfo, nHz, strText)) {
        nHz = 0;
        strText.clear();
    }
}

// Reads VFO 0 into A and VFO 1 into B (or the pairs of selectors 2 and 3) and makes the
// selected one current.
void ReadBothVfos(const CRefreshData& request, CConnection& connection, int nSelector, RadioDataResult& result)
{
    result.m_nFlags |= RadioDataResult::kBothVfosValid;
    int nA = 0;
    int nB = 1;
    if (nSelector == 2) {
        nA = 2;
        nB = 0;
    } else if (nSelector == 3) {
        nA = 3;
        nB = 1;
    }
    ReadVfo(connection, nA, result.m_nFreqA, result.m_strFreqA);
    ReadVfo(connection, nB, result.m_nFreqB, result.m_strFreqB);
    const bool bCurrentB = nSelector == 1 && request.m_strModel != QLatin1String("FT-817");
    result.m_nFrequency = bCurrentB ? result.m_nFreqB : result.m_nFreqA;
    result.m_strFrequency = bCurrentB ? result.m_strFreqB : result.m_strFreqA;
}

void ClearSignalMeter(RadioDataResult& result)
{
    result.m_nMeterValue = result.m_nMeterAux = result.m_nMeterScale = 0;
    result.m_nSubMeterValue = result.m_nSubMeterAux = result.m_nSubMeterScale = 0;
    result.m_strMeterLabel.clear();
    result.m_strMeterText.clear();
    result.m_strSubMeterLabel.clear();
    result.m_strSubMeterText.clear();
}

void ReadFrequencyRequest(const CRefreshData& request, CConnection& connection, RadioDataResult& result)
{
    const int nValue1 = request.m_nValue1;
    if (nValue1 >= 0) {
        result.m_nVfo = static_cast<uint32_t>(nValue1);
        ReadVfo(connection, nValue1, result.m_nFrequency, result.m_strFrequency);
        return;
    }
    const int nSelector = nValue1 & 0x7FFFFFFF;
    result.m_nVfo = static_cast<uint32_t>(nSelector);
    ReadBothVfos(request, connection, nSelector, result);
}

void SetFrequencyRequest(const CRefreshData& request, CConnection& connection, RadioDataResult& result)
{
    const uint32_t nHz = static_cast<uint32_t>(request.m_nValue1);
    const int nOptions = request.m_nValue2;
    const int nSelector = (nOptions >> 2) & 3;
    result.m_nVfo = static_cast<uint32_t>(nSelector);
    connection.SetFrequency(nSelector, nHz);
    if (!(nOptions & RadioDataResult::kBothVfosValid)) {
        if (!(request.m_strModel == QLatin1String("IC-910H") && nSelector == 1)) {
            result.m_nFrequency = nHz;
            result.m_strFrequency = FrequencyDisplayText(nHz);
        }
    } else {
        ReadBothVfos(request, connection, nSelector == 1 ? 1 : 0, result);
    }
    if (nOptions & 1)
        ReadSignalMeter(request.m_strModel, &connection, result);
    else
        ClearSignalMeter(result);
}

void StepFrequencyRequest(const CRefreshData& request, CConnection& connection, RadioDataResult& result)
{
    const int nSelector = request.m_nValue2 & 1;
    result.m_nVfo = static_cast<uint32_t>(nSelector);
    uint32_t nHz = 0;
    QString strText;
    ReadVfo(connection, nSelector, nHz, strText);
    ClearSignalMeter(result);
    if (nHz == 0) {
        result.m_nFrequency = 0;
        return;
    }
    const int64_t nTarget = static_cast<int64_t>(nHz) + request.m_nValue1;
    if (nTarget <= 0 || nTarget > UINT32_MAX) {
        // A step below zero or past the counter's range: nothing is sent, the frequency stays.
        result.m_nFrequency = nHz;
        result.m_strFrequency = strText;
        return;
    }
    connection.SetFrequency(nSelector, static_cast<uint32_t>(nTarget));
    if (!(request.m_nValue2 & RadioDataResult::kBothVfosValid))
        ReadVfo(connection, nSelector, result.m_nFrequency, result.m_strFrequency);
    else
        ReadBothVfos(request, connection, nSelector, result);
}

void PressButtonRequest(const CRefreshData& request, CConnection& connection, RadioDataResult& result)
{
    const QString& strModel = request.m_strModel;
    const QString& strButton = request.m_strArgument;
    if (PressIcomMemoryButton(strModel, strButton, &connection))
        return;
    if (PressVfoButton(strModel, strButton, &connection)) {
        ReadVfoButtonStates(strModel, strButton, &connection, result.m_astrNames, result.m_anValues);
        return;
    }
    PressButton(strModel, strButton, request.m_nValue1, &connection);
    ReadButtonStates(strModel, strButton, &connection, result.m_astrNames, result.m_anValues);
}

void SelectMemoryRequest(const CRefreshData& request, CConnection& connection)
{
    if (connection.m_nFamily != FamilyIcom)
        return;
    const int nChannel = (request.m_nValue1 & 0xFF) % 100;
    const uint8_t nBcd = static_cast<uint8_t>((nChannel / 10) << 4 | (nChannel % 10));
    CConnection::CExchangeLock lock(connection);
    QByteArray abyFrame;
    abyFrame.append(static_cast<char>(connection.m_nCivAddress));
    abyFrame.append(static_cast<char>(connection.m_nCivController));
    abyFrame.append('\x08');
    abyFrame.append('\x00');
    abyFrame.append(static_cast<char>(nBcd));
    connection.SendCivCommand(abyFrame, QStringLiteral("Set memory channel"));
}

}  // namespace

QString FrequencyDisplayText(uint32_t nHz)
{
    QString strText = QString::number(nHz);
    if (strText.size() > 3)
        strText.insert(strText.size() - 3, u'.');
    if (strText.size() > 7)
        strText.insert(strText.size() - 7, u'.');
    return strText;
}

CRadioDataEvent::CRadioDataEvent(uintptr_t nRemaining, std::unique_ptr<RadioDataResult> pResult)
    : CRegisteredMessageEvent(RigMessages::RadioData(), nRemaining, 0), m_pResult(std::move(pResult))
{
}

std::unique_ptr<RadioDataResult> PerformRadioRequest(const CRefreshData& request)
{
    auto pResult = std::make_unique<RadioDataResult>();
    RadioDataResult& result = *pResult;
    result.m_nType = request.m_nType;
    result.m_strName = request.m_strArgument;
    CConnection* pConnection = request.m_pConnection;
    if (!pConnection)
        return pResult;
    CConnection& connection = *pConnection;
    const QString& strModel = request.m_strModel;
    if (IsSetRequest(request.m_nType))
        connection.m_bSetPending = false;

    switch (request.m_nType) {
    case RequestReadFrequency:
        ReadFrequencyRequest(request, connection, result);
        break;
    case RequestReadButtons:
        if (!request.m_strArgument.isEmpty() && connection.m_nFamily == FamilyYaesu)
            connection.ClearYaesuReplyCache();
        if (request.m_nValue1 == 0)
            ReadButtonStates(strModel, request.m_strArgument, &connection, result.m_astrNames, result.m_anValues);
        else
            ReadButtonStatesInRange(strModel, request.m_strArgument, request.m_nValue1 & 0xFFFF,
                                    (request.m_nValue1 >> 16) & 0xFFFF, &connection, result.m_astrNames,
                                    result.m_anValues);
        break;
    case RequestReadVfoButtons:
        ReadVfoButtonStates(strModel, request.m_strArgument, &connection, result.m_astrNames, result.m_anValues);
        break;
    case RequestReadDropdowns:
        if (strModel == QLatin1String("FT-817")) {
            // The FT-817's dropdowns come from its cached status and memory: read them afresh.
            CConnection::CExchangeLock lock(connection);
            connection.m_bYaesuMainFresh = false;
            connection.m_bYaesuRxStatusFresh = false;
        }
        ReadDropdownValues(strModel, &connection, result.m_astrDropdownNames, result.m_astrDropdownValues);
        break;
    case RequestReadSignalMeter:
        ReadSignalMeter(strModel, &connection, result);
        break;
    case RequestReadStatusLines:
        ReadRadioStatusLines(strModel, &connection, result.m_astrNames, result.m_anValues);
        break;
    case RequestReadSlider:
        result.m_nFlags = request.m_nValue1;
        result.m_nSliderValue = ReadSliderValue(strModel, request.m_nValue1, &connection);
        break;
    case RequestReadMeters:
        ReadMeters(strModel, result.m_anMeterValues, result.m_anMeterScales, result.m_astrMeterNames, &connection);
        break;
    case RequestLoadYaesuStatusOpcodes:
        LoadYaesuStatusOpcodes(strModel, &connection);
        break;
    case RequestForgetYaesuStatus:
        if (connection.m_nFamily == FamilyYaesu)
            connection.ClearYaesuReplyCache();
        break;
    case RequestPressButton:
        PressButtonRequest(request, connection, result);
        break;
    case RequestSetFrequency:
        SetFrequencyRequest(request, connection, result);
        break;
    case RequestStepFrequency:
        StepFrequencyRequest(request, connection, result);
        break;
    case RequestSetModeByCode:
        SetModeByCode(strModel, request.m_nValue1, &connection);
        break;
    case RequestSetSlider:
        result.m_nFlags = request.m_nValue1;
        result.m_nSliderValue = request.m_nValue2;
        SetSliderValue(request.m_nValue2, strModel, request.m_nValue1, &connection);
        result.m_nSliderValue = ReadSliderValue(strModel, request.m_nValue1, &connection);
        break;
    case RequestSetDropdown: {
        SetDropdownOption(strModel, request.m_strArgument, request.m_nValue1, &connection);
        const int nFamily = GetRadioFamily(strModel);
        if (nFamily == FamilyElecraft || nFamily == FamilySienna)
            Sleep(250);
        ReadDropdownValues(strModel, &connection, result.m_astrDropdownNames, result.m_astrDropdownValues);
        result.m_nType = RequestReadDropdowns;
        break;
    }
    case RequestSelectMemory:
        SelectMemoryRequest(request, connection);
        break;
    case RequestRunMacro:
        RunMacroRequest(request);
        break;
    case RequestRunRawCommands:
        RunRawCommandsRequest(request);
        break;
    default:
        break;
    }
    return pResult;
}

void RadioRequestDispatcher(const CRefreshData& request, int nRemaining)
{
    std::unique_ptr<RadioDataResult> pResult = PerformRadioRequest(request);
    QObject* pWindow = request.m_hWnd.data();
    if (!pWindow)
        return;  // the window has gone: the record is freed here
    auto* pEvent = new CRadioDataEvent(static_cast<uintptr_t>(std::max(nRemaining, 0)), std::move(pResult));
    platform::HandOverRelease(pEvent);
    QCoreApplication::postEvent(pWindow, pEvent);
}
