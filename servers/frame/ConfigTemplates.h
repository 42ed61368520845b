#pragma once

// The built-in templates of the servers' configuration files (ZLVRemoteSvr.cfg and
// ZLVSerialPortSvr.cfg in the server data folder), written when a file is missing and
// never over an existing one: UTF-16LE text with its byte-order mark, CR LF between lines.
// Comment lines explain the TOKEN = VALUE form and the tokens; the only settings are the
// default port and the welcome text, so a fresh file defines no user.

#include <QString>

namespace servers {

enum class EServer { Remote, SerialPort };

QString ConfigFileName(EServer eServer);
QString ConfigTemplate(EServer eServer);
// Writes the template when the file is missing. False with the reason when it cannot.
bool WriteConfigTemplateIfMissing(EServer eServer, const QString& strPath, QString& strError);

}  // namespace servers
