#include "digital/engine/ResampleAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kWing = 1536;
constexpr int kPerSample = 256;

double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum)
            break;
    }
    return sum;
}

struct Tables {
    std::vector<int16_t> table, difference;
    Tables() : table(kWing), difference(kWing)
    {
        const double i0beta = BesselI0(9.0);
        for (int i = 0; i < kWing; ++i) {
            const double x = 0.9 * i / kPerSample;
            const double sinc = i == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double r = static_cast<double>(i) / (kWing - 1);
            const double kaiser = BesselI0(9.0 * std::sqrt(std::max(0.0, 1.0 - r * r))) / i0beta;
            table[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(32767.0 * sinc * kaiser));
        }
        for (int i = 0; i < kWing - 1; ++i)
            difference[static_cast<size_t>(i)] = static_cast<int16_t>(table[static_cast<size_t>(i + 1)] - table[static_cast<size_t>(i)]);
        difference[kWing - 1] = static_cast<int16_t>(-table[kWing - 1]);
    }
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}
}  // namespace

const std::vector<int16_t>& CResampleAudio::FilterTable()
{
    return TheTables().table;
}

void CResampleAudio::Initialise()
{
    m_pState = std::make_unique<State>();
    m_pState->input.assign(kInputCapacity, 0);
    m_pState->output.assign(kOutputCapacity, 0);
    m_pState->pTable = TheTables().table.data();
    m_pState->pDifference = TheTables().difference.data();
    // Unity gain: the filter taps one input sample apart sum (both wings) to about
    // 32767 / 0.9; with the 14-bit product shift and the 2 guard bits the output gain
    // in units of 2^-13 must be 4 x 2^14 x 2^13 / that sum (14745). The value 12471
    // would leave a tone 1.5 dB weaker than it came in.
    double dSum = TheTables().table[0];
    for (int i = kPerSample; i < kWing; i += kPerSample)
        dSum += 2.0 * TheTables().table[static_cast<size_t>(i)];
    m_pState->nOutputGain = static_cast<uint16_t>(std::lround(4.0 * 16384.0 * 8192.0 / dSum));
    Reset();
}

void CResampleAudio::Reset()
{
    if (!m_pState)
        return;
    m_pState->nNow = kHistory;
    m_pState->nWrite = kHistory;
    m_pState->dwTime = kHistory << 15;
    std::fill(m_pState->input.begin(), m_pState->input.begin() + kHistory, int16_t(0));
}

int CResampleAudio::WingSum(int nIndex, uint32_t dwPhase, int nStep) const
{
    const State& s = *m_pState;
    int h = static_cast<int>(dwPhase >> 7);
    const int a = static_cast<int>(dwPhase & 127);
    int nEnd = kWing;
    if (nStep > 0) {
        nEnd = kWing - 1;
        if (dwPhase == 0)
            h += kPerSample;  // the centre tap belongs to the left wing only
    }
    int sum = 0;
    while (h < nEnd) {
        const int c = s.pTable[h] + ((s.pDifference[h] * a) >> 7);
        int t = c * s.input[static_cast<size_t>(nIndex)];
        t = (t + (t & (1 << 13))) >> 14;
        sum += t;
        h += kPerSample;
        nIndex += nStep;
    }
    return sum;
}

int CResampleAudio::UpSample(int nInputs)
{
    State& s = *m_pState;
    const uint32_t dwEnd = s.dwTime + static_cast<uint32_t>(nInputs) * (1u << 15);
    int nOut = 0;
    while (s.dwTime < dwEnd && nOut < kOutputCapacity) {
        const int x = static_cast<int>(s.dwTime >> 15);
        const uint32_t phase = s.dwTime & 0x7FFF;
        const int left = WingSum(x, phase, -1);
        const int right = WingSum(x + 1, ((1u << 15) - phase) & 0x7FFF, +1);
        int v = (left + right) >> 2;
        v = (v * s.nOutputGain + 4096) >> 13;
        s.output[static_cast<size_t>(nOut++)] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
        s.dwTime += s.dwTimeStep;
    }
    return nOut;
}

int CResampleAudio::Process(const int16_t* pIn, int nCount, const int16_t** ppOut)
{
    if (!m_pState || nCount < 0)
        return -1;
    State& s = *m_pState;
    if (s.nWrite + nCount > kInputCapacity)
        return -1;
    std::memcpy(s.input.data() + s.nWrite, pIn, static_cast<size_t>(nCount) * sizeof(int16_t));
    const int nx = s.nWrite + nCount - 2 * kHistory;
    if (nx < 0) {
        s.nWrite = static_cast<uint16_t>(s.nWrite + nCount);
        if (ppOut)
            *ppOut = nullptr;
        return 0;
    }
    const int nOut = UpSample(nx);
    s.dwTime -= static_cast<uint32_t>(nx) << 15;
    int p = s.nNow + nx;
    const int creep = static_cast<int>(s.dwTime >> 15) - kHistory;
    if (creep != 0) {
        s.dwTime -= static_cast<uint32_t>(creep) << 15;
        p += creep;
    }
    const int keep = kHistory + (s.nWrite + nCount) - p;
    for (int i = 0; i < keep; ++i)
        s.input[static_cast<size_t>(i)] = s.input[static_cast<size_t>(i + p - kHistory)];
    s.nWrite = static_cast<uint16_t>(keep);
    s.nNow = kHistory;
    if (ppOut)
        *ppOut = s.output.data();
    return nOut;
}
