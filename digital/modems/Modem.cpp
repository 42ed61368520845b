#include "digital/modems/Modem.h"

#include <cmath>

void CModem::Receive(const double* pSamples, int nCount, IModemSink& sink)
{
    if (m_dSearchHalfWidth > 0 && nCount > 0) {
        // Goertzel power every 2 Hz across the range; move to the strongest.
        const double dCentre = CurrentFrequency();
        double dBestPower = -1, dBest = dCentre;
        for (double f = std::max(50.0, dCentre - m_dSearchHalfWidth); f <= std::min(3950.0, dCentre + m_dSearchHalfWidth); f += 2.0) {
            const double c = 2.0 * std::cos(2.0 * M_PI * f / kSampleRate);
            double s1 = 0, s2 = 0;
            for (int i = 0; i < nCount; ++i) {
                const double s = pSamples[i] + c * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            const double p = s1 * s1 + s2 * s2 - c * s1 * s2;
            if (p > dBestPower) {
                dBestPower = p;
                dBest = f;
            }
        }
        m_dSearchHalfWidth = 0;
        SetFrequency(dBest);
        sink.OnValue(8, dBest);
    }
    Demodulate(pSamples, nCount, sink);
}
