#pragma once

// RIFF WAVE files of received audio: reading for playback and writing for recording.
//
// Byte layout (little-endian):
//   "RIFF" u32 riffSize "WAVE"            riffSize = file size - 8
//   chunks, each: 4-byte id, u32 size, data, one pad byte when size is odd
//   "fmt " chunk: u16 formatTag (1 = PCM), u16 channels, u32 samplesPerSec,
//                 u32 avgBytesPerSec, u16 blockAlign, u16 bitsPerSample[, u16 cbSize ...]
//   "data" chunk: the samples, 16-bit signed for PCM 16
// Written files: a "fmt " chunk of 18 bytes (PCM, 1 channel, 8000 Hz, 16000 bytes per
// second, block align 2, 16 bits, cbSize 0) and a "data" chunk of 16-bit mono samples;
// both sizes are filled in when the file is closed.

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

// The format record of a "fmt " chunk (WAVEFORMATEX).
struct WaveFormat {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

class CWaveReader {
public:
    // Steps of opening, each with the failure that ends it (the caller logs them).
    enum class Result {
        Ok,
        OpenFailed,        // the file cannot be opened
        NoWave,            // no RIFF form "WAVE"
        NoFormat,          // no "fmt " chunk
        ShortFormat,       // the "fmt " chunk is cut short
        NoData,            // no "data" chunk
        Empty,             // data chunk of size 0
        FormatNotSupported,   // not PCM, 1 channel, 16 bits
        RateNotSupported,     // not 8000 samples per second
    };
    // Largest "fmt " chunk read whole into the format record.
    static constexpr uint32_t kMaxFormatChunk = 1024;

    Result Open(const QString& strPath);
    const WaveFormat& Format() const { return m_format; }
    // Size of the data chunk as its header states it.
    uint32_t DataSize() const { return m_dwDataSize; }
    // Reads up to nMax bytes of sample data; returns the count (0 at the end).
    qint64 Read(char* pBuffer, qint64 nMax);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    QString ErrorString() const { return m_file.errorString(); }

private:
    QFile m_file;
    WaveFormat m_format;
    uint32_t m_dwDataSize = 0;
    uint32_t m_dwDataRead = 0;
};

class CWaveWriter {
public:
    enum class Result { Ok, CreateFailed, WriteFailed };
    Result Create(const QString& strPath);
    // Writes 16-bit samples; false on a write failure.
    bool Write(const int16_t* pSamples, int nCount);
    // Fills in the RIFF and data sizes and closes the file; false when that fails.
    bool Close();
    bool IsOpen() const { return m_file.isOpen(); }
    uint32_t BytesWritten() const { return m_dwDataBytes; }

private:
    QFile m_file;
    uint32_t m_dwDataBytes = 0;
};
