// Character error rate of BPSK31 and RTTY over a fixed 10,000-character text at SNRs
// from +10 to -15 dB (noise measured in 3 kHz), beside the bit error rate that coherent
// BPSK and non-coherent FSK reach at the same Eb/N0 (the physical limit), and the
// number of BPSK31 channels one core decodes in real time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "digital/modems/Varicode.h"
#include "digital/modems/ZLVMultiMode001.h"
#include "digital/modems/testkit/ModemLoopback.h"
#include "station/core/RegisteredMessage.h"

namespace {

QString FixedText(int nChars)
{
    static const char* kWords[] = {"CQ", "DE", "K1ABC", "DL2XYZ", "UR", "RST", "599", "579", "NAME", "IS", "JOHN",
                                   "QTH", "NEAR", "BOSTON", "RIG", "ANT", "DIPOLE", "WX", "SUNNY", "TEMP", "22C",
                                   "TNX", "FER", "QSO", "73", "ES", "GL", "PSE", "K", "BK", "HW", "CPY", "OM"};
    std::mt19937 rng(20261217);
    QString s;
    while (s.size() < nChars) {
        s += QString::fromLatin1(kWords[rng() % (sizeof kWords / sizeof *kWords)]);
        s += QLatin1Char(' ');
    }
    return s.left(nChars);
}

double QFunc(double x)
{
    return 0.5 * std::erfc(x / std::sqrt(2.0));
}

struct Point {
    double dSnr;
    double dCer;
};

// The SNR where the curve crosses 1 %, by linear interpolation in dB (NaN if never).
double SnrAtOnePercent(std::vector<Point> pts)
{
    std::sort(pts.begin(), pts.end(), [](const Point& a, const Point& b) { return a.dSnr > b.dSnr; });
    for (size_t i = 1; i < pts.size(); ++i) {
        if (pts[i - 1].dCer <= 0.01 && pts[i].dCer > 0.01) {
            const double a = std::log10(std::max(pts[i - 1].dCer, 1e-5)), b = std::log10(pts[i].dCer);
            const double t = (std::log10(0.01) - a) / (b - a);
            return pts[i - 1].dSnr + t * (pts[i].dSnr - pts[i - 1].dSnr);
        }
    }
    return std::nan("");
}

void CerCurve(const char* pszName, int nMode, double dBaud, double dBitsPerChar, bool bCoherentPsk, const QString& strText)
{
    const int nFreq = 1500;
    const auto tx = ModemLoopback::Transmit(nMode, nFreq, strText, 4000, 16000);
    std::vector<double> snrs;
    for (double s = 10.0; s >= -15.0; s -= 1.0)
        snrs.push_back(s);
    std::vector<Point> pts(snrs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned nThreads = std::max(1u, std::min(8u, std::thread::hardware_concurrency() / 2));
    for (unsigned t = 0; t < nThreads; ++t) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < snrs.size();) {
                const double dSigma = ModemLoopback::NoiseSigma(tx.samples, 4000, tx.nActive, snrs[i]);
                const QString strRx =
                    ModemLoopback::ReceiveNoisy(nMode, nFreq, tx.samples, dSigma, 1000 + static_cast<uint32_t>(i));
                pts[i] = {snrs[i], ModemLoopback::CharacterErrorRate(strText, strRx)};
            }
        });
    }
    for (auto& w : workers)
        w.join();

    std::printf("\n%s: character error rate over %lld characters (%.0f s of audio), noise in 3 kHz\n", pszName,
                static_cast<long long>(strText.size()), static_cast<double>(tx.samples.size()) / 8000.0);
    std::printf("  %-8s %-9s %-11s %-12s %-12s %s\n", "SNR dB", "Eb/N0 dB", "CER", "limit BER", "limit CER", "CER / limit CER");
    std::vector<Point> limit;
    for (const Point& p : pts) {
        const double dEbN0 = p.dSnr + 10.0 * std::log10(3000.0 / dBaud);
        const double ebn0 = std::pow(10.0, dEbN0 / 10.0);
        const double dBer = bCoherentPsk ? QFunc(std::sqrt(2.0 * ebn0)) : 0.5 * std::exp(-ebn0 / 2.0);
        const double dLimitCer = 1.0 - std::pow(1.0 - dBer, dBitsPerChar);
        limit.push_back({p.dSnr, dLimitCer});
        char ratio[32];
        if (dLimitCer > 1e-12)
            std::snprintf(ratio, sizeof ratio, "%.3g", p.dCer / dLimitCer);
        else
            std::snprintf(ratio, sizeof ratio, "%s", p.dCer > 0 ? "inf" : "-");
        std::printf("  %+7.1f  %8.1f  %10.5f  %11.3e  %11.3e  %s\n", p.dSnr, dEbN0, p.dCer, dBer, dLimitCer, ratio);
    }
    const double dMeasured = SnrAtOnePercent(pts);
    const double dLimit = SnrAtOnePercent(limit);
    std::printf("  1%% CER reached at %+.1f dB SNR; the limit (%s) reaches it at %+.1f dB: %.1f dB from the limit\n", dMeasured,
                bCoherentPsk ? "coherent BPSK" : "non-coherent FSK", dLimit, dMeasured - dLimit);
    if (nMode == 0)
        std::printf("  aim: 1%% CER at or below -10 dB: %s (%.1f dB %s the aim)\n", dMeasured <= -10.0 ? "met" : "not met",
                    std::abs(dMeasured + 10.0), dMeasured <= -10.0 ? "better than" : "short of");
}

