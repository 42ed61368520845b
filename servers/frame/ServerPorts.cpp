#include "servers/frame/ServerPorts.h"

#include "platform/RegistryKey.h"
#include "servers/frame/SerialDevice.h"

namespace servers {

QString ConfiguredDevice(const ConfigMap& mapConfig, int nCom)
{
    const QString strDevice = Lookup(mapConfig, QString("com%1").arg(nCom)).trimmed();
    return strDevice.isEmpty() ? QString("/dev/ttyS%1").arg(nCom - 1) : strDevice;
}

QStringList OfferedPorts(const ConfigMap& mapConfig)
{
    QStringList lstPorts;
    QString strConfigured = Lookup(mapConfig, "COM");
    if (!strConfigured.isEmpty()) {
        strConfigured.remove(' ');
        lstPorts = strConfigured.split(',');
    } else {
        for (int n = 1; n <= 255; ++n)
            if (CSerialDevice::Exists(ConfiguredDevice(mapConfig, n)))
                lstPorts.append(QString("COM%1").arg(n));
    }
    if (lstPorts.isEmpty())
        lstPorts = {"COM1", "COM2", "COM3", "COM4"};
    return lstPorts;
}

void CountServiceMessage(const char* pszServerKey)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, pszServerKey) != 0)
        return;
    uint32_t nCount = 0;
    if (key.QueryDWord("ServiceMessageCount", nCount) != 0)
        nCount = 0;
    key.SetDWord("ServiceMessageCount", nCount + 1);
}

}  // namespace servers
