#include "tools/radiosim/SimHarness.h"

#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

// Self-pipe through which the termination signals reach the poll loop.
int g_afdSignal[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const int nSaved = errno;
    const char ch = 1;
    [[maybe_unused]] const ssize_t n = write(g_afdSignal[1], &ch, 1);
    errno = nSaved;
}

qint64 NowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SetNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// A listening socket on 127.0.0.1; nPort 0 lets the system choose. Returns the socket and
// the port it got, or -1.
int ListenLoopback(int nPort, int& nBoundPort, QString& strError)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        strError = QString::fromLocal8Bit(strerror(errno));
        return -1;
    }
    const int nOn = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLen = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &nLen) != 0) {
        strError = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(nPort).arg(QString::fromLocal8Bit(strerror(errno)));
        close(fd);
        return -1;
    }
    SetNonBlocking(fd);
    nBoundPort = ntohs(addr.sin_port);
    return fd;
}

// Accepts the next connection on a listening socket as the only client of that port:
// returns it (non-blocking, no send delay), or -1 when none was waiting or another client
// is still connected (fdCurrent >= 0), in which case the newcomer is turned away.
int AcceptOnlyClient(int fdListen, int fdCurrent)
{
    const int fd = accept(fdListen, nullptr, nullptr);
    if (fd < 0)
        return -1;
    if (fdCurrent >= 0) {
        close(fd);
        return -1;
    }
    SetNonBlocking(fd);
    const int nOn = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
    return fd;
}

}  // namespace

CSimHarness::CSimHarness(SSimOptions options, std::unique_ptr<CSimRadio> pRadio)
    : m_options(std::move(options)), m_pRadio(std::move(pRadio))
{
    m_pRadio->SetSink([this](const QByteArray& aby, bool bEcho) { OnRadioOutput(aby, bEcho); });
    if (m_options.m_nRemotePort >= 0) {
        m_pRemote = std::make_unique<CRemoteSimServer>(
            m_options.m_remote, [this](const QByteArray& aby) { RadioInput(aby); },
            [this]() {
                // The radio port was opened or closed: bytes on the way are gone.
                m_pending.clear();
                m_abyWrite.clear();
                m_pRadio->ResetInput();
            });
        m_pRemote->Faults() = m_options.m_remoteFaults;
    }
}

CSimHarness::~CSimHarness()
{
    for (SControlClient& client : m_controlClients)
        CloseFd(client.fd);
    CloseFd(m_fdControlListen);
    CloseFd(m_fdRemoteClient);
    CloseFd(m_fdRemoteListen);
    CloseTcpClient();
    CloseFd(m_fdTcpListen);
    CloseFd(m_fdPtyMaster);
    CloseFd(m_fdPtySlave);
    RemoveLink();
}

void CSimHarness::Print(const QString& strLine)
{
    const QByteArray aby = strLine.toUtf8() + '\n';
    fwrite(aby.constData(), 1, static_cast<size_t>(aby.size()), stdout);
    fflush(stdout);
}

int CSimHarness::DataFd() const
{
    return m_fdPtyMaster >= 0 ? m_fdPtyMaster : m_fdTcpClient;
}

bool CSimHarness::OpenPort(QString& strError)
{
    if (m_pRemote)
        return OpenRemote(strError);
    return m_options.m_bPty ? OpenPty(strError) : OpenTcp(strError);
}

bool CSimHarness::PortOpen() const
{
    return m_pRemote ? m_pRemote->RadioPortOpen() && m_fdRemoteClient >= 0 : DataFd() >= 0;
}

bool CSimHarness::OpenRemote(QString& strError)
{
    int nPort = 0;
    m_fdRemoteListen = ListenLoopback(m_options.m_nRemotePort, nPort, strError);
    if (m_fdRemoteListen < 0)
        return false;
    Print(QStringLiteral("REMOTE %1").arg(nPort));
    return true;
}

void CSimHarness::AcceptRemoteClient()
{
    // The server takes one client at a time.
    const int fd = AcceptOnlyClient(m_fdRemoteListen, m_fdRemoteClient);
    if (fd < 0)
        return;
    m_fdRemoteClient = fd;
    m_abyRemoteWrite.clear();
    m_pRemote->StartSession(NowMs());
    m_log.Event("remote client accepted");
}

void CSimHarness::CloseRemoteClient(const char* pszWhy)
{
    if (m_fdRemoteClient < 0)
        return;
    CloseFd(m_fdRemoteClient);
    m_abyRemoteWrite.clear();
    m_pRemote->EndSession();
    m_log.Event(QStringLiteral("remote link closed: %1").arg(pszWhy));
}

