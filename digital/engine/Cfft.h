#pragma once

// Averaged spectra of 2048-sample blocks, read as integer levels per frequency bin.
// Cfft serves the 8000 Hz stream (bins 3.90625 Hz apart) with a bin reader, a peak
// finder and a next-signal search; CfftEx is the same transform with its constants held
// in the object, for the 11025 Hz stream, read directly by its caller.
//
// Levels: log scale = log10(P + floor) - log10(floor) - offset (ten units = 100 dB),
// floored at 0 and averaged with A <- A - A/N (+ L/N when L >= 0); linear scale = the
// fourth root of the power times a constant, averaged with A <- M/N + (1 - 1/N) A.
// The running average stores the level of bin k at element 2k.

#include <complex>
#include <vector>

namespace fftdetail {
// A 2048-point transform of real windowed samples: powers of bins 0..1023, where bin 0
// is the square of the sum of the even-numbered samples.
class CRealTransform {
public:
    static constexpr int kSize = 2048;
    CRealTransform();
    void Powers(const double* pWindowed, double* pPower);

private:
    std::vector<std::complex<double>> m_twiddle;
    std::vector<int> m_bitReverse;
    std::vector<std::complex<double>> m_work;
};
}  // namespace fftdetail

class Cfft {
public:
    static constexpr int kSize = 2048;
    static constexpr int kBins = 1024;

    Cfft();
    void SetParameters(double dScale, int nAveraging, int nMode);
    void SetSamples(const double* pBlock);
    int GetBins(int nFirst, int nLast, int* pOut) const;
    int FindPeak(int nCentreHz, int nHalfWidthHz, double* pLevel) const;
    int FindNextSignal(int nFromHz, int nToHz) const;

    // Read directly by callers.
    int m_nOverload = 0;
    int m_nLog = 1;
    int m_nPrevLog = 1;
    int m_nPrevAveraging = 1;
    int m_nAveraging = 1;
    std::vector<int> m_binMap;
    double m_dOutputScale = 10.0;
    double m_dOffset = 0.0;
    double m_dPeak = 0.0;
    std::vector<double> m_window;
    std::vector<double> m_average;
    std::vector<double> m_work;

private:
    double Level(int nBin) const;
    fftdetail::CRealTransform m_transform;
    std::vector<double> m_power;
};

class CfftEx {
public:
    CfftEx();
    void SetParameters(double dScale, int nAveraging, int nLogFlag, int nOffsetTenths);
    void SetSamples(const double* pBlock);

    int m_nSize = 2048;
    double m_dLogFloor = 28145.77971036171;
    double m_dLogBaseOffset = -4.449413284235061;
    double m_dLinearDivisor = 289.6265181229095;
    int m_nOverload = 0;
    int m_nLog = 0;
    int m_nPrevLog = 0;
    double m_dPrevOffset = 0.0;
    int m_nPrevAveraging = 1;
    int m_nAveraging = 1;
    double m_dOutputScale = 10.0;
    double m_dOffset = 0.0;
    double m_dPeak = 0.0;
    std::vector<int> m_binMap;  // 5000 entries
    std::vector<double> m_window;
    std::vector<double> m_average;
    std::vector<double> m_work;

private:
    fftdetail::CRealTransform m_transform;
    std::vector<double> m_power;
};
