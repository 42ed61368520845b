#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The Windows system message table for the error numbers this suite meets: the Win32
// errors that its file, pipe, module and network code reports (and that
// platform::WinErrorFromErrno produces) and the Windows Sockets errors. Messages are the
// system's texts as FormatMessage gives them: ending in "\r\n", with %1 ... %5 where the
// system inserts texts.

// The raw message of nCode; false when the table has none.
bool LookupSystemMessage(uint32_t nCode, QString& strMessage);

// Fills the inserts of a message: %1 to %99 take astrInserts[n - 1] (missing ones are
// empty), "%%" gives "%", "%n" a line break "\r\n", "%0" ends the message.
QString ExpandMessageInserts(const QString& strMessage, const QStringList& astrInserts);
