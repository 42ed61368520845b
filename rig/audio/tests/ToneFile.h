#pragma once

// A sine tone written as a 16-bit, 48 kHz mono WAV file, for the sound tests to play.

#include "rig/audio/WavFile.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

namespace zlvtest {

// dAmplitude from 0 to 1 of full scale; the file is named strName in dir.
inline QString WriteToneFile(const QTemporaryDir& dir, const QString& strName, double dHz, double dAmplitude, int nMs)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(1);
    format.setSampleRate(48000);
    QByteArray abySamples;
    for (int i = 0; i < 48 * nMs; ++i) {
        const auto n = static_cast<int16_t>(std::lround(dAmplitude * 32767.0 * std::sin(2.0 * M_PI * dHz * i / 48000.0)));
        abySamples.append(reinterpret_cast<const char*>(&n), 2);
    }
    const QString strPath = dir.filePath(strName);
    CWavWriter writer;
    QString strError;
    writer.Open(strPath, format, strError);
    writer.Write(abySamples);
    writer.Close();
    return strPath;
}

}  // namespace zlvtest
