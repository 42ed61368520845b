#include "rig/controls/FrequencyDisplayLogic.h"

#include "rig/controls/FrequencyText.h"
#include "rig/controls/RigOptionStore.h"

#include <algorithm>
#include <limits>

namespace {

const FixedStepRow kFixedSteps[kFixedStepCount] = {
    {"1 kHz", 1000, 0},        {"2.5 kHz", 2500, 0},     {"3 kHz", 3000, 0},     {"5 kHz", 5000, 0},
    {"6 kHz", 6000, 0},        {"6.25 kHz", 6250, 0},    {"8.333 kHz", 8333, 25000}, {"9 kHz", 9000, 0},
    {"10 kHz", 10000, 0},      {"12.5 kHz", 12500, 0},   {"15 kHz", 15000, 0},   {"20 kHz", 20000, 0},
    {"25 kHz", 25000, 0},      {"30 kHz", 30000, 0},     {"50 kHz", 50000, 0},   {"100 kHz", 100000, 0},
    {"200 kHz", 200000, 0},    {"6MHz", 6000000, 0},
};

const QString kHotPos = QStringLiteral("CFrequencyDisplay::m_nHotPos");
const QString kStepIdx = QStringLiteral("CFrequencyDisplay::m_nStepIdx");
const QString kStep = QStringLiteral("CFrequencyDisplay::m_bStep");
const QString kStepRound = QStringLiteral("CFrequencyDisplay::m_bStepRound");

constexpr uint64_t kMaxFrequency = std::numeric_limits<uint32_t>::max();

}  // namespace

const FixedStepRow& FixedStepTableRow(int nIndex)
{
    return kFixedSteps[std::clamp(nIndex, 0, kFixedStepCount - 1)];
}

CFrequencyDisplayLogic::CFrequencyDisplayLogic()
{
    m_nHotPos = RigOptions::ReadInt(kHotPos, 0);
    m_nSavedHotPos = m_nHotPos;
    ReloadOptions();
}

void CFrequencyDisplayLogic::ReloadOptions()
{
    m_nStepIdx = std::clamp(RigOptions::ReadInt(kStepIdx, 3), 0, kFixedStepCount - 1);
    m_bStep = RigOptions::ReadInt(kStep, 0) == 1;
    m_bRound = RigOptions::ReadInt(kStepRound, 1) == 1;
}

bool CFrequencyDisplayLogic::HeaderShown() const
{
    return m_bStep && m_bFixedStepsAllowed && !m_bNoExtraLines;
}

int CFrequencyDisplayLogic::DigitCount() const
{
    const QString& strText = ShownText();
    if (m_bDisplayOnly || strText.isEmpty() || strText == QLatin1String("0"))
        return 0;
    int nCount = HeaderShown() ? 1 : 0;
    for (const QChar ch : strText) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++nCount;
    }
    return std::min(nCount, 21);
}

uint64_t CFrequencyDisplayLogic::DigitStep(int nPos) const
{
    const int nDigit = HeaderShown() ? nPos - 1 : nPos;
    uint64_t nStep = 1;
    for (int i = 0; i < nDigit && nStep <= kMaxFrequency; ++i)
        nStep *= 10;
    return nStep;
}

void CFrequencyDisplayLogic::ClampAndSaveHot()
{
    const int nCount = DigitCount();
    if (nCount > 0 && m_nHotPos >= nCount)
        m_nHotPos = nCount - 1;
    if (m_nHotPos != m_nSavedHotPos) {
        RigOptions::WriteInt(kHotPos, m_nHotPos);
        m_nSavedHotPos = m_nHotPos;
    }
}

QString CFrequencyDisplayLogic::StepName() const
{
    return QString::fromLatin1(FixedStepTableRow(m_nStepIdx).pszName);
}

QString CFrequencyDisplayLogic::HeaderText() const
{
    return QStringLiteral("# = Fixed step = ") + StepName();
}

