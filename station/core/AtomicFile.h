#pragma once

// Replacing a file's content so that a reader never sees a half-written file: the data go
// to a new file in the target's folder, are flushed to disk, and that file is renamed
// over the target. When anything fails the target keeps its previous content and the
// temporary file is removed.

#include <QByteArray>
#include <QString>
#include <cstdint>

// A file that may not be written (no write permission) is not replaced: access denied.
// False on failure, with the system error as a Windows error number in *pnError (and as
// the thread's last-error code). The new file takes the permissions of the file it
// replaces, or the default permissions (umask) for a new file. A symbolic link at the
// path is followed: the file it points to is replaced.
bool WriteFileAtomically(const QString& strPath, const QByteArray& abyData, uint32_t* pnError = nullptr);
