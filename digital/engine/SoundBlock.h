#pragma once

// One block of 2048 samples at 8000 Hz as the engine hands it to the main frame, with
// the two spectra of the display. Sent synchronously: valid only during the send.

#include <array>
#include <cstdint>

namespace glyphcast {

struct SoundBlock {
    int32_t nOverload = 0;
    int32_t nTransmit = 0;  // 0 received, 1 transmitted
    std::array<double, 2048> samples{};
    std::array<double, 2048> scaled{};  // received: largest magnitude scaled to 32767
    int32_t nFftMode = 0;
    int32_t nFftSmoothing = 0;
    int32_t nUpperBin = 0;
    int32_t nLowerBin = 0;
    std::array<int32_t, 2048> spectrumA{};
    std::array<int32_t, 2048> spectrumB{};
    int32_t nReserved = 0;
    int32_t nPeak = 0;
    int64_t nTimeSeconds = 0;
    uint16_t nMilliseconds = 0;
    int16_t nZoneMinutes = 0;
    uint16_t nDaylight = 0;
    int32_t nCount = 0;  // samples in this block (2048 but for the end of a file)
};

}  // namespace glyphcast

namespace glyphcast {

// One transmitted buffer for the monitor: mono output carries the same 2048 samples in
// both channels (count 2048); stereo output the 1024 pairs split (count 1024).
struct MonitorBlock {
    int32_t nReserved1 = 0;
    int32_t nReserved2 = 0;
    std::array<double, 2048> first{};
    std::array<double, 2048> second{};
    int32_t nCount = 0;
    int32_t nReserved3 = 0;
};

}  // namespace glyphcast
