#include "platform/RuntimeFolder.h"

#include <QStandardPaths>

namespace platform {

QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace platform
