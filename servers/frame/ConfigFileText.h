#pragma once

// The lines of an older-style server configuration file, as the remote server and the rig
// program's import both read it. The file is 8-bit text (Windows-1252), or UTF-16LE when
// it starts with the byte-order mark FF FE. Lines end at '\n'; a line longer than 511
// characters is split into pieces of 511, as a reader with a 511-character buffer does.

#include <QByteArray>
#include <QStringList>

namespace servers {

QStringList ConfigFileLines(const QByteArray& abyFile);

}  // namespace servers
