#include "rig/connect/SerialPortEnum.h"

#include "rig/connect/EmulatedPortFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString ReadAttribute(const QString& strFolder, const char* pszName)
{
    QFile file(strFolder + QLatin1Char('/') + QLatin1String(pszName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(512)).trimmed();
}

// The USB device above a tty's device folder (the folder that holds idVendor), or empty.
QString UsbDeviceFolder(const QString& strDevice)
{
    QString strFolder = strDevice;
    for (int i = 0; i < 4 && !strFolder.isEmpty(); ++i) {
        if (QFileInfo::exists(strFolder + QStringLiteral("/idVendor")))
            return strFolder;
        const QString strParent = QFileInfo(strFolder).path();
        if (strParent == strFolder)
            break;
        strFolder = strParent;
    }
    return {};
}

// The decimal number that starts at nPos, 0 when no digit stands there.
qulonglong NumberAt(const QString& str, qsizetype nPos)
{
    qulonglong n = 0;
    for (; nPos < str.size() && str.at(nPos).isDigit(); ++nPos)
        n = n * 10 + static_cast<qulonglong>(str.at(nPos).digitValue());
    return n;
}

}  // namespace

SerialPortSources DefaultSerialPortSources()
{
    SerialPortSources sources;
    sources.strEmulatedFolder = EmulatedPortFolder();
    return sources;
}

int EnumerateSerialPorts(QStringList& lstDescriptions, QStringList& lstLocations, QStringList& lstPorts,
                         QStringList& lstManufacturers, bool bPresentOnly, const SerialPortSources& sources)
{
    static const QRegularExpression reName(QStringLiteral("^tty(S|USB|ACM)[0-9]+$"));
    const QStringList lstTtys = QDir(sources.strSysClassTty).entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& strTty : lstTtys) {
        if (!reName.match(strTty).hasMatch())
            continue;
        const QString strClassEntry = sources.strSysClassTty + QLatin1Char('/') + strTty;
        const QFileInfo device(strClassEntry + QStringLiteral("/device"));
        if (!device.exists())
            continue;  // a virtual terminal, not a port
        const QString strDevice = device.canonicalFilePath();
        QString strDescription, strLocation, strManufacturer;
        if (strTty.startsWith(QLatin1String("ttyS"))) {
            // The 8250 driver lists every possible port; type 0 means no UART answered.
            const bool bPresent = ReadAttribute(strClassEntry, "type").toInt() != 0;
            if (bPresentOnly && !bPresent)
                continue;
            strDescription = QStringLiteral("Communications Port");
            strLocation = QFileInfo(strDevice).fileName();
        } else {
            const QString strUsb = UsbDeviceFolder(strDevice);
            if (strUsb.isEmpty()) {
                strDescription = QStringLiteral("Serial device");
                strLocation = QFileInfo(strDevice).fileName();
            } else {
                strDescription = ReadAttribute(strUsb, "product");
                strManufacturer = ReadAttribute(strUsb, "manufacturer");
                strLocation = QStringLiteral("USB %1 (%2:%3").arg(QFileInfo(strUsb).fileName(), ReadAttribute(strUsb, "idVendor"),
                                                                   ReadAttribute(strUsb, "idProduct"));
                const QString strSerial = ReadAttribute(strUsb, "serial");
                strLocation += strSerial.isEmpty() ? QStringLiteral(")") : QStringLiteral(", serial %1)").arg(strSerial);
                if (strDescription.isEmpty())
                    strDescription = strTty.startsWith(QLatin1String("ttyACM")) ? QStringLiteral("USB modem")
                                                                                : QStringLiteral("USB serial port");
            }
        }
        lstPorts.append(sources.strDevFolder + QLatin1Char('/') + strTty);
        lstDescriptions.append(strDescription);
        lstManufacturers.append(strManufacturer);
        lstLocations.append(strLocation);
    }

    // The emulated ports: known only by their links, listed as generic ports.
    if (!sources.strEmulatedFolder.isEmpty()) {
        const QFileInfoList lstLinks = QDir(sources.strEmulatedFolder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& link : lstLinks) {
            if (!link.isSymLink() || !link.exists())
                continue;  // a link whose port has gone
            const QString strName = link.absoluteFilePath();
            if (strName.trimmed().isEmpty() || lstPorts.contains(strName))
                continue;
            lstPorts.append(strName);
            lstDescriptions.append(QStringLiteral("Generic (%1)").arg(strName));
            lstLocations.append(link.symLinkTarget());
            lstManufacturers.append(QString());
        }
    }
    return static_cast<int>(lstPorts.size());
}

void SortSerialPorts(QStringList& lstDescriptions, QStringList& lstLocations, QStringList& lstPorts,
                     QStringList& lstManufacturers)
{
    auto fnSwap = [&](qsizetype a, qsizetype c) {
        for (QStringList* pList : {&lstDescriptions, &lstLocations, &lstPorts, &lstManufacturers}) {
            if (a < pList->size() && c < pList->size())
                pList->swapItemsAt(a, c);
        }
    };
    qsizetype a = 0;
    while (a < lstPorts.size()) {
        if (lstPorts.at(a).size() <= 2) {
            for (QStringList* pList : {&lstDescriptions, &lstLocations, &lstPorts, &lstManufacturers}) {
                if (a < pList->size())
                    pList->removeAt(a);
            }
            continue;
        }
        for (qsizetype c = a + 1; c < lstPorts.size(); ++c) {
            const QString& strA = lstPorts.at(a);
            const QString& strC = lstPorts.at(c);
            qsizetype i = 0;
            while (i < strC.size() && i < strA.size() && !strC.at(i).isDigit() && strC.at(i) == strA.at(i))
                ++i;
            if (i >= strC.size())
                continue;  // name c ended during the walk
            // Only the numbers of names with the same prefix are compared.
            if (!strC.at(i).isDigit() || (i < strA.size() && !strA.at(i).isDigit()))
                continue;
            if (NumberAt(strC, i) < NumberAt(strA, i))
                fnSwap(a, c);
        }
        ++a;
    }
}
