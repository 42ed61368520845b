#include "digital/modems/PskModem.h"

#include <algorithm>
#include <cmath>

#include "digital/modems/Varicode.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kTraceback = 32;
// Neighbour share taken back out: the sin^2 pulse through its matched filter carries a
// sixth of each neighbour ((T/8) / (3T/4)); removing a tenth balances the remaining
// interference against the noise the correction adds (measured best from 0.08 to 0.12).
constexpr double kIsiCancel = 0.10;
constexpr int kPreambleBits = 32;
constexpr int kPostambleSymbols = 32;
// Convolutional code: generator taps over the last five input bits.
constexpr int kPoly1 = 0x19;
constexpr int kPoly2 = 0x17;

int Parity(int v)
{
    return __builtin_parity(static_cast<unsigned>(v));
}

// Phase change of each two-bit QPSK symbol; symbol 0 (the idle code) reverses the phase.
constexpr double kQpskShift[4] = {kPi, kPi / 2, -kPi / 2, 0.0};

int EncoderSymbol(int nRegister)
{
    return (Parity(nRegister & kPoly1) << 1) | Parity(nRegister & kPoly2);
}
}  // namespace

CPskModem::CPskModem(double dBaud, bool bQpsk)
    : m_dBaud(dBaud),
      m_bQpsk(bQpsk),
      m_nDecimation(static_cast<int>(std::lround(kSampleRate / dBaud)) / kSamplesPerSymbolDecimated),
      m_nSamplesPerSymbol(static_cast<int>(std::lround(kSampleRate / dBaud)))
{
    for (int k = 0; k < kSamplesPerSymbolDecimated; ++k)
        m_rotor[static_cast<size_t>(k)] = std::polar(1.0, 2.0 * kPi * k / kSamplesPerSymbolDecimated);
    for (size_t k = 0; k < m_pulse.size(); ++k) {
        const double s = std::sin(kPi * (static_cast<double>(k) + 0.5) / static_cast<double>(m_pulse.size()));
        m_pulse[k] = s * s;
    }
    for (int k = 0; k < kSamplesPerSymbolDecimated; ++k)
        m_shortPulse[static_cast<size_t>(k)] = std::sin(kPi * (k + 0.5) / kSamplesPerSymbolDecimated);
    m_bAfc = true;
    SetFrequency(m_dFrequency);
}

void CPskModem::SetFrequency(double dHz)
{
    m_dFrequency = dHz;
    m_dAfcOffset = 0.0;
    m_mixer.SetFrequency(dHz);
}

void CPskModem::Reset()
{
    m_accDecim = {};
    m_nDecimCount = 0;
    m_delay.fill({});
    m_energy.fill(0.0);
    m_nSinceSymbol = 0;
    m_nPeriod = kSamplesPerSymbolDecimated;
    m_prevSymbol = {};
    m_symDelay = {};
    m_dQuality = 0.0;
    m_dwBits = 0;
    m_nBits = 0;
    m_nPrevBit = 1;
    m_metric.fill(0.0);
    m_history.fill(0);
    m_nViterbiBits = 0;
    m_dAfcOffset = 0.0;
    m_dMagFloor = 0.0;
    m_mixer.SetFrequency(m_dFrequency);
}

void CPskModem::Demodulate(const double* pSamples, int nCount, IModemSink& sink)
{
    constexpr int N = kSamplesPerSymbolDecimated;
    const double dInvDecim = 1.0 / m_nDecimation;
    for (int i = 0; i < nCount; ++i) {
        m_accDecim += m_mixer.Next(pSamples[i]);
        if (++m_nDecimCount < m_nDecimation)
            continue;
        const cplx y = m_accDecim * dInvDecim;
        m_accDecim = {};
        m_nDecimCount = 0;

        // Matched filter: the sin^2 pulse over the last two symbol lengths.
        m_delay[static_cast<size_t>(m_nDelayPos)] = y;
        m_nDelayPos = (m_nDelayPos + 1) % (2 * N);
        cplx m{};
        for (int k = 0; k < 2 * N; ++k)
            m += m_delay[static_cast<size_t>((m_nDelayPos + k) % (2 * N))] * m_pulse[static_cast<size_t>(k)];
        // QPSK quality looks through a window of one symbol at the centre, where the
        // neighbours' pulses hardly reach (the matched filter mixes in a sixth of each,
        // which turns QPSK phases by up to 18 degrees and would read as poor quality).
        cplx mShort{};
        if (m_bQpsk) {
            for (int k = 0; k < N; ++k)
                mShort += m_delay[static_cast<size_t>((m_nDelayPos + N / 2 + k) % (2 * N))] * m_shortPulse[static_cast<size_t>(k)];
        }

        // Symbol timing: the strongest phase of the symbol period, as the circular mean
        // of the smoothed filter energies. The sampling instant moves toward it by at most
        // one sample per symbol, so noise cannot make it skip or repeat a symbol.
        double& e = m_energy[static_cast<size_t>(m_nPhase)];
        e += 0.04 * (std::norm(m) - e);
        if (++m_nSinceSymbol >= m_nPeriod) {
            m_nSinceSymbol = 0;
            OnSymbol(m, mShort, sink);
            cplx acc{};
            for (int k = 0; k < N; ++k)
                acc += m_energy[static_cast<size_t>(k)] * m_rotor[static_cast<size_t>(k)];
            const int nTarget = static_cast<int>(std::lround(std::arg(acc) / (2.0 * kPi) * N + N)) % N;
            const int nDiff = ((nTarget - m_nPhase + N + N / 2) % N) - N / 2;
            m_nPeriod = N + std::clamp(nDiff, -1, 1);
        }
        m_nPhase = (m_nPhase + 1) % N;
    }
}

