#pragma once

// One modem behind the library: a mode module that demodulates blocks of received audio
// into characters and modulates characters taken from a source into audio. Audio is
// 8000 samples per second, 64-bit floats in the 16-bit range. Each mode of the catalogue
// builds one of these; the library's channels own them.

#include <complex>
#include <memory>

#include "digital/modems/ModemSettings.h"

// Where a receiving modem reports what it finds.
class IModemSink {
public:
    virtual ~IModemSink() = default;
    virtual void OnRxChar(char16_t ch) = 0;
    // A measured value, by the result type of the library's channel callback
    // (3 S/N in dB, 5 CW speed in WPM, 7 confidence 0..100, 8 tracked frequency in Hz).
    virtual void OnValue(int nType, double dValue) = 0;
};

// Where a transmitting modem takes its characters.
class ITxSource {
public:
    virtual ~ITxSource() = default;
    // false: the text is over, end the transmission. Otherwise *pnChar is 0 for nothing
    // yet (the modem idles), 8 for a backspace, else a character code.
    virtual bool NextChar(int* pnChar) = 0;
};

class CModem {
public:
    static constexpr double kSampleRate = 8000.0;
    static constexpr double kTxAmplitude = 16000.0;

    virtual ~CModem() = default;

    // Receive
    virtual void SetFrequency(double dHz) = 0;
    virtual void SetAfc(bool bOn) { m_bAfc = bOn; }
    bool GetAfc() const { return m_bAfc; }
    // Squelch level 0..100: characters pass only while the mode's signal quality (in
    // percent) reaches it; 0 lets everything through.
    virtual void SetSquelch(int nLevel) { m_nSquelch = nLevel; }
    // Looks for the strongest signal within this many hertz of the frequency in the next
    // received block and moves there.
    void RequestSignalSearch(double dHalfWidthHz) { m_dSearchHalfWidth = dHalfWidthHz; }
    // The receive frequency (moved by a signal search, not by AFC tracking).
    double Frequency() const { return CurrentFrequency(); }
    // Forgets every demodulator state (the frequency stays).
    virtual void Reset() = 0;
    void Receive(const double* pSamples, int nCount, IModemSink& sink);

    // Transmit
    virtual void TxInit() = 0;
    // Writes nCount samples; returns how many carry the transmission (fewer than nCount
    // once it has ended, the rest are zero; 0 when it was already over).
    virtual int Transmit(double* pOut, int nCount, ITxSource& source) = 0;

    virtual void UpdateRtty(const RttySettingsRecord&) {}
    virtual void UpdateCw(const CwSettingsRecord&) {}
    virtual double Bandwidth() const = 0;

protected:
    virtual void Demodulate(const double* pSamples, int nCount, IModemSink& sink) = 0;
    virtual double CurrentFrequency() const = 0;

    bool m_bAfc = false;
    int m_nSquelch = 0;
    double m_dSearchHalfWidth = 0;
};

// A complex oscillator for mixing a real signal down to (or up from) baseband.
class CMixer {
public:
    void SetFrequency(double dHz)
    {
        const double w = 2.0 * 3.14159265358979323846 * dHz / CModem::kSampleRate;
        m_step = std::polar(1.0, -w);
    }
    std::complex<double> Next(double x)
    {
        const std::complex<double> z = x * m_phase;
        m_phase *= m_step;
        if (++m_nRenorm >= 1024) {
            m_phase /= std::abs(m_phase);
            m_nRenorm = 0;
        }
        return z;
    }

private:
    std::complex<double> m_phase{1.0, 0.0};
    std::complex<double> m_step{1.0, 0.0};
    int m_nRenorm = 0;
};
