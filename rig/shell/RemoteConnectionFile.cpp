#include "rig/shell/RemoteConnectionFile.h"

#include "platform/CodePage.h"
#include "station/core/TextProtection.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

QString ProtectRemotePassword(const QString& strPassword)
{
    QString strResult;
    ProtectText(strPassword, strResult, kRemotePasswordLabel);
    return strResult;
}

QString OpenRemotePassword(const QString& strStored)
{
    QString strPassword;
    if (UnprotectText(strStored, QString(kRemotePasswordLabel), strPassword))
        return strPassword;
    return strStored;
}

bool SaveRemoteConnection(const QString& strPath, const SRemoteConnection& connection, QString& strError)
{
    const QString strRule(60, '#');
    const QStringList lstLines = {
        strRule,
        "#",
        "#   Zelvane by ZLVLLC",
        "#",
        "#   Contents ..: Remote connection",
        "#   Created ...: " + QLocale::c().toString(QDateTime::currentDateTime(), "ddd MMM d HH:mm:ss yyyy"),
        "#",
        strRule,
        "#",
        "100 " + connection.strAddress,
        "101 " + connection.strPort,
        "102 " + connection.strUser,
        "103 " + ProtectRemotePassword(connection.strPassword),
        "104 " + connection.strRadioPort,
        "#",
        strRule,
    };
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = file.errorString();
        return false;
    }
    file.write(platform::StringToAnsi(lstLines.join("\r\n")));
    if (!file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}

bool LoadRemoteConnection(const QString& strPath, SRemoteConnection& connection, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = file.errorString();
        return false;
    }
    QString strText = platform::AnsiToString(file.readAll());
    strText.remove('\n');
    SRemoteConnection loaded = connection;
    for (const QString& strLine : strText.split('\r')) {
        bool bOk = false;
        const int nCode = strLine.left(3).toInt(&bOk);
        if (!bOk || nCode < 100 || nCode > 104)
            continue;
        const QString strValue = strLine.mid(4);
        switch (nCode) {
        case 100: loaded.strAddress = strValue; break;
        case 101: loaded.strPort = strValue; break;
        case 102: loaded.strUser = strValue; break;
        case 103: loaded.strPassword = OpenRemotePassword(strValue); break;
        case 104: loaded.strRadioPort = strValue; break;
        default: break;
        }
    }
    connection = loaded;
    return true;
}
