#include "digital/modems/RttyModem.h"

#include <algorithm>
#include <cmath>

#include "digital/modems/Baudot.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

CRttyModem::CRttyModem(double dBaud) : m_dBaud(dBaud)
{
    Configure();
}

void CRttyModem::Configure()
{
    m_dBitLength = kSampleRate / m_dBaud;
    const size_t n = static_cast<size_t>(std::lround(m_dBitLength));
    m_ringMark.assign(n, {});
    m_ringSpace.assign(n, {});
    m_sumMark = m_sumSpace = {};
    m_nRing = 0;
    m_nFilled = 0;
    m_nRxState = 0;
    m_dPrev = 0.0;
    SetFrequency(m_dFrequency);
}

void CRttyModem::SetFrequency(double dHz)
{
    m_dFrequency = dHz;
    const double dHalf = m_nShift / 2.0;
    const double dMark = m_bReverse ? dHz - dHalf : dHz + dHalf;
    const double dSpace = m_bReverse ? dHz + dHalf : dHz - dHalf;
    m_mixMark.SetFrequency(dMark);
    m_mixSpace.SetFrequency(dSpace);
}

void CRttyModem::SetReverse(bool b)
{
    m_bReverse = b;
    SetFrequency(m_dFrequency);
}

void CRttyModem::UpdateRtty(const RttySettingsRecord& rec)
{
    bool bReconfigure = false;
    if ((rec.dwMask & 0x1) && rec.nBaud100 > 0) {
        m_dBaud = rec.nBaud100 / 100.0;
        bReconfigure = true;
    }
    if ((rec.dwMask & 0x2) && rec.nShift > 0)
        m_nShift = rec.nShift;
    if ((rec.dwMask & 0x4) && (rec.nBits == 5 || rec.nBits == 7 || rec.nBits == 8))
        m_nBits = rec.nBits;
    if ((rec.dwMask & 0x8) && rec.nStop >= 0 && rec.nStop <= 2)
        m_nStop = rec.nStop;
    if (rec.dwMask & 0x10)
        m_bReverse = rec.bReverse != 0;
    if (rec.dwMask & 0x80)
        m_bUnshiftOnSpace = rec.bUnshiftOnSpace != 0;
    if (bReconfigure)
        Configure();
    else
        SetFrequency(m_dFrequency);
}

void CRttyModem::Reset()
{
    Configure();
    m_bRxFigures = false;
}

void CRttyModem::Demodulate(const double* pSamples, int nCount, IModemSink& sink)
{
    const size_t nLen = m_ringMark.size();
    const int nFrameBits = 1 + m_nBits;  // start and data bits; the stop bit follows
    for (int i = 0; i < nCount; ++i) {
        const double x = pSamples[i];
        const auto zm = m_mixMark.Next(x);
        const auto zs = m_mixSpace.Next(x);
        m_sumMark += zm - m_ringMark[m_nRing];
        m_sumSpace += zs - m_ringSpace[m_nRing];
        m_ringMark[m_nRing] = zm;
        m_ringSpace[m_nRing] = zs;
        m_nRing = (m_nRing + 1) % nLen;
        if (++m_nFilled < static_cast<long long>(nLen))
            continue;
        // Each sum is the tone matched over the last bit length: > 0 mark, < 0 space.
        const double v = std::abs(m_sumMark) - std::abs(m_sumSpace);

        const bool bCrossed = (m_dPrev >= 0) != (v >= 0);
        if (m_nRxState == 0) {
            // The moving sums cross over half a bit after the start edge; the start bit
            // is fully inside them half a bit later.
            if (m_dPrev >= 0 && v < 0) {
                m_nRxState = 1;
                m_nRxBit = 0;
                m_nRxCode = 0;
                m_dSampleAt = m_dBitLength / 2.0;
            }
        } else {
            if (bCrossed && m_nRxBit > 0) {
                // A change of tone inside the character: the sums cross half a bit
                // before the next decision, so each crossing corrects the timing by half
                // its error (the start edge alone is only as exact as the noise allows).
                m_dSampleAt += 0.5 * (m_dBitLength / 2.0 - m_dSampleAt);
            }
            if ((m_dSampleAt -= 1.0) <= 0.0) {
                const int nLevel = v > 0 ? 1 : 0;
                // Quality: how clearly one tone wins at each decision (1 clean, near 0 noise).
                const double dSum = std::abs(m_sumMark) + std::abs(m_sumSpace);
                if (dSum > 0)
                    m_dQuality += 0.05 * (std::abs(v) / dSum - m_dQuality);
                if (m_nRxBit == 0) {
                    if (nLevel != 0)
                        m_nRxState = 0;  // a glitch, not a start bit
                } else if (m_nRxBit < nFrameBits) {
                    m_nRxCode |= nLevel << (m_nRxBit - 1);
                } else {
                    if (nLevel == 1)
                        OnCharBits(m_nRxCode, sink);
                    m_nRxState = 0;
                }
                ++m_nRxBit;
                m_dSampleAt += m_dBitLength;
            }
        }
        m_dPrev = v;
    }
}