void RealTime()
{
    const QString strText = FixedText(600);
    const auto tx = ModemLoopback::Transmit(0, 1500, strText);
    const double dAudioSeconds = static_cast<double>(tx.samples.size()) / 8000.0;
    // Decoder cost on one core.
    const MultiModeChannel h = MultiModeAlloc(0);
    MultiModeSetMode(h, 0);
    MultiModeSetFreq(h, 1500);
    MultiModeSendChars(h, 0);
    QElapsedTimer t;
    t.start();
    for (size_t i = 0; i < tx.samples.size(); i += 2048)
        MultiModeProcessData(h, tx.samples.data() + i, static_cast<int>(std::min<size_t>(2048, tx.samples.size() - i)));
    const double dDecode = static_cast<double>(t.nsecsElapsed()) / 1e9;
    MultiModeFree(h);
    // Floor: the least any receiver does, one complex mix per sample.
    t.restart();
    double re = 0, im = 0, c = 1, s = 0;
    const double cw = std::cos(0.1), sw = std::sin(0.1);
    for (double x : tx.samples) {
        re += x * c;
        im += x * s;
        const double nc = c * cw - s * sw;
        s = c * sw + s * cw;
        c = nc;
    }
    const double dFloor = static_cast<double>(t.nsecsElapsed()) / 1e9;
    const double dChannels = dAudioSeconds / dDecode;
    std::printf("\nBPSK31 real time: %.1f s of audio decoded in %.3f s on one core\n", dAudioSeconds, dDecode);
    std::printf("  channels decoded in real time per core: %.0f (aim 60: ratio %.2f)\n", dChannels, dChannels / 60.0);
    std::printf("  against the floor of one complex mix per sample (%.0f channels): ratio %.3f   [%g]\n",
                dAudioSeconds / dFloor, dChannels / (dAudioSeconds / dFloor), re + im);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    MultiModeSetMessageValue(2, RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar"));
    RealTime();
    const QString strText = FixedText(10000);
    // Bits per character of this text: varicode with its 00 gap; RTTY 1 + 5 + 1.5.
    double dVaricodeBits = 0;
    for (QChar ch : strText)
        dVaricodeBits += static_cast<double>(Varicode::Code(ch.unicode()).size()) + 2.0;
    dVaricodeBits /= static_cast<double>(strText.size());
    CerCurve("BPSK31", 0, 31.25, dVaricodeBits, true, strText);
    CerCurve("RTTY 45.45 baud, 170 Hz", 27, 45.45, 7.5, false, strText);
    return 0;
}
