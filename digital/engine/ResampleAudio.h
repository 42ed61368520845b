#pragma once

// 8000 to 11025 samples per second, block by block, by bandlimited interpolation in
// fixed point: each output sample is the sum of two one-sided inner products of the
// nearest input samples with one wing of a Kaiser-windowed sinc (256 table entries per
// input sample, interpolated linearly). A little history joins consecutive blocks.

#include <cstdint>
#include <memory>
#include <vector>

class CResampleAudio {
public:
    static constexpr int kHistory = 17;
    static constexpr int kInputCapacity = 2082;
    static constexpr int kOutputCapacity = 2847;

    struct State {
        double dFactor = 11025.0 / 8000.0;
        int bInterpolate = 1;
        uint16_t nHistory = kHistory;
        uint16_t nNow = kHistory;
        uint16_t nWrite = kHistory;
        uint32_t dwTime = kHistory << 15;
        int nInputCapacity = kInputCapacity;
        int nOutputCapacity = kOutputCapacity;
        std::vector<int16_t> input;
        std::vector<int16_t> output;
        uint32_t dwTimeStep = 23777;
        uint32_t dwFilterStep = 32768;
        uint16_t nOutputGain = 12471;
        uint16_t nWingLength = 1536;
        int nFilterSpan = 13;
        const int16_t* pTable = nullptr;
        const int16_t* pDifference = nullptr;
    };

    void Initialise();
    void Reset();
    // Converts one block; returns the number of output samples with *ppOut at them, or -1
    // when the block does not fit (nothing changes then).
    int Process(const int16_t* pIn, int nCount, const int16_t** ppOut);
    const State* GetState() const { return m_pState.get(); }

    // The filter wing (1536 entries, 32767 at entry 0).
    static const std::vector<int16_t>& FilterTable();

private:
    int UpSample(int nInputs);
    int WingSum(int nIndex, uint32_t dwPhase, int nStep) const;

    std::unique_ptr<State> m_pState;
};
