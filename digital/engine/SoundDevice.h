#pragma once

// The sound devices the engine opens: an input that delivers buffers of 16-bit mono
// samples, and an output that plays buffers and reports each one finished. Behind them
// stand the Qt Multimedia devices (on PulseAudio here), and for tests an in-memory
// loopback whose input the test feeds and whose output it reads.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace glyphcast {

class ISoundInput {
public:
    using BufferFn = std::function<void(const int16_t* pSamples, int nCount)>;
    virtual ~ISoundInput() = default;
    // Opens the device for 16-bit mono at nRate; every nBufferSamples captured samples
    // are handed to fnBuffer (on any thread). False when the device refuses the rate.
    virtual bool Open(int nRate, int nBufferSamples, BufferFn fnBuffer) = 0;
    virtual void Close() = 0;
    virtual QString ErrorText() const = 0;
};

class ISoundOutput {
public:
    using DoneFn = std::function<void()>;
    virtual ~ISoundOutput() = default;
    // Opens for 16-bit at nRate with nChannels; fnDone runs (on any thread) each time a
    // queued buffer has been played.
    virtual bool Open(int nRate, int nChannels, DoneFn fnDone) = 0;
    virtual void Write(const int16_t* pSamples, int nCount) = 0;
    // Lets the queued audio play out, then closes.
    virtual void Close() = 0;
    virtual QString ErrorText() const = 0;
};

// The devices of one sound system, by index in its lists.
class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;
    virtual QStringList Inputs() = 0;
    virtual QStringList Outputs() = 0;
    virtual std::unique_ptr<ISoundInput> CreateInput(int nIndex) = 0;
    virtual std::unique_ptr<ISoundOutput> CreateOutput(int nIndex) = 0;
};

// In-memory devices. The input accepts only the rates given; the test pushes samples at
// that rate with Feed. The output keeps everything written and finishes every buffer at
// once.
class CLoopbackSoundSystem : public ISoundSystem {
public:
    explicit CLoopbackSoundSystem(std::vector<int> acceptedRates = {48000, 8000});

    QStringList Inputs() override { return {QStringLiteral("Loopback input")}; }
    QStringList Outputs() override { return {QStringLiteral("Loopback output")}; }
    std::unique_ptr<ISoundInput> CreateInput(int nIndex) override;
    std::unique_ptr<ISoundOutput> CreateOutput(int nIndex) override;

    // Captured audio: delivered to the open input in its buffer size.
    void Feed(const std::vector<int16_t>& samples);
    int InputRate();
    std::vector<int16_t> Played();
    int OutputRate();

    struct Shared;

private:
    std::shared_ptr<Shared> m_pShared;
};

}  // namespace glyphcast
