#pragma once

#include <QString>

namespace platform {

// The user's private folder for sockets, locks and other run-time files of the current
// session: XDG_RUNTIME_DIR (mode 0700), or the fallback Qt makes when that is not set.
// Empty when there is none.
QString RuntimeFolder();

}  // namespace platform
