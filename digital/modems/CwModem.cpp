#include "digital/modems/CwModem.h"

#include <algorithm>
#include <cmath>

#include "digital/modems/MorseTable.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kDecimation = 8;  // envelope decisions every millisecond
constexpr double kMsPerDecision = 1000.0 * kDecimation / 8000.0;
}  // namespace

CCwModem::CCwModem()
{
    ConfigureFilter();
    SetFrequency(m_dFrequency);
}

void CCwModem::ConfigureFilter()
{
    const double dLen = std::clamp(kSampleRate / m_dBandwidth, 16.0, 400.0);
    m_ring.assign(static_cast<size_t>(std::lround(dLen)), {});
    m_sum = {};
    m_nRing = 0;
}

void CCwModem::SetFrequency(double dHz)
{
    m_dFrequency = dHz;
    m_mixer.SetFrequency(dHz);
}

void CCwModem::UpdateCw(const CwSettingsRecord& rec)
{
    if ((rec.dwMask & 0x1) && rec.dBandwidth >= 20.0 && rec.dBandwidth <= 1000.0) {
        m_dBandwidth = rec.dBandwidth;
        ConfigureFilter();
    }
    if ((rec.dwMask & 0x8) && rec.nTxSpeed >= 5 && rec.nTxSpeed <= 100)
        m_nTxWpm = rec.nTxSpeed;
}

void CCwModem::Reset()
{
    ConfigureFilter();
    m_nDecim = 0;
    m_nWarmUp = 0;
    m_nFloorCount = 0;
    m_dPeak = m_dFloor = 0.0;
    m_bKeyDown = false;
    m_dRunMs = 0.0;
    m_marks.clear();
    m_nMarksSeen = 0;
    m_code.clear();
    m_charMarks.clear();
    m_bCharPending = m_bWordPending = false;
}

void CCwModem::Demodulate(const double* pSamples, int nCount, IModemSink& sink)
{
    const size_t nLen = m_ring.size();
    const double dInv = 1.0 / static_cast<double>(nLen);
    for (int i = 0; i < nCount; ++i) {
        const auto z = m_mixer.Next(pSamples[i]);
        m_sum += z - m_ring[m_nRing];
        m_ring[m_nRing] = z;
        m_nRing = (m_nRing + 1) % nLen;
        if (++m_nDecim < kDecimation)
            continue;
        m_nDecim = 0;
        const double env = std::abs(m_sum) * dInv;

        // Noise level: the slow mean of the envelope while the key is up. Signal level:
        // jumps to every higher envelope, follows it while the key is down and sinks
        // slowly otherwise. The slicer sits half-way between them.
        if (m_nWarmUp < static_cast<int>(nLen / kDecimation) + 2) {
            ++m_nWarmUp;  // the smoothing is still filling
            continue;
        }
        if (m_dFloor <= 0.0)
            m_dFloor = env;
        if (!m_bKeyDown) {
            // Quick at first, then steady.
            m_dFloor += (m_nFloorCount < 200 ? 0.05 : 0.01) * (env - m_dFloor);
            ++m_nFloorCount;
        }
        if (env > m_dPeak) {
            // A signal far stronger than anything before: what was learnt of the speed
            // came from noise or another station, so it starts again.
            if (env > 2.0 * m_dPeak) {
                m_marks.clear();
                m_nMarksSeen = 0;
            }
            m_dPeak = env;
        }
        else if (m_bKeyDown)
            m_dPeak += 0.02 * (env - m_dPeak);
        else
            m_dPeak *= 0.9995;
        const bool bSignal = m_dPeak > 2.5 * m_dFloor && m_dPeak > 1.0;
        const double dMid = m_dFloor + 0.5 * (m_dPeak - m_dFloor);
        const double dHyst = 0.1 * (m_dPeak - m_dFloor);
        bool bDown = m_bKeyDown;
        if (!bSignal)
            bDown = false;
        else if (m_bKeyDown && env < dMid - dHyst)
            bDown = false;
        else if (!m_bKeyDown && env > dMid + dHyst)
            bDown = true;

        m_dRunMs += kMsPerDecision;
        if (bDown != m_bKeyDown) {
            if (m_bKeyDown)
                OnMark(m_dRunMs);
            m_bKeyDown = bDown;
            m_dRunMs = 0.0;
        } else if (!m_bKeyDown) {
            OnSpaceGrows(m_dRunMs, sink);
        }
    }
}

