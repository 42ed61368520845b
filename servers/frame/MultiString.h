#pragma once

// Registry multi-string data as both the remote server and the rig program's settings
// dialog keep it: each entry in UTF-16LE ended by a zero character, the list ended by one
// more zero character. Reading stops at the first empty entry; an entry missing its ending
// zero still counts.

#include <QByteArray>
#include <QStringList>

namespace servers {

QByteArray MultiStringData(const QStringList& lst);
QStringList MultiStringEntries(const QByteArray& aby);

}  // namespace servers
