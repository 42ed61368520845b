#include "platform/RuntimeFolder.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString PrivateRuntimeFolder(const QString& strName)
{
    const QString strRuntime = RuntimeFolder();
    if (strRuntime.isEmpty())
        return {};
    const QString strFolder = strRuntime + QLatin1Char('/') + strName;
    const QByteArray abyFolder = QFile::encodeName(strFolder);
    if (::mkdir(abyFolder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(abyFolder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 0077) != 0 && ::chmod(abyFolder.constData(), 0700) != 0)
        return {};
    return strFolder;
}

}  // namespace platform
