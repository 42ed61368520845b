#include "rig/shell/ServerServiceControl.h"

#include "platform/RegistryKey.h"
#include "servers/frame/ConfigTemplates.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServiceControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const SServerDescription& CServerServiceControl::Remote()
{
    static const SServerDescription server{
        "ZLV Remote Server\n(Radio Support)",
        "The status of the ZLV Remote Server on this computer.",
        "ZLV RemoteSvr",
        "ZLV Remote Server",
        "Implements remote access to an attached radio via Zelvane.",
        "ZLVRemoteSvr",
        "ZLVRemoteSvr.cfg",
        "SOFTWARE\\Amateur Radio\\Zelvane\\Remote",
        true};
    return server;
}

const SServerDescription& CServerServiceControl::SerialPort()
{
    static const SServerDescription server{
        "ZLV Serial Port Server\n(Keyer && Rotator Support)",
        "The status of the ZLV Serial Port Server on this computer.",
        "ZLV SerialPortSvr",
        "ZLV Serial Port Server",
        "Implements remote network access to a serial port on this computer in order to control an attached radio "
        "with Zelvane.",
        "ZLVSerialPortSvr",
        "ZLVSerialPortSvr.cfg",
        "SOFTWARE\\Amateur Radio\\Zelvane\\SerialPortSvr",
        false};
    return server;
}

QString CServerServiceControl::Template(const SServerDescription& server)
{
    return servers::ConfigTemplate(server.bRemote ? servers::EServer::Remote : servers::EServer::SerialPort);
}

bool CServerServiceControl::PrepareFolder(QString& strError)
{
    const QString strFolder = servers::CommonDataFolder() + "/ZLVLLC";
    const QFileInfo info(strFolder);
    if (info.exists() && !info.isDir() && !QFile::remove(strFolder)) {
        strError = QString("Unable to delete existing ZLVLLC file at %1\n%2").arg(strFolder, servers::ErrnoText(errno));
        return false;
    }
    if (servers::ServerDataFolder().isEmpty()) {
        strError = QString("Unable to create settings directory at %1\n%2").arg(strFolder, servers::ErrnoText(errno));
        return false;
    }
    for (const SServerDescription* pServer : {&Remote(), &SerialPort()}) {
        const QString strPath = strFolder + "/" + pServer->strConfigFile;
        QString strWhy;
        if (!servers::WriteConfigTemplateIfMissing(
                pServer->bRemote ? servers::EServer::Remote : servers::EServer::SerialPort, strPath, strWhy)) {
            strError = QString("Unable to Save Remote Defaults to %1\n%2").arg(strPath, strWhy);
            return false;
        }
    }
    return true;
}

CServerServiceControl::SState CServerServiceControl::QueryState(const SServerDescription& server)
{
    SState state;
    const servers::SServiceResult result = servers::RunServiceManager({"is-active", servers::UnitName(server.strServiceName)});
    const QString strActive = result.strOutput.section('\n', -1).trimmed();
    state.bInstalled = QFile::exists(servers::UnitFolder() + "/" + servers::UnitName(server.strServiceName));
    if (!state.bInstalled) {
        state.strText = "The specified service does not exist as an installed service.";
        state.bInstall = true;
        return state;
    }
    if (strActive == "active") {
        state.strText = "Running";
        state.bStop = true;
    } else if (strActive == "activating") {
        state.strText = "Start Pending";
    } else if (strActive == "deactivating") {
        state.strText = "Disabled Pending Stop";
    } else if (strActive == "inactive" || strActive == "failed") {
        state.strText = "Stopped";
        state.bStart = true;
        state.bRemove = true;
    } else {
        state.strText = strActive.isEmpty() ? QString("The service manager does not answer.") : strActive;
        state.bStart = true;
        state.bStop = true;
    }
    return state;
}

namespace {

QString StatusValue(const SServerDescription& server, const QString& strName)
{
    platform::CRegistryKey key;
    QString str;
    if (key.Open(platform::RegistryRoot::LocalMachine, server.strStatusKey) == 0)
        key.QueryString(strName, str);
    return str;
}

}  // namespace

QString CServerServiceControl::LogFile(const SServerDescription& server)
{
    return StatusValue(server, "ServiceLogfile2");
}

QString CServerServiceControl::StartupTime(const SServerDescription& server)
{
    return StatusValue(server, "ServiceStartup");
}

QString CServerServiceControl::Install(const SServerDescription& server, const QString& strProgramFolder)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\ZLVLLC") == 0)
        key.SetString("User", qEnvironmentVariable("USER"));
    servers::SServiceDefinition definition;
    definition.strName = server.strServiceName;
    definition.strDisplayName = server.strDisplayName;
    definition.strDescription = server.strDescription;
    definition.strProgram = QDir(strProgramFolder).absoluteFilePath(server.strExecutable);
    definition.bAutoStart = true;
    return servers::InstallService(definition);
}

QString CServerServiceControl::Start(const SServerDescription& server)
{
    return servers::StartService(server.strServiceName);
}

QString CServerServiceControl::Stop(const SServerDescription& server)
{
    return servers::StopService(server.strServiceName);
}

QString CServerServiceControl::Remove(const SServerDescription& server)
{
    return servers::RemoveServiceUnit(server.strServiceName);
}
