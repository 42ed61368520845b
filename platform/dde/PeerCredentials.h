#pragma once

#include <QtGlobal>

namespace platform {

// True when the process at the other end of the connected local socket runs as this
// process's user.
bool PeerIsSameUser(qintptr fd);

}  // namespace platform
