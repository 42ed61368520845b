#pragma once

// The computer's network identity as the "IP Server" dialog shows it: lines joined by
// "\r\n": "Network name", "------------", the host name, an empty line; when the host has
// aliases "Aliases", "-------", one "Name %d = %s\n" per alias (numbered from 1) and an
// empty line; when it has addresses "Addresses", "---------" and one dotted IPv4 address
// per line. Empty when the host name cannot be read or resolved.

#include <QString>

QString HostInformationText();
