#pragma once

// The remote server's configuration: the file ZLVRemoteSvr.cfg of "key = value" lines in
// the server data folder, overridden by the values that the rig program's remote-server
// settings dialog writes into the server key (system-wide settings, stand-in for
// HKEY_LOCAL_MACHINE "SOFTWARE\Amateur Radio\Zelvane\Remote"):
//
//   COMPorts  multi-string  one port name per entry          -> "com" (joined with ",")
//   TCPPort   DWORD         TCP port                         -> "port" (default "7805")
//   Users     multi-string  "name,password,options" entries  -> "user1", "user2", ...;
//                                                               users up to 20 emptied
//   Welcome   string        welcome text                     -> "welcome"
//                                                               (default "Welcome to ZLV!")
//
// The file is 8-bit text (Windows-1252) or UTF-16LE with its byte-order mark. Per line:
// blanks and line ends trimmed, empty lines and "#" comments skipped, tabs become blanks,
// the key is the text before the first " = " (trimmed, lower case), the value everything
// after it, unchanged. Keys are kept in lower case; a later assignment replaces an earlier
// one; keys are never removed by a reload.

#include "servers/frame/ConfigMap.h"

#include <QString>
#include <QStringList>

namespace servers {

constexpr const char* kRemoteServerKey = "SOFTWARE\\Amateur Radio\\Zelvane\\Remote";
constexpr const char* kRemoteConfigFile = "ZLVRemoteSvr.cfg";

QString RemoteConfigPath();
// Reads the file, then applies the registry values. Never fails.
void LoadRemoteConfiguration(ConfigMap& map);
// The lines of a configuration file's text into the map (the file part of the load).
void ParseConfigurationText(const QStringList& lstLines, ConfigMap& map);

}  // namespace servers
