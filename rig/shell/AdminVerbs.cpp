#include "rig/shell/AdminVerbs.h"

#include "rig/shell/CLInfo.h"

#include "platform/LastError.h"
#include "platform/RegistryKey.h"
#include "servers/frame/ServerPaths.h"
#include "station/core/AppServices.h"
#include "station/core/Win32Error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString kCaption = QStringLiteral("Error");

QString Unquote(const QString& strText)
{
    QString str = strText;
    while (str.startsWith(u'"'))
        str.remove(0, 1);
    while (str.endsWith(u'"'))
        str.chop(1);
    return str;
}

QString SystemText(uint32_t nCode)
{
    return CWin32Error(nCode).m_strText;
}

QString ErrnoSystemText(int nErrno)
{
    return SystemText(platform::WinErrorFromErrno(nErrno));
}

void Report(const SAdminVerbHost& host, const QString& strText)
{
    if (host.fnMessageBox)
        host.fnMessageBox(kCaption, strText.left(255));
}

// Reports a failed step; true when the step succeeded.
bool Step(const SAdminVerbHost& host, const SServiceOutcome& outcome, const QString& strLabel)
{
    if (!outcome.bOk)
        Report(host, strLabel.arg(outcome.strMessage));
    return outcome.bOk;
}

void RunServiceVerb(const QString& strName, const QString& strAction, const QStringList& astrArgs,
                    const SAdminVerbHost& host)
{
    if (strName.isEmpty() || strAction.isEmpty() || !host.pServices)
        return;
    IServiceManager& services = *host.pServices;
    if (strAction == u"start") {
        if (Step(host, services.OpenManager(), QStringLiteral("Service Manager\n%1")) &&
            Step(host, services.OpenService(strName), QStringLiteral("Service Open\n%1")))
            Step(host, services.StartService(strName), QStringLiteral("Service Start\n%1"));
    } else if (strAction == u"stop") {
        if (Step(host, services.OpenManager(), QStringLiteral("Service Manager\n%1")) &&
            Step(host, services.OpenService(strName), QStringLiteral("Service Open\n%1")))
            Step(host, services.StopService(strName), QStringLiteral("Service Stop\n%1"));
    } else if (strAction == u"install") {
        if (host.fnStoreInstallUser)
            host.fnStoreInstallUser(AdminVerbUserName().left(260));
        if (!Step(host, services.OpenManager(), QStringLiteral("Service Manager\n%1")))
            return;
        const QString strDescription = Unquote(astrArgs.value(3));
        const QString strProgram = Unquote(astrArgs.value(4));
        const QString strDisplay = Unquote(astrArgs.value(5));
        SServiceConfig config{strName, strDisplay.isEmpty() ? strName : strDisplay, strProgram};
        if (!Step(host, services.CreateService(config), QStringLiteral("Service Create\n%1")))
            return;
        services.SetDescription(strName, strDescription);
        Step(host, services.SetFailureActions(strName, SServiceFailureActions{}), QStringLiteral("Service Install\n%1"));
    } else if (strAction == u"remove") {
        if (!Step(host, services.OpenManager(), QStringLiteral("Service Manager\n%1")) ||
            !Step(host, services.OpenService(strName), QStringLiteral("Service Open\n%1")))
            return;
        // A service that does not stop is still deleted.
        Step(host, services.StopService(strName), QStringLiteral("Service Stop\n%1"));
        Step(host, services.DeleteService(strName), QStringLiteral("Service Delete\n%1"));
    }
}

// Creates the file (and its folder), emptying a file that exists. The file itself is
// opened without following a link, so a link placed at the path cannot redirect it.
void CreateEmptyFile(const QString& strPath, const SAdminVerbHost& host)
{
    const QString strFolder = QFileInfo(strPath).absolutePath();
    if (!QDir().mkpath(strFolder)) {
        Report(host, QStringLiteral("CreateDirectory(%1)\n%2").arg(strFolder, ErrnoSystemText(errno ? errno : EACCES)));
        return;
    }
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    if (fd < 0) {
        Report(host, QStringLiteral("CreateFile(%1)\n%2").arg(strPath, ErrnoSystemText(errno)));
        return;
    }
    ::close(fd);
}

