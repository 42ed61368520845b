#include "station/migrate/UserServices.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "station/core/SystemMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kMaxPath = 260;
constexpr uint32_t kErrorOpenFailed = 110;
constexpr uint32_t kErrorNoneMapped = 1332;

QMutex g_lockUser;
QString g_strInteractiveUser;

QString UserNameOfUid(uid_t uid)
{
    long nSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> abyBuffer(static_cast<size_t>(nSize > 0 ? nSize : 16384));
    passwd pw{};
    passwd* pResult = nullptr;
    if (getpwuid_r(uid, &pw, abyBuffer.data(), abyBuffer.size(), &pResult) != 0 || !pResult)
        return QString();
    return QString::fromLocal8Bit(pw.pw_name);
}

// The part after the first backslash ("DOMAIN\user" -> "user").
QString AfterBackslash(const QString& strName)
{
    const qsizetype nPos = strName.indexOf(u'\\');
    return nPos < 0 ? strName : strName.mid(nPos + 1);
}

// The user who owns the login session (the audit login id survives sudo and su).
QString SessionUserName()
{
    QFile file(QStringLiteral("/proc/self/loginuid"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    bool bOk = false;
    const qlonglong nUid = file.readAll().trimmed().toLongLong(&bOk);
    if (!bOk || nUid < 0 || nUid == 4294967295LL)  // (uid_t)-1: no login session
        return QString();
    return UserNameOfUid(static_cast<uid_t>(nUid));
}

struct CWebErrorText {
    uint32_t nCode;
    const char* pszText;
};

const CWebErrorText kWebErrors[] = {
    {12002, "The request has timed out."},
    {12004, "An internal error has occurred."},
    {12005, "The URL is invalid."},
    {12006, "The URL specified a scheme other than \"http:\" or \"https:\"."},
    {12007, "The server name could not be resolved."},
    {12015, "The login attempt failed.When this error is encountered, the request handle should be closed with "
            "WinHttpCloseHandle.A new request handle must be created before retrying the function that originally "
            "produced this error."},
    {12017, "The operation was canceled, usually because the handle on which the request was operating was closed "
            "before the operation completed."},
    {12018, "The type of handle supplied is incorrect for this operation."},
    {12019, "The requested operation cannot be carried out because the handle supplied is not in the correct state."},
    {12029, "Connection to the server failed."},
    {12030, "The connection with the server has been reset or terminated, or an incompatible SSL protocol was "
            "encountered.For example, WinHTTP version 5.1 does not support SSL2 unless the client specifically "
            "enables it."},
    {12032, "The WinHTTP function failed.The desired function can be retried on the same request handle."},
    {12044, "Server requests client authentication."},
    {12152, "The server response could not be parsed."},
    {12156, "The redirection failed because either the scheme changed or all attempts made to redirect "
            "failed(default is five attempts)."},
    {12175, "One or more errors were found in the Secure Sockets Layer(SSL) certificate sent by the server.To "
            "determine what type of error was encountered, check for a WINHTTP_CALLBACK_STATUS_SECURE_FAILURE "
            "notification in a status callback function.For more information, see WINHTTP_STATUS_CALLBACK."},
    {12181, "A larger number of headers were present in a response than WinHTTP could receive."},
    {12182, "Size of headers received exceeds the limit for the request handle."},
    {12183, "Overflow condition encountered in the course of parsing chunked encoding."},
    {12184, "Returned when an incoming response exceeds an internal WinHTTP size limit."},
};
}  // namespace

uint32_t OpenUserRegistryKey(platform::RegistryRoot eRoot, const QString& strSubKey, uint32_t nAccess,
                             platform::CRegistryKey& key)
{
    return key.Open(eRoot, strSubKey, nAccess);
}

uint32_t CreateUserRegistryKey(platform::RegistryRoot eRoot, const QString& strSubKey, uint32_t nAccess,
                               platform::CRegistryKey& key, bool* pbCreated)
{
    return key.Create(eRoot, strSubKey, nAccess, pbCreated);
}

QString GetProcessUserName()
{
    return UserNameOfUid(geteuid());
}

QString GetInteractiveUserName()
{
    QMutexLocker guard(&g_lockUser);
    if (!g_strInteractiveUser.isEmpty()) {
        platform::SetLastErrorCode(0);
        return g_strInteractiveUser;
    }
    QString strName;
    uint32_t nError = 0;
    platform::CRegistryKey key;
    if (key.Open(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Amateur Radio\\Zelvane")) == 0) {
        QString strValue;
        if (key.QueryString(QStringLiteral("User"), strValue) == 0)
            strName = AfterBackslash(strValue);
    }
    if (strName.isEmpty()) {
        if (!IsCurrentUserAdmin())
            strName = GetProcessUserName();
        const QString strSession = SessionUserName();
        if (!strSession.isEmpty())
            strName = strSession;
    }
    if (strName.isEmpty()) {
        strName = GetProcessUserName();
        nError = kErrorOpenFailed;
    }
    g_strInteractiveUser = strName.left(255);
    platform::SetLastErrorCode(nError);
    return g_strInteractiveUser;
}

QString GetAccountSid(const QString& strAccount)
{
    long nSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> abyBuffer(static_cast<size_t>(nSize > 0 ? nSize : 16384));
    passwd pw{};
    passwd* pResult = nullptr;
    const QByteArray abyName = strAccount.toLocal8Bit();
    if (strAccount.isEmpty() || getpwnam_r(abyName.constData(), &pw, abyBuffer.data(), abyBuffer.size(), &pResult) != 0 ||
        !pResult) {
        platform::OutputDebugText(QStringLiteral("LookupAccountName failed with %1\n").arg(kErrorNoneMapped));
        platform::SetLastErrorCode(kErrorNoneMapped);
        return QString();
    }
    return QStringLiteral("S-1-22-1-%1").arg(pw.pw_uid);
}

bool IsCurrentUserAdmin()
{
    return geteuid() == 0;
}

bool IsWow64()
{
    return false;
}

int FindSubstring(const QString& strText, const QString& strPattern)
{
    const qsizetype nText = strText.size() >= kMaxPath ? 0 : strText.size();
    const qsizetype nPattern = strPattern.size() >= kMaxPath ? 0 : strPattern.size();
    if (nPattern == 0 || nPattern > nText)
        return -1;
    for (qsizetype i = 0; i + nPattern <= nText; ++i) {
        if (QStringView(strText).mid(i, nPattern) == strPattern)
            return static_cast<int>(i);
    }
    return -1;
}

void ReplaceFirstInPath(QString& strPath, const QString& strOld, const QString& strNew)
{
    if (strOld.isEmpty() || strOld.size() >= kMaxPath)
        return;
    const int nPos = FindSubstring(strPath, strOld);
    if (nPos < 0)
        return;
    const QString strResult = strPath.left(nPos) + strNew + strPath.mid(nPos + strOld.size());
    if (strResult.size() >= kMaxPath)
        return;
    strPath = strResult;
}

QString WinHttpErrorText(uint32_t nError)
{
    QString strMessage;
    if (LookupSystemMessage(nError, strMessage) && !strMessage.isEmpty())
        return strMessage.left(255);
    for (const CWebErrorText& entry : kWebErrors) {
        if (entry.nCode == nError)
            return QString::fromLatin1(entry.pszText).left(255);
    }
    return QStringLiteral("Error") + QStringLiteral("%1").arg(nError, 8, 16, QLatin1Char('0')).toUpper();
}

void PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
