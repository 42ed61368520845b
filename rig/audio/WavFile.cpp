#include "rig/audio/WavFile.h"

#include <QtEndian>

namespace {

constexpr int kHeaderSize = 44;

void PutU32(QByteArray& aby, int nAt, quint32 nValue)
{
    qToLittleEndian(nValue, aby.data() + nAt);
}

void PutU16(QByteArray& aby, int nAt, quint16 nValue)
{
    qToLittleEndian(nValue, aby.data() + nAt);
}

// The sizes of a file still being written are all ones, so that a recording cut off
// before it was completed still reads up to its end.
constexpr quint32 kOpenSize = 0xFFFFFFFFu;

QByteArray Header(const QAudioFormat& format, quint32 nData)
{
    QByteArray aby(kHeaderSize, '\0');
    aby.replace(0, 4, "RIFF");
    PutU32(aby, 4, nData == kOpenSize ? kOpenSize : nData + kHeaderSize - 8);
    aby.replace(8, 4, "WAVE");
    aby.replace(12, 4, "fmt ");
    PutU32(aby, 16, 16);
    PutU16(aby, 20, format.sampleFormat() == QAudioFormat::Float ? 3 : 1);
    PutU16(aby, 22, static_cast<quint16>(format.channelCount()));
    PutU32(aby, 24, static_cast<quint32>(format.sampleRate()));
    PutU32(aby, 28, static_cast<quint32>(format.sampleRate() * format.bytesPerFrame()));
    PutU16(aby, 32, static_cast<quint16>(format.bytesPerFrame()));
    PutU16(aby, 34, static_cast<quint16>(format.bytesPerSample() * 8));
    aby.replace(36, 4, "data");
    PutU32(aby, 40, nData);
    return aby;
}

}  // namespace

CWavWriter::~CWavWriter()
{
    Close();
}

bool CWavWriter::Open(const QString& strPath, const QAudioFormat& format, QString& strError)
{
    Close();
    m_nData = 0;
    m_file.setFileName(strPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || m_file.write(Header(format, kOpenSize)) != kHeaderSize) {
        strError = QStringLiteral("%1\n%2").arg(strPath, m_file.errorString());
        m_file.close();
        return false;
    }
    m_format = format;
    return true;
}

bool CWavWriter::Write(const QByteArray& abySamples)
{
    if (!m_file.isOpen())
        return false;
    // Each block goes to the disk at once, so that a recording cut off keeps what it had.
    if (m_file.write(abySamples) != abySamples.size() || !m_file.flush())
        return false;
    m_nData += abySamples.size();
    return true;
}

void CWavWriter::Close()
{
    if (!m_file.isOpen())
        return;
    m_file.seek(0);
    m_file.write(Header(m_format, static_cast<quint32>(m_nData)));
    m_file.close();
}

bool ReadWavFile(const QString& strPath, QAudioFormat& format, QByteArray& abySamples, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = QStringLiteral("%1\n%2").arg(strPath, file.errorString());
        return false;
    }
    const QByteArray aby = file.readAll();
    const auto Bad = [&] {
        strError = QStringLiteral("%1\nNot a WAV file").arg(strPath);
        return false;
    };
    if (aby.size() < 12 || !aby.startsWith("RIFF") || aby.mid(8, 4) != "WAVE")
        return Bad();
    qsizetype nAt = 12;
    bool bFormat = false;
    while (nAt + 8 <= aby.size()) {
        const QByteArray abyId = aby.mid(nAt, 4);
        const quint32 nSize = qFromLittleEndian<quint32>(aby.constData() + nAt + 4);
        const qsizetype nBody = nAt + 8;
        if (abyId == "fmt ") {
            if (nSize < 16 || nBody + 16 > aby.size())
                return Bad();
            const quint16 nTag = qFromLittleEndian<quint16>(aby.constData() + nBody);
            const quint16 nChannels = qFromLittleEndian<quint16>(aby.constData() + nBody + 2);
            const quint32 nRate = qFromLittleEndian<quint32>(aby.constData() + nBody + 4);
            const quint16 nBits = qFromLittleEndian<quint16>(aby.constData() + nBody + 14);
            QAudioFormat::SampleFormat eSample = QAudioFormat::Unknown;
            if (nTag == 1 && nBits == 8)
                eSample = QAudioFormat::UInt8;
            else if (nTag == 1 && nBits == 16)
                eSample = QAudioFormat::Int16;
            else if (nTag == 1 && nBits == 32)
                eSample = QAudioFormat::Int32;
            else if (nTag == 3 && nBits == 32)
                eSample = QAudioFormat::Float;
            if (eSample == QAudioFormat::Unknown || nChannels == 0 || nRate == 0)
                return Bad();
            format = QAudioFormat();
            format.setSampleFormat(eSample);
            format.setChannelCount(nChannels);
            format.setSampleRate(static_cast<int>(nRate));
            bFormat = true;
        } else if (abyId == "data") {
            if (!bFormat)
                return Bad();
            const qsizetype nAvailable = aby.size() - nBody;
            abySamples = aby.mid(nBody, std::min<qsizetype>(nSize, nAvailable));
            abySamples.truncate(abySamples.size() - abySamples.size() % format.bytesPerFrame());
            return true;
        }
        nAt = nBody + qsizetype(nSize) + (nSize & 1);
    }
    return Bad();
}
