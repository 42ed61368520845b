#pragma once

// The interactive user, administrator rights and small text and error-text services
// shared by the station library and its migration code.
//
// On this platform a program runs as the logged-in user; "elevated" means running as
// root (for example through sudo). The user's registry is that user's settings store
// (platform/RegistryStore.h).

#include "platform/RegistryKey.h"

#include <QObject>
#include <QString>
#include <cstdint>

// Open or create a key of the user's registry (or of the machine's, for LocalMachine)
// with the given access; the platform's error number (0 on success).
uint32_t OpenUserRegistryKey(platform::RegistryRoot eRoot, const QString& strSubKey, uint32_t nAccess,
                             platform::CRegistryKey& key);
uint32_t CreateUserRegistryKey(platform::RegistryRoot eRoot, const QString& strSubKey, uint32_t nAccess,
                               platform::CRegistryKey& key, bool* pbCreated = nullptr);

// The name of the user who is logged in at the session, cached for the life of the
// process once known. Sources in order: the machine setting "User" of
// "SOFTWARE\Amateur Radio\Zelvane" (the part after a backslash), the owner of the login
// session (as the session's user stays the same under sudo), the process's own user.
// The thread's last error is 0, or 110 (ERROR_OPEN_FAILED) when the name fell back to the
// process's own user.
QString GetInteractiveUserName();
// The process's own user name.
QString GetProcessUserName();
// The account's security identifier in text form ("S-1-22-1-<uid>", the usual form of a
// Unix user's identifier); empty, with a debugger line, for an unknown account.
QString GetAccountSid(const QString& strAccount);
// True when the process has administrator rights (runs as root). Leaves the last error.
bool IsCurrentUserAdmin();
// A 32-bit program on a 64-bit system: never here.
bool IsWow64();

// The first position of the pattern in the text, or -1. Texts of 260 characters or more
// (and missing ones) count as empty; an empty pattern is never found.
int FindSubstring(const QString& strText, const QString& strPattern);
// Replaces the first occurrence of the old text in the path (at most 260 characters
// result); the path is unchanged when the old text is empty, 260 characters or longer,
// absent, or the result would not fit.
void ReplaceFirstInPath(QString& strPath, const QString& strOld, const QString& strNew);

// The text of a system or web error number (at most 255 characters): the system message,
// else the web error table, else "Error%08X".
QString WinHttpErrorText(uint32_t nError);

// Handles every event waiting for the calling (user-interface) thread.
void PumpMessages();
