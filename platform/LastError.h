#pragma once

#include <cstdint>

namespace platform {

// The calling thread's last-error code, as the Windows functions set it: several
// operations report their failure reason through it (2 file not found, 13 invalid data, ...).
uint32_t GetLastErrorCode();
void SetLastErrorCode(uint32_t nCode);

// Windows error numbers the suite sets and reads.
namespace WinError {
constexpr uint32_t Success = 0;
constexpr uint32_t FileNotFound = 2;
constexpr uint32_t PathNotFound = 3;
constexpr uint32_t AccessDenied = 5;
constexpr uint32_t InvalidHandle = 6;
constexpr uint32_t InvalidData = 13;
constexpr uint32_t SharingViolation = 32;
constexpr uint32_t HandleDiskFull = 39;
constexpr uint32_t InvalidParameter = 87;
constexpr uint32_t DiskFull = 112;
constexpr uint32_t InvalidName = 123;
constexpr uint32_t AlreadyExists = 183;
constexpr uint32_t MoreData = 234;
constexpr uint32_t KeyDeleted = 1018;
constexpr uint32_t ClassAlreadyExists = 1410;
constexpr uint32_t NoSystemResources = 1450;
constexpr uint32_t UnsupportedType = 1630;
}  // namespace WinError

// Maps a POSIX errno value to the nearest Windows error number, so code that keeps
// Windows error numbers in files, logs and messages gets the same numbers here.
uint32_t WinErrorFromErrno(int nErrno);

}  // namespace platform
