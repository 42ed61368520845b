#include "servers/serialport/SerialPortSvr.h"

#include "platform/RegistryKey.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServiceControl.h"
#include "servers/serialport/SerialServer.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"
#include "servers/serialport/SvrListener.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <csignal>

namespace servers {

std::atomic<bool> CSerialPortSvr::s_bStop{false};

namespace {

void ErrorBlock(CSerialServerLog& log, const QString& strTitle, const QString& strText)
{
    log.LogLine(strTitle);
    log.LogLine(QString(strTitle.size(), '='));
    log.LogLine("Status code ...: 1");
    log.LogLine("Status text ...: " + strText);
    log.LogLine("");
}

SServiceDefinition Definition(bool bAuto, const QString& strUser)
{
    SServiceDefinition service;
    service.strName = CSerialPortSvr::kServiceName;
    service.strDisplayName = CSerialPortSvr::kDisplayName;
    service.strDescription = CSerialPortSvr::kDescription;
    service.strProgram = QCoreApplication::applicationFilePath();
    service.bAutoStart = bAuto;
    service.strAccount = strUser;
    return service;
}

void MainLoop(CSerialServerLog& log, std::atomic<bool>& bStop)
{
    CSerialServer server(log);
    server.m_fnStopService = [] { return StopService(CSerialPortSvr::kServiceName); };
    CSvrListener listener(server);
    QString strAddress = qEnvironmentVariable("ZLV_LISTEN_ADDRESS");
    if (strAddress.isEmpty())
        strAddress = "0.0.0.0";
    if (listener.Start(strAddress)) {
        while (!bStop)
            QThread::msleep(100);
    } else {
        log.LogLine("Failed to create listener thread");
    }
    listener.Stop();
}

}  // namespace

void CSerialPortSvr::RequestStop()
{
    s_bStop = true;
}

int CSerialPortSvr::Run(const QStringList& lstArgs)
{
    bool bDebug = false;
    for (const QString& strArg : lstArgs) {
        const QString str = strArg.toLower();
        if (str == "-debug" || str == "/debug" || str == "debug")
            bDebug = true;
    }
    CSerialServerLog log(bDebug, true);

    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, kSerialServerKey) == 0) {
        key.SetString("ServiceStartup", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
        key.SetDWord("RestartService", 0);
        key.SetString("ServiceLogfile2", log.Path());
    }

    bool bHelp = false, bInstall = false, bRemove = false, bAuto = false;
    QString strUser;
    for (qsizetype i = 0; i < lstArgs.size(); ++i) {
        QString str = lstArgs[i].toLower();
        if (str.startsWith('/'))
            str[0] = '-';
        if (str == "-?" || str == "-h")
            bHelp = true;
        else if (str == "-install") {
            bInstall = true;
            bAuto = lstArgs.value(i + 1).compare("auto", Qt::CaseInsensitive) == 0;
            strUser = lstArgs.value(i + 2);
            // The password (i + 3) is not needed by the service manager and is not kept.
        } else if (str == "-remove")
            bRemove = true;
    }

    log.LogLine("ZLVSerialPortSvr - the station's serial ports for outside programs over the network");
    log.LogLine("");
    if (bHelp) {
        log.SetConsole(true);
        log.LogLine("Command line");
        log.LogLine("============");
        log.LogLine("-install <Auto/Manual> <username> <password> to install the service");
        log.LogLine("-remove                                      to remove the service");
        log.LogLine("-debug                                       to run on console (debug)");
        log.LogLine("-?                                           displays this message");
        log.LogLine("");
        log.LogLine(QString("Log output goes to %1\n").arg(log.Path()));
    } else if (bDebug) {
        std::signal(SIGINT, [](int) { CSerialPortSvr::RequestStop(); });
        std::signal(SIGTERM, [](int) { CSerialPortSvr::RequestStop(); });
        s_bStop = false;
        MainLoop(log, s_bStop);
    } else if (bInstall) {
        log.LogLine("Installing Service");
        log.LogLine(QString("  Service name = %1").arg(kServiceName));
        log.LogLine(QString("  Display name = %1").arg(kDisplayName));
        log.LogLine(QString("  Start mode   = %1").arg(bAuto ? "Auto" : "Demand"));
        log.LogLine(QString("  Executable   = %1").arg(QCoreApplication::applicationFilePath()));
        log.LogLine(QString("  Username     = %1").arg(strUser));
        log.LogLine("");
        const QString strError = InstallService(Definition(bAuto, strUser));
        if (!strError.isEmpty())
            ErrorBlock(log, "Error Creating Service", strError);
    } else if (bRemove) {
        log.TraceLine(1, "Stopping Service");
        if (StopService(kServiceName).isEmpty()) {
            QThread::msleep(1000);
            QString strState = ServiceState(kServiceName);
            for (int i = 0; i < 60 && strState == "deactivating"; ++i) {
                log.TraceLine(1, "  .");
                QThread::msleep(1000);
                strState = ServiceState(kServiceName);
            }
            log.TraceLine(1, strState == "active" ? "  Failed to stop." : "  Stopped.");
        }
        const QString strError = RemoveServiceUnit(kServiceName);
        if (!strError.isEmpty())
            ErrorBlock(log, "Error Opening The Service", strError);
    } else if (qEnvironmentVariable("INVOCATION_ID").isEmpty()) {
        // Not under the service manager.
        ErrorBlock(log, "Error starting Service Control Dispatcher", "not started by the service manager");
    } else {
        std::signal(SIGTERM, [](int) { CSerialPortSvr::RequestStop(); });
        std::signal(SIGINT, [](int) { CSerialPortSvr::RequestStop(); });
        s_bStop = false;
        MainLoop(log, s_bStop);
    }

    // Exit step.
    log.LogLine(QString("[%1] Exit function").arg(CSerialServerLog::TimeText()));
    uint32_t nRestart = 0;
    key.Flush();
    if (key.IsOpen() && key.QueryDWord("RestartService", nRestart) == 0 && nRestart == 1) {
        key.SetDWord("RestartService", 0);
        const int nWaitMs = qEnvironmentVariableIsSet("ZLV_RESTART_WAIT_MS")
                                ? qEnvironmentVariableIntValue("ZLV_RESTART_WAIT_MS")
                                : 5000;
        QThread::msleep(static_cast<unsigned long>(nWaitMs));
        log.LogLine(QString("    Restarting command: \"start %1\"").arg(UnitName(kServiceName)));
        log.LogLine("    Closing logfile, good-bye");
        log.LogLine("");
        log.Close();
        StartService(kServiceName);
    }
    return 0;
}

}  // namespace servers
