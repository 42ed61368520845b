#include "digital/engine/Cfft.h"

#include <algorithm>
#include <cmath>

namespace fftdetail {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

CRealTransform::CRealTransform() : m_twiddle(kSize / 2), m_bitReverse(kSize), m_work(kSize)
{
    for (int k = 0; k < kSize / 2; ++k)
        m_twiddle[static_cast<size_t>(k)] = std::polar(1.0, -2.0 * kPi * k / kSize);
    int nBits = 0;
    while ((1 << nBits) < kSize)
        ++nBits;
    for (int i = 0; i < kSize; ++i) {
        int r = 0;
        for (int b = 0; b < nBits; ++b)
            r |= ((i >> b) & 1) << (nBits - 1 - b);
        m_bitReverse[static_cast<size_t>(i)] = r;
    }
}

void CRealTransform::Powers(const double* pWindowed, double* pPower)
{
    for (int i = 0; i < kSize; ++i)
        m_work[static_cast<size_t>(m_bitReverse[static_cast<size_t>(i)])] = {pWindowed[i], 0.0};
    for (int len = 2; len <= kSize; len <<= 1) {
        const int half = len / 2;
        const int step = kSize / len;
        for (int i = 0; i < kSize; i += len) {
            for (int j = 0; j < half; ++j) {
                const auto t = m_twiddle[static_cast<size_t>(j * step)] * m_work[static_cast<size_t>(i + j + half)];
                const auto u = m_work[static_cast<size_t>(i + j)];
                m_work[static_cast<size_t>(i + j)] = u + t;
                m_work[static_cast<size_t>(i + j + half)] = u - t;
            }
        }
    }
    double dEven = 0.0;
    for (int i = 0; i < kSize; i += 2)
        dEven += pWindowed[i];
    pPower[0] = dEven * dEven;
    for (int k = 1; k < kSize / 2; ++k)
        pPower[k] = std::norm(m_work[static_cast<size_t>(k)]);
}
}  // namespace fftdetail

namespace {
constexpr double kPi = 3.14159265358979323846;

std::vector<double> HannWindow()
{
    std::vector<double> w(2048);
    for (int j = 0; j < 2048; ++j)
        w[static_cast<size_t>(j)] = 0.5 - 0.5 * std::cos(2.0 * kPi * j / 2047.0);
    return w;
}

// Overload and peak of a block: only positive samples count.
void OverloadAndPeak(const double* pBlock, int n, double dThreshold, int* pnOverload, double* pdPeak)
{
    *pnOverload = 0;
    *pdPeak = 0.0;
    for (int i = 0; i < n; ++i) {
        if (pBlock[i] > dThreshold)
            *pnOverload = 1;
        if (pBlock[i] > *pdPeak)
            *pdPeak = pBlock[i];
    }
}
}  // namespace

Cfft::Cfft() : m_binMap(kBins), m_window(HannWindow()), m_average(kSize, 0.0), m_work(kSize, 0.0), m_power(kBins, 0.0)
{
    SetParameters(10.0, 1, 1);
}

void Cfft::SetParameters(double dScale, int nAveraging, int nMode)
{
    m_nLog = nMode != 0 ? 1 : 0;
    m_dOffset = nMode >= 10 && nMode <= 99 ? nMode / 10.0 : 0.0;
    m_nAveraging = std::max(1, nAveraging);
    if (m_nAveraging != m_nPrevAveraging || m_nLog != m_nPrevLog)
        std::fill(m_average.begin(), m_average.end(), 0.0);
    m_nPrevLog = m_nLog;
    m_nPrevAveraging = m_nAveraging;
    m_dOutputScale = dScale * 10.0 / (10.0 - m_dOffset);
    for (int i = 0; i < kBins; ++i)
        m_binMap[static_cast<size_t>(i)] = 2 * i;
}

void Cfft::SetSamples(const double* pBlock)
{
    OverloadAndPeak(pBlock, kSize, 29492.0, &m_nOverload, &m_dPeak);
    for (int j = 0; j < kSize; ++j)
        m_work[static_cast<size_t>(j)] = pBlock[j] * m_window[static_cast<size_t>(j)];
    m_transform.Powers(m_work.data(), m_power.data());
    const double n = m_nAveraging;
    for (int k = 0; k < kBins; ++k) {
        const double p = m_power[static_cast<size_t>(k)];
        double& a = m_average[static_cast<size_t>(2 * k)];
        if (m_nLog) {
            const double l = std::log10(p + 28145.8) - 4.4494132 - m_dOffset;
            a -= a / n;
            if (l >= 0.0)
                a += l / n;
        } else {
            const double m = std::pow(p, 0.25) * 0.0034527286914848806;
            a = m / n + (1.0 - 1.0 / n) * a;
        }
    }
}

