#include "rig/connect/EmulatedPortFolder.h"

#include "platform/RuntimeFolder.h"

QString EmulatedPortFolder()
{
    return platform::PrivateRuntimeFolder(QStringLiteral("zelvane-ports"));
}
