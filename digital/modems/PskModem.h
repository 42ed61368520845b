#pragma once

// Phase-shift keying at 31.25, 62.5 or 125 baud with varicode characters.
// BPSK: a 0 bit reverses the carrier phase, a 1 bit keeps it; characters are separated by
// "00". QPSK: the bits pass a rate-1/2 convolutional code (constraint length 5) whose two
// output bits choose one of four phase changes; the receiver decodes them with a Viterbi
// decoder. Every symbol has the sin^2 pulse of two symbol lengths, so a reversal swings
// the envelope through zero between two symbols and steady bits give a steady carrier.

#include <array>
#include <complex>
#include <deque>
#include <vector>

#include "digital/modems/Modem.h"

class CPskModem : public CModem {
public:
    CPskModem(double dBaud, bool bQpsk);

    void SetFrequency(double dHz) override;
    void Reset() override;
    void TxInit() override;
    int Transmit(double* pOut, int nCount, ITxSource& source) override;
    double Bandwidth() const override { return m_dBaud * (m_bQpsk ? 1.0 : 1.0); }

    static constexpr int kSamplesPerSymbolDecimated = 16;

protected:
    void Demodulate(const double* pSamples, int nCount, IModemSink& sink) override;
    double CurrentFrequency() const override { return m_dFrequency; }

private:
    using cplx = std::complex<double>;

    void OnSymbol(cplx sym, cplx symShort, IModemSink& sink);
    void PushBit(int nBit, IModemSink& sink);
    void ViterbiStep(cplx d, IModemSink& sink);
    // Transmit side: the phase change of the next symbol (radians), false when the
    // transmission is over.
    bool NextTxSymbol(ITxSource& source, double* pdPhaseChange);
    void QueueChar(int nChar);

    const double m_dBaud;
    const bool m_bQpsk;
    const int m_nDecimation;  // input samples per decimated sample
    const int m_nSamplesPerSymbol;

    // Receive
    double m_dFrequency = 1000.0;
    double m_dAfcOffset = 0.0;
    double m_dMagFloor = 0.0;
    CMixer m_mixer;
    cplx m_accDecim{};
    int m_nDecimCount = 0;
    std::array<cplx, 2 * kSamplesPerSymbolDecimated> m_delay{};
    std::array<double, 2 * kSamplesPerSymbolDecimated> m_pulse{};
    std::array<double, kSamplesPerSymbolDecimated> m_shortPulse{};
    cplx m_prevShort{};
    int m_nDelayPos = 0;
    std::array<double, kSamplesPerSymbolDecimated> m_energy{};
    int m_nPhase = 0;  // decimated sample index modulo samples per symbol
    int m_nSinceSymbol = 0;
    int m_nPeriod = kSamplesPerSymbolDecimated;  // decimated samples until the next symbol
    std::array<cplx, kSamplesPerSymbolDecimated> m_rotor{};
    cplx m_prevSymbol{};
    std::array<cplx, 2> m_symDelay{};  // the last two matched-filter outputs
    double m_prevPower = 0.0;  // magnitude of the previous symbol
    double m_dQuality = 0.0;
    double m_dSignal = 0.0, m_dNoise = 1.0;
    int m_nSymbolsSinceReport = 0;
    uint32_t m_dwBits = 0;
    int m_nBits = 0;
    int m_nPrevBit = 1;
    // Viterbi (16 states)
    std::array<double, 16> m_metric{};
    std::array<uint64_t, 16> m_history{};
    int m_nViterbiBits = 0;

    // Transmit
    std::deque<uint8_t> m_txBits;
    int m_nTxState = 0;  // 0 preamble, 1 text, 2 flush, 3 postamble, 4 ramp down, 5 over
    int m_nTxCount = 0;
    int m_nTxEncoder = 0;
    int m_nTxSample = 0;
    cplx m_txPrev{}, m_txCur{};
    double m_dTxCarrierPhase = 0.0;
    bool m_bTxSymbolReady = false;
};
