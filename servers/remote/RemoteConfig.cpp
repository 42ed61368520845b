#include "servers/remote/RemoteConfig.h"

#include "platform/RegistryKey.h"
#include "servers/frame/ConfigFileText.h"
#include "servers/frame/MultiString.h"
#include "servers/frame/ServerPaths.h"

#include <QFile>

namespace servers {

namespace {

bool ReadMultiString(const platform::CRegistryKey& key, const QString& strName, QStringList& lst)
{
    uint32_t nType = 0;
    QByteArray aby;
    if (key.QueryValue(strName, &nType, &aby) != 0 || nType != platform::RegType::MultiSz)
        return false;
    // The server reads each entry into a 4095-character buffer.
    lst = MultiStringEntries(aby);
    for (QString& strEntry : lst)
        strEntry.truncate(4095);
    return true;
}

QStringList ReadConfigFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ConfigFileLines(file.readAll());
}

}  // namespace

QString RemoteConfigPath()
{
    return ServerDataFolder() + "/" + kRemoteConfigFile;
}

void ParseConfigurationText(const QStringList& lstLines, ConfigMap& map)
{
    for (QString strLine : lstLines) {
        strLine = strLine.trimmed();
        if (strLine.isEmpty() || strLine.startsWith('#'))
            continue;
        strLine.replace('\t', ' ');
        const qsizetype nAt = strLine.indexOf(" = ");
        if (nAt < 0)
            continue;
        map.insert(strLine.left(nAt).trimmed().toLower(), strLine.mid(nAt + 3));
    }
}

void LoadRemoteConfiguration(ConfigMap& map)
{
    ParseConfigurationText(ReadConfigFile(RemoteConfigPath()), map);

    platform::CRegistryKey key;
    const bool bKey = key.Open(platform::RegistryRoot::LocalMachine, kRemoteServerKey, platform::RegAccess::Read) == 0;
    QStringList lst;
    if (bKey && ReadMultiString(key, "COMPorts", lst) && !lst.isEmpty())
        map.insert("com", lst.join(','));
    uint32_t nPort = 0;
    map.insert("port", bKey && key.QueryDWord("TCPPort", nPort) == 0 ? QString::number(nPort) : QString("7805"));
    lst.clear();
    if (bKey)
        ReadMultiString(key, "Users", lst);
    for (int k = 1; k <= lst.size(); ++k)
        map.insert(QString("user%1").arg(k), lst[k - 1]);
    for (qsizetype k = lst.size() + 1; k <= 20; ++k)
        map.insert(QString("user%1").arg(k), QString());
    QString strWelcome;
    map.insert("welcome", bKey && key.QueryString("Welcome", strWelcome) == 0 ? strWelcome.left(1023)
                                                                              : QString("Welcome to ZLV!"));
}

}  // namespace servers
