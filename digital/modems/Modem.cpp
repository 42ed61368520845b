#include "digital/modems/Modem.h"

#include <algorithm>
#include <cmath>
#include <vector>

void CModem::Receive(const double* pSamples, int nCount, IModemSink& sink)
{
    if (m_dSearchHalfWidth > 0 && nCount > 0) {
        // Power every 2 Hz (Goertzel), summed over the mode's bandwidth around each
        // candidate centre; the strongest centre within the range wins.
        constexpr double kStep = 2.0;
        const double dCentre = CurrentFrequency();
        const double dHalfBw = Bandwidth() / 2.0;
        const double dLow = std::max(50.0, dCentre - m_dSearchHalfWidth - dHalfBw);
        const double dHigh = std::min(3950.0, dCentre + m_dSearchHalfWidth + dHalfBw);
        std::vector<double> power;
        for (double f = dLow; f <= dHigh; f += kStep) {
            const double c = 2.0 * std::cos(2.0 * M_PI * f / kSampleRate);
            double s1 = 0, s2 = 0;
            for (int i = 0; i < nCount; ++i) {
                const double s0 = pSamples[i] + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            power.push_back(s1 * s1 + s2 * s2 - c * s1 * s2);
        }
        const int nHalf = static_cast<int>(std::ceil(dHalfBw / kStep)) + 1;
        double dBestPower = -1, dBest = dCentre;
        for (double f = std::max(dLow, dCentre - m_dSearchHalfWidth); f <= std::min(dHigh, dCentre + m_dSearchHalfWidth); f += kStep) {
            const int k = static_cast<int>(std::lround((f - dLow) / kStep));
            double p = 0;
            for (int j = std::max(0, k - nHalf); j <= std::min(static_cast<int>(power.size()) - 1, k + nHalf); ++j)
                p += power[static_cast<size_t>(j)];
            if (p > dBestPower) {
                dBestPower = p;
                dBest = f;
            }
        }
        // Refined to the power-weighted mean frequency of that window, which sits on the
        // centre of a symmetric spectrum (PSK sidebands, the two RTTY tones).
        {
            const int k = static_cast<int>(std::lround((dBest - dLow) / kStep));
            double sp = 0, sfp = 0;
            for (int j = std::max(0, k - nHalf - 2); j <= std::min(static_cast<int>(power.size()) - 1, k + nHalf + 2); ++j) {
                sp += power[static_cast<size_t>(j)];
                sfp += power[static_cast<size_t>(j)] * (dLow + j * kStep);
            }
            if (sp > 0)
                dBest = sfp / sp;
        }
        m_dSearchHalfWidth = 0;
        SetFrequency(dBest);
        sink.OnValue(8, dBest);
    }
    Demodulate(pSamples, nCount, sink);
}
