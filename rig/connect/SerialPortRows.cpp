#include "rig/connect/SerialPortRows.h"

#include <QFileInfo>

QList<SerialPortRow> BuildSerialPortRows(bool bPresentOnly, const SerialPortSources& sources)
{
    QStringList lstDescriptions, lstLocations, lstPorts, lstMakers;
    EnumerateSerialPorts(lstDescriptions, lstLocations, lstPorts, lstMakers, bPresentOnly, sources);
    SortSerialPorts(lstDescriptions, lstLocations, lstPorts, lstMakers);
    QList<SerialPortRow> lstRows;
    for (int n = 1; n <= 255; ++n) {
        const QString strName = QStringLiteral("COM%1").arg(n);
        for (qsizetype i = 0; i < lstPorts.size(); ++i) {
            if (QFileInfo(lstPorts.at(i)).fileName() != strName)
                continue;
            lstRows.append({lstPorts.at(i), lstMakers.value(i), lstLocations.value(i), lstDescriptions.value(i), n, true});
            for (QStringList* pList : {&lstDescriptions, &lstLocations, &lstPorts, &lstMakers})
                pList->removeAt(i);
            break;
        }
    }
    for (qsizetype i = 0; i < lstPorts.size(); ++i)
        lstRows.append({lstPorts.at(i), QString(), lstLocations.value(i), lstDescriptions.value(i), 0, false});
    return lstRows;
}
