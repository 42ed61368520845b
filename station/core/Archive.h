#pragma once

#include "station/core/Stream.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The framework's archive: binary serialisation to or from a stream, little-endian.
//
// Encodings shared by every file that is written through it:
//   integers, reals     little-endian, their natural size (a date is an 8-byte double)
//   count               u16 when below 0xFFFF; otherwise u16 0xFFFF followed by u32 count
//   string              [FF FE FF when the characters are UTF-16] then the length in
//                       characters: u8 when below 0xFF; else FF + u16 when below 0xFFFE;
//                       else FF + u16 FFFF + u32; then the characters (UTF-16LE code units,
//                       or bytes in the ANSI code page when the FF FE FF tag is absent).
//                       Strings are always written as UTF-16.
//
// Reading past the end throws CArchiveException(EndOfFile); a stream that takes fewer
// bytes than written throws ifc::CIfcStreamException("Stream write error.").
class CArchive {
public:
    enum Mode { Load, Store };

    CArchive(ifc::CStream& stream, Mode eMode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_eMode == Load; }
    bool IsStoring() const { return m_eMode == Store; }

    // Raw bytes. Read throws EndOfFile when fewer than nCount bytes are left.
    void Write(const void* pData, int64_t nCount);
    void Read(void* pData, int64_t nCount);
    // Reads up to nCount bytes and returns how many were read (no exception).
    int64_t ReadSome(void* pData, int64_t nCount);

    // Bytes left between the reading position and the end of the stream; -1 when the
    // stream cannot tell. Loaders check counts against it before allocating.
    int64_t GetRemaining();

    void WriteCount(uint32_t nCount);
    uint32_t ReadCount();

    void WriteString(const QString& strText);
    QString ReadString();

    CArchive& operator<<(uint8_t n) { return WriteValue(n); }
    CArchive& operator<<(uint16_t n) { return WriteValue(n); }
    CArchive& operator<<(uint32_t n) { return WriteValue(n); }
    CArchive& operator<<(int32_t n) { return WriteValue(n); }
    CArchive& operator<<(int64_t n) { return WriteValue(n); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator>>(uint8_t& n) { return ReadValue(n); }
    CArchive& operator>>(uint16_t& n) { return ReadValue(n); }
    CArchive& operator>>(uint32_t& n) { return ReadValue(n); }
    CArchive& operator>>(int32_t& n) { return ReadValue(n); }
    CArchive& operator>>(int64_t& n) { return ReadValue(n); }
    CArchive& operator>>(double& d) { return ReadValue(d); }

private:
    template <typename T>
    CArchive& WriteValue(T value);
    template <typename T>
    CArchive& ReadValue(T& value);

    ifc::CStream& m_stream;
    Mode m_eMode;
    // Read-ahead while loading: bytes [m_nBufferPos, m_abyBuffer.size()) are not yet used.
    QByteArray m_abyBuffer;
    qsizetype m_nBufferPos = 0;
};
