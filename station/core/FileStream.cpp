#include "station/core/FileStream.h"

#include "platform/LastError.h"
#include "station/core/IfcException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ifc {
namespace {

// The Windows error number of a failed open: a missing file in an existing folder is
// "file not found", a missing folder on the way is "path not found".
uint32_t OpenErrorFromErrno(int nErrno, const QString& strFileName)
{
    if (nErrno == ENOENT && !QFileInfo(strFileName).absoluteDir().exists())
        return platform::WinError::PathNotFound;
    return platform::WinErrorFromErrno(nErrno);
}

}  // namespace

CFileStream::~CFileStream()
{
    Close();
}

void CFileStream::Close()
{
    if (m_hFile >= 0) {
        ::close(m_hFile);  // releases the lock as well
        m_hFile = -1;
    }
}

bool CFileStream::Open(const QString& strFileName, uint32_t nMode, CIfcFileException* pError)
{
    Close();
    m_strFileName.clear();

    const bool bCreate = ((nMode >> 8) & 0xFF) == 0xFF;
    const uint32_t nLow = nMode & 0xFF;
    const uint32_t nAccess = nLow & 0x03;
    const uint32_t nShare = (bCreate && nLow == 0xFF) ? 0x00 : (nLow & 0xF0);

    uint32_t nError = 0;
    if ((!bCreate && nAccess == 3) || nShare > 0x40) {
        nError = platform::WinError::InvalidParameter;
    } else {
        int nFlags = O_CLOEXEC;
        if (bCreate)
            nFlags |= O_RDWR | O_CREAT;  // truncated only once the lock is held
        else
            nFlags |= nAccess == 0 ? O_RDONLY : nAccess == 1 ? O_WRONLY : O_RDWR;
        const bool bWrites = bCreate || nAccess != 0;

        const QByteArray abyPath = QFile::encodeName(strFileName);
        int hFile = strFileName.isEmpty() ? -1 : ::open(abyPath.constData(), nFlags, 0666);
        if (hFile < 0) {
            nError = strFileName.isEmpty() ? platform::WinError::PathNotFound : OpenErrorFromErrno(errno, strFileName);
        } else {
            struct stat st {};
            const bool bSharesNothing = nShare <= 0x10;
            const bool bDeniesWriters = nShare == 0x20 && bWrites;
            const int nLock = (bSharesNothing || bDeniesWriters) ? LOCK_EX : LOCK_SH;
            if (::fstat(hFile, &st) != 0) {
                nError = platform::WinErrorFromErrno(errno);
            } else if (S_ISDIR(st.st_mode)) {
                nError = platform::WinError::AccessDenied;
            } else if (::flock(hFile, nLock | LOCK_NB) != 0) {
                nError = (errno == EWOULDBLOCK) ? platform::WinError::SharingViolation : platform::WinErrorFromErrno(errno);
            } else if (bCreate && ::ftruncate(hFile, 0) != 0) {
                nError = platform::WinErrorFromErrno(errno);
            }
            if (nError != 0)
                ::close(hFile);
            else
                m_hFile = hFile;
        }
    }

    m_strFileName = strFileName;
    if (nError != 0) {
        platform::SetLastErrorCode(nError);
        if (pError) {
            pError->m_strFileName = strFileName;
            pError->m_nOsError = static_cast<int>(nError);
            pError->m_nCause = OsErrorToCause(static_cast<int>(nError));
        }
        return false;
    }
    return true;
}

int CFileStream::Read(void* pBuffer, int nCount)
{
    if (m_hFile < 0) {
        platform::SetLastErrorCode(platform::WinError::InvalidHandle);
        return 0;
    }
    if (nCount <= 0 || !pBuffer)
        return 0;
    auto* pBytes = static_cast<char*>(pBuffer);
    int nDone = 0;
    while (nDone < nCount) {
        const ssize_t nRead = ::read(m_hFile, pBytes + nDone, static_cast<size_t>(nCount - nDone));
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            platform::SetLastErrorCode(platform::WinErrorFromErrno(errno));
            return 0;
        }
        if (nRead == 0)
            break;
        nDone += static_cast<int>(nRead);
    }
    return nDone;
}

int CFileStream::Write(const void* pBuffer, int nCount)
{
    if (m_hFile < 0) {
        platform::SetLastErrorCode(platform::WinError::InvalidHandle);
        return 0;
    }
    if (nCount <= 0 || !pBuffer)
        return 0;
    const auto* pBytes = static_cast<const char*>(pBuffer);
    int nDone = 0;
    while (nDone < nCount) {
        const ssize_t nWritten = ::write(m_hFile, pBytes + nDone, static_cast<size_t>(nCount - nDone));
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            // Writing through a stream opened for reading is "access denied".
            platform::SetLastErrorCode(errno == EBADF ? platform::WinError::AccessDenied : platform::WinErrorFromErrno(errno));
            return 0;
        }
        nDone += static_cast<int>(nWritten);
    }
    return nDone;
}

int64_t CFileStream::Seek(int64_t nOffset, int nOrigin)
{
    if (m_hFile < 0) {
        platform::SetLastErrorCode(platform::WinError::InvalidHandle);
        return -1;
    }
    int nWhence = SEEK_SET;
    switch (nOrigin) {
    case FromBeginning: nWhence = SEEK_SET; break;
    case FromCurrent: nWhence = SEEK_CUR; break;
    case FromEnd: nWhence = SEEK_END; break;
    default:
        platform::SetLastErrorCode(platform::WinError::InvalidParameter);
        return -1;
    }
    const off_t nPosition = ::lseek(m_hFile, static_cast<off_t>(nOffset), nWhence);
    if (nPosition < 0) {
        platform::SetLastErrorCode(platform::WinErrorFromErrno(errno));
        return -1;
    }
    return static_cast<int64_t>(nPosition);
}

void CFileStream::SetSize(int64_t nSize)
{
    uint32_t nError = 0;
    if (m_hFile < 0)
        nError = platform::WinError::InvalidHandle;
    else if (::lseek(m_hFile, static_cast<off_t>(nSize), SEEK_SET) < 0 || ::ftruncate(m_hFile, static_cast<off_t>(nSize)) != 0)
        nError = platform::WinErrorFromErrno(errno);
    if (nError != 0) {
        platform::SetLastErrorCode(nError);
        throw CIfcFileException(m_strFileName, OsErrorToCause(static_cast<int>(nError)), static_cast<int>(nError));
    }
}

}  // namespace ifc
