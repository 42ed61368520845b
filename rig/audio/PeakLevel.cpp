#include "rig/audio/PeakLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

template <typename T>
double PeakOf(const QByteArray& abyData, double dFullScale, double dZero)
{
    double dPeak = 0.0;
    const qsizetype nSamples = abyData.size() / qsizetype(sizeof(T));
    for (qsizetype i = 0; i < nSamples; ++i) {
        T value;
        std::memcpy(&value, abyData.constData() + i * qsizetype(sizeof(T)), sizeof(T));
        dPeak = std::max(dPeak, std::fabs((static_cast<double>(value) - dZero) / dFullScale));
    }
    return dPeak;
}

}  // namespace

int PeakPercent(const QAudioFormat& format, const QByteArray& abyData)
{
    double dPeak = 0.0;
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8: dPeak = PeakOf<uint8_t>(abyData, 128.0, 128.0); break;
    case QAudioFormat::Int16: dPeak = PeakOf<int16_t>(abyData, 32768.0, 0.0); break;
    case QAudioFormat::Int32: dPeak = PeakOf<int32_t>(abyData, 2147483648.0, 0.0); break;
    case QAudioFormat::Float: dPeak = PeakOf<float>(abyData, 1.0, 0.0); break;
    default: return 0;
    }
    return std::clamp(static_cast<int>(std::lround(dPeak * 100.0)), 0, 100);
}
