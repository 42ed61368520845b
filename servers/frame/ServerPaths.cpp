#include "servers/frame/ServerPaths.h"

#include "platform/LastError.h"
#include "station/core/MyDateTime.h"
#include "station/core/SystemMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace servers {

QString CommonDataFolder()
{
    const QString strDir = qEnvironmentVariable("ZLV_COMMON_DATA_DIR");
    return strDir.isEmpty() ? QStringLiteral("/var/lib/zelvane") : strDir;
}

QString ServerDataFolder()
{
    const QString strFolder = CommonDataFolder() + "/ZLVLLC";
    if (!QDir().mkpath(strFolder))
        return QString();
    QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup);
    return strFolder;
}

QString SystemErrorText(uint32_t nCode)
{
    QString strText;
    if (!LookupSystemMessage(nCode, strText))
        return QString::asprintf("Error%08X", nCode);
    while (strText.endsWith('\n') || strText.endsWith('\r') || strText.endsWith(' '))
        strText.chop(1);
    return strText.left(255);
}

QString ErrnoText(int nErrno)
{
    return SystemErrorText(platform::WinErrorFromErrno(nErrno));
}

QString TimeText()
{
    return FormatNowLocal();
}

}  // namespace servers
