#include "station/core/Archive.h"

#include "platform/CodePage.h"
#include "station/core/FrameworkException.h"
#include "station/core/IfcException.h"

#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr int ReadAheadSize = 4096;
}

CArchive::CArchive(ifc::CStream& stream, Mode eMode) : m_stream(stream), m_eMode(eMode)
{
}

void CArchive::Write(const void* pData, int64_t nCount)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::ReadOnly);
    const auto* pBytes = static_cast<const char*>(pData);
    while (nCount > 0) {
        const int nChunk = static_cast<int>(std::min<int64_t>(nCount, INT_MAX));
        if (m_stream.Write(pBytes, nChunk) != nChunk)
            ifc::ThrowStreamException(QStringLiteral("Stream write error."));
        pBytes += nChunk;
        nCount -= nChunk;
    }
}

int64_t CArchive::ReadSome(void* pData, int64_t nCount)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::WriteOnly);
    auto* pBytes = static_cast<char*>(pData);
    int64_t nDone = 0;
    // First what the read-ahead holds.
    const int64_t nBuffered = std::min<int64_t>(nCount, m_abyBuffer.size() - m_nBufferPos);
    if (nBuffered > 0) {
        std::memcpy(pBytes, m_abyBuffer.constData() + m_nBufferPos, static_cast<size_t>(nBuffered));
        m_nBufferPos += nBuffered;
        nDone = nBuffered;
    }
    if (nDone == nCount)
        return nDone;
    if (nCount - nDone >= ReadAheadSize) {
        // Large blocks go straight into the caller's memory.
        while (nDone < nCount) {
            const int nChunk = static_cast<int>(std::min<int64_t>(nCount - nDone, INT_MAX));
            const int nRead = m_stream.Read(pBytes + nDone, nChunk);
            if (nRead <= 0)
                break;
            nDone += nRead;
        }
        return nDone;
    }
    m_abyBuffer.resize(ReadAheadSize);
    const int nRead = m_stream.Read(m_abyBuffer.data(), ReadAheadSize);
    m_abyBuffer.resize(std::max(nRead, 0));
    m_nBufferPos = 0;
    const int64_t nMore = std::min<int64_t>(nCount - nDone, m_abyBuffer.size());
    std::memcpy(pBytes + nDone, m_abyBuffer.constData(), static_cast<size_t>(nMore));
    m_nBufferPos = nMore;
    return nDone + nMore;
}

void CArchive::Read(void* pData, int64_t nCount)
{
    if (nCount > 0 && ReadSome(pData, nCount) != nCount)
        throw CArchiveException(CArchiveException::EndOfFile);
}

int64_t CArchive::GetRemaining()
{
    const int64_t nPosition = m_stream.Seek(0, ifc::CStream::FromCurrent);
    if (nPosition < 0)
        return -1;
    const int64_t nSize = m_stream.GetSize();
    if (nSize < 0)
        return -1;
    return std::max<int64_t>(nSize - nPosition, 0) + (m_abyBuffer.size() - m_nBufferPos);
}

template <typename T>
CArchive& CArchive::WriteValue(T value)
{
    char achBytes[sizeof(T)];
    qToLittleEndian(value, achBytes);
    Write(achBytes, sizeof(T));
    return *this;
}

template <typename T>
CArchive& CArchive::ReadValue(T& value)
{
    char achBytes[sizeof(T)];
    Read(achBytes, sizeof(T));
    value = qFromLittleEndian<T>(achBytes);
    return *this;
}

void CArchive::WriteCount(uint32_t nCount)
{
    if (nCount < 0xFFFF) {
        *this << static_cast<uint16_t>(nCount);
    } else {
        *this << static_cast<uint16_t>(0xFFFF);
        *this << nCount;
    }
}

uint32_t CArchive::ReadCount()
{
    uint16_t nShort = 0;
    *this >> nShort;
    if (nShort != 0xFFFF)
        return nShort;
    uint32_t nCount = 0;
    *this >> nCount;
    return nCount;
}

void CArchive::WriteString(const QString& strText)
{
    const auto nLength = static_cast<uint32_t>(strText.size());
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFE);
    if (nLength < 0xFF) {
        *this << static_cast<uint8_t>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(nLength);
    } else {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << nLength;
    }
    QByteArray abyUnits(static_cast<qsizetype>(nLength) * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(strText.utf16(), strText.size(), abyUnits.data());
    Write(abyUnits.constData(), abyUnits.size());
}

QString CArchive::ReadString()
{
    bool bWide = false;
    uint8_t nByte = 0;
    uint16_t nWord = 0;
    uint32_t nLength = 0;
    *this >> nByte;
    if (nByte < 0xFF) {
        nLength = nByte;
    } else {
        *this >> nWord;
        if (nWord == 0xFFFE) {
            bWide = true;
            *this >> nByte;
            if (nByte < 0xFF)
                nLength = nByte;
            else
                *this >> nWord;
        }
        if (nByte == 0xFF) {
            if (nWord < 0xFFFF) {
                nLength = nWord;
            } else {
                *this >> nLength;
                if (nLength == 0xFFFFFFFF)
                    throw CArchiveException(CArchiveException::BadIndex);
            }
        }
    }
    const int64_t nBytes = static_cast<int64_t>(nLength) * (bWide ? 2 : 1);
    const int64_t nRemaining = GetRemaining();
    if (nRemaining >= 0 && nBytes > nRemaining)
        throw CArchiveException(CArchiveException::EndOfFile);
    QByteArray abyData(static_cast<qsizetype>(nBytes), Qt::Uninitialized);
    Read(abyData.data(), nBytes);
    if (!bWide)
        return platform::AnsiToString(abyData);
    QString strText(static_cast<qsizetype>(nLength), Qt::Uninitialized);
    qFromLittleEndian<char16_t>(abyData.constData(), nLength, strText.data());
    return strText;
}

template CArchive& CArchive::WriteValue<uint8_t>(uint8_t);
template CArchive& CArchive::WriteValue<uint16_t>(uint16_t);
template CArchive& CArchive::WriteValue<uint32_t>(uint32_t);
template CArchive& CArchive::WriteValue<int32_t>(int32_t);
template CArchive& CArchive::WriteValue<int64_t>(int64_t);
template CArchive& CArchive::WriteValue<double>(double);
template CArchive& CArchive::ReadValue<uint8_t>(uint8_t&);
template CArchive& CArchive::ReadValue<uint16_t>(uint16_t&);
template CArchive& CArchive::ReadValue<uint32_t>(uint32_t&);
template CArchive& CArchive::ReadValue<int32_t>(int32_t&);
template CArchive& CArchive::ReadValue<int64_t>(int64_t&);
template CArchive& CArchive::ReadValue<double>(double&);