void CRttyModem::OnCharBits(int nCode, IModemSink& sink)
{
    const bool bOpen = m_nSquelch <= 0 || m_dQuality * 100.0 >= m_nSquelch;
    if (m_nBits != 5) {
        const int ch = nCode & (m_nBits == 7 ? 0x7F : 0xFF);
        if (ch != 0 && bOpen)
            sink.OnRxChar(static_cast<char16_t>(ch));
        return;
    }
    if (nCode == Baudot::kLetters) {
        m_bRxFigures = false;
        return;
    }
    if (nCode == Baudot::kFigures) {
        m_bRxFigures = true;
        return;
    }
    const char16_t ch = Baudot::ToChar(nCode, m_bRxFigures);
    if (nCode == Baudot::kSpace && m_bUnshiftOnSpace)
        m_bRxFigures = false;
    if (ch != 0 && bOpen)
        sink.OnRxChar(ch);
}

// ---------------------------------------------------------------------------------------
// Transmit

void CRttyModem::TxInit()
{
    m_txBits.clear();
    m_nTxState = 0;
    m_bTxFigures = false;
    m_dTxPhase = 0.0;
    m_dTxLeft = 0.0;
    m_nTxLevel = 1;
    m_nTxSamples = 0;
    m_dTxEnvelope = 0.0;
}

void CRttyModem::QueueCode(int nCode)
{
    static constexpr double kStopBits[3] = {1.0, 1.5, 2.0};
    m_txBits.push_back({0, 1.0});
    for (int b = 0; b < m_nBits; ++b)
        m_txBits.push_back({(nCode >> b) & 1, 1.0});
    m_txBits.push_back({1, kStopBits[m_nStop]});
}

bool CRttyModem::FillTxBits(ITxSource& source)
{
    switch (m_nTxState) {
    case 0:
        // Steady mark, then letters so that every receiver starts in the same case.
        m_txBits.push_back({1, 8.0});
        if (m_nBits == 5)
            QueueCode(Baudot::kLetters);
        m_nTxState = 1;
        return true;
    case 1: {
        int nChar = 0;
        if (!source.NextChar(&nChar)) {
            m_txBits.push_back({1, 2.0});
            m_nTxState = 2;
            return true;
        }
        if (m_nBits != 5) {
            if (nChar == 0)
                m_txBits.push_back({1, 1.0});
            else
                QueueCode(nChar & (m_nBits == 7 ? 0x7F : 0xFF));
            return true;
        }
        if (nChar == 0) {
            // Idle: letters shifts keep the receivers in step.
            QueueCode(Baudot::kLetters);
            m_bTxFigures = false;
            return true;
        }
        const auto enc = Baudot::FromChar(static_cast<char16_t>(nChar));
        if (!enc)
            return true;  // not in the alphabet: nothing is sent
        if (!enc->bEitherCase && enc->bNeedsFigures != m_bTxFigures) {
            QueueCode(enc->bNeedsFigures ? Baudot::kFigures : Baudot::kLetters);
            m_bTxFigures = enc->bNeedsFigures;
        }
        QueueCode(enc->nCode);
        if (enc->nCode == Baudot::kSpace && m_bUnshiftOnSpace)
            m_bTxFigures = false;
        return true;
    }
    default:
        return false;
    }
}

int CRttyModem::Transmit(double* pOut, int nCount, ITxSource& source)
{
    const double dHalf = m_nShift / 2.0;
    const double dMark = m_bReverse ? m_dFrequency - dHalf : m_dFrequency + dHalf;
    const double dSpace = m_bReverse ? m_dFrequency + dHalf : m_dFrequency - dHalf;
    const double dRamp = 1.0 / 40.0;  // 5 ms rise and fall
    for (int i = 0; i < nCount; ++i) {
        if (m_nTxState == 3) {
            std::fill(pOut + i, pOut + nCount, 0.0);
            return i;
        }
        while (m_dTxLeft <= 0.0) {
            if (m_txBits.empty() && !FillTxBits(source)) {
                m_nTxState = 3;
                break;
            }
            if (m_txBits.empty())
                continue;
            m_nTxLevel = m_txBits.front().nLevel;
            m_dTxLeft += m_txBits.front().dBits * m_dBitLength;
            m_txBits.pop_front();
        }
        if (m_nTxState == 3) {
            std::fill(pOut + i, pOut + nCount, 0.0);
            return i;
        }
        const bool bEnding = m_nTxState == 2 && m_txBits.empty() && m_dTxLeft <= 1.0 / dRamp;
        m_dTxEnvelope = bEnding ? std::max(0.0, m_dTxEnvelope - dRamp) : std::min(1.0, m_dTxEnvelope + dRamp);
        const double f = m_nTxLevel ? dMark : dSpace;
        m_dTxPhase = std::fmod(m_dTxPhase + 2.0 * kPi * f / kSampleRate, 2.0 * kPi);
        pOut[i] = kTxAmplitude * m_dTxEnvelope * std::sin(m_dTxPhase);
        m_dTxLeft -= 1.0;
        ++m_nTxSamples;
    }
    return nCount;
}
