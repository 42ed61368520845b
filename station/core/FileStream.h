#pragma once

#include "station/core/Stream.h"

#include <QString>
#include <cstdint>

namespace ifc {

class CIfcFileException;

// The mode word of CFileStream::Open (only the low 16 bits count):
//   bits 0-1   access: 0 read, 1 write, 2 read and write (3 is invalid)
//   bits 4-7   sharing: 0x00/0x10 none, 0x20 others may read, 0x30 others may write,
//              0x40 others may read and write (above 0x40 is invalid)
//   bits 8-15  0xFF = create: create or truncate, open for reading and writing; the low
//              byte then gives only the sharing, and a low byte of 0xFF means none.
namespace FileOpenMode {
constexpr uint32_t Read = 0x0000;
constexpr uint32_t Write = 0x0001;
constexpr uint32_t ReadWrite = 0x0002;
constexpr uint32_t ShareExclusive = 0x0010;
constexpr uint32_t ShareDenyWrite = 0x0020;  // others may read
constexpr uint32_t ShareDenyRead = 0x0030;   // others may write
constexpr uint32_t ShareDenyNone = 0x0040;   // others may read and write
constexpr uint32_t Create = 0xFF00;
}  // namespace FileOpenMode

// A file as a byte stream.
//
// Sharing is carried out with advisory whole-file locks (flock), taken without waiting
// when the file is opened and held until it is closed: an open that lets nobody else in
// (sharing none), or that writes while letting others only read, takes the exclusive
// lock; every other open takes the shared lock. An open that the lock refuses fails with
// the Windows sharing-violation error (32). The locks bind only programs that lock too
// (all of this suite's file streams do); they are per open, so two streams of one
// process exclude each other as two programs would. Shared locks cannot tell readers
// from writers, so two opens that each let the other only read are both admitted.
//
// Errors are reported as Windows error numbers through platform::SetLastErrorCode.
class CFileStream : public CStream {
public:
    CFileStream() = default;
    ~CFileStream() override;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // Closes an open file, then opens strFileName with the mode word. On failure, when
    // pError is given, it is filled (file name, cause, Windows error number), not thrown.
    // m_strFileName holds the path afterwards in every case.
    bool Open(const QString& strFileName, uint32_t nMode, CIfcFileException* pError = nullptr);

    // Bytes transferred; 0 when the system call fails.
    int Read(void* pBuffer, int nCount) override;
    int Write(const void* pBuffer, int nCount) override;
    // The new position; -1 on error.
    int64_t Seek(int64_t nOffset, int nOrigin) override;
    // Sets the end of the file at nSize (the position moves there); throws
    // CIfcFileException when the system refuses.
    void SetSize(int64_t nSize) override;

    bool IsOpen() const { return m_hFile >= 0; }
    const QString& GetFileName() const { return m_strFileName; }

private:
    void Close();

    QString m_strFileName;
    int m_hFile = -1;  // file descriptor; -1 while closed
};

}  // namespace ifc
