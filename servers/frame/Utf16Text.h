#pragma once

// Text as UTF-16LE bytes, two per character, without byte-order mark or ending zero: the
// form of the servers' UTF-16 files and of registry multi-string entries.

#include <QByteArray>
#include <QString>

namespace servers {

QByteArray Utf16LeBytes(const QString& strText);

}  // namespace servers
