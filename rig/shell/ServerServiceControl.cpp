#include "rig/shell/ServerServiceControl.h"

#include "platform/RegistryKey.h"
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
    const bool bRemote = server.bRemote;
    QStringList lst{
        "#",
        "# " + server.strDisplayName + " configuration file",
        "#",
        "# Each setting is one line: TOKEN = VALUE (a blank on both sides of the \"=\").",
        "# Lines that begin with \"#\" are comments.",
        "#",
        "# COM      the serial ports that the server offers, separated by commas.",
        "#          Without COM the server offers every COM port of the computer.",
        "#COM = COM1,COM2,COM3,COM4",
        "#COM = COM1",
        "#",
        "# PORT     the TCP port on which the server listens; this is the default port.",
        bRemote ? "PORT = 7805" : "PORT = 7806",
        "#",
        "# USER1 to USER20   USERx = name,password,options",
        "#          User names and passwords ignore case; blanks at their ends are removed.",
        bRemote ? "#          Options are blank-separated tokens: NO_TX, NO_MACROS."
                : "#          Options are blank-separated tokens: RESTART (the user may restart the service).",
        "#USER1 = operator,password",
        bRemote ? "#USER2 = guest,password,NO_TX NO_MACROS" : "#USER2 = admin,password,RESTART",
        "#",
        "# WELCOME  the text sent after a login; \\n stands for a line break; up to 511",
        "#          characters on one line. Removing the line removes the message.",
        bRemote ? "WELCOME = Welcome to the ZLV Remote Access Server.\\n\\nPlease don't break anything!"
                : "WELCOME = Welcome to the ZLV Serial Port Server.\\n\\nPlease don't break anything!",
    };
    return lst.join("\r\n") + "\r\n";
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
        if (QFile::exists(strPath))
            continue;
        const QString strText = Template(*pServer);
        QByteArray aby("\xFF\xFE", 2);
        for (const QChar ch : strText) {
            aby.append(static_cast<char>(ch.unicode() & 0xFF));
            aby.append(static_cast<char>(ch.unicode() >> 8));
        }
        QSaveFile file(strPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(aby) != aby.size() || !file.commit()) {
            strError = QString("Unable to Save Remote Defaults to %1\n%2").arg(strPath, file.errorString());
            return false;
        }
        QFile::setPermissions(strPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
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