void CCwModem::OnMark(double dMs)
{
    if (dMs < 0.4 * m_dDotMs || dMs < 15.0)
        return;  // a click of noise
    // Speed. At first the dot length comes from the marks seen so far, split where
    // their lengths jump by the largest factor (dashes are three dots); after that each
    // mark, read as a dot or a dash, moves the estimate a little.
    const double dOld = m_dDotMs;
    if (m_nMarksSeen < 8) {
        m_marks.push_back(dMs);
        std::vector<double> sorted(m_marks.begin(), m_marks.end());
        std::sort(sorted.begin(), sorted.end());
        double dBestRatio = 0.0;
        size_t nSplit = 0;
        for (size_t k = 1; k < sorted.size(); ++k) {
            const double r = sorted[k] / sorted[k - 1];
            if (r > dBestRatio) {
                dBestRatio = r;
                nSplit = k;
            }
        }
        // A lone short or long mark on one side is more likely noise than a cluster.
        if (dBestRatio > 1.8 && nSplit >= 2) {
            double dDots = 0;
            for (size_t k = 0; k < nSplit; ++k)
                dDots += sorted[k];
            double dDashes = 0;
            for (size_t k = nSplit; k < sorted.size(); ++k)
                dDashes += sorted[k];
            const double dDot = dDots / static_cast<double>(nSplit);
            const double dDash = dDashes / static_cast<double>(sorted.size() - nSplit);
            m_dDotMs = 0.5 * dDot + 0.5 * dDash / 3.0;
        } else if (sorted.size() >= 4) {
            // All marks alike: they are all dots or all dashes; keep the nearer reading.
            const double dMean = sorted[sorted.size() / 2];
            m_dDotMs = std::abs(dMean - m_dDotMs) < std::abs(dMean / 3.0 - m_dDotMs) ? dMean : dMean / 3.0;
        }
    } else {
        const double dAsDot = dMs > 2.0 * m_dDotMs ? dMs / 3.0 : dMs;
        m_dDotMs += 0.1 * (std::clamp(dAsDot, 0.67 * dOld, 1.5 * dOld) - m_dDotMs);
    }
    ++m_nMarksSeen;
    m_dDotMs = std::clamp(m_dDotMs, 10.0, 240.0);
    // Dots and dashes are told apart when the character ends, with the speed estimate
    // that its own marks have refined.
    m_charMarks.push_back(dMs);
    m_bCharPending = true;
    m_bWordPending = true;
}

void CCwModem::OnSpaceGrows(double dMs, IModemSink& sink)
{
    if (m_bCharPending && dMs > 2.0 * m_dDotMs) {
        EmitChar(sink);
        m_bCharPending = false;
    }
    if (m_bWordPending && dMs > 5.0 * m_dDotMs) {
        if (SquelchOpen())
            sink.OnRxChar(u' ');
        m_bWordPending = false;
        sink.OnValue(5, RxSpeed());
    }
}

// Quality for the squelch: how far the signal stands above the noise, 0..100.
bool CCwModem::SquelchOpen() const
{
    if (m_nSquelch <= 0)
        return true;
    const double dQuality = m_dPeak > 0 ? 100.0 * (1.0 - m_dFloor / m_dPeak) : 0.0;
    return dQuality >= m_nSquelch;
}

void CCwModem::EmitChar(IModemSink& sink)
{
    m_code.clear();
    for (double d : m_charMarks)
        m_code.append(d > 2.0 * m_dDotMs ? '-' : '.');
    m_charMarks.clear();
    if (m_code.isEmpty())
        return;
    const char* pszText = MorseTable::TextOf(m_code);
    m_code.clear();
    if (!pszText || !SquelchOpen())
        return;
    for (const char* p = pszText; *p; ++p)
        sink.OnRxChar(static_cast<char16_t>(static_cast<unsigned char>(*p)));
}

// ---------------------------------------------------------------------------------------
// Transmit

void CCwModem::TxInit()
{
    m_txKey.clear();
    m_nTxState = 0;
    m_dTxLeft = 0.0;
    m_nTxLevel = 0;
    m_dTxEnvelope = 0.0;
    m_dTxPhase = 0.0;
    m_bTxLastWasSpace = true;
    // Two dots of silence first, so a receiver hears the first element start.
    m_txKey.push_back({0, 2.0 * kSampleRate * 1.2 / m_nTxWpm});
}

int CCwModem::Transmit(double* pOut, int nCount, ITxSource& source)
{
    const double dDot = kSampleRate * 1.2 / m_nTxWpm;
    const double dRamp = 1.0 / 32.0;  // 4 ms
    for (int i = 0; i < nCount; ++i) {
        while (m_dTxLeft <= 0.0 && m_nTxState != 2) {
            if (m_txKey.empty()) {
                if (m_nTxState == 1) {
                    m_nTxState = 2;
                    break;
                }
                int nChar = 0;
                if (!source.NextChar(&nChar)) {
                    m_txKey.push_back({0, 2.0 * dDot});
                    m_nTxState = 1;
                } else if (nChar == 0) {
                    m_txKey.push_back({0, dDot});
                } else if (nChar == ' ') {
                    // A word gap is 7 dots; the character before it ended with 3.
                    m_txKey.push_back({0, 4.0 * dDot});
                } else if (const char* pszCode = MorseTable::CodeOf(static_cast<char16_t>(nChar))) {
                    for (const char* p = pszCode; *p; ++p) {
                        m_txKey.push_back({1, (*p == '-' ? 3.0 : 1.0) * dDot});
                        m_txKey.push_back({0, dDot});
                    }
                    m_txKey.back().second = 3.0 * dDot;
                }
                continue;
            }
            m_nTxLevel = m_txKey.front().first;
            m_dTxLeft += m_txKey.front().second;
            m_txKey.pop_front();
        }
        if (m_nTxState == 2 && m_dTxEnvelope <= 0.0) {
            std::fill(pOut + i, pOut + nCount, 0.0);
            return i;
        }
        const bool bOn = m_nTxLevel == 1 && m_nTxState != 2;
        m_dTxEnvelope = bOn ? std::min(1.0, m_dTxEnvelope + dRamp) : std::max(0.0, m_dTxEnvelope - dRamp);
        const double dShape = 0.5 - 0.5 * std::cos(kPi * m_dTxEnvelope);
        m_dTxPhase = std::fmod(m_dTxPhase + 2.0 * kPi * m_dFrequency / kSampleRate, 2.0 * kPi);
        pOut[i] = kTxAmplitude * dShape * std::sin(m_dTxPhase);
        m_dTxLeft -= 1.0;
    }
    return nCount;
}