void CPskModem::OnSymbol(cplx symIn, cplx symShort, IModemSink& sink)
{
    // The matched filter adds part of each neighbouring symbol; taking it back out (one
    // symbol later, when the next one is known) brings reversals back toward full size.
    const cplx sym = m_symDelay[1] - (m_symDelay[0] + symIn) * kIsiCancel;
    m_symDelay[0] = m_symDelay[1];
    m_symDelay[1] = symIn;
    const cplx d = sym * std::conj(m_prevSymbol);
    const cplx dShort = symShort * std::conj(m_prevShort);
    m_prevShort = symShort;
    m_prevSymbol = sym;
    const double dMag = std::abs(d);
    m_dSignal += 0.05 * (dMag - m_dSignal);

    // Quality: how close the phase changes are to the ideal ones (1 clean, 0 noise).
    const int nOrder = m_bQpsk ? 4 : 2;
    const double dAngle = std::arg(d);
    const double q = m_bQpsk ? (std::abs(dShort) > 0 ? std::cos(nOrder * std::arg(dShort)) : 0.0)
                             : (dMag > 0 ? std::cos(nOrder * dAngle) : 0.0);
    m_dQuality += 0.05 * (q - m_dQuality);

    // Noise level of the symbol products: falls fast, rises slowly. AFC only moves while
    // a signal stands clearly above it, so noise alone cannot walk the frequency away.
    if (m_dMagFloor <= 0.0)
        m_dMagFloor = dMag;
    m_dMagFloor += (dMag < m_dMagFloor ? 0.1 : 0.002) * (dMag - m_dMagFloor);
    if (m_bAfc && dMag > 4.0 * m_dMagFloor) {
        double err = std::remainder(nOrder * dAngle, 2.0 * kPi) / nOrder;
        const double dHz = err * m_dBaud / (2.0 * kPi);
        // A steady pull: the phase error is right in sign up to a quarter turn (an
        // eighth for QPSK) per symbol, even while the quality still reads poor.
        m_dAfcOffset += 0.05 * dHz;
        const double dLimit = m_dBaud / 2.0;
        m_dAfcOffset = std::clamp(m_dAfcOffset, -dLimit, dLimit);
        m_mixer.SetFrequency(m_dFrequency + m_dAfcOffset);
    }
    if (++m_nSymbolsSinceReport >= 32) {
        m_nSymbolsSinceReport = 0;
        sink.OnValue(7, std::clamp(m_dQuality * 100.0, 0.0, 100.0));
        if (m_bAfc)
            sink.OnValue(8, m_dFrequency + m_dAfcOffset);
    }

    // A carrier that appears or vanishes between two symbols carries no phase change:
    // it counts as a gap (0 bits), not as data.
    const double dPrevPower = m_prevPower * m_prevPower;
    const double dPower = std::norm(sym);
    m_prevPower = std::abs(sym);
    const bool bEdge = dPrevPower < 0.05 * dPower || dPower < 0.05 * dPrevPower;
    if (m_bQpsk)
        ViterbiStep(bEdge ? cplx{} : d, sink);
    else
        PushBit(!bEdge && d.real() > 0 ? 1 : 0, sink);
}

void CPskModem::ViterbiStep(cplx d, IModemSink& sink)
{
    const cplx dn = m_dSignal > 0 ? d / m_dSignal : d;
    std::array<double, 4> branch{};
    for (int s = 0; s < 4; ++s)
        branch[static_cast<size_t>(s)] = (dn * std::polar(1.0, -kQpskShift[s])).real();
    std::array<double, 16> metric{};
    std::array<uint64_t, 16> history{};
    for (int ns = 0; ns < 16; ++ns) {
        const int nBit = ns & 1;
        double best = -1e300;
        uint64_t bestHist = 0;
        for (int k = 0; k < 2; ++k) {
            const int s = (ns >> 1) | (k << 3);
            const int reg = ((s << 1) | nBit) & 0x1F;
            const double mtr = m_metric[static_cast<size_t>(s)] + branch[static_cast<size_t>(EncoderSymbol(reg))];
            if (mtr > best) {
                best = mtr;
                bestHist = m_history[static_cast<size_t>(s)];
            }
        }
        metric[static_cast<size_t>(ns)] = best;
        history[static_cast<size_t>(ns)] = (bestHist << 1) | static_cast<uint64_t>(nBit);
    }
    const auto it = std::max_element(metric.begin(), metric.end());
    const double dMax = *it;
    for (double& m : metric)
        m -= dMax;
    m_metric = metric;
    m_history = history;
    if (++m_nViterbiBits > kTraceback) {
        const uint64_t h = m_history[static_cast<size_t>(it - metric.begin())];
        PushBit(static_cast<int>((h >> kTraceback) & 1), sink);
    }
}

