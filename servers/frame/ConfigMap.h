#pragma once

// A server's configuration table: keys in lower case, one text value each.

#include <QMap>
#include <QString>

namespace servers {

using ConfigMap = QMap<QString, QString>;

// The value of the key (looked up in lower case), or the default.
inline QString Lookup(const ConfigMap& map, const QString& strKey, const QString& strDefault = QString())
{
    return map.value(strKey.toLower(), strDefault);
}

}  // namespace servers
