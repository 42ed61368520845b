#include "platform/dde/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool PeerIsSameUser(qintptr fd)
{
    struct ucred cred {};
    socklen_t nLength = sizeof(cred);
    if (fd < 0 || ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &nLength) != 0)
        return false;
    return cred.uid == ::geteuid();
}

}  // namespace platform
