#pragma once

#include <QString>

namespace zlvtest {

// Prepares the process for a test run before any Qt object exists: HOME, the
// XDG folders and the system-wide settings folder (ZLV_SYSCONF_DIR) all point
// into one fresh temporary folder, so no test touches the user's files.
// Returns that folder.
QString SetUpIsolatedEnvironment();

// The temporary folder made by SetUpIsolatedEnvironment.
QString TestRoot();

// The repository's root folder (for fixtures), from ZLV_SOURCE_DIR.
QString SourceDir();

// The build folder (for helper programs built with the tests), from ZLV_BINARY_DIR.
QString BinaryDir();

}  // namespace zlvtest
