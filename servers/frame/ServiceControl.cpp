#include "servers/frame/ServiceControl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace servers {

QString UnitFolder()
{
    const QString strDir = qEnvironmentVariable("ZLV_SYSTEMD_UNIT_DIR");
    return strDir.isEmpty() ? QStringLiteral("/etc/systemd/system") : strDir;
}

QString UnitName(const QString& strServiceName)
{
    return QString(strServiceName).replace(' ', '-') + ".service";
}

QString UnitText(const SServiceDefinition& service)
{
    QString str;
    str += "[Unit]\n";
    str += "Description=" + service.strDisplayName + "\n";
    str += "After=network-online.target\n";
    str += "Wants=network-online.target\n\n";
    str += "[Service]\n";
    str += "Type=simple\n";
    str += "ExecStart=\"" + service.strProgram + "\"\n";
    if (!service.strAccount.isEmpty())
        str += "User=" + service.strAccount + "\n";
    str += "Restart=no\n\n";
    str += "[Install]\n";
    str += "WantedBy=multi-user.target\n";
    return str;
}

SServiceResult RunServiceManager(const QStringList& lstArgs, int nTimeoutMs)
{
    QString strProgram = qEnvironmentVariable("ZLV_SYSTEMCTL");
    if (strProgram.isEmpty())
        strProgram = "systemctl";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(strProgram, lstArgs);
    SServiceResult result;
    if (!process.waitForStarted(nTimeoutMs)) {
        result.strOutput = strProgram + ": " + process.errorString();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(nTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.strOutput = strProgram + ": no answer";
        return result;
    }
    result.nExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.strOutput = QString::fromLocal8Bit(process.readAll()).trimmed();
    return result;
}

namespace {

QString ErrorOf(const SServiceResult& result)
{
    if (result.Ok())
        return QString();
    return result.strOutput.isEmpty() ? QString("service manager exit code %1").arg(result.nExit) : result.strOutput;
}

}  // namespace

QString InstallService(const SServiceDefinition& service)
{
    if (!QDir().mkpath(UnitFolder()))
        return "cannot create " + UnitFolder();
    QSaveFile file(UnitFolder() + "/" + UnitName(service.strName));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(UnitText(service).toUtf8());
    if (!file.commit())
        return file.errorString();
    QString strError = ErrorOf(RunServiceManager({"daemon-reload"}));
    if (strError.isEmpty() && service.bAutoStart)
        strError = ErrorOf(RunServiceManager({"enable", UnitName(service.strName)}));
    return strError;
}

QString ServiceState(const QString& strServiceName)
{
    return RunServiceManager({"is-active", UnitName(strServiceName)}).strOutput;
}

QString StopService(const QString& strServiceName)
{
    return ErrorOf(RunServiceManager({"stop", "--no-block", UnitName(strServiceName)}));
}

QString StartService(const QString& strServiceName)
{
    return ErrorOf(RunServiceManager({"start", "--no-block", UnitName(strServiceName)}));
}

QString RemoveServiceUnit(const QString& strServiceName)
{
    const QString strUnit = UnitName(strServiceName);
    RunServiceManager({"disable", strUnit});
    const QString strPath = UnitFolder() + "/" + strUnit;
    if (QFile::exists(strPath) && !QFile::remove(strPath))
        return "cannot delete " + strPath;
    return ErrorOf(RunServiceManager({"daemon-reload"}));
}

}  // namespace servers
