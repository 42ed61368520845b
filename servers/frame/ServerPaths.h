#pragma once

// Folders of the port servers on this platform.
//
// The computer's common application-data folder is $ZLV_COMMON_DATA_DIR when set (tests
// point it into their private folder), else /var/lib/zelvane. The servers keep their
// configuration files and monthly logs in its sub-folder "ZLVLLC", created when missing
// (mode 0750: the files hold user entries).

#include <QString>

namespace servers {

QString CommonDataFolder();
// <common data>/ZLVLLC, created when missing; empty when it cannot be created.
QString ServerDataFolder();

// The system's text for a Windows error number: its message without the line end, or
// "Error%08X" when the system has none.
QString SystemErrorText(uint32_t nCode);
// The same for a POSIX errno value (mapped to the nearest Windows number).
QString ErrnoText(int nErrno);

// "[%s]" time text of the log lines: the local short date and time.
QString TimeText();

}  // namespace servers
