#pragma once

// What both port servers tell clients about the station's serial ports, and the count of
// framed messages both keep in their registry key.

#include "servers/frame/ConfigMap.h"

#include <QString>
#include <QStringList>

namespace servers {

// The device of port COM<nCom>: the configuration's "com<n>" entry, else /dev/ttyS<n-1>.
QString ConfiguredDevice(const ConfigMap& mapConfig, int nCom);

// The ports offered to clients: the configuration's "COM" list (spaces removed, split on
// commas), else every COM1..COM255 whose device exists, else COM1 to COM4.
QStringList OfferedPorts(const ConfigMap& mapConfig);

// Adds one to "ServiceMessageCount" under the server's machine-wide key (the caller
// serialises calls); nothing happens when the key cannot be created.
void CountServiceMessage(const char* pszServerKey);

}  // namespace servers
