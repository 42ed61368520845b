#include "platform/RegistryStore.h"

#include <QStandardPaths>

namespace platform {
namespace {
bool IsHexDigit(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
}
}  // namespace

QString CRegistryStore::RootFolder(RegistryRoot eRoot)
{
    if (eRoot == RegistryRoot::LocalMachine) {
        const QString strDir = qEnvironmentVariable("ZLV_SYSCONF_DIR");
        return strDir.isEmpty() ? QStringLiteral("/etc/zelvane") : strDir;
    }
    // The folder QSettings uses for the user's settings (XDG_CONFIG_HOME or ~/.config).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString CRegistryStore::SettingsFile(RegistryRoot eRoot, const QString& strOrg, const QString& strApp)
{
    return RootFolder(eRoot) + QLatin1Char('/') + EncodeName(strOrg, true) + QLatin1Char('/') +
           EncodeName(strApp, true) + QStringLiteral(".conf");
}

QStringList CRegistryStore::SplitPath(const QString& strPath)
{
    return strPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString CRegistryStore::EncodeName(const QString& strName, bool bFileName)
{
    QString strResult;
    strResult.reserve(strName.size());
    for (qsizetype i = 0; i < strName.size(); ++i) {
        const QChar ch = strName.at(i);
        if (ch == QLatin1Char('%'))
            strResult += QStringLiteral("%25");
        else if (ch == QLatin1Char('/'))
            strResult += QStringLiteral("%2F");
        else if (ch == QLatin1Char('\\'))
            strResult += QStringLiteral("%5C");
        else if (bFileName && i == 0 && ch == QLatin1Char('.'))
            strResult += QStringLiteral("%2E");
        else
            strResult += ch;
    }
    return strResult;
}

QString CRegistryStore::DecodeName(const QString& strEncoded)
{
    QString strResult;
    strResult.reserve(strEncoded.size());
    for (qsizetype i = 0; i < strEncoded.size(); ++i) {
        const QChar ch = strEncoded.at(i);
        if (ch == QLatin1Char('%') && i + 2 < strEncoded.size() && IsHexDigit(strEncoded.at(i + 1)) &&
            IsHexDigit(strEncoded.at(i + 2))) {
            strResult += QChar(strEncoded.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
            continue;
        }
        strResult += ch;
    }
    return strResult;
}

}  // namespace platform
