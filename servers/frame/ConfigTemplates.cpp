#include "servers/frame/ConfigTemplates.h"

#include "servers/frame/Utf16Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace servers {

QString ConfigFileName(EServer eServer)
{
    return eServer == EServer::Remote ? QStringLiteral("ZLVRemoteSvr.cfg") : QStringLiteral("ZLVSerialPortSvr.cfg");
}

QString ConfigTemplate(EServer eServer)
{
    const bool bRemote = eServer == EServer::Remote;
    const QString strName = bRemote ? "ZLV Remote Server" : "ZLV Serial Port Server";
    const QStringList lst{
        "#",
        "# " + strName + " configuration file",
        "#",
        "# Each setting is one line: TOKEN = VALUE (a blank on both sides of the \"=\").",
        "# Lines that begin with \"#\" are comments.",
        "#",
        "# COM      the serial ports that the server offers, separated by commas.",
        "#          Without COM the server offers every COM port of the computer.",
        "#COM = COM1,COM2,COM3,COM4",
        "#COM = COM1",
        "#",
        "# com<n>   the device behind COM<n> on this computer (default /dev/ttyS<n-1>).",
        "#com1 = /dev/ttyUSB0",
        "#",
        "# PORT     the TCP port on which the server listens; this is the default port.",
        bRemote ? "PORT = 7805" : "PORT = 7806",
        "#",
        "# USER1 to USER20   USERx = name,password,options",
        "#          User names and passwords ignore case; blanks at their ends are removed.",
        bRemote ? "#          Options are blank-separated tokens: NO_TX, NO_MACROS."
                : "#          Options are blank-separated tokens: RESTART (the user may restart the service).",
        "#USER1 = operator,password",
        bRemote ? "#USER2 = guest,password,NO_TX NO_MACROS" : "#USER2 = admin,password,RESTART",
        "#",
        "# WELCOME  the text sent after a login; \\n stands for a line break; up to 511",
        "#          characters on one line. Removing the line removes the message.",
        bRemote ? "WELCOME = Welcome to the ZLV Remote Access Server.\\n\\nPlease don't break anything!"
                : "WELCOME = Welcome to the ZLV Serial Port Server.\\n\\nPlease don't break anything!",
    };
    return lst.join("\r\n") + "\r\n";
}

bool WriteConfigTemplateIfMissing(EServer eServer, const QString& strPath, QString& strError)
{
    if (QFile::exists(strPath))
        return true;
    const QString strText = ConfigTemplate(eServer);
    const QByteArray aby = QByteArray("\xFF\xFE", 2) + Utf16LeBytes(strText);
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aby) != aby.size() || !file.commit()) {
        strError = file.errorString();
        return false;
    }
    QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return true;
}

}  // namespace servers