double Cfft::Level(int nBin) const
{
    if (nBin < 0 || nBin >= kBins)
        return 0.0;
    return m_average[static_cast<size_t>(m_binMap[static_cast<size_t>(nBin)])];
}

int Cfft::GetBins(int nFirst, int nLast, int* pOut) const
{
    for (int k = std::max(0, nFirst); k <= nLast && k < kBins; ++k)
        pOut[k] = static_cast<int>(Level(k) * m_dOutputScale);
    return m_nOverload;
}

int Cfft::FindPeak(int nCentreHz, int nHalfWidthHz, double* pLevel) const
{
    const int lo = static_cast<int>((nCentreHz - nHalfWidthHz) * 0.256);
    const int hi = static_cast<int>((nCentreHz + nHalfWidthHz) * 0.256);
    const int w = std::min(hi - lo, 9);
    const int last = hi - w;
    double best = -1e30;
    int bestStart = 0;
    for (int s = lo; s <= last + 1; ++s) {
        double sum = 0.0;
        for (int k = s; k < s + w; ++k)
            sum += Level(k);
        if (sum > best) {
            best = sum;
            bestStart = s;
        }
    }
    if (pLevel)
        *pLevel = best;
    if (bestStart == lo)
        return nCentreHz - nHalfWidthHz;
    if (bestStart == last)
        return nCentreHz + nHalfWidthHz;
    return static_cast<int>((bestStart + (w + 1) / 2) * 3.90625);
}

int Cfft::FindNextSignal(int nFromHz, int nToHz) const
{
    const int bFrom = nFromHz * 2048 / 8000;
    const int bTo = nToHz * 2048 / 8000;
    const bool bUp = nFromHz < nToHz;
    double prev = 0.0, ref = 0.0;
    bool bRising = false;
    for (int s = bUp ? bFrom + 4 : bFrom - 4; bUp ? s < bTo - 9 : s > bTo + 9; s += bUp ? 1 : -1) {
        double sum = 0.0;
        for (int k = 0; k < 9; ++k)
            sum += Level(bUp ? s + k : s - k);
        if (sum > prev) {
            if (!bRising) {
                bRising = true;
                ref = sum;
            }
        } else if (bRising && sum > 1.2 * ref) {
            double dDiscard = 0.0;
            return FindPeak(static_cast<int>((bUp ? s + 4 : s - 4) * 3.90625), 40, &dDiscard);
        } else {
            bRising = false;
        }
        prev = sum;
    }
    return nFromHz;
}

CfftEx::CfftEx() : m_binMap(5000, 0), m_window(HannWindow()), m_average(2048, 0.0), m_work(2048, 0.0), m_power(1024, 0.0)
{
    for (int i = 0; i < m_nSize / 2; ++i)
        m_binMap[static_cast<size_t>(i)] = 2 * i;
}

void CfftEx::SetParameters(double dScale, int nAveraging, int nLogFlag, int nOffsetTenths)
{
    m_nLog = nLogFlag != 0 ? 1 : 0;
    m_dOffset = m_nLog && nOffsetTenths >= 10 && nOffsetTenths <= 99 ? nOffsetTenths / 10.0 : 0.0;
    m_nAveraging = std::max(1, nAveraging);
    if (m_nAveraging != m_nPrevAveraging || m_nLog != m_nPrevLog || m_dOffset != m_dPrevOffset)
        std::fill(m_average.begin(), m_average.end(), 0.0);
    m_nPrevLog = m_nLog;
    m_nPrevAveraging = m_nAveraging;
    m_dPrevOffset = m_dOffset;
    m_dOutputScale = dScale * 10.0 / (10.0 - m_dOffset);
    std::fill(m_binMap.begin(), m_binMap.end(), 0);
    for (int i = 0; i < m_nSize / 2; ++i)
        m_binMap[static_cast<size_t>(i)] = 2 * i;
}

void CfftEx::SetSamples(const double* pBlock)
{
    OverloadAndPeak(pBlock, m_nSize, 29491.2, &m_nOverload, &m_dPeak);
    for (int j = 0; j < m_nSize; ++j)
        m_work[static_cast<size_t>(j)] = pBlock[j] * m_window[static_cast<size_t>(j)];
    m_transform.Powers(m_work.data(), m_power.data());
    const double n = m_nAveraging;
    for (int k = 0; k < m_nSize / 2; ++k) {
        const double p = m_power[static_cast<size_t>(k)];
        double& a = m_average[static_cast<size_t>(2 * k)];
        if (m_nLog) {
            const double l = std::log10(p + m_dLogFloor) + m_dLogBaseOffset - m_dOffset;
            a -= a / n;
            if (l >= 0.0)
                a += l / n;
        } else {
            const double m = std::pow(p, 0.25) / m_dLinearDivisor;
            a = m / n + (1.0 - 1.0 / n) * a;
        }
    }
}