void RunFileVerb(const QString& strPath, const QString& strAction, const SAdminVerbHost& host)
{
    if (strPath.isEmpty() || strAction.isEmpty())
        return;
    if (strAction != u"edit" && strAction != u"create")
        return;
    const QStringList astrFolders = host.astrAllowedFolders.isEmpty() ? SuiteFolders() : host.astrAllowedFolders;
    if (!IsPathInsideFolders(strPath, astrFolders)) {
        Report(host, QStringLiteral("CreateFile(%1)\n%2").arg(strPath, SystemText(platform::WinError::AccessDenied)));
        return;
    }
    const QString strClean = QDir::cleanPath(QDir().absoluteFilePath(strPath));
    if (strAction == u"edit") {
        if (!StartTextEditor(strClean))
            Report(host, QStringLiteral("CreateProcess(%1)\n%2").arg(strClean, SystemText(platform::WinError::FileNotFound)));
    } else {
        CreateEmptyFile(strClean, host);
    }
}

// The path with every existing part resolved through links; the missing rest is kept.
QString ResolveExisting(const QString& strPath)
{
    QString strHead = QDir::cleanPath(QDir().absoluteFilePath(strPath));
    QStringList astrTail;
    while (!strHead.isEmpty() && !QFileInfo::exists(strHead)) {
        const QFileInfo info(strHead);
        astrTail.prepend(info.fileName());
        const QString strParent = info.path();
        if (strParent == strHead)
            break;
        strHead = strParent;
    }
    QString strResolved = QFileInfo(strHead).canonicalFilePath();
    if (strResolved.isEmpty())
        strResolved = strHead;
    for (const QString& strPart : astrTail)
        strResolved += u'/' + strPart;
    return QDir::cleanPath(strResolved);
}

}  // namespace

QStringList SuiteFolders()
{
    // The user's data folder of the suite is "ZLVLLC" in the user's application data
    // (the XDG data folder), as the station library keeps it.
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ZLVLLC/"),
            servers::CommonDataFolder() + QStringLiteral("/ZLVLLC")};
}

QString AdminVerbUserName()
{
    for (const char* pszVar : {"SUDO_USER", "PKEXEC_UID"}) {
        const QString str = qEnvironmentVariable(pszVar);
        if (str.isEmpty())
            continue;
        if (QByteArrayView(pszVar) == "PKEXEC_UID") {
            bool bOk = false;
            const uint nUid = str.toUInt(&bOk);
            if (const passwd* pw = bOk ? ::getpwuid(nUid) : nullptr)
                return QString::fromLocal8Bit(pw->pw_name);
            continue;
        }
        return str;
    }
    if (const passwd* pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

bool StoreInstallUser(const QString& strUser)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Amateur Radio\\ZLVLLC")) != 0)
        return false;
    return key.SetString(QStringLiteral("User"), strUser) == 0;
}

bool IsPathInsideFolders(const QString& strPath, const QStringList& astrFolders)
{
    if (strPath.isEmpty())
        return false;
    const QString strResolved = ResolveExisting(strPath);
    for (const QString& strFolder : astrFolders) {
        if (strFolder.isEmpty())
            continue;
        const QString strRoot = ResolveExisting(strFolder);
        if (strResolved.startsWith(strRoot + u'/') && strResolved.size() > strRoot.size() + 1)
            return true;
    }
    return false;
}

bool StartTextEditor(const QString& strPath)
{
    QString strEditor = qEnvironmentVariable("VISUAL");
    if (strEditor.isEmpty())
        strEditor = qEnvironmentVariable("EDITOR");
    QStringList astrCommand = QProcess::splitCommand(strEditor);
    if (astrCommand.isEmpty())
        astrCommand = {QStringLiteral("xdg-open")};
    const QString strProgram = astrCommand.takeFirst();
    astrCommand << strPath;
    return QProcess::startDetached(strProgram, astrCommand);
}

void RunAdminVerb(const QStringList& astrArgs, const SAdminVerbHost& host)
{
    const QString strVerb = astrArgs.value(0);
    const QString strFirst = Unquote(astrArgs.value(1));
    const QString strAction = astrArgs.value(2);
    if (strVerb == u"service") {
        RunServiceVerb(strFirst, strAction, astrArgs, host);
    } else if (strVerb == u"config") {
        if (strFirst.compare(u"RemoteSvr", Qt::CaseInsensitive) == 0 && host.fnRemoteServerEditor)
            host.fnRemoteServerEditor();
    } else if (strVerb == u"file") {
        RunFileVerb(strFirst, strAction, host);
    }
}

void RunAdminExec(const QStringList& astrArgv, SAdminVerbHost host)
{
    CSystemdServiceManager systemd;
    if (!host.pServices)
        host.pServices = &systemd;
    if (!host.fnStoreInstallUser)
        host.fnStoreInstallUser = StoreInstallUser;
    if (!host.fnMessageBox)
        host.fnMessageBox = [](const QString&, const QString& strText) { AppServices::ShowUserMessage(strText); };
    RunAdminVerb(AdminVerbArguments(astrArgv), host);
}