void CSimHarness::RadioInput(const QByteArray& abyBytes)
{
    m_log.Received(abyBytes);
    m_pRadio->Receive(abyBytes);
    SSimFaults& faults = m_options.m_faults;
    if (faults.m_nDropAfter >= 0 && m_pRadio->CommandsReceived() >= faults.m_nDropAfter) {
        faults.m_nDropAfter = -1;
        CloseRemoteClient("radio fault drop-after");
        Print("DROPPED");
    }
}

void CSimHarness::OnRemoteReadable()
{
    char buf[8192];
    const ssize_t n = read(m_fdRemoteClient, buf, sizeof buf);
    if (n > 0) {
        if (!m_pRemote->Receive(QByteArray(buf, static_cast<int>(n)), NowMs())) {
            CloseRemoteClient("protocol");
            Print("DROPPED");
        }
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    CloseRemoteClient("closed by the client");
}

void CSimHarness::ServeRemote(qint64 nNowMs)
{
    if (m_fdRemoteClient < 0)
        return;
    if (!m_pRemote->Tick(nNowMs)) {
        CloseRemoteClient("protocol");
        Print("DROPPED");
        return;
    }
    m_abyRemoteWrite += m_pRemote->TakeOutput(nNowMs);
    FlushRemote();
    if (m_fdRemoteClient >= 0 && m_abyRemoteWrite.isEmpty() && m_pRemote->CloseAfterOutput())
        CloseRemoteClient("restart");
}

void CSimHarness::FlushRemote()
{
    while (m_fdRemoteClient >= 0 && !m_abyRemoteWrite.isEmpty()) {
        const ssize_t n = write(m_fdRemoteClient, m_abyRemoteWrite.constData(), static_cast<size_t>(m_abyRemoteWrite.size()));
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            CloseRemoteClient("write failed");
            return;
        }
        m_abyRemoteWrite.remove(0, static_cast<int>(n));
    }
}

