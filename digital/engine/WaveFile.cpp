#include "digital/engine/WaveFile.h"

#include <QtEndian>
#include <cstring>

namespace {
constexpr int kHeaderBytes = 12;     // "RIFF" size "WAVE"
constexpr int kChunkHeaderBytes = 8;  // id size

bool ReadChunkHeader(QFile& file, char* pszId, uint32_t* pdwSize)
{
    char header[kChunkHeaderBytes];
    if (file.read(header, kChunkHeaderBytes) != kChunkHeaderBytes)
        return false;
    std::memcpy(pszId, header, 4);
    *pdwSize = qFromLittleEndian<uint32_t>(header + 4);
    return true;
}

// Moves the file to the data of the first chunk with this id at or after the position;
// other chunks are skipped.
bool FindChunk(QFile& file, const char* pszId, uint32_t* pdwSize)
{
    char id[4];
    while (ReadChunkHeader(file, id, pdwSize)) {
        if (std::memcmp(id, pszId, 4) == 0)
            return true;
        const qint64 nSkip = static_cast<qint64>(*pdwSize) + (*pdwSize & 1);
        if (!file.seek(file.pos() + nSkip) || file.pos() > file.size())
            return false;
    }
    return false;
}
}  // namespace

CWaveReader::Result CWaveReader::Open(const QString& strPath)
{
    Close();
    m_file.setFileName(strPath);
    if (!m_file.open(QIODevice::ReadOnly))
        return Result::OpenFailed;
    char header[kHeaderBytes];
    if (m_file.read(header, kHeaderBytes) != kHeaderBytes || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        Close();
        return Result::NoWave;
    }
    uint32_t dwFmtSize = 0;
    if (!FindChunk(m_file, "fmt ", &dwFmtSize)) {
        Close();
        return Result::NoFormat;
    }
    if (dwFmtSize < 16 || dwFmtSize > kMaxFormatChunk) {
        Close();
        return Result::ShortFormat;
    }
    const QByteArray fmt = m_file.read(dwFmtSize);
    if (fmt.size() != static_cast<qsizetype>(dwFmtSize)) {
        Close();
        return Result::ShortFormat;
    }
    const char* p = fmt.constData();
    m_format.wFormatTag = qFromLittleEndian<uint16_t>(p);
    m_format.nChannels = qFromLittleEndian<uint16_t>(p + 2);
    m_format.nSamplesPerSec = qFromLittleEndian<uint32_t>(p + 4);
    m_format.nAvgBytesPerSec = qFromLittleEndian<uint32_t>(p + 8);
    m_format.nBlockAlign = qFromLittleEndian<uint16_t>(p + 12);
    m_format.wBitsPerSample = qFromLittleEndian<uint16_t>(p + 14);
    m_format.cbSize = dwFmtSize >= 18 ? qFromLittleEndian<uint16_t>(p + 16) : 0;
    if (dwFmtSize & 1)
        m_file.seek(m_file.pos() + 1);
    if (!FindChunk(m_file, "data", &m_dwDataSize)) {
        Close();
        return Result::NoData;
    }
    if (m_dwDataSize == 0) {
        Close();
        return Result::Empty;
    }
    if (m_format.wFormatTag != 1 || m_format.nChannels != 1 || m_format.wBitsPerSample != 16) {
        Close();
        return Result::FormatNotSupported;
    }
    if (m_format.nSamplesPerSec != 8000) {
        Close();
        return Result::RateNotSupported;
    }
    m_dwDataRead = 0;
    return Result::Ok;
}

qint64 CWaveReader::Read(char* pBuffer, qint64 nMax)
{
    if (!m_file.isOpen())
        return 0;
    const qint64 nLeft = static_cast<qint64>(m_dwDataSize) - m_dwDataRead;
    const qint64 n = m_file.read(pBuffer, std::min(nMax, nLeft));
    if (n <= 0)
        return 0;
    m_dwDataRead += static_cast<uint32_t>(n);
    return n;
}

void CWaveReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_dwDataSize = 0;
    m_dwDataRead = 0;
}

CWaveWriter::Result CWaveWriter::Create(const QString& strPath)
{
    m_file.setFileName(strPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result::CreateFailed;
    m_dwDataBytes = 0;
    char header[12 + 8 + 18 + 8] = {};
    char* p = header;
    std::memcpy(p, "RIFF", 4);
    std::memcpy(p + 8, "WAVE", 4);
    std::memcpy(p + 12, "fmt ", 4);
    qToLittleEndian<uint32_t>(18, p + 16);
    qToLittleEndian<uint16_t>(1, p + 20);      // PCM
    qToLittleEndian<uint16_t>(1, p + 22);      // mono
    qToLittleEndian<uint32_t>(8000, p + 24);   // samples per second
    qToLittleEndian<uint32_t>(16000, p + 28);  // bytes per second
    qToLittleEndian<uint16_t>(2, p + 32);      // block align
    qToLittleEndian<uint16_t>(16, p + 34);     // bits per sample
    qToLittleEndian<uint16_t>(0, p + 36);      // extra size
    std::memcpy(p + 38, "data", 4);
    if (m_file.write(header, sizeof header) != static_cast<qint64>(sizeof header)) {
        m_file.close();
        return Result::WriteFailed;
    }
    return Result::Ok;
}

bool CWaveWriter::Write(const int16_t* pSamples, int nCount)
{
    if (!m_file.isOpen() || nCount < 0)
        return false;
    QByteArray bytes(nCount * 2, Qt::Uninitialized);
    for (int i = 0; i < nCount; ++i)
        qToLittleEndian<int16_t>(pSamples[i], bytes.data() + 2 * i);
    if (m_file.write(bytes) != bytes.size())
        return false;
    m_dwDataBytes += static_cast<uint32_t>(bytes.size());
    return true;
}

bool CWaveWriter::Close()
{
    if (!m_file.isOpen())
        return false;
    char size[4];
    bool bOk = true;
    qToLittleEndian<uint32_t>(4 + 8 + 18 + 8 + m_dwDataBytes, size);
    bOk = bOk && m_file.seek(4) && m_file.write(size, 4) == 4;
    qToLittleEndian<uint32_t>(m_dwDataBytes, size);
    bOk = bOk && m_file.seek(42) && m_file.write(size, 4) == 4;
    m_file.close();
    return bOk;
}
