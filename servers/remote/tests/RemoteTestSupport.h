#pragma once

// What the remote server's tests share: the server's settings as the hub's editor writes
// them, a raw framed client on a loopback socket, pseudo-terminals standing for serial
// ports, and the server running in this process or as its program.

#include "platform/RegistryKey.h"
#include "protocol/RemoteFrame.h"
#include "servers/frame/ServerPassword.h"
#include "servers/remote/RemoteConfig.h"
#include "testsupport/TestEnvironment.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace remotetest {

inline QString DataFolder()
{
    return qEnvironmentVariable("ZLV_COMMON_DATA_DIR") + "/ZLVLLC";
}

// Points the server's data folder into the test's private folder (before any server runs).
inline void UsePrivateDataFolder()
{
    const QString strDir = zlvtest::TestRoot() + "/common";
    QDir().mkpath(strDir + "/ZLVLLC");
    qputenv("ZLV_COMMON_DATA_DIR", strDir.toLocal8Bit());
}

inline QByteArray MultiString(const QStringList& lst)
{
    QByteArray aby;
    for (const QString& str : lst) {
        for (const QChar ch : str) {
            aby.append(static_cast<char>(ch.unicode() & 0xFF));
            aby.append(static_cast<char>(ch.unicode() >> 8));
        }
        aby.append(2, '\0');
    }
    aby.append(2, '\0');
    return aby;
}

// The server key's values.
inline void WriteServerValues(int nPort, const QStringList& lstUsers, const QStringList& lstPorts = {},
                              const QString& strWelcome = QString())
{
    platform::CRegistryKey key;
    ASSERT_EQ(key.Create(platform::RegistryRoot::LocalMachine, servers::kRemoteServerKey), 0u);
    key.SetDWord("TCPPort", static_cast<uint32_t>(nPort));
    key.SetValue("Users", platform::RegType::MultiSz, MultiString(lstUsers));
    if (lstPorts.isEmpty())
        key.DeleteValue("COMPorts");
    else
        key.SetValue("COMPorts", platform::RegType::MultiSz, MultiString(lstPorts));
    if (strWelcome.isNull())
        key.DeleteValue("Welcome");
    else
        key.SetString("Welcome", strWelcome);
}

inline void WriteConfigFile(const QStringList& lstLines)
{
    QFile file(DataFolder() + "/ZLVRemoteSvr.cfg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lstLines.join("\r\n").toLatin1() + "\r\n");
}

// A user entry as the editor writes it: the password hashed.
inline QString HashedUser(const QString& strName, const QString& strPassword, const QString& strOptions = QString())
{
    return strName + "," + servers::HashServerPassword(strPassword) + "," + strOptions;
}

inline int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t n = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &n);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A pseudo-terminal: the server opens the slave's path as a serial port; the test plays
// the device on the master.
class CPty {
public:
    CPty()
    {
        char szName[256] = {};
        ::openpty(&m_fdMaster, &m_fdSlave, szName, nullptr, nullptr);
        m_strPath = QString::fromLocal8Bit(szName);
        termios tio{};
        ::tcgetattr(m_fdMaster, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_fdMaster, TCSANOW, &tio);
        ::fcntl(m_fdMaster, F_SETFL, O_NONBLOCK);
    }
    ~CPty()
    {
        ::close(m_fdMaster);
        ::close(m_fdSlave);
    }
    QString Path() const { return m_strPath; }
    void Put(const QByteArray& aby) { (void)!::write(m_fdMaster, aby.constData(), static_cast<size_t>(aby.size())); }
    QByteArray Take(int nWaitMs = 500)
    {
        QByteArray aby;
        pollfd pfd{m_fdMaster, POLLIN, 0};
        while (::poll(&pfd, 1, nWaitMs) > 0) {
            char ab[4096];
            const ssize_t n = ::read(m_fdMaster, ab, sizeof(ab));
            if (n <= 0)
                break;
            aby.append(ab, n);
            nWaitMs = 50;
        }
        return aby;
    }

private:
    int m_fdMaster = -1;
    int m_fdSlave = -1;
    QString m_strPath;
};

