// The FFT against FFTW as reference, its readers, and the 8000 to 11025 resampler.
#include <gtest/gtest.h>
#include <fftw3.h>

#include <cmath>
#include <random>

#include "digital/engine/Cfft.h"
#include "digital/engine/ResampleAudio.h"

namespace {

std::vector<double> Tone(double dHz, double dAmplitude, int n, double dRate = 8000.0)
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = dAmplitude * std::sin(2.0 * M_PI * dHz * i / dRate);
    return v;
}

// Bin powers of a Hann-windowed block by FFTW, with the bin 0 rule of the engine.
std::vector<double> ReferencePowers(const std::vector<double>& block)
{
    std::vector<double> in(2048);
    for (int j = 0; j < 2048; ++j)
        in[static_cast<size_t>(j)] = block[static_cast<size_t>(j)] * (0.5 - 0.5 * std::cos(2.0 * M_PI * j / 2047.0));
    std::vector<fftw_complex> out(1025);
    fftw_plan plan = fftw_plan_dft_r2c_1d(2048, in.data(), out.data(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    std::vector<double> p(1024);
    double dEven = 0;
    for (int j = 0; j < 2048; j += 2)
        dEven += in[static_cast<size_t>(j)];
    p[0] = dEven * dEven;
    for (int k = 1; k < 1024; ++k)
        p[static_cast<size_t>(k)] = out[static_cast<size_t>(k)][0] * out[static_cast<size_t>(k)][0] + out[static_cast<size_t>(k)][1] * out[static_cast<size_t>(k)][1];
    return p;
}

TEST(Fft, LevelsAgreeWithFftwInBothScales)
{
    std::mt19937 rng(3);
    std::normal_distribution<double> g(0.0, 3000.0);
    std::vector<double> block(2048);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = g(rng) + 8000.0 * std::sin(2.0 * M_PI * 1234.5 * static_cast<double>(i) / 8000.0);
    const auto ref = ReferencePowers(block);

    Cfft logFft;  // log scale, N = 1
    logFft.SetSamples(block.data());
    Cfft linFft;
    linFft.SetParameters(10.0, 1, 0);
    linFft.SetSamples(block.data());
    CfftEx exFft;
    exFft.SetParameters(10.0, 1, 1, 0);
    exFft.SetSamples(block.data());
    for (int k = 0; k < 1024; ++k) {
        const double p = ref[static_cast<size_t>(k)];
        const double dLog = std::max(0.0, std::log10(p + 28145.8) - 4.4494132);
        const double dLin = std::pow(p, 0.25) * 0.0034527286914848806;
        const double dEx = std::max(0.0, std::log10(p + 28145.77971036171) - 4.449413284235061);
        EXPECT_NEAR(logFft.m_average[static_cast<size_t>(2 * k)], dLog, 1e-9 * (1 + dLog)) << k;
        EXPECT_NEAR(linFft.m_average[static_cast<size_t>(2 * k)], dLin, 1e-9 * (1 + dLin)) << k;
        EXPECT_NEAR(exFft.m_average[static_cast<size_t>(2 * k)], dEx, 1e-9 * (1 + dEx)) << k;
        EXPECT_EQ(logFft.m_average[static_cast<size_t>(2 * k + 1)], 0.0);
    }
}

TEST(Fft, AveragingOverloadAndReaders)
{
    Cfft fft;
    // Zeros read as 0 in the log scale.
    std::vector<double> zeros(2048, 0.0);
    fft.SetParameters(25.5, 1, 1);
    fft.SetSamples(zeros.data());
    std::vector<int> bins(1024, -7);
    EXPECT_EQ(fft.GetBins(0, 1023, bins.data()), 0);
    EXPECT_EQ(std::count(bins.begin(), bins.end(), 0), 1024);
    // GetBins with first > last writes nothing.
    std::fill(bins.begin(), bins.end(), -7);
    fft.GetBins(5, 3, bins.data());
    EXPECT_EQ(std::count(bins.begin(), bins.end(), -7), 1024);
    // Negative samples down to -32768: no overload, peak 0. One positive above 29492: overload.
    std::vector<double> neg(2048, -32768.0);
    fft.SetSamples(neg.data());
    EXPECT_EQ(fft.m_nOverload, 0);
    EXPECT_EQ(fft.m_dPeak, 0.0);
    neg[10] = 29493.0;
    fft.SetSamples(neg.data());
    EXPECT_EQ(fft.m_nOverload, 1);
    EXPECT_EQ(fft.m_dPeak, 29493.0);
    // Offset 5 with scale 25.5: the top of the range still reads 255.
    fft.SetParameters(25.5, 1, 50);
    EXPECT_DOUBLE_EQ(fft.m_dOutputScale, 51.0);
    // Scale alone keeps the average; averaging or scale kind clears it.
    const auto tone = Tone(1000, 10000, 2048);
    fft.SetParameters(25.5, 4, 1);
    fft.SetSamples(tone.data());
    const double a = fft.m_average[2 * 256];
    EXPECT_GT(a, 0.0);
    fft.SetParameters(10.0, 4, 1);
    EXPECT_EQ(fft.m_average[2 * 256], a);
    fft.SetParameters(10.0, 5, 1);
    EXPECT_EQ(fft.m_average[2 * 256], 0.0);
    fft.SetSamples(tone.data());
    fft.SetParameters(10.0, 5, 0);
    EXPECT_EQ(fft.m_average[2 * 256], 0.0);
    // Averaging N = 4 from zero: one block gives a quarter of the level.
    Cfft one;
    one.SetSamples(tone.data());
    Cfft four;
    four.SetParameters(10.0, 4, 1);
    four.SetSamples(tone.data());
    EXPECT_NEAR(four.m_average[2 * 256], one.m_average[2 * 256] / 4.0, 1e-12);
}

TEST(Fft, PeakAndNextSignal)
{
    std::vector<double> block = Tone(1000, 8000, 2048);
    const auto second = Tone(2000, 8000, 2048);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] += second[i];
    Cfft fft;
    fft.SetSamples(block.data());
    double dLevel = 0;
    EXPECT_NEAR(fft.FindPeak(1010, 60, &dLevel), 1000, 8);
    EXPECT_GT(dLevel, 0.0);
    EXPECT_NEAR(fft.FindNextSignal(500, 3000), 1000, 8);
    EXPECT_NEAR(fft.FindNextSignal(1100, 3000), 2000, 8);
    EXPECT_NEAR(fft.FindNextSignal(3000, 1100), 2000, 8);
    EXPECT_EQ(fft.FindNextSignal(2100, 3500), 2100);  // nothing above
    EXPECT_EQ(fft.FindNextSignal(900, 950), 900);     // range too short to scan
}

TEST(Resampler, BlockSizesAndRefusal)
{
    CResampleAudio r;
    r.Initialise();
    std::vector<int16_t> in(2049, 100);
    const int16_t* pOut = nullptr;
    EXPECT_EQ(r.Process(in.data(), 10, &pOut), 0);  // kept for the next call
    r.Reset();
    const int nFirst = r.Process(in.data(), 2048, &pOut);
    EXPECT_NEAR(nFirst, 2799, 1);
    EXPECT_EQ(r.GetState()->nWrite, 34);
    EXPECT_EQ(r.Process(in.data(), 2049, &pOut), -1);  // does not fit; nothing changes
    EXPECT_EQ(r.GetState()->nWrite, 34);
    for (int i = 0; i < 5; ++i) {
        const int n = r.Process(in.data(), 2048, &pOut);
        EXPECT_TRUE(n == 2822 || n == 2823) << n;
    }
    const auto& table = CResampleAudio::FilterTable();
    const int16_t kFirst[] = {32767, 32766, 32764, 32760, 32755, 32749};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(table[static_cast<size_t>(i)], kFirst[i], 1);
    EXPECT_NEAR(table[1535], -1, 1);
}

TEST(Resampler, ToneKeepsFrequencyAndAmplitude)
{
    CResampleAudio r;
    r.Initialise();
    const auto tone = Tone(1000.0, 10000.0, 2048 * 8);
    std::vector<double> out;
    // The converter's step is 23777 / 2^15 input samples per output sample.
    const double dStep = 23777.0 / 32768.0;
    for (int b = 0; b < 8; ++b) {
        std::vector<int16_t> in(2048);
        for (int i = 0; i < 2048; ++i)
            in[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(tone[static_cast<size_t>(b * 2048 + i)]));
        const int16_t* pOut = nullptr;
        const int n = r.Process(in.data(), 2048, &pOut);
        ASSERT_GT(n, 0);
        out.insert(out.end(), pOut, pOut + n);
    }
    // Least-squares fit of a 1000 Hz sine at 11025 Hz over the settled part.
    const size_t nFrom = 200, nTo = out.size() - 100;
    double sc = 0, ss = 0, cc = 0, sn = 0, cn = 0;
    for (size_t i = nFrom; i < nTo; ++i) {
        const double ph = 2.0 * M_PI * 1000.0 * static_cast<double>(i) * dStep / 8000.0;
        sn += out[i] * std::sin(ph);
        cn += out[i] * std::cos(ph);
        ss += std::sin(ph) * std::sin(ph);
        cc += std::cos(ph) * std::cos(ph);
        sc += std::sin(ph) * std::cos(ph);
    }
    const double a = sn / ss, b = cn / cc;
    const double dAmplitude = std::hypot(a, b);
    double dResidual = 0;
    for (size_t i = nFrom; i < nTo; ++i) {
        const double ph = 2.0 * M_PI * 1000.0 * static_cast<double>(i) * dStep / 8000.0;
        const double e = out[i] - a * std::sin(ph) - b * std::cos(ph);
        dResidual += e * e;
    }
    dResidual = std::sqrt(dResidual / static_cast<double>(nTo - nFrom));
    EXPECT_NEAR(dAmplitude, 10000.0, 200.0);
    EXPECT_LT(dResidual, 50.0);  // the fitted 1000 Hz sine explains the output
    (void)sc;
}

TEST(Resampler, FullScaleSquareIsClampedNotWrapped)
{
    CResampleAudio r;
    r.Initialise();
    std::vector<int16_t> in(2048);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (i / 40) % 2 ? int16_t(-32768) : int16_t(32767);
    const int16_t* pOut = nullptr;
    const int n = r.Process(in.data(), 2048, &pOut);
    ASSERT_GT(n, 0);
    // Output i stands at input time i x step; inside each plateau the output keeps the
    // plateau's sign (the overshoot is clamped, never wrapped).
    for (int i = 0; i < n; ++i) {
        const double dPos = std::fmod(i * 23777.0 / 32768.0, 80.0);
        if (dPos > 10 && dPos < 30) {
            EXPECT_GT(pOut[i], 0) << i;
        }
        if (dPos > 50 && dPos < 70) {
            EXPECT_LT(pOut[i], 0) << i;
        }
    }
}

}  // namespace
