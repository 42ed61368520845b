#pragma once

// Morse code: an on-off keyed tone. The sender uses standard timing (dash = 3 dots,
// 1 dot inside a character, 3 between characters, 7 between words; a dot lasts
// 1200/WPM ms) with 4 ms raised-cosine edges. The receiver mixes the tone down, smooths
// its envelope, slices it at a level between the tracked signal and noise, and tells dots
// from dashes and the three gaps from the measured lengths, so it follows the sender's
// speed by itself.

#include <QByteArray>
#include <deque>
#include <vector>

#include "digital/modems/Modem.h"

class CCwModem : public CModem {
public:
    CCwModem();

    void SetFrequency(double dHz) override;
    void Reset() override;
    void TxInit() override;
    int Transmit(double* pOut, int nCount, ITxSource& source) override;
    void UpdateCw(const CwSettingsRecord& rec) override;
    double Bandwidth() const override { return m_dBandwidth; }

    int TxSpeed() const { return m_nTxWpm; }
    // The receiver's current estimate of the sender's speed.
    double RxSpeed() const { return 1200.0 / m_dDotMs; }

protected:
    void Demodulate(const double* pSamples, int nCount, IModemSink& sink) override;
    double CurrentFrequency() const override { return m_dFrequency; }

private:
    void ConfigureFilter();
    void OnMark(double dMs);
    void OnSpaceGrows(double dMs, IModemSink& sink);
    void EmitChar(IModemSink& sink);
    bool SquelchOpen() const;

    double m_dFrequency = 700.0;
    double m_dBandwidth = 60.0;
    int m_nTxWpm = 20;

    // Receive
    CMixer m_mixer;
    std::vector<std::complex<double>> m_ring;
    std::complex<double> m_sum{};
    size_t m_nRing = 0;
    int m_nDecim = 0;
    int m_nWarmUp = 0;
    int m_nFloorCount = 0;
    double m_dPeak = 0.0, m_dFloor = 0.0;
    bool m_bKeyDown = false;
    double m_dRunMs = 0.0;  // length of the current mark or space
    double m_dDotMs = 60.0;
    std::deque<double> m_marks;  // the first mark lengths, for the first speed estimate
    int m_nMarksSeen = 0;
    QByteArray m_code;          // dots and dashes of the current character
    std::vector<double> m_charMarks;  // mark lengths of the current character
    bool m_bCharPending = false;
    bool m_bWordPending = false;

    // Transmit: key states with their lengths in samples.
    std::deque<std::pair<int, double>> m_txKey;
    int m_nTxState = 0;  // 0 running, 1 ending, 2 over
    double m_dTxLeft = 0.0;
    int m_nTxLevel = 0;
    double m_dTxEnvelope = 0.0;
    double m_dTxPhase = 0.0;
    bool m_bTxLastWasSpace = true;
};