// A raw client of the framed protocol.
class CRawClient {
public:
    explicit CRawClient(int nPort)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(nPort));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        const int nOn = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof(nOn));
    }
    ~CRawClient() { Close(); }
    bool Connected() const { return m_bConnected; }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Drops the link at once (reset, no orderly close).
    void Vanish()
    {
        linger lin{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &lin, sizeof(lin));
        Close();
    }
    void SendRaw(const QByteArray& aby) { (void)!::send(m_fd, aby.constData(), static_cast<size_t>(aby.size()), MSG_NOSIGNAL); }
    // Sends a request (its header filled from its size and the command).
    void Send(QByteArray aby, uint32_t nCommand)
    {
        remote::WriteHeader(aby, nCommand);
        SendRaw(aby);
    }
    // One reply frame; empty when none came within the wait.
    QByteArray Reply(int nWaitMs = 3000)
    {
        QByteArray aby;
        while (true) {
            pollfd pfd{m_fd, POLLIN, 0};
            if (::poll(&pfd, 1, nWaitMs) <= 0)
                return {};
            char ab[65536];
            const uint32_t nWant = aby.size() >= 4 ? remote::GetU32(aby, 0) : 12;
            const ssize_t n = ::recv(m_fd, ab, std::min<size_t>(sizeof(ab), nWant - static_cast<size_t>(aby.size())), 0);
            if (n <= 0)
                return {};
            aby.append(ab, n);
            if (aby.size() >= 4 && static_cast<uint32_t>(aby.size()) >= remote::GetU32(aby, 0))
                return aby;
        }
    }
    // True when the server closed the link within the wait.
    bool ClosedByServer(int nWaitMs = 3000)
    {
        pollfd pfd{m_fd, POLLIN, 0};
        if (::poll(&pfd, 1, nWaitMs) <= 0)
            return false;
        char ab[256];
        return ::recv(m_fd, ab, sizeof(ab), MSG_DONTWAIT) <= 0;
    }
    QByteArray Exchange(QByteArray aby, uint32_t nCommand, int nWaitMs = 3000)
    {
        Send(std::move(aby), nCommand);
        return Reply(nWaitMs);
    }
    bool Login(const QString& strUser, const QString& strPassword, QByteArray* pabyReply = nullptr,
               int nWaitMs = 10000)
    {
        RemoteLoginRecord record;
        record.strUser = strUser;
        record.strPassword = strPassword;
        record.strText = "340";
        const QByteArray aby = Exchange(record.Encode(), remote::kLogin, nWaitMs);
        if (pabyReply)
            *pabyReply = aby;
        return aby.size() == remote::kLoginRecordLength && remote::GetU32(aby, remote::login::kResult) == 1;
    }
    // Opens a port; the handle (0xFFFFFFFF on failure) and the error text.
    uint32_t Open(const QString& strName, uint32_t nKind, QString* pstrError = nullptr)
    {
        RemoteComRecord record;
        record.strPortName = strName;
        record.nPortKind = nKind;
        record.nDesiredAccess = remote::kAccessReadWrite;
        record.nCreationDisposition = remote::kOpenExisting;
        const QByteArray aby = Exchange(record.Encode(), remote::kOpenPort);
        if (pstrError)
            *pstrError = remote::GetText(aby, remote::com::kError, remote::kErrorTextField);
        return aby.size() == remote::kComRecordLength ? remote::GetU32(aby, remote::com::kHandle) : 0;
    }

private:
    int m_fd = -1;
    bool m_bConnected = false;
};

inline QString ReadLogFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray aby = file.readAll();
    QString str;
    for (qsizetype i = 2; i + 1 < aby.size(); i += 2)
        str.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(aby[i]) | (static_cast<uint8_t>(aby[i + 1]) << 8))));
    return str;
}

}  // namespace remotetest
