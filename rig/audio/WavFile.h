#pragma once

// WAV files of the audio recorder: integer PCM (8, 16 or 32 bits) or 32-bit float, any
// rate and channel count. Byte layout (all numbers little-endian):
//   0  "RIFF"   4  u32 file size - 8   8  "WAVE"
//  12  "fmt "  16  u32 16   20  u16 format (1 PCM, 3 float)   22  u16 channels
//  24  u32 sample rate   28  u32 bytes per second   32  u16 bytes per frame
//  34  u16 bits per sample
//  36  "data"  40  u32 data size   44  the samples, interleaved by channel
// While a file is being written both sizes hold 0xFFFFFFFF; closing writes the real ones.
// A reader skips other chunks before "data" and takes a data size beyond the file's end
// (a recording cut off) as "up to the end".

#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QString>

class CWavWriter {
public:
    ~CWavWriter();
    // Creates the file with its header; false with an error text when it cannot.
    bool Open(const QString& strPath, const QAudioFormat& format, QString& strError);
    bool Write(const QByteArray& abySamples);
    // Writes the sizes into the header and closes the file.
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    qint64 DataBytes() const { return m_nData; }

private:
    QFile m_file;
    QAudioFormat m_format;
    qint64 m_nData = 0;
};

// Reads a whole WAV file: its format and samples; false with an error text for a file
// that is missing or not such a WAV file.
bool ReadWavFile(const QString& strPath, QAudioFormat& format, QByteArray& abySamples, QString& strError);