uint32_t CFrequencyDisplayLogic::StepFixed(uint32_t f, bool bUp) const
{
    if (!m_bStep)
        return f;
    const uint32_t S = FixedStepTableRow(m_nStepIdx).nStep;
    const uint32_t G = FixedStepTableRow(m_nStepIdx).nGrid;
    const uint32_t fOriginal = f;
    uint32_t fNew = f;
    if (m_bRound) {
        uint32_t r = G != 0 ? (f % G) % S : f % S;
        if (bUp) {
            fNew = f - r + S;
        } else {
            if (G != 0 && r == 1)
                r = 0;
            if (r != 0)
                f = f + S - r;
            fNew = f > S ? f - S : f;
        }
    } else {
        fNew = bUp ? f + S : (f > S ? f - S : f);
    }
    // Rounding a frequency below the step up to the step and then not stepping down would
    // tune upwards on a downward step; such a step keeps the frequency instead.
    if (!bUp && fNew > fOriginal)
        return fOriginal;
    if (G != 0) {
        if (bUp && (fNew + 1) % G == 0)
            fNew += 1;
        else if (!bUp && (fNew - 1) % G == 0)
            fNew -= 1;
    }
    return fNew;
}

uint32_t CFrequencyDisplayLogic::CurrentValue() const
{
    return static_cast<uint32_t>(ReadDisplayedFrequency(ShownText()));
}

std::optional<uint32_t> CFrequencyDisplayLogic::ClickStep(bool bUp) const
{
    if (DigitCount() == 0)
        return std::nullopt;
    const uint32_t v = static_cast<uint32_t>(ReadDisplayedFrequency(m_strDisplayed));
    uint64_t nNew = v;
    if (IsFixedPosition(m_nHotPos)) {
        nNew = StepFixed(v, bUp);
    } else {
        const uint64_t nStep = DigitStep(m_nHotPos);
        if (bUp)
            nNew = v + nStep;
        else if (nStep < v)
            nNew = v - nStep;
    }
    if (nNew == v || nNew > kMaxFrequency)
        return std::nullopt;
    return static_cast<uint32_t>(nNew);
}

std::optional<uint32_t> CFrequencyDisplayLogic::WheelStep(int nDelta, int nMultiplier) const
{
    if (DigitCount() == 0)
        return std::nullopt;
    const uint32_t v = static_cast<uint32_t>(ReadDisplayedFrequency(m_strDisplayed));
    if (IsFixedPosition(m_nHotPos))
        return StepFixed(v, nDelta > 0);
    const uint64_t nStep = static_cast<uint64_t>(nMultiplier) * DigitStep(m_nHotPos);
    uint64_t nNew = v;
    if (nDelta > 0)
        nNew = v + nStep;
    else if (nStep < v)
        nNew = v - nStep;
    if (nNew > kMaxFrequency)
        nNew = v;
    return static_cast<uint32_t>(nNew);
}

void CFrequencyDisplayLogic::WheelOverHeader(int nDelta)
{
    m_nStepIdx = nDelta >= 1 ? std::max(0, m_nStepIdx - 1) : std::min(kFixedStepCount - 1, m_nStepIdx + 1);
    m_bStep = true;
    RigOptions::WriteInt(kStep, 1);
    RigOptions::WriteInt(kStepIdx, m_nStepIdx);
}

void CFrequencyDisplayLogic::SetPendingFrom(uint32_t nValue)
{
    m_strPending = GroupFrequencyWithDots(nValue);
}

