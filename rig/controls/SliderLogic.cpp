#include "rig/controls/SliderLogic.h"

#include <algorithm>

namespace SliderMath {

int CustomThumbHalf(int nInnerHeight, bool bRounded)
{
    const int nHalf = (2 * nInnerHeight + 1) / 2 + 2;
    return bRounded ? (2 * nHalf) / 3 : nHalf / 2;
}

int ListThumbHalf(int nCellHeight, bool bRounded)
{
    const int nHalf = (2 * nCellHeight + 1) / 3 + 2;
    return bRounded ? (2 * nHalf) / 3 : nHalf / 2;
}

int ThumbOffset(int nWidth, int nHalf, int nValue, int nMin, int nMax)
{
    if (nMax == nMin)
        return 0;
    const int v = std::clamp(nValue, std::min(nMin, nMax), std::max(nMin, nMax));
    return static_cast<int>(static_cast<long long>(nWidth - 2 * nHalf) * (v - nMin) / (nMax - nMin));
}

int CustomValueFromX(int x, int nTrackLeft, int nTrackWidth, int nMin, int nMax)
{
    if (x < nTrackLeft)
        return nMin;
    if (x > nTrackLeft + nTrackWidth || nTrackWidth <= 0)
        return nMax;
    const double d = static_cast<double>(x - nTrackLeft) * (nMax - nMin) / static_cast<float>(nTrackWidth) + nMin + 0.5;
    return std::min(nMax, static_cast<int>(d));
}

int ListValueFromX(int x, int nTrackLeft, int nTrackWidth, int nMin, int nMax)
{
    if (nTrackWidth <= 0)
        return nMin;
    const int g = x <= nTrackLeft ? 0 : std::min(x, nTrackLeft + nTrackWidth) - nTrackLeft;
    return nMin + static_cast<int>(static_cast<double>(nMax - nMin) * g / nTrackWidth + 0.99999);
}

int CentreValue(int nMin, int nMax)
{
    return nMin + (nMax - nMin + 1) / 2;
}

unsigned AdjustColour(unsigned nColour, int nPercent, bool bLighten)
{
    unsigned nOut = 0;
    for (int nShift = 0; nShift < 24; nShift += 8) {
        const int c = static_cast<int>((nColour >> nShift) & 0xFF);
        const int n = bLighten ? std::min(255, c + (255 - c) * nPercent / 100) : (100 - nPercent) * c / 100;
        nOut |= static_cast<unsigned>(n) << nShift;
    }
    return nOut;
}

unsigned BrightenColour(unsigned nColour)
{
    unsigned nOut = 0;
    for (int nShift = 0; nShift < 24; nShift += 8) {
        const int c = static_cast<int>((nColour >> nShift) & 0xFF);
        nOut |= static_cast<unsigned>(std::min(255, static_cast<int>(c * 1.225))) << nShift;
    }
    return nOut;
}

}  // namespace SliderMath

int CSliderState::Limited() const
{
    return std::clamp(m_nValue, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax));
}

bool CSliderState::ValueFromOutside(int nValue)
{
    if (m_bIgnoreNext) {
        m_bIgnoreNext = false;
        return false;
    }
    if (m_bDragging || nValue == m_nValue)
        return false;
    m_nValue = nValue;
    m_nValue = Limited();
    return true;
}

void CSliderState::UserValue(int nValue)
{
    m_nValue = nValue;
    m_bIgnoreNext = true;
}

int CSliderState::MenuCommand(int nTarget)
{
    if (m_bIgnoreNext) {
        m_bIgnoreNext = false;
    } else if (!m_bDragging && m_nValue != nTarget) {
        m_nValue = nTarget;
        m_nValue = Limited();
    }
    m_bIgnoreNext = true;
    return Limited();
}