void CPskModem::PushBit(int nBit, IModemSink& sink)
{
    m_dwBits = (m_dwBits << 1) | static_cast<uint32_t>(nBit);
    ++m_nBits;
    if (nBit == 0 && m_nPrevBit == 0) {
        if (m_nBits > 2) {
            const int ch = Varicode::Decode(m_dwBits >> 2, m_nBits - 2);
            // With a squelch level set, characters pass only above that quality.
            const bool bOpen = m_nSquelch <= 0 || m_dQuality * 100.0 >= m_nSquelch;
            if (ch > 0 && bOpen)
                sink.OnRxChar(static_cast<char16_t>(ch));
        }
        m_dwBits = 0;
        m_nBits = 0;
    }
    if (m_nBits > 20)
        m_nBits = 20;  // longer than any code: stays undecodable until the next gap
    m_nPrevBit = nBit;
}

// ---------------------------------------------------------------------------------------
// Transmit

void CPskModem::TxInit()
{
    m_txBits.clear();
    m_nTxState = 0;
    m_nTxCount = 0;
    m_nTxEncoder = 0;
    m_nTxSample = 0;
    m_txPrev = {};
    m_txCur = {};
    m_dTxCarrierPhase = 0.0;
    m_bTxSymbolReady = false;
}

void CPskModem::QueueChar(int nChar)
{
    std::string_view code = Varicode::Code(nChar);
    if (code.empty())
        code = Varicode::Code('?');
    for (char c : code)
        m_txBits.push_back(c == '1' ? 1 : 0);
    m_txBits.push_back(0);
    m_txBits.push_back(0);
}

bool CPskModem::NextTxSymbol(ITxSource& source, double* pdPhaseChange)
{
    int nBit = -1;
    for (;;) {
        switch (m_nTxState) {
        case 0:
            if (m_nTxCount++ < kPreambleBits) {
                nBit = 0;
                break;
            }
            m_nTxState = 1;
            m_nTxCount = 0;
            continue;
        case 1:
            if (m_txBits.empty()) {
                int nChar = 0;
                if (!source.NextChar(&nChar)) {
                    // QPSK ends with idle bits that also flush the receiver's decoder;
                    // BPSK with a steady carrier.
                    m_nTxState = m_bQpsk ? 2 : 3;
                    m_nTxCount = 0;
                    continue;
                }
                if (nChar == 0)
                    m_txBits.push_back(0);
                else
                    QueueChar(nChar);
            }
            nBit = m_txBits.front();
            m_txBits.pop_front();
            break;
        case 2:
            if (m_nTxCount++ < kTraceback + 8) {
                nBit = 0;
                break;
            }
            m_nTxState = 4;
            return false;
        case 3:
            if (m_nTxCount++ < kPostambleSymbols) {
                *pdPhaseChange = 0.0;
                return true;
            }
            m_nTxState = 4;
            return false;
        default:
            return false;
        }
        break;
    }
    if (m_bQpsk) {
        m_nTxEncoder = ((m_nTxEncoder << 1) | nBit) & 0x1F;
        *pdPhaseChange = kQpskShift[EncoderSymbol(m_nTxEncoder)];
    } else {
        *pdPhaseChange = nBit ? 0.0 : kPi;
    }
    return true;
}

int CPskModem::Transmit(double* pOut, int nCount, ITxSource& source)
{
    const double w = 2.0 * kPi * m_dFrequency / kSampleRate;
    for (int i = 0; i < nCount; ++i) {
        if (m_nTxState == 5) {
            std::fill(pOut + i, pOut + nCount, 0.0);
            return i;
        }
        if (m_nTxSample == 0) {
            m_txPrev = m_txCur;
            double dPhase = 0.0;
            if (m_nTxState == 4) {
                m_txCur = {};  // ramp down to silence over one symbol
                m_nTxState = 6;
            } else if (m_nTxState == 6) {
                m_nTxState = 5;
                std::fill(pOut + i, pOut + nCount, 0.0);
                return i;
            } else if (NextTxSymbol(source, &dPhase)) {
                const cplx base = m_txPrev == cplx{} ? cplx{1.0, 0.0} : m_txPrev;
                m_txCur = base * std::polar(1.0, dPhase);
            } else {
                m_txCur = {};
                m_nTxState = 6;
            }
        }
        const double frac = (m_nTxSample + 0.5) / m_nSamplesPerSymbol;
        const double s = std::sin(kPi * frac / 2.0);
        const double wt = s * s;
        const cplx env = m_txPrev * (1.0 - wt) + m_txCur * wt;
        pOut[i] = kTxAmplitude * (env * std::polar(1.0, m_dTxCarrierPhase)).real();
        m_dTxCarrierPhase = std::fmod(m_dTxCarrierPhase + w, 2.0 * kPi);
        if (++m_nTxSample >= m_nSamplesPerSymbol)
            m_nTxSample = 0;
    }
    return nCount;
}