CFrequencyDisplayLogic::KeyResult CFrequencyDisplayLogic::OnKey(int nVirtualKey, int nRepeat, int nMultiplier)
{
    KeyResult result;
    const int nCount = DigitCount();
    if (nCount == 0)
        return result;
    const uint32_t v = CurrentValue();
    int nTimes = static_cast<int16_t>(nRepeat);
    if (nTimes < 1)
        nTimes = 1;
    const bool bFixed = IsFixedPosition(m_nHotPos);
    uint64_t nNew = v;
    switch (nVirtualKey) {
    case FreqKey::Left:
        if (m_nHotPos < nCount - 1)
            ++m_nHotPos;
        result.bRepaint = true;
        return result;
    case FreqKey::Right:
        if (m_nHotPos > 0)
            --m_nHotPos;
        result.bRepaint = true;
        return result;
    case FreqKey::Up:
    case FreqKey::Add:
    case FreqKey::OemPlus:
        if (bFixed)
            nNew = StepFixed(v, true);
        else
            nNew = v + static_cast<uint64_t>(nTimes) * static_cast<uint64_t>(nMultiplier) * DigitStep(m_nHotPos);
        if (nNew > kMaxFrequency)
            nNew = v;
        break;
    case FreqKey::Down:
    case FreqKey::Subtract:
    case FreqKey::OemMinus:
        if (bFixed) {
            nNew = StepFixed(v, false);
        } else {
            const uint64_t nAmount =
                static_cast<uint64_t>(nTimes) * static_cast<uint64_t>(nMultiplier) * DigitStep(m_nHotPos);
            if (nAmount < v)
                nNew = v - nAmount;
        }
        break;
    default:
        if (nVirtualKey < '0' || nVirtualKey > '9')
            return result;
        if (bFixed)
            return result;
        {
            QString strDigits = ShownText();
            strDigits.remove(QLatin1Char('.'));
            const int nDigit = HeaderShown() ? m_nHotPos - 1 : m_nHotPos;
            const qsizetype nIndex = strDigits.size() - 1 - nDigit;
            if (nIndex < 0 || nIndex >= strDigits.size() || !strDigits[nIndex].isDigit()) {
                result.bBeep = true;
                return result;
            }
            strDigits[nIndex] = QChar(nVirtualKey);
            nNew = static_cast<uint32_t>(ReadDisplayedFrequency(strDigits));
            const int nLowest = HeaderShown() ? 2 : 1;
            if (m_nHotPos >= nLowest)
                --m_nHotPos;
            result.bRepaint = true;
        }
        break;
    }
    result.nSend = static_cast<uint32_t>(nNew);
    SetPendingFrom(static_cast<uint32_t>(nNew));
    return result;
}

std::optional<uint32_t> CFrequencyDisplayLogic::StepDigit(int nPos, bool bUp)
{
    if (ShownText().isEmpty())
        return std::nullopt;
    const uint32_t v = CurrentValue();
    if (v == 0)
        return std::nullopt;
    uint64_t nNew = v;
    if (HeaderShown() && nPos == 0) {
        nNew = StepFixed(v, bUp);
    } else {
        uint64_t nStep = 1;
        const int nDigit = HeaderShown() ? nPos - 1 : nPos;
        for (int i = 0; i < nDigit && nStep <= kMaxFrequency; ++i)
            nStep *= 10;
        if (bUp)
            nNew = v + nStep;
        else if (nStep < v)
            nNew = v - nStep;
        else
            return std::nullopt;
    }
    if (nNew > kMaxFrequency)
        return std::nullopt;
    SetPendingFrom(static_cast<uint32_t>(nNew));
    return static_cast<uint32_t>(nNew);
}

void CFrequencyDisplayLogic::SaveStep()
{
    RigOptions::WriteInt(kStep, m_bStep ? 1 : 0);
}

bool CFrequencyDisplayLogic::OnFixedStepCommand(int nId)
{
    if (nId >= FixedStepCmd::First && nId < FixedStepCmd::First + kFixedStepCount) {
        m_nStepIdx = nId - FixedStepCmd::First;
        m_bStep = true;
        SaveStep();
        RigOptions::WriteInt(kStepIdx, m_nStepIdx);
        return false;
    }
    if (nId >= FixedStepCmd::Disable && nId < FixedStepCmd::RoundingInfo) {
        m_bStep = false;
        SaveStep();
        return false;
    }
    if (nId == FixedStepCmd::RoundingInfo)
        return true;
    if (nId == FixedStepCmd::RoundingToggle) {
        m_bRound = !m_bRound;
        RigOptions::WriteInt(kStepRound, m_bRound ? 1 : 0);
        SaveStep();
    }
    return false;
}
