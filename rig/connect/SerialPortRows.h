#pragma once

// The rows of the connect dialog's "Serial Ports" page: ports named "COM" and a number
// first, by number (1 to 255), with their manufacturer, then every other port in list
// order without one.

#include "rig/connect/SerialPortEnum.h"

#include <QList>
#include <QString>

struct SerialPortRow {
    QString strPort;
    QString strManufacturer;
    QString strLocation;
    QString strDescription;
    int nItemData = 0;  // n for the port "COM<n>", 0 for others
    bool bIcon = false;  // the port-class icon (rows of "COM" ports)
};

// Enumerates (restricted to present ports when bPresentOnly), sorts and orders the rows.
// A port is "COM<n>" by the last part of its path (the emulated ports' links).
QList<SerialPortRow> BuildSerialPortRows(bool bPresentOnly, const SerialPortSources& sources = DefaultSerialPortSources());
