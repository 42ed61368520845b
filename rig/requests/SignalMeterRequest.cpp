// The receive signal-strength request: the raw reading of the main (and sub) receiver turned
// into a needle position on a per-model full scale, with its display and spoken texts.

#include "rig/cat/Connection.h"
#include "rig/requests/RadioDataResult.h"
#include "rig/requests/RequestRoutines.h"
#include "rig/requests/SignalMeter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

std::mutex& LoaderLock()
{
    static std::mutex lock;
    return lock;
}

SMeterCalibrationLoader& Loader()
{
    static SMeterCalibrationLoader fnLoader;
    return fnLoader;
}

bool Is(const QString& strModel, std::initializer_list<const char*> lstNames)
{
    for (const char* pszName : lstNames)
        if (strModel == QLatin1String(pszName))
            return true;
    return false;
}

// Kenwood readings 0..30 to a needle position 0..15.
uint32_t KenwoodStep(uint32_t nValue)
{
    static const uint8_t kSteps[31] = {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9,
                                       9, 10, 10, 10, 11, 11, 12, 12, 12, 13, 13, 14, 14, 14, 15};
    return nValue >= 30 ? 15 : kSteps[nValue];
}

// NRD-535 readings fall as the signal rises: the first threshold reached gives the position.
uint32_t Nrd535Step(uint32_t nRaw)
{
    static const uint32_t kThresholds[14] = {190, 166, 142, 130, 118, 112, 106, 103, 100, 93, 87, 81, 76, 72};
    for (uint32_t i = 0; i < 14; ++i)
        if (nRaw >= kThresholds[i])
            return i;
    return 14;
}

uint32_t K2Step(uint32_t nReading)
{
    static const uint8_t kSteps[11] = {0, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13};
    return nReading <= 10 ? kSteps[nReading] : nReading;
}

}  // namespace

void SetSMeterCalibrationLoader(SMeterCalibrationLoader fnLoader)
{
    std::lock_guard guard(LoaderLock());
    Loader() = std::move(fnLoader);
}

SMeterCalibration LoadSMeterCalibration(const QString& strModel)
{
    SMeterCalibrationLoader fnLoader;
    {
        std::lock_guard guard(LoaderLock());
        fnLoader = Loader();
    }
    SMeterCalibration calibration = fnLoader ? fnLoader(strModel) : SMeterCalibration{};
    if (calibration.nScale < 1)
        calibration.nScale = 12;
    return calibration;
}

void SMeterTexts(int nPosition, bool bDecibelMode, int nStepDb, QString& strDisplay, QString& strSpoken)
{
    int nUnits = 0;
    int nOver = 0;
    if (bDecibelMode) {
        nUnits = std::min(std::max(nPosition, 0) / 6, 9);
        nOver = nPosition > 54 ? nPosition - 54 : 0;
    } else if (nPosition > 9) {
        nUnits = 9;
        nOver = (nPosition - 9) * nStepDb;
    } else {
        nUnits = std::max(nPosition, 0);
    }
    if (nOver > 0) {
        strDisplay = QStringLiteral("S9+%1").arg(nOver);
        strSpoken = QStringLiteral("S 9 + %1 d b").arg(nOver);
    } else if (nUnits > 0) {
        strDisplay = QStringLiteral("S%1").arg(nUnits);
        strSpoken = QStringLiteral("S %1").arg(nUnits);
    } else {
        strDisplay = QStringLiteral("S");
        strSpoken = QStringLiteral("S 0");
    }
}

