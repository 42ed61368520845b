#include "testsupport/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zlvtest {
namespace {
QString g_strRoot;

void SetEnv(const char* pszName, const QString& strValue)
{
    setenv(pszName, strValue.toLocal8Bit().constData(), 1);
}
}  // namespace

QString SetUpIsolatedEnvironment()
{
    if (!g_strRoot.isEmpty())
        return g_strRoot;
    std::string strTemplate = (QDir::tempPath() + "/zlvtest-XXXXXX").toStdString();
    char* pszDir = mkdtemp(strTemplate.data());
    if (!pszDir)
        std::abort();
    g_strRoot = QString::fromLocal8Bit(pszDir);
    const QStringList astrSub = {"home", "config", "data", "cache", "runtime", "etc"};
    for (const QString& strSub : astrSub)
        QDir(g_strRoot).mkpath(strSub);
    QFile::setPermissions(g_strRoot + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetEnv("HOME", g_strRoot + "/home");
    SetEnv("XDG_CONFIG_HOME", g_strRoot + "/config");
    SetEnv("XDG_DATA_HOME", g_strRoot + "/data");
    SetEnv("XDG_CACHE_HOME", g_strRoot + "/cache");
    SetEnv("XDG_RUNTIME_DIR", g_strRoot + "/runtime");
    SetEnv("ZLV_SYSCONF_DIR", g_strRoot + "/etc");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        SetEnv("QT_QPA_PLATFORM", "offscreen");
    return g_strRoot;
}

QString TestRoot()
{
    return g_strRoot;
}

QString SourceDir()
{
    return qEnvironmentVariable("ZLV_SOURCE_DIR", QDir::currentPath());
}

QString BinaryDir()
{
    return qEnvironmentVariable("ZLV_BINARY_DIR", QDir::currentPath());
}

}  // namespace zlvtest
