#include "servers/frame/ServiceControl.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    // Started with posix_spawn (no shell, no fork of a threaded process): the argument
    // list goes to the program as it is.
    QString strProgram = qEnvironmentVariable("ZLV_SYSTEMCTL");
    if (strProgram.isEmpty())
        strProgram = "systemctl";
    SServiceResult result;
    std::vector<QByteArray> vecArgs;
    vecArgs.push_back(QFile::encodeName(strProgram));
    for (const QString& strArg : lstArgs)
        vecArgs.push_back(strArg.toLocal8Bit());
    std::vector<char*> vecArgv;
    for (QByteArray& aby : vecArgs)
        vecArgv.push_back(aby.data());
    vecArgv.push_back(nullptr);

    int afdPipe[2] = {-1, -1};
    if (::pipe2(afdPipe, O_CLOEXEC) != 0) {
        result.strOutput = strProgram + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, afdPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, afdPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int nSpawn = ::posix_spawnp(&pid, vecArgv[0], &actions, nullptr, vecArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(afdPipe[1]);
    if (nSpawn != 0) {
        ::close(afdPipe[0]);
        result.strOutput = strProgram + ": " + QString::fromLocal8Bit(std::strerror(nSpawn));
        return result;
    }
    QByteArray abyOutput;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qint64 nLeft = nTimeoutMs - timer.elapsed();
        if (nLeft <= 0)
            break;
        pollfd pfd{afdPipe[0], POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(nLeft)) <= 0)
            break;
        char ab[4096];
        const ssize_t n = ::read(afdPipe[0], ab, sizeof(ab));
        if (n <= 0)
            break;
        abyOutput.append(ab, n);
    }
    ::close(afdPipe[0]);
    int nStatus = 0;
    pid_t nDone = 0;
    while ((nDone = ::waitpid(pid, &nStatus, WNOHANG)) == 0 && timer.elapsed() < nTimeoutMs)
        ::usleep(10000);
    if (nDone == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &nStatus, 0);
        result.strOutput = strProgram + ": no answer";
        return result;
    }
    result.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    result.strOutput = QString::fromLocal8Bit(abyOutput).trimmed();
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
