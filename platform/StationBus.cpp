#include "platform/StationBus.h"

#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 3000;
constexpr int kWriteTimeoutMs = 3000;
// How long a connection may keep later ones waiting before it is dropped.
constexpr int kHeadTimeoutMs = 5000;

const QString kLockSuffix = QStringLiteral(".lock");

bool IsValidClassName(const QString& strClass)
{
    return !strClass.isEmpty() && strClass.size() <= 80 && !strClass.startsWith(QLatin1Char('.')) &&
           !strClass.contains(QLatin1Char('/')) && !strClass.contains(QChar(0)) && !strClass.endsWith(kLockSuffix);
}

QString SocketPath(const QString& strFolder, const QString& strClass)
{
    return strFolder + QLatin1Char('/') + strClass;
}

bool PeerIsThisUser(qintptr fd)
{
    struct ucred cred {};
    socklen_t nLength = sizeof(cred);
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &nLength) != 0)
        return false;
    return cred.uid == ::geteuid();
}

bool SendFrames(const QString& strClass, const QByteArray& abyFrames)
{
    if (!IsValidClassName(strClass))
        return false;
    const QString strFolder = CStationBus::BusFolder();
    if (strFolder.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(SocketPath(strFolder, strClass));
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    if (!abyFrames.isEmpty()) {
        if (socket.write(abyFrames) != abyFrames.size())
            return false;
        while (socket.bytesToWrite() > 0) {
            if (!socket.waitForBytesWritten(kWriteTimeoutMs))
                return false;
        }
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace

// --- frames ---

QByteArray BusFrame::Encode() const
{
    const QString strName = strMessage.left(kMaxNameChars);
    QByteArray aby(kHeaderSize + strName.size() * 2, '\0');
    char* p = aby.data();
    qToLittleEndian<quint32>(static_cast<quint32>(aby.size()), p);
    qToLittleEndian<quint32>(kMagic, p + 4);
    qToLittleEndian<quint16>(nType, p + 8);
    qToLittleEndian<quint16>(0, p + 10);
    qToLittleEndian<quint64>(wParam, p + 12);
    qToLittleEndian<qint64>(lParam, p + 20);
    for (qsizetype i = 0; i < strName.size(); ++i)
        qToLittleEndian<quint16>(strName.at(i).unicode(), p + kHeaderSize + i * 2);
    return aby;
}

qsizetype BusFrame::Decode(const QByteArray& abyData, BusFrame& frame)
{
    if (abyData.size() < 8)
        return 0;
    const char* p = abyData.constData();
    const quint32 nLength = qFromLittleEndian<quint32>(p);
    if (qFromLittleEndian<quint32>(p + 4) != kMagic || nLength < static_cast<quint32>(kHeaderSize) ||
        nLength > static_cast<quint32>(kHeaderSize + 2 * kMaxNameChars) || (nLength - kHeaderSize) % 2 != 0)
        return -1;
    if (abyData.size() < static_cast<qsizetype>(nLength))
        return 0;
    const quint16 nType = qFromLittleEndian<quint16>(p + 8);
    if (nType != RegisteredMessage && nType != BringToFront)
        return -1;
    frame.nType = nType;
    frame.wParam = qFromLittleEndian<quint64>(p + 12);
    frame.lParam = qFromLittleEndian<qint64>(p + 20);
    const qsizetype nChars = (nLength - kHeaderSize) / 2;
    frame.strMessage.resize(nChars);
    for (qsizetype i = 0; i < nChars; ++i)
        frame.strMessage[i] = QChar(qFromLittleEndian<quint16>(p + kHeaderSize + i * 2));
    return nLength;
}

// --- the bus ---

CStationBus::CStationBus(QObject* pParent) : QObject(pParent)
{
    m_headTimer.setSingleShot(true);
    m_headTimer.setInterval(kHeadTimeoutMs);
    connect(&m_headTimer, &QTimer::timeout, this, [this] {
        if (!m_queue.empty()) {
            OutputDebugText(QStringLiteral("Station bus: a connection to \"%1\" sent nothing in time; dropped.")
                                .arg(m_strClass));
            DropHead();
            ProcessConnections();
        }
    });
}

CStationBus::~CStationBus()
{
    UnregisterWindowClass();
}

QString CStationBus::BusFolder()
{
    return PrivateRuntimeFolder(QStringLiteral("zelvane-bus"));
}

bool CStationBus::RegisterWindowClass(const QString& strClass)
{
    if (m_pServer || !IsValidClassName(strClass)) {
        SetLastErrorCode(WinError::InvalidParameter);
        return false;
    }
    const QString strFolder = BusFolder();
    if (strFolder.isEmpty()) {
        SetLastErrorCode(WinError::AccessDenied);
        return false;
    }
    const QString strSocket = SocketPath(strFolder, strClass);
    const int fdLock = ::open(QFile::encodeName(strSocket + kLockSuffix).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fdLock < 0) {
        SetLastErrorCode(WinErrorFromErrno(errno));
        return false;
    }
    int nResult = 0;
    while ((nResult = ::flock(fdLock, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (nResult != 0) {
        const int nErrno = errno;
        ::close(fdLock);
        SetLastErrorCode(nErrno == EWOULDBLOCK ? WinError::ClassAlreadyExists : WinErrorFromErrno(nErrno));
        return false;
    }

    // The class is ours: a socket still there was left by a program that ended without
    // closing it, and no one answers on it.
    if (QFileInfo::exists(strSocket)) {
        OutputDebugText(QStringLiteral("Station bus: removing the socket that an ended program left for \"%1\".")
                            .arg(strClass));
        QLocalServer::removeServer(strSocket);
    }
    auto* pServer = new QLocalServer(this);
    pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pServer->listen(strSocket)) {
        OutputDebugText(QStringLiteral("Station bus: cannot listen as \"%1\": %2").arg(strClass, pServer->errorString()));
        delete pServer;
        ::close(fdLock);
        SetLastErrorCode(WinError::AccessDenied);
        return false;
    }
    ::chmod(QFile::encodeName(strSocket).constData(), 0600);
    connect(pServer, &QLocalServer::newConnection, this, &CStationBus::OnNewConnection);
    m_pServer = pServer;
    m_fdClassLock = fdLock;
    m_strClass = strClass;
    return true;
}

void CStationBus::UnregisterWindowClass()
{
    m_headTimer.stop();
    for (CConnection& connection : m_queue)
        delete connection.pSocket;
    m_queue.clear();
    if (m_pServer) {
        m_pServer->close();  // removes the socket file
        delete m_pServer;
        m_pServer = nullptr;
    }
    if (m_fdClassLock >= 0) {
        ::close(m_fdClassLock);
        m_fdClassLock = -1;
    }
    m_strClass.clear();
}

void CStationBus::OnNewConnection()
{
    while (m_pServer && m_pServer->hasPendingConnections()) {
        QLocalSocket* pSocket = m_pServer->nextPendingConnection();
        if (!PeerIsThisUser(pSocket->socketDescriptor())) {
            OutputDebugText(QStringLiteral("Station bus: refused a connection from another user."));
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        pSocket->setParent(nullptr);
        connect(pSocket, &QLocalSocket::readyRead, this, &CStationBus::ProcessConnections);
        connect(pSocket, &QLocalSocket::disconnected, this, &CStationBus::ProcessConnections);
        m_queue.push_back({pSocket, {}});
        if (m_queue.size() == 1)
            RestartHeadTimer();
    }
    ProcessConnections();
}

void CStationBus::RestartHeadTimer()
{
    if (m_queue.empty())
        m_headTimer.stop();
    else
        m_headTimer.start();
}

void CStationBus::DropHead()
{
    QLocalSocket* pSocket = m_queue.front().pSocket;
    m_queue.pop_front();
    pSocket->disconnect(this);
    pSocket->abort();
    pSocket->deleteLater();
    RestartHeadTimer();
}

void CStationBus::ProcessConnections()
{
    if (m_bProcessing)
        return;  // a handler runs a nested event loop; the outer call continues
    m_bProcessing = true;
    QPointer<CStationBus> pSelf(this);
    while (!m_queue.empty()) {
        CConnection& head = m_queue.front();
        head.abyBuffer += head.pSocket->readAll();
        bool bBad = false;
        for (;;) {
            BusFrame frame;
            const qsizetype nUsed = BusFrame::Decode(head.abyBuffer, frame);
            if (nUsed < 0) {
                bBad = true;
                break;
            }
            if (nUsed == 0)
                break;
            head.abyBuffer.remove(0, nUsed);
            QLocalSocket* pHeadSocket = head.pSocket;
            if (frame.nType == BusFrame::BringToFront)
                emit activateRequested();
            else
                emit messageReceived(frame.strMessage, frame.wParam, frame.lParam);
            if (!pSelf)
                return;
            if (m_queue.empty() || m_queue.front().pSocket != pHeadSocket)
                break;  // unregistered by a handler
        }
        if (m_queue.empty())
            break;
        if (bBad) {
            OutputDebugText(QStringLiteral("Station bus: \"%1\" received bytes that are not a bus frame; "
                                           "the connection was dropped.")
                                .arg(m_strClass));
            DropHead();
            continue;
        }
        CConnection& current = m_queue.front();
        if (current.pSocket->state() == QLocalSocket::UnconnectedState && current.pSocket->bytesAvailable() == 0) {
            if (!current.abyBuffer.isEmpty())
                OutputDebugText(QStringLiteral("Station bus: \"%1\" received an incomplete frame; dropped.")
                                    .arg(m_strClass));
            DropHead();
            continue;
        }
        break;  // wait for more from the head connection
    }
    m_bProcessing = false;
}

bool CStationBus::FindWindowClass(const QString& strClass)
{
    return SendFrames(strClass, {});
}

bool CStationBus::BringToFront(const QString& strClass)
{
    BusFrame frame;
    frame.nType = BusFrame::BringToFront;
    return SendFrames(strClass, frame.Encode());
}

bool CStationBus::SendRegisteredMessage(const QString& strClass, const QString& strMessage, uint64_t wParam,
                                        int64_t lParam)
{
    BusFrame frame;
    frame.strMessage = strMessage;
    frame.wParam = wParam;
    frame.lParam = lParam;
    return SendFrames(strClass, frame.Encode());
}

int CStationBus::Broadcast(const QString& strMessage, uint64_t wParam, int64_t lParam)
{
    const QString strFolder = BusFolder();
    if (strFolder.isEmpty())
        return 0;
    int nDelivered = 0;
    const QDir dir(strFolder);
    for (const QString& strEntry : dir.entryList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(dir.filePath(strEntry)).constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        if (SendRegisteredMessage(strEntry, strMessage, wParam, lParam))
            ++nDelivered;
    }
    return nDelivered;
}

}  // namespace platform
