#include "servers/serialport/SerialServer.h"

#include "servers/frame/SerialDevice.h"
#include "servers/frame/ServerPorts.h"
#include "servers/serialport/SerialServerConfig.h"
#include "servers/serialport/SerialServerLog.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servers {

using namespace remote;
using namespace remote::serialsvr;

int SerialComNumber(const QString& strName)
{
    QString str = strName;
    str.remove("COM");
    qsizetype n = 0;
    while (n < str.size() && str[n].isDigit())
        ++n;
    if (n > 4)
        return -1;
    const int nCom = n == 0 ? 0 : str.left(n).toInt();
    return nCom >= 0 && nCom < CSerialServer::kPorts ? nCom : -1;
}

CRxThread::CRxThread(CSerialServer& server, int fdPort, int fdSocket, QString strLocalName, QString strRemoteName)
    : m_server(server),
      m_fdPort(fdPort),
      m_fdSocket(fdSocket),
      m_strLocalName(std::move(strLocalName)),
      m_strRemoteName(std::move(strRemoteName))
{
}

CRxThread::~CRxThread()
{
    Stop();
}

void CRxThread::Start()
{
    m_bStop = false;
    m_bRunning = true;
    m_thread = std::thread([this] {
        Run();
        m_bRunning = false;
    });
}

void CRxThread::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool CRxThread::SendFrame(const QByteArray& abyFrame)
{
    const int nResult = m_server.SendFrame(m_fdSocket, abyFrame, static_cast<int>(abyFrame.size()));
    if (nResult == 1)
        m_server.m_log.TraceLine(9, QString::asprintf("Error sending %u bytes to socket %u",
                                                      static_cast<unsigned>(abyFrame.size()),
                                                      static_cast<unsigned>(m_fdSocket)));
    if (nResult == 2) {
        m_server.m_log.TraceLine(9, QString::asprintf("Failed to send %u bytes to socket %u",
                                                      static_cast<unsigned>(abyFrame.size()),
                                                      static_cast<unsigned>(m_fdSocket)));
        return false;
    }
    return true;
}

void CRxThread::Run()
{
    bool bCts = false;
    bool bDsr = false;
    const bool bLines = CSerialDevice::ModemLines(m_fdPort, bCts, bDsr);
    while (!m_bStop) {
        pollfd pfd{m_fdPort, POLLIN, 0};
        // Short waits: the stop flag and the modem lines are looked at between them.
        const int nPoll = ::poll(&pfd, 1, 50);
        if (m_bStop)
            break;
        bool bNewCts = bCts;
        bool bNewDsr = bDsr;
        if (bLines && CSerialDevice::ModemLines(m_fdPort, bNewCts, bNewDsr) && (bNewCts != bCts || bNewDsr != bDsr)) {
            QByteArray abyFrame(kLinesRecordLength, '\0');
            PutWideName(abyFrame, lines::kPortName, m_strLocalName);
            PutU32(abyFrame, lines::kFirstValid, bNewDsr != bDsr ? 1 : 0);
            PutU32(abyFrame, lines::kSecondValid, bNewCts != bCts ? 1 : 0);
            PutU32(abyFrame, lines::kFirst, bNewDsr ? 1 : 0);
            PutU32(abyFrame, lines::kSecond, bNewCts ? 1 : 0);
            WriteHeader(abyFrame, kComFunction, kRelayMagic);
            bCts = bNewCts;
            bDsr = bNewDsr;
            if (!SendFrame(abyFrame))
                return;
        }
        if (nPoll <= 0)
            continue;
        if (!(pfd.revents & POLLIN)) {
            // The far end of a pseudo-terminal is gone: nothing comes until it returns.
            ::usleep(50000);
            continue;
        }
        char ab[255];
        const ssize_t n = ::read(m_fdPort, ab, sizeof(ab));
        if (n <= 0)
            continue;
        QByteArray abyFrame(kDataHeaderLength, '\0');
        PutU32(abyFrame, data::kCount, static_cast<uint32_t>(n));
        PutWideName(abyFrame, data::kPortName, m_strLocalName);
        abyFrame.append(ab, n);
        WriteHeader(abyFrame, kPortData, kRelayMagic);
        if (!SendFrame(abyFrame))
            return;
    }
}

CSerialServer::CSerialServer(CSerialServerLog& log) : m_log(log) {}

CSerialServer::~CSerialServer()
{
    CloseAllPorts();
}

void CSerialServer::Clear()
{
    m_rxSocket = -1;
    m_bRxExit = false;
    m_bTxExit = false;
    CloseAllPorts();
}

int CSerialServer::PortHandle(int nCom)
{
    if (nCom < 0 || nCom >= kPorts)
        return -1;
    std::lock_guard<std::mutex> guard(m_portLock);
    return m_aPorts[static_cast<size_t>(nCom)].fd;
}

void CSerialServer::SetPort(int nCom, int fd, std::unique_ptr<CRxThread> pReader)
{
    if (nCom < 0 || nCom >= kPorts)
        return;
    std::lock_guard<std::mutex> guard(m_portLock);
    Port& port = m_aPorts[static_cast<size_t>(nCom)];
    port.fd = fd;
    port.pReader = std::move(pReader);
}

bool CSerialServer::ClosePort(int nCom)
{
    if (nCom < 0 || nCom >= kPorts)
        return false;
    Port port;
    {
        std::lock_guard<std::mutex> guard(m_portLock);
        std::swap(port, m_aPorts[static_cast<size_t>(nCom)]);
    }
    if (port.pReader)
        port.pReader->Stop();
    if (port.fd < 0)
        return false;
    CSerialDevice::Close(port.fd);
    return true;
}

void CSerialServer::CloseAllPorts()
{
    for (int n = 0; n < kPorts; ++n)
        ClosePort(n);
}

int CSerialServer::SendFrame(int fdSocket, const QByteArray& abyFrame, int nLength)
{
    std::lock_guard<std::mutex> guard(m_sendLock);
    int nSent = 0;
    for (int nCalls = 0; nCalls < 10 && nSent < nLength; ++nCalls) {
        const ssize_t n = ::send(fdSocket, abyFrame.constData() + nSent, static_cast<size_t>(nLength - nSent), MSG_NOSIGNAL);
        if (n < 0)
            return 1;
        nSent += static_cast<int>(n);
    }
    return nSent < nLength ? 2 : 0;
}

void CSerialServer::CountMessage()
{
    std::lock_guard<std::mutex> guard(m_counterLock);
    CountServiceMessage(kSerialServerKey);
}

}  // namespace servers
