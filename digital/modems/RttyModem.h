#pragma once

// Frequency-shift keyed teleprinter signals: asynchronous characters of a start bit
// (space), 5 data bits sent least significant first (mark = 1) and 1, 1.5 or 2 stop bits
// (mark), continuous phase between the two tones. The channel frequency is the centre:
// mark is shift/2 above it, space shift/2 below (swapped when reversed). 5-bit characters
// are Baudot with letters/figures shifts; 7 and 8 bits carry ASCII.

#include <complex>
#include <deque>
#include <vector>

#include "digital/modems/Modem.h"

class CRttyModem : public CModem {
public:
    explicit CRttyModem(double dBaud);

    void SetFrequency(double dHz) override;
    void Reset() override;
    void TxInit() override;
    int Transmit(double* pOut, int nCount, ITxSource& source) override;
    void UpdateRtty(const RttySettingsRecord& rec) override;
    double Bandwidth() const override { return m_nShift + m_dBaud; }

    bool GetReverse() const { return m_bReverse; }
    void SetReverse(bool b);
    bool GetUnshiftOnSpace() const { return m_bUnshiftOnSpace; }
    void SetUnshiftOnSpace(bool b) { m_bUnshiftOnSpace = b; }

protected:
    void Demodulate(const double* pSamples, int nCount, IModemSink& sink) override;
    double CurrentFrequency() const override { return m_dFrequency; }

private:
    void Configure();
    void OnCharBits(int nCode, IModemSink& sink);
    void QueueCode(int nCode);
    bool FillTxBits(ITxSource& source);

    double m_dBaud;
    int m_nShift = 170;
    int m_nStop = 1;  // 0 = 1, 1 = 1.5, 2 = 2 stop bits
    int m_nBits = 5;
    bool m_bReverse = false;
    bool m_bUnshiftOnSpace = true;
    double m_dFrequency = 1500.0;
    double m_dBitLength = 176.0;

    // Receive: one mixer and moving sum per tone, each one bit long.
    CMixer m_mixMark, m_mixSpace;
    std::vector<std::complex<double>> m_ringMark, m_ringSpace;
    std::complex<double> m_sumMark{}, m_sumSpace{};
    size_t m_nRing = 0;
    double m_dPrev = 0.0;
    int m_nRxState = 0;  // 0 waiting for a start edge, 1 inside a character
    double m_dSampleAt = 0.0;  // samples until the next bit decision
    int m_nRxBit = 0;
    int m_nRxCode = 0;
    bool m_bRxFigures = false;
    long long m_nFilled = 0;
    double m_dQuality = 0.0;  // 0..1, squelch measure

    // Transmit: a queue of tone bits (1 mark, 0 space), each with its length in bits.
    struct TxBit {
        int nLevel;
        double dBits;
    };
    std::deque<TxBit> m_txBits;
    int m_nTxState = 0;  // 0 preamble, 1 text, 2 ending, 3 over
    bool m_bTxFigures = false;
    double m_dTxPhase = 0.0;
    double m_dTxLeft = 0.0;  // samples left of the current bit
    int m_nTxLevel = 1;
    long long m_nTxSamples = 0;
    double m_dTxEnvelope = 0.0;
};
