#include "rig/shell/DDEMonitorRows.h"

#include "platform/CodePage.h"
#include "platform/dde/DDEServer.h"
#include "rig/shell/RadioDDEServer.h"

QList<QPair<QString, QString>> ReadDdeMonitorRows(platform::CDDEServer& server, const QString& strTopic)
{
    QList<QPair<QString, QString>> lstRows;
    for (const auto& [nItem, pszName] : CRadioDDEServer::kItemOrder) {
        Q_UNUSED(nItem);
        const QString strItem = QString::fromLatin1(pszName);
        QByteArray abyData;
        QString strValue;
        if (server.OnRequest(platform::kClipboardText, strTopic, strItem, abyData)) {
            const qsizetype nZero = abyData.indexOf('\0');
            strValue = platform::AnsiToString(nZero < 0 ? abyData : abyData.left(nZero));
        }
        lstRows.append({strItem, strValue});
    }
    return lstRows;
}
