#include "servers/serialport/SerialServerConfig.h"

#include "servers/frame/ConfigTemplates.h"
#include "servers/frame/ServerPaths.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace servers {

QString SerialConfigPath()
{
    return ServerDataFolder() + "/ZLVSerialPortSvr.cfg";
}

QString SerialConfigTemplate()
{
    return ConfigTemplate(EServer::SerialPort);
}

void ParseSerialConfigText(const QString& strText, ConfigMap& map)
{
    for (QString strLine : strText.split('\n')) {
        while (!strLine.isEmpty()) {
            QString strPiece = strLine.left(511);
            strLine.remove(0, strPiece.size());
            while (!strPiece.isEmpty() && strPiece.back().isSpace())
                strPiece.chop(1);
            if (strPiece.isEmpty() || strPiece.startsWith('#'))
                continue;
            const qsizetype nAt = strPiece.indexOf(" = ");
            if (nAt < 0)
                continue;
            QString strKey = strPiece.left(nAt);
            while (!strKey.isEmpty() && strKey.back().isSpace())
                strKey.chop(1);
            map.insert(strKey.toLower(), strPiece.mid(nAt + 3));
        }
    }
}

bool LoadServerConfig(ConfigMap& map)
{
    const QString strPath = SerialConfigPath();
    QString strError;
    WriteConfigTemplateIfMissing(EServer::SerialPort, strPath, strError);
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray aby = file.readAll();
    QString strText;
    if (aby.startsWith("\xFF\xFE")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16LE);
        strText = decoder(aby.mid(2));
    } else {
        strText = QString::fromUtf8(aby.startsWith("\xEF\xBB\xBF") ? aby.mid(3) : aby);
    }
    ParseSerialConfigText(strText, map);
    return true;
}

}  // namespace servers
