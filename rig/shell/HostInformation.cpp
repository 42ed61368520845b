#include "rig/shell/HostInformation.h"

#include <QStringList>
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

QString HostInformationText()
{
    char aName[256] = {};
    if (gethostname(aName, sizeof aName - 1) != 0)
        return {};
    // The resolver's host entry, with its aliases; read on the user-interface thread only.
    const hostent* pHost = gethostbyname(aName);
    if (!pHost)
        return {};
    QStringList astrLines{QStringLiteral("Network name"), QStringLiteral("------------"), QString::fromLocal8Bit(aName),
                          QString()};
    if (pHost->h_aliases && pHost->h_aliases[0]) {
        astrLines << QStringLiteral("Aliases") << QStringLiteral("-------");
        for (int i = 0; pHost->h_aliases[i]; ++i)
            astrLines << QStringLiteral("Name %1 = %2\n").arg(i + 1).arg(QString::fromLocal8Bit(pHost->h_aliases[i]));
        astrLines << QString();
    }
    if (pHost->h_addrtype == AF_INET && pHost->h_addr_list && pHost->h_addr_list[0]) {
        astrLines << QStringLiteral("Addresses") << QStringLiteral("---------");
        for (int i = 0; pHost->h_addr_list[i]; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(pHost->h_addr_list[i]);
            astrLines << QStringLiteral("%1.%2.%3.%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
        }
    }
    return astrLines.join(QStringLiteral("\r\n"));
}
