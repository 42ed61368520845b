#pragma once

// The serial-port server's configuration file ZLVSerialPortSvr.cfg in the server data
// folder, written from the built-in template when missing (servers/frame/ConfigTemplates.h). Lines of "key = value": the key
// is everything before the first " = " (trailing white space removed, kept in lower case;
// leading blanks stay part of it), the value everything after it; trailing white space of
// the line is removed; empty lines and "#" lines are comments. The file is UTF-8 (with or
// without its byte-order mark) or UTF-16LE with its byte-order mark. Lines longer than 511
// characters are read in pieces of 511.
//
// Keys: PORT (default 7806), USER1 ... USER20 ("name,password[,options]"; a password
// written by the hub's editor is stored hashed, see servers/frame/ServerPassword.h), COM
// (the ports offered), WELCOME, and com<n> (the device behind COM<n>, default
// /dev/ttyS<n-1>).

#include "servers/frame/ConfigMap.h"

#include <QString>

namespace servers {

// The server's system-wide key (stand-in for HKEY_LOCAL_MACHINE): the service settings and
// the count of framed messages.
constexpr const char* kSerialServerKey = "SOFTWARE\\Amateur Radio\\Zelvane\\SerialPortSvr";

QString SerialConfigPath();
// The built-in template written when the file is missing.
QString SerialConfigTemplate();
// Fills the table; true when the file was read.
bool LoadServerConfig(ConfigMap& map);
void ParseSerialConfigText(const QString& strText, ConfigMap& map);

}  // namespace servers
