#include "rig/shell/ServiceManager.h"

#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServiceControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace {

// The system's texts of the service manager's failures.
const QString kNoService = QStringLiteral("The specified service does not exist as an installed service.");
const QString kNotStarted = QStringLiteral("The service has not been started.");
const QString kExists = QStringLiteral("The specified service already exists.");
const QString kAccessDenied = QStringLiteral("Access is denied.");

QString UnitPath(const QString& strName)
{
    return servers::UnitFolder() + u'/' + servers::UnitName(strName);
}

// One unit line: values cannot break out of their line.
QString OneLine(const QString& strText)
{
    QString str = strText;
    str.replace(u'\r', u' ').replace(u'\n', u' ');
    return str;
}

}  // namespace

QString CSystemdServiceManager::UnitText(const SServiceConfig& config)
{
    const QString strDisplay = config.strDisplayName.isEmpty() ? config.strName : config.strDisplayName;
    QString str;
    str += "[Unit]\n";
    str += "Description=" + OneLine(strDisplay) + "\n\n";
    str += "[Service]\n";
    str += "Type=simple\n";
    str += "ExecStart=\"" + OneLine(config.strProgram) + "\"\n";
    str += "Restart=no\n\n";
    str += "[Install]\n";
    str += "WantedBy=multi-user.target\n";
    return str;
}

SServiceOutcome CSystemdServiceManager::Run(const QStringList& astrArgs)
{
    const servers::SServiceResult result = servers::RunServiceManager(astrArgs);
    if (result.Ok())
        return SServiceOutcome::Success();
    return SServiceOutcome::Failure(result.strOutput.isEmpty()
                                        ? QStringLiteral("The service manager ended with code %1.").arg(result.nExit)
                                        : result.strOutput);
}

SServiceOutcome CSystemdServiceManager::OpenManager()
{
    // Full access to the manager means being allowed to change its units.
    const QString strFolder = servers::UnitFolder();
    if (::geteuid() != 0 && ::access(QFile::encodeName(strFolder).constData(), W_OK) != 0)
        return SServiceOutcome::Failure(kAccessDenied);
    return SServiceOutcome::Success();
}

SServiceOutcome CSystemdServiceManager::OpenService(const QString& strName)
{
    if (!QFileInfo::exists(UnitPath(strName)))
        return SServiceOutcome::Failure(kNoService);
    return SServiceOutcome::Success();
}

SServiceOutcome CSystemdServiceManager::StartService(const QString& strName)
{
    return Run({QStringLiteral("start"), QStringLiteral("--no-block"), servers::UnitName(strName)});
}

SServiceOutcome CSystemdServiceManager::StopService(const QString& strName)
{
    // A unit that is not running cannot be stopped: the manager would accept the stop
    // silently, the service manager of the verbs reports it.
    const servers::SServiceResult state = servers::RunServiceManager({QStringLiteral("is-active"), servers::UnitName(strName)});
    if (!state.Ok())
        return SServiceOutcome::Failure(kNotStarted);
    return Run({QStringLiteral("stop"), QStringLiteral("--no-block"), servers::UnitName(strName)});
}

SServiceOutcome CSystemdServiceManager::CreateService(const SServiceConfig& config)
{
    const QString strPath = UnitPath(config.strName);
    if (QFileInfo::exists(strPath))
        return SServiceOutcome::Failure(kExists);
    if (!QDir().mkpath(servers::UnitFolder()))
        return SServiceOutcome::Failure(kAccessDenied);
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return SServiceOutcome::Failure(file.errorString());
    file.write(UnitText(config).toUtf8());
    if (!file.commit())
        return SServiceOutcome::Failure(file.errorString());
    SServiceOutcome outcome = Run({QStringLiteral("daemon-reload")});
    if (outcome.bOk)
        outcome = Run({QStringLiteral("enable"), servers::UnitName(config.strName)});
    return outcome;
}

SServiceOutcome CSystemdServiceManager::EditUnit(const QString& strName, const QString& strSection,
                                                 const QStringList& astrLines)
{
    QFile in(UnitPath(strName));
    if (!in.open(QIODevice::ReadOnly))
        return SServiceOutcome::Failure(kNoService);
    QStringList astrUnit = QString::fromUtf8(in.readAll()).split(u'\n');
    in.close();
    // Lines of the section whose key is set again are replaced; the new lines go at the
    // end of the section's block (before its blank line).
    QStringList astrKeys;
    for (const QString& strLine : astrLines)
        astrKeys << strLine.section(u'=', 0, 0) + u'=';
    QStringList astrOut;
    bool bInSection = false;
    bool bWritten = false;
    for (const QString& strLine : astrUnit) {
        if (strLine.startsWith(u'[')) {
            bInSection = strLine == u'[' + strSection + u']';
        } else if (bInSection) {
            bool bReplaced = false;
            for (const QString& strKey : astrKeys)
                bReplaced = bReplaced || strLine.startsWith(strKey);
            if (bReplaced)
                continue;
            if (strLine.isEmpty() && !bWritten) {
                astrOut << astrLines;
                bWritten = true;
            }
        }
        astrOut << strLine;
    }
    if (!bWritten)
        return SServiceOutcome::Failure(kNoService);
    QSaveFile out(UnitPath(strName));
    if (!out.open(QIODevice::WriteOnly))
        return SServiceOutcome::Failure(out.errorString());
    out.write(astrOut.join(u'\n').toUtf8());
    if (!out.commit())
        return SServiceOutcome::Failure(out.errorString());
    return Run({QStringLiteral("daemon-reload")});
}

SServiceOutcome CSystemdServiceManager::SetDescription(const QString& strName, const QString& strDescription)
{
    return EditUnit(strName, QStringLiteral("Unit"), {QStringLiteral("X-Description=") + OneLine(strDescription)});
}

SServiceOutcome CSystemdServiceManager::SetFailureActions(const QString& strName, const SServiceFailureActions& actions)
{
    SServiceOutcome outcome = EditUnit(strName, QStringLiteral("Unit"), {QStringLiteral("StartLimitIntervalSec=0")});
    if (!outcome.bOk)
        return outcome;
    const int nSeconds = std::max(1, (actions.nFirstDelayMs + 999) / 1000);
    return EditUnit(strName, QStringLiteral("Service"),
                    {QStringLiteral("Restart=on-failure"), QStringLiteral("RestartSec=%1").arg(nSeconds)});
}

SServiceOutcome CSystemdServiceManager::DeleteService(const QString& strName)
{
    const QString strPath = UnitPath(strName);
    if (!QFileInfo::exists(strPath))
        return SServiceOutcome::Failure(kNoService);
    SServiceOutcome outcome = Run({QStringLiteral("disable"), servers::UnitName(strName)});
    if (!outcome.bOk)
        return outcome;
    if (!QFile::remove(strPath))
        return SServiceOutcome::Failure(kAccessDenied);
    return Run({QStringLiteral("daemon-reload")});
}
