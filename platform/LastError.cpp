#include "platform/LastError.h"

#include <cerrno>

namespace platform {
namespace {
thread_local uint32_t t_nLastError = 0;
}

uint32_t GetLastErrorCode()
{
    return t_nLastError;
}

void SetLastErrorCode(uint32_t nCode)
{
    t_nLastError = nCode;
}

uint32_t WinErrorFromErrno(int nErrno)
{
    switch (nErrno) {
    case 0: return WinError::Success;
    case ENOENT: return WinError::FileNotFound;
    case ENOTDIR: return WinError::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return WinError::AccessDenied;
    case EBUSY:
    case ETXTBSY: return WinError::SharingViolation;
    case ENOSPC: return WinError::DiskFull;
    case ENAMETOOLONG: return 206;     // ERROR_FILENAME_EXCED_RANGE
    case EEXIST: return 80;            // ERROR_FILE_EXISTS
    case EMFILE:
    case ENFILE: return 4;             // ERROR_TOO_MANY_OPEN_FILES
    case EBADF: return WinError::InvalidHandle;
    case ENOMEM: return 8;             // ERROR_NOT_ENOUGH_MEMORY
    case EIO: return 1117;             // ERROR_IO_DEVICE
    case EINVAL: return WinError::InvalidParameter;
    case ENOTEMPTY: return 145;        // ERROR_DIR_NOT_EMPTY
    case ETIMEDOUT: return 1460;       // ERROR_TIMEOUT
    default: return 31;                // ERROR_GEN_FAILURE
    }
}

}  // namespace platform
