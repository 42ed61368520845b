#include "servers/remote/RemoteSvr.h"

#include "platform/RegistryKey.h"
#include "platform/RuntimeFolder.h"
#include "servers/frame/ConfigTemplates.h"
#include "servers/frame/ServerPaths.h"
#include "servers/frame/ServiceControl.h"
#include "servers/remote/RemoteConfig.h"
#include "servers/remote/RemoteListener.h"
#include "servers/remote/RemoteServerContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace servers {

std::atomic<bool> CRemoteSvr::s_bStop{false};

namespace {

void Print(const QString& strText)
{
    std::fputs(strText.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

extern "C" void OnBreak(int)
{
    static const char szText[] = "Stopping ZLV Remote Server.\r\n";
    (void)!::write(STDOUT_FILENO, szText, sizeof(szText) - 1);
    CRemoteSvr::RequestStop();
}

// The single-instance guard: a lock held on a file for the life of the process.
class CInstanceGuard {
public:
    enum class State { Created, AlreadyThere, Failed };
    State Acquire()
    {
        QString strFolder = platform::RuntimeFolder();
        if (strFolder.isEmpty())
            strFolder = QDir::tempPath();
        m_fd = ::open(QFile::encodeName(strFolder + "/ZLVRemoteService_Shared_Memory").constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return State::Failed;
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? State::AlreadyThere : State::Failed;
        return State::Created;
    }
    ~CInstanceGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd = -1;
};

SServiceDefinition Definition()
{
    SServiceDefinition service;
    service.strName = CRemoteSvr::kServiceName;
    service.strDisplayName = CRemoteSvr::kDisplayName;
    service.strDescription = "Shares the station's serial ports with the rig-control program over the network.";
    service.strProgram = QCoreApplication::applicationFilePath();
    service.bAutoStart = true;
    return service;
}

void Install(CRemoteServerContext& context)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, "SOFTWARE\\Amateur Radio\\Zelvane") == 0)
        key.SetString("User", qEnvironmentVariable("USER"));
    const QString strError = InstallService(Definition());
    if (strError.isEmpty())
        context.Log(QString("%1%2").arg(CRemoteSvr::kDisplayName, " Service Installed.\r\r\n"));
    else
        context.Log(QString("CreateService %1- %2").arg("failed ", strError));
    context.Log("\r\n");
}

void Remove(CRemoteServerContext& context)
{
    const QString strStop = StopService(CRemoteSvr::kServiceName);
    if (strStop.isEmpty()) {
        context.Log(QString("%1 %2 Service...\r\n").arg("Stopping", CRemoteSvr::kDisplayName));
        QString strState = ServiceState(CRemoteSvr::kServiceName);
        for (int i = 0; i < 60 && strState == "deactivating"; ++i) {
            QThread::msleep(1000);
            if (context.m_log.ConsoleEcho())
                Print(".");
            strState = ServiceState(CRemoteSvr::kServiceName);
        }
        context.Log(strState == "active" || strState == "deactivating" ? " Service Failed to Stop.\r\r\n"
                                                                        : " Service Stopped.\r\r\n");
    }
    const QString strError = RemoveServiceUnit(CRemoteSvr::kServiceName);
    if (strError.isEmpty())
        context.Log(QString("%1 Service %2\r\n").arg(CRemoteSvr::kDisplayName, "removed."));
    else
        context.Log(QString("DeleteService %1- %2\r\n").arg("failed ", strError));
}

}  // namespace

void CRemoteSvr::RequestStop()
{
    s_bStop = true;
}

void CRemoteSvr::MainLoop(CRemoteServerContext& context)
{
    s_bStop = false;
    QString strError;
    if (!WriteConfigTemplateIfMissing(EServer::Remote, RemoteConfigPath(), strError))
        context.Log("Unable to write the configuration template " + RemoteConfigPath() + " - " + strError + "\r\n");
    context.m_fnStopService = [] { return StopService(kServiceName); };
    CRemoteListener listener(context);
    if (context.m_log.ConsoleEcho())
        Print("Service Started.\r\r\n");
    QString strAddress = qEnvironmentVariable("ZLV_LISTEN_ADDRESS");
    if (strAddress.isEmpty())
        strAddress = "0.0.0.0";
    if (listener.Start(strAddress)) {
        context.Log("Polling...\r\n");
        while (!s_bStop)
            QThread::msleep(100);
    } else {
        context.Log("Failed to create the listener thread.\r\n");
    }
    listener.Stop();
    context.Log("Cleanup...\r\n");
}

int CRemoteSvr::Run(const QStringList& lstArgs)
{
    CRemoteServerContext context;

    // Common start-up: the server key with the start time.
    {
        platform::CRegistryKey key;
        if (key.Create(platform::RegistryRoot::LocalMachine, kRemoteServerKey) == 0) {
            key.SetString("ServiceStartup", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
            key.SetDWord("RestartService", 0);
        }
    }
    QString strArg = lstArgs.value(0).toLower();
    if (strArg.startsWith('/'))
        strArg[0] = '-';
    if (strArg == "-test")
        return 0;
    if (strArg == "-install") {
        Install(context);
        return 0;
    }
    if (strArg == "-remove") {
        Remove(context);
        return 0;
    }
    Print("ZLVRemoteSvr - the station's serial ports for the rig-control program over the network\r\n");

    CInstanceGuard guard;
    const CInstanceGuard::State eState = guard.Acquire();
    if (eState == CInstanceGuard::State::AlreadyThere) {
        Print("Service is already loaded.  Exiting.\r\n");
        return 0;
    }
    if (eState == CInstanceGuard::State::Failed) {
        Print(QString("Shared Memory Error %1.\r\n").arg(ErrnoText(errno)));
        return 0;
    }

    if (strArg == "-debug" || strArg == "-win95") {
        context.m_log.SetConsoleEcho(strArg == "-debug");
        std::signal(SIGINT, OnBreak);
        std::signal(SIGTERM, OnBreak);
        context.m_log.StartFileLogging();
        MainLoop(context);
        context.m_log.Close();
        return 0;
    }
    if (!strArg.isEmpty()) {
        Print(" Usage:\n  ZLVRemoteSvr -win95         to operate the ZLV Service from the command line.\r\n");
        Print("  ZLVRemoteSvr -install       to install the ZLV Service in Windows\r\n");
        Print("  ZLVRemoteSvr -remove        to remove the ZLV Service from Windows\r\n");
        Print("   ");
        return -1;
    }
    // The service run: only under the service manager, which sets INVOCATION_ID.
    context.Log("Starting ZLV Remote Service\r\n");
    if (qEnvironmentVariable("INVOCATION_ID").isEmpty()) {
        context.Log("Cannot start ZLV Service.\r\n");
        return 0;
    }
    std::signal(SIGTERM, [](int) { CRemoteSvr::RequestStop(); });
    std::signal(SIGINT, [](int) { CRemoteSvr::RequestStop(); });
    context.m_log.StartFileLogging();
    MainLoop(context);
    context.m_log.Close();
    return 0;
}

}  // namespace servers
