#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The "ANSI" code page of the programs' 8-bit texts and files: Windows-1252.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves undefined, map to
// the C1 control characters of the same value, as the Windows conversion does.
QString AnsiToString(const QByteArray& abyText);

// Characters that Windows-1252 cannot hold become "?", as the Windows conversion does.
QByteArray StringToAnsi(const QString& strText);

// ISO-8859-1, for the formats that fix it.
QByteArray StringToLatin1(const QString& strText);

}  // namespace platform
