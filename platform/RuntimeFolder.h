#pragma once

#include <QString>

namespace platform {

// The user's private folder for sockets, locks and other run-time files of the current
// session: XDG_RUNTIME_DIR (mode 0700), or the fallback Qt makes when that is not set.
// Empty when there is none.
QString RuntimeFolder();

// A sub-folder strName of RuntimeFolder() that only this user can enter: made with mode
// 0700 when missing; an existing one must be a real folder (not a link) owned by this
// user, and loses any group/other rights. Empty when there is no runtime folder or the
// sub-folder cannot be made private.
QString PrivateRuntimeFolder(const QString& strName);

}  // namespace platform
