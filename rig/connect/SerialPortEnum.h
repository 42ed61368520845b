#pragma once

// The computer's serial ports, as every port list of the rig program shows them: the
// kernel's serial devices (ttyS, ttyUSB, ttyACM) from sysfs with their USB maker, product
// and serial number where known, and the emulated ports that outside programs open.

#include <QString>
#include <QStringList>

// Where the enumeration looks; tests point these at a made-up tree.
struct SerialPortSources {
    QString strSysClassTty = QStringLiteral("/sys/class/tty");
    QString strDevFolder = QStringLiteral("/dev");
    // The folder of the emulated ports' links (EmulatedPortFolder()); empty: none.
    QString strEmulatedFolder;
};

// The default sources, with the emulated ports of this user.
SerialPortSources DefaultSerialPortSources();

// Appends one entry per port to the four parallel lists: description (the device's
// product text, or "Generic (%s)" with the port name for an emulated port), location (the
// parent device: bus position with the USB ids and serial number; the pseudo-terminal an
// emulated port leads to), port name (the device path) and manufacturer (may be empty).
// bPresentOnly leaves out built-in serial ports without hardware behind them. Returns
// the number of port names in the list.
int EnumerateSerialPorts(QStringList& lstDescriptions, QStringList& lstLocations, QStringList& lstPorts,
                         QStringList& lstManufacturers, bool bPresentOnly,
                         const SerialPortSources& sources = DefaultSerialPortSources());

// Reorders the four lists together: names of 2 characters or fewer go; names with the
// same prefix come in the order of their numbers ("ttyUSB2" before "ttyUSB10"); names
// whose prefixes differ keep their relative order.
void SortSerialPorts(QStringList& lstDescriptions, QStringList& lstLocations, QStringList& lstPorts,
                     QStringList& lstManufacturers);