int ReadSignalMeter(const QString& strModel, CConnection* pConnection, RadioDataResult& result)
{
    result.m_nMeterScale = 0;
    result.m_nMeterValue = 0;
    result.m_nMeterAux = 0;
    result.m_strMeterLabel.clear();
    result.m_strMeterText.clear();
    result.m_nSubMeterScale = -1;
    result.m_nSubMeterValue = 0;
    result.m_nSubMeterAux = 0;
    result.m_strSubMeterLabel.clear();
    result.m_strSubMeterText.clear();
    if (!pConnection)
        return 1;
    CConnection& connection = *pConnection;
    const int nFamily = connection.m_nFamily;
    bool bSub = false;
    uint32_t nScale = 0;

    switch (nFamily) {
    case FamilyIcom:
    case FamilyPcr1000:
        nScale = 255;
        break;
    case FamilyElecraft:
        nScale = strModel == QLatin1String("K2") ? 13 : 21;
        break;
    case FamilySienna:
        nScale = 21;
        break;
    case FamilyNrd535:
        nScale = strModel == QLatin1String("NRD-535") ? 255 : 0;
        break;
    case FamilyKenwood:
        if (Is(strModel, {"FT-2000", "FTDX-9000", "FTDX-5000"})) {
            nScale = 255;
            bSub = true;
        } else if (Is(strModel, {"FT-950", "FT-450", "FTDX-3000", "FTDX-1200"})) {
            nScale = 255;
        } else if (strModel == QLatin1String("TS-480")) {
            nScale = 20;
        } else if (strModel == QLatin1String("TS-590")) {
            nScale = 30;
        } else if (strModel == QLatin1String("TS-570")) {
            nScale = 15;
        } else if (Is(strModel, {"FT-991", "FTDX-101D-MP", "FT-891", "FTDX-10"})) {
            nScale = 240;
        } else if (strModel == QLatin1String("TS-2000")) {
            nScale = 30;
            bSub = true;
            result.m_nSubMeterScale = 15;
        } else if (strModel == QLatin1String("TS-990")) {
            nScale = 70;
            bSub = true;
            result.m_nSubMeterScale = 70;
        } else if (strModel == QLatin1String("TS-890")) {
            nScale = 70;
        } else {
            nScale = 30;
        }
        break;
    case FamilyYaesu:
        bSub = true;
        if (strModel == QLatin1String("FT-100"))
            nScale = 120;
        else if (Is(strModel, {"FT-600", "FT-900", "FT-920", "FT-990"}))
            nScale = 240;
        else if (Is(strModel, {"FT-1000MP MkV", "FT-1000D"}))
            nScale = 255;
        else
            nScale = 15;
        break;
    case FamilyTenTec:
        nScale = 15;
        bSub = true;
        break;
    default:
        nScale = 0;
        break;
    }
    if (Is(strModel, {"FT-817", "FT-857", "FT-897"}))
        nScale = 15;
    else if (strModel == QLatin1String("FT-847"))
        nScale = 31;
    else if (strModel == QLatin1String("K2"))
        nScale = 10;
    result.m_nMeterScale = nScale;
    if (result.m_nSubMeterScale == -1)
        result.m_nSubMeterScale = static_cast<int32_t>(nScale);
    if (nScale == 0 && nFamily != FamilyYaesu && nFamily != FamilyTenTec) {
        // No signal meter on this radio: nothing to read.
        result.m_nSubMeterScale = 0;
        return 1;
    }

    uint8_t nArgument = 0;
    if (nFamily == FamilyYaesu) {
        if (Is(strModel, {"FT-817", "FT-857", "FT-897"}))
            nArgument = 15;
        else if (strModel == QLatin1String("FT-847"))
            nArgument = 31;
    }
    const uint32_t nRaw = connection.ReadSMeter(nArgument);
    uint32_t nMain = nRaw & 0xFFFF;
    uint32_t nSubRaw = nRaw >> 16;
    result.m_nMeterValue = result.m_nMeterAux = nMain;
    result.m_nSubMeterValue = result.m_nSubMeterAux = static_cast<int32_t>(nSubRaw);
    uint32_t nSubPosition = 0;
    const uint32_t nSubScale = static_cast<uint32_t>(std::max(result.m_nSubMeterScale, 0));

    switch (nFamily) {
    case FamilyIcom:
    case FamilyPcr1000: {
        const SMeterCalibration calibration = LoadSMeterCalibration(strModel);
        const uint32_t nOffset = static_cast<uint32_t>(std::max(calibration.nOffset, 0));
        // A reading below the calibrated zero is S0, not a wrapped-around huge value.
        const uint32_t nAboveZero = nMain > nOffset ? nMain - nOffset : 0;
        const uint32_t nDb = static_cast<uint32_t>(nAboveZero * 6.0 / calibration.nScale);
        const uint32_t nUnits = nDb / 6;
        result.m_nMeterAux = nUnits <= 9 ? nUnits : 9 + (nDb - 54) / 10;
        result.m_nMeterValue = nAboveZero;
        break;
    }
    case FamilyElecraft:
    case FamilySienna:
        if (strModel == QLatin1String("K2"))
            result.m_nMeterAux = K2Step(nMain);
        break;
    case FamilyNrd535:
        result.m_nMeterAux = Nrd535Step(nMain);
        result.m_nMeterValue = result.m_nMeterAux;
        result.m_nMeterScale = 15;
        break;
    case FamilyKenwood:
        if (strModel == QLatin1String("TS-2000")) {
            nSubPosition = std::min<uint32_t>(nSubRaw, 15);
            result.m_nSubMeterAux = static_cast<int32_t>(nSubPosition);
        } else if (strModel == QLatin1String("TS-990")) {
            nSubPosition = std::min<uint32_t>(nSubRaw / 2, 15);
            result.m_nSubMeterAux = static_cast<int32_t>(nSubPosition);
        }
        if (strModel == QLatin1String("TS-570")) {
            result.m_nMeterAux = std::min<uint32_t>(nMain, 15);
        } else if (strModel == QLatin1String("PowerSDR")) {
            result.m_nMeterAux = std::min<uint32_t>(nMain, 15);
            result.m_nMeterValue = result.m_nMeterAux;
            result.m_nMeterScale = 15;
        } else if (Is(strModel, {"FT-450", "FT-950", "FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-1200",
                                 "FT-2000", "FTDX-5000", "FTDX-9000", "FTDX-101D-MP", "FTDX-10"})) {
            const float x = static_cast<float>(nMain);
            result.m_nMeterAux = x < 130.0f ? static_cast<uint32_t>(x * 0.06923077f)
                                            : static_cast<uint32_t>((x - 130.0f) * 0.05f + 0.5f) + 9;
        } else if (strModel == QLatin1String("TS-480")) {
            const float x = static_cast<float>(nMain) * 5.0f;
            result.m_nMeterAux = x < 54.0f ? static_cast<uint32_t>(x * 0.16666667f)
                                           : static_cast<uint32_t>((x - 54.0f) * 0.1f + 0.5f) + 9;
        } else if (Is(strModel, {"TS-990", "TS-890"})) {
            result.m_nMeterAux = KenwoodStep(std::min<uint32_t>(nMain, 70) / 2);
        } else {
            result.m_nMeterAux = KenwoodStep(nMain);
        }
        break;
    case FamilyYaesu:
        if (nScale != 15 && nScale != 0) {
            result.m_nMeterAux = static_cast<uint32_t>(static_cast<float>(nMain) * 15.0f / nScale + 0.99999f);
            if (nSubScale != 0)
                result.m_nSubMeterAux =
                    static_cast<int32_t>(static_cast<float>(nSubRaw) * 15.0f / nSubScale + 0.99999f);
        }
        nSubPosition = static_cast<uint32_t>(result.m_nSubMeterAux);
        break;
    case FamilyTenTec:
        if (Is(strModel, {"TT-OMNI VII (Remote)", "TT-OMNI VII (Radio)"})) {
            result.m_nMeterAux = std::min(nMain, result.m_nMeterScale);
            nSubPosition = std::min(nSubRaw, nSubScale);
        } else {
            result.m_nMeterScale = 100;
            result.m_nMeterAux = std::min<uint32_t>(nMain, 100);
            nSubPosition = 0;
        }
        break;
    default:
        break;
    }

    const int nStep = Is(strModel, {"K3", "KX3", "KX2", "SIENNA"}) ? 5 : 10;
    const bool bDecibel = Is(strModel, {"TT-OMNI VII (Remote)", "TT-OMNI VII (Radio)"});
    SMeterTexts(static_cast<int>(result.m_nMeterAux), bDecibel, nStep, result.m_strMeterLabel, result.m_strMeterText);
    result.m_nMeterAux = std::min(result.m_nMeterAux, result.m_nMeterScale);

    if (strModel == QLatin1String("PowerSDR")) {
        result.m_nSubMeterAux = 0;
        QString strReply = connection.QueryTextCommand(QStringLiteral("ZZRM0"));
        if (strReply.size() > 1)
            strReply.remove(0, 1);
        strReply = strReply.trimmed();
        result.m_strSubMeterText = result.m_strSubMeterLabel = QStringLiteral("Signal: ") + strReply;
    } else if (bSub) {
        SMeterTexts(static_cast<int>(nSubPosition), false, 10, result.m_strSubMeterLabel, result.m_strSubMeterText);
        result.m_nSubMeterAux = std::min(result.m_nSubMeterAux, result.m_nSubMeterScale);
    }
    return 1;
}