bool CSimHarness::OpenPty(QString& strError)
{
    int fdMaster = -1;
    int fdSlave = -1;
    if (openpty(&fdMaster, &fdSlave, nullptr, nullptr, nullptr) != 0) {
        strError = QStringLiteral("cannot open a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // Raw mode: every byte passes unchanged, no echo, no line editing. The slave stays
    // open here so that a client closing it does not hang up the master.
    termios tio {};
    tcgetattr(fdSlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(fdSlave, TCSANOW, &tio);
    SetNonBlocking(fdMaster);
    fcntl(fdSlave, F_SETFD, fcntl(fdSlave, F_GETFD) | FD_CLOEXEC);
    m_fdPtyMaster = fdMaster;
    m_fdPtySlave = fdSlave;
    m_strPtyName = QString::fromLocal8Bit(ptsname(fdMaster));
    Print("PTY " + m_strPtyName);

    if (!m_options.m_strPtyLink.isEmpty()) {
        const QByteArray abyLink = m_options.m_strPtyLink.toLocal8Bit();
        struct stat st {};
        if (lstat(abyLink.constData(), &st) == 0) {
            // Only a symbolic link (left by an earlier run) is replaced; anything else at
            // that path is somebody's file.
            if (!S_ISLNK(st.st_mode)) {
                strError = QStringLiteral("%1 exists and is not a symbolic link").arg(m_options.m_strPtyLink);
                return false;
            }
            unlink(abyLink.constData());
        }
        if (symlink(m_strPtyName.toLocal8Bit().constData(), abyLink.constData()) != 0) {
            strError = QStringLiteral("cannot create the link %1: %2").arg(m_options.m_strPtyLink, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        m_bLinkMade = true;
        Print("LINK " + m_options.m_strPtyLink);
    }
    return true;
}

void CSimHarness::RemoveLink()
{
    if (!m_bLinkMade)
        return;
    m_bLinkMade = false;
    // Remove the link only while it still points at this run's pty.
    const QByteArray abyLink = m_options.m_strPtyLink.toLocal8Bit();
    char szTarget[4096] = {};
    const ssize_t n = readlink(abyLink.constData(), szTarget, sizeof szTarget - 1);
    if (n > 0 && QString::fromLocal8Bit(szTarget, static_cast<int>(n)) == m_strPtyName)
        unlink(abyLink.constData());
}

bool CSimHarness::OpenTcp(QString& strError)
{
    int nPort = 0;
    m_fdTcpListen = ListenLoopback(m_options.m_nTcpPort, nPort, strError);
    if (m_fdTcpListen < 0)
        return false;
    Print(QStringLiteral("TCP %1").arg(nPort));
    return true;
}

bool CSimHarness::OpenControl(QString& strError)
{
    if (m_options.m_nControlPort < 0)
        return true;
    int nPort = 0;
    m_fdControlListen = ListenLoopback(m_options.m_nControlPort, nPort, strError);
    if (m_fdControlListen < 0)
        return false;
    Print(QStringLiteral("CONTROL %1").arg(nPort));
    return true;
}

void CSimHarness::CloseTcpClient()
{
    CloseFd(m_fdTcpClient);
}

void CSimHarness::DropPort()
{
    m_pending.clear();
    m_abyWrite.clear();
    m_pRadio->ResetInput();
    if (m_fdPtyMaster >= 0) {
        CloseFd(m_fdPtyMaster);
        CloseFd(m_fdPtySlave);
        m_log.Event("port dropped");
    } else if (m_fdTcpClient >= 0) {
        CloseTcpClient();
        m_log.Event("connection dropped");
    }
}

void CSimHarness::AcceptTcpClient()
{
    // The radio has one port: a second controller is turned away.
    const int fd = AcceptOnlyClient(m_fdTcpListen, m_fdTcpClient);
    if (fd < 0)
        return;
    m_fdTcpClient = fd;
    m_pRadio->ResetInput();
    m_log.Event("connection accepted");
}

void CSimHarness::OnRadioOutput(const QByteArray& abyBytes, bool bEcho)
{
    if (!PortOpen())
        return;
    if (bEcho) {
        m_abyWrite += abyBytes;
        return;
    }
    const std::optional<QByteArray> aby = m_options.m_faults.ApplyToReply(abyBytes);
    if (!aby || aby->isEmpty())
        return;
    // Replies keep their order when the delay changes between them.
    qint64 nDue = NowMs() + m_options.m_faults.m_nDelayMs;
    if (!m_pending.empty())
        nDue = std::max(nDue, m_pending.back().nDueMs);
    m_pending.push_back({nDue, *aby});
}

void CSimHarness::MoveDueReplies(qint64 nNowMs)
{
    while (!m_pending.empty() && m_pending.front().nDueMs <= nNowMs) {
        m_abyWrite += m_pending.front().aby;
        m_pending.pop_front();
    }
}

void CSimHarness::FlushWrites()
{
    if (m_pRemote) {
        // Behind the remote server the radio's bytes wait in the port's input queue.
        if (!m_abyWrite.isEmpty()) {
            m_log.Sent(m_abyWrite);
            m_pRemote->RadioOutput(m_abyWrite, NowMs());
            m_abyWrite.clear();
        }
        return;
    }
    const int fd = DataFd();
    if (fd < 0) {
        m_abyWrite.clear();
        return;
    }
    while (!m_abyWrite.isEmpty()) {
        const ssize_t n = write(fd, m_abyWrite.constData(), static_cast<size_t>(m_abyWrite.size()));
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            // The peer went away; the read side notices and closes.
            m_abyWrite.clear();
            return;
        }
        m_log.Sent(m_abyWrite.left(static_cast<int>(n)));
        m_abyWrite.remove(0, static_cast<int>(n));
    }
}

void CSimHarness::OnPortReadable()
{
    const int fd = DataFd();
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        const QByteArray aby(buf, static_cast<int>(n));
        m_log.Received(aby);
        m_pRadio->Receive(aby);
        SSimFaults& faults = m_options.m_faults;
        if (faults.m_nDropAfter >= 0 && m_pRadio->CommandsReceived() >= faults.m_nDropAfter) {
            faults.m_nDropAfter = -1;
            DropPort();
            Print("DROPPED");
        }
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR || errno == EIO))
        return;  // EIO: no client has the pty open; nothing to read
    if (fd == m_fdTcpClient) {
        m_pending.clear();
        m_abyWrite.clear();
        CloseTcpClient();
        m_pRadio->ResetInput();
        m_log.Event("connection closed by the client");
    }
}

void CSimHarness::HandleControlInput(int fd, QByteArray& abyInput, const QByteArray& abyNew)
{
    abyInput += abyNew;
    int nEnd;
    while ((nEnd = static_cast<int>(abyInput.indexOf('\n'))) >= 0) {
        const QString strLine = QString::fromUtf8(abyInput.left(nEnd)).trimmed();
        abyInput.remove(0, nEnd + 1);
        if (strLine.isEmpty())
            continue;
        const QString strAnswer = ExecuteControl(strLine);
        if (fd < 0) {
            Print(strAnswer);
        } else {
            const QByteArray aby = strAnswer.toUtf8() + '\n';
            [[maybe_unused]] const ssize_t n = write(fd, aby.constData(), static_cast<size_t>(aby.size()));
        }
    }
}

QString CSimHarness::ExecuteControl(const QString& strLine)
{
    const QStringList lst = strLine.split(' ', Qt::SkipEmptyParts);
    const QString strCmd = lst.value(0).toLower();
    const QString strArg = lst.mid(1).join(' ');
    SSimFaults& faults = m_options.m_faults;
    auto onOff = [&](bool& b) {
        if (strArg != "on" && strArg != "off")
            return false;
        b = strArg == "on";
        return true;
    };
    auto numberOrOff = [&](int& n, int nMin) {
        if (strArg == "off") {
            n = -1;
            return true;
        }
        bool bOk = false;
        const int nValue = strArg.toInt(&bOk);
        if (!bOk || nValue < nMin)
            return false;
        n = nValue;
        return true;
    };
    const QString strBad = QStringLiteral("ERR bad argument for %1: \"%2\"").arg(strCmd, strArg);

    if (strCmd == "help")
        return QStringLiteral("OK status silence partial delay garbage drop-after faults drop reopen inject tune announce quit "
                              "remote-delay remote-bad-header remote-drop-after remote-magic remote-status remote-log");
    if (strCmd == "status")
        return "OK " + m_pRadio->StatusText() + ' ' + faults.Describe() +
               QStringLiteral(" port=%1 commands=%2").arg(PortOpen() ? "open" : "closed").arg(m_pRadio->CommandsReceived());
    if (strCmd.startsWith("remote-")) {
        bool bHandled = false;
        const QString strAnswer = ExecuteRemoteControl(strCmd, strArg, bHandled);
        if (bHandled)
            return strAnswer;
    }
    if (strCmd == "setting")
        return StoredSettingControl(lst.mid(1));
    if (strCmd == "silence")
        return onOff(faults.m_bSilence) ? "OK " + faults.Describe() : strBad;
    if (strCmd == "partial")
        return numberOrOff(faults.m_nPartialBytes, 0) ? "OK " + faults.Describe() : strBad;
    if (strCmd == "drop-after")
        return numberOrOff(faults.m_nDropAfter, 1) ? "OK " + faults.Describe() : strBad;
    if (strCmd == "delay") {
        int n = 0;
        if (!numberOrOff(n, 0))
            return strBad;
        faults.m_nDelayMs = std::max(n, 0);
        return "OK " + faults.Describe();
    }
    if (strCmd == "garbage") {
        if (strArg == "off") {
            faults.m_abyGarbage.clear();
            return "OK " + faults.Describe();
        }
        const std::optional<QByteArray> aby = ParseHexBytes(strArg);
        if (!aby)
            return strBad;
        faults.m_abyGarbage = *aby;
        return "OK " + faults.Describe();
    }
    if (strCmd == "faults") {
        if (strArg != "off")
            return strBad;
        faults = SSimFaults();
        return "OK " + faults.Describe();
    }
    if (strCmd == "drop" && m_pRemote) {
        if (m_fdRemoteClient < 0)
            return QStringLiteral("ERR no remote client");
        CloseRemoteClient("dropped by the control command");
        return QStringLiteral("OK dropped");
    }
    if (strCmd == "drop") {
        if (DataFd() < 0)
            return QStringLiteral("ERR the port is not open");
        DropPort();
        return QStringLiteral("OK dropped");
    }
    if (strCmd == "reopen") {
        if (!m_options.m_bPty)
            return QStringLiteral("OK listening");
        if (m_fdPtyMaster >= 0)
            return QStringLiteral("ERR the port is open");
        RemoveLink();
        QString strError;
        if (!OpenPty(strError))
            return "ERR " + strError;
        m_log.Event("port reopened");
        return "OK " + m_strPtyName;
    }
    if (strCmd == "inject") {
        const std::optional<QByteArray> aby = ParseHexBytes(strArg);
        if (!aby)
            return strBad;
        if (!PortOpen())
            return QStringLiteral("ERR the port is not open");
        m_abyWrite += *aby;
        FlushWrites();
        return QStringLiteral("OK %1 bytes").arg(aby->size());
    }
    if (strCmd == "tune") {
        bool bOk = false;
        const uint64_t nHz = strArg.toULongLong(&bOk);
        if (!bOk || !m_pRadio->FrontPanelTune(nHz))
            return strBad;
        return QStringLiteral("OK %1").arg(nHz);
    }
    if (strCmd == "announce")
        return m_pRadio->Announce() ? QStringLiteral("OK") : QStringLiteral("ERR no announcement (off, or auto information off)");
    if (strCmd == "quit") {
        m_bStop = true;
        return QStringLiteral("OK bye");
    }
    return QStringLiteral("ERR unknown command \"%1\"").arg(strCmd);
}

QString CSimHarness::ExecuteRemoteControl(const QString& strCmd, const QString& strArg, bool& bHandled)
{
    bHandled = true;
    if (!m_pRemote)
        return QStringLiteral("ERR not a remote server (--remote-server)");
    SRemoteSimFaults& faults = m_pRemote->Faults();
    const QString strBad = QStringLiteral("ERR bad argument for %1: \"%2\"").arg(strCmd, strArg);
    bool bOk = false;
    if (strCmd == "remote-status")
        return "OK " + m_pRemote->StatusText() + QStringLiteral(" client=%1").arg(m_fdRemoteClient >= 0 ? "connected" : "none");
    if (strCmd == "remote-log")
        return "OK " + m_pRemote->LogLines().join(" | ");
    if (strCmd == "remote-delay") {
        const int n = strArg == "off" ? 0 : strArg.toInt(&bOk);
        if (strArg != "off" && (!bOk || n < 0))
            return strBad;
        faults.m_nDelayMs = n;
        return "OK " + faults.Describe();
    }
    if (strCmd == "remote-bad-header") {
        if (strArg == "long")
            faults.m_eBadHeader = ERemoteBadHeader::Long;
        else if (strArg == "short")
            faults.m_eBadHeader = ERemoteBadHeader::Short;
        else if (strArg == "off")
            faults.m_eBadHeader = ERemoteBadHeader::Off;
        else
            return strBad;
        return "OK " + faults.Describe();
    }
    if (strCmd == "remote-drop-after") {
        const int n = strArg == "off" ? -1 : strArg.toInt(&bOk);
        if (strArg != "off" && (!bOk || n < 1))
            return strBad;
        faults.m_nDropAfter = n;
        return "OK " + faults.Describe();
    }
    if (strCmd == "remote-magic") {
        if (strArg == "off") {
            faults.m_nReadUntilMagic.reset();
            return "OK " + faults.Describe();
        }
        const uint32_t n = strArg.toUInt(&bOk, 16);
        if (!bOk)
            return strBad;
        faults.m_nReadUntilMagic = n;
        return "OK " + faults.Describe();
    }
    bHandled = false;
    return {};
}

int CSimHarness::Run()
{
    if (pipe(g_afdSignal) != 0)
        return 1;
    SetNonBlocking(g_afdSignal[0]);
    SetNonBlocking(g_afdSignal[1]);
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    QString strError;
    if ((!m_options.m_strLogFile.isEmpty() && !m_log.Open(m_options.m_strLogFile, strError)) || !OpenPort(strError) ||
        !OpenControl(strError)) {
        fprintf(stderr, "zlv-radiosim: %s\n", strError.toLocal8Bit().constData());
        return 1;
    }
    SetNonBlocking(STDIN_FILENO);
    m_nNextAnnounceMs = NowMs() + m_options.m_nAnnounceMs;
    Print("READY " + m_pRadio->ModelName());

    while (!m_bStop) {
        const qint64 nNow = NowMs();
        if (m_options.m_nAnnounceMs > 0 && nNow >= m_nNextAnnounceMs) {
            if (PortOpen())
                m_pRadio->Announce();
            m_nNextAnnounceMs = nNow + m_options.m_nAnnounceMs;
        }
        MoveDueReplies(nNow);
        FlushWrites();
        if (m_pRemote)
            ServeRemote(nNow);

        qint64 nTimeout = -1;
        if (!m_pending.empty())
            nTimeout = std::max<qint64>(0, m_pending.front().nDueMs - nNow);
        if (m_pRemote && m_fdRemoteClient >= 0) {
            const qint64 nRemote = m_pRemote->NextEventMs();
            if (nRemote >= 0) {
                const qint64 nWait = std::max<qint64>(0, nRemote - nNow);
                nTimeout = nTimeout < 0 ? nWait : std::min(nTimeout, nWait);
            }
        }
        if (m_options.m_nAnnounceMs > 0) {
            const qint64 nAnnounce = std::max<qint64>(0, m_nNextAnnounceMs - nNow);
            nTimeout = nTimeout < 0 ? nAnnounce : std::min(nTimeout, nAnnounce);
        }

        std::vector<pollfd> fds;
        fds.push_back({g_afdSignal[0], POLLIN, 0});
        const size_t nStdin = fds.size();
        fds.push_back({m_bStdinOpen ? STDIN_FILENO : -1, POLLIN, 0});
        const size_t nData = fds.size();
        const int fdData = DataFd();
        fds.push_back({fdData, static_cast<short>(POLLIN | (m_abyWrite.isEmpty() ? 0 : POLLOUT)), 0});
        const size_t nTcpListen = fds.size();
        fds.push_back({m_fdTcpListen, POLLIN, 0});
        const size_t nControlListen = fds.size();
        fds.push_back({m_fdControlListen, POLLIN, 0});
        const size_t nRemoteListen = fds.size();
        fds.push_back({m_fdRemoteListen, POLLIN, 0});
        const size_t nRemoteClient = fds.size();
        fds.push_back({m_fdRemoteClient, static_cast<short>(POLLIN | (m_abyRemoteWrite.isEmpty() ? 0 : POLLOUT)), 0});
        const size_t nClients = fds.size();
        for (const SControlClient& client : m_controlClients)
            fds.push_back({client.fd, POLLIN, 0});

        const int nReady = poll(fds.data(), fds.size(), static_cast<int>(std::min<qint64>(nTimeout, 1 << 30)));
        if (nReady < 0) {
            if (errno == EINTR)
                continue;
            break;
        }

        if (fds[0].revents & POLLIN) {
            char buf[64];
            while (read(g_afdSignal[0], buf, sizeof buf) > 0) {
            }
            m_bStop = true;
            break;
        }
        if (fds[nData].fd >= 0 && fds[nData].fd == DataFd()) {
            if (fds[nData].revents & POLLOUT)
                FlushWrites();
            if (fds[nData].revents & (POLLIN | POLLHUP | POLLERR)) {
                // A pty master reports a hang-up while no client has the slave open; that
                // is the idle state of a serial port, not an end.
                if ((fds[nData].revents & POLLIN) || fdData == m_fdTcpClient)
                    OnPortReadable();
            }
        }
        if (fds[nTcpListen].revents & POLLIN)
            AcceptTcpClient();
        if (fds[nRemoteClient].fd >= 0 && fds[nRemoteClient].fd == m_fdRemoteClient) {
            if (fds[nRemoteClient].revents & POLLOUT)
                FlushRemote();
            if (m_fdRemoteClient >= 0 && (fds[nRemoteClient].revents & (POLLIN | POLLHUP | POLLERR)))
                OnRemoteReadable();
        }
        if (fds[nRemoteListen].revents & POLLIN)
            AcceptRemoteClient();
        if (fds[nControlListen].revents & POLLIN) {
            const int fd = accept(m_fdControlListen, nullptr, nullptr);
            if (fd >= 0) {
                SetNonBlocking(fd);
                m_controlClients.push_back({fd, {}});
            }
        }
        for (size_t i = nClients; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto it = std::find_if(m_controlClients.begin(), m_controlClients.end(),
                                   [&](const SControlClient& c) { return c.fd == fds[i].fd; });
            if (it == m_controlClients.end())
                continue;
            char buf[1024];
            const ssize_t n = read(it->fd, buf, sizeof buf);
            if (n > 0) {
                HandleControlInput(it->fd, it->abyInput, QByteArray(buf, static_cast<int>(n)));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                close(it->fd);
                m_controlClients.erase(it);
            }
        }
        if (fds[nStdin].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[1024];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0)
                HandleControlInput(-1, m_abyStdin, QByteArray(buf, static_cast<int>(n)));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                m_bStdinOpen = false;  // no more control lines; keep serving the port
        }
    }

    // A clean stop: what is still queued for the port goes out, then the link goes away.
    MoveDueReplies(NowMs());
    FlushWrites();
    if (m_pRemote && m_fdRemoteClient >= 0) {
        m_abyRemoteWrite += m_pRemote->TakeOutput(NowMs());
        FlushRemote();
    }
    RemoveLink();
    return 0;
}
