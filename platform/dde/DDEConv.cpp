#include "platform/dde/DDEConv.h"

#include "platform/CodePage.h"
#include "platform/dde/DDEServer.h"
#include "platform/dde/PeerCredentials.h"
#include "protocol/DdeFrame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

using protocol::DdeFrame;

namespace platform {

CDDEConv::CDDEConv(CDDEServer* pServer, QObject* pParent) : QObject(pParent), m_pServer(pServer)
{
}

CDDEConv::~CDDEConv()
{
    Disconnect();
}

bool CDDEConv::IsConnected() const
{
    return m_pSocket && m_pSocket->state() == QLocalSocket::ConnectedState;
}

bool CDDEConv::Connect(const QString& strService, const QString& strTopic, uint32_t* pnError)
{
    Disconnect();
    m_nLastError = DdeError::NoConversation;
    auto fnFail = [&] {
        if (m_pServer)
            m_pServer->Trace(QStringLiteral("Failed to connect to %1|%2. Error %3").arg(strService, strTopic).arg(m_nLastError));
        Drop();
        if (pnError)
            *pnError = m_nLastError;
        return false;
    };
    // A wild connect (no service) finds no conversations.
    const QString strFolder = CDDEServer::ServiceFolder();
    if (strService.isEmpty() || strService.contains(QLatin1Char('/')) || strFolder.isEmpty())
        return fnFail();

    m_pSocket = new QLocalSocket(this);
    m_pSocket->connectToServer(strFolder + QLatin1Char('/') + strService);
    if (!m_pSocket->waitForConnected(m_nTimeoutMs) || !PeerIsSameUser(m_pSocket->socketDescriptor()))
        return fnFail();
    DdeFrame request;
    request.nType = DdeFrame::Connect;
    request.strName = strTopic;
    DdeFrame reply;
    if (!Transact(request, reply, DdeError::NoConversation) || reply.nStatus != DdeFrame::kConnectAccepted) {
        m_nLastError = DdeError::NoConversation;
        return fnFail();
    }
    m_strService = strService;
    m_strTopic = strTopic;
    connect(m_pSocket, &QLocalSocket::readyRead, this, &CDDEConv::OnReadyRead);
    connect(m_pSocket, &QLocalSocket::disconnected, this, [this] {
        // Values that came before the end are still delivered.
        TakeFrames();
        QTimer::singleShot(0, this, [this] {
            if (m_pSocket && m_pSocket->state() != QLocalSocket::ConnectedState) {
                Drop();
                emit disconnected();
            }
        });
    });
    if (m_pServer)
        m_pServer->AddClientConv(this);
    m_nLastError = DdeError::None;
    if (pnError)
        *pnError = m_nLastError;
    // Frames that came with the connect reply (none yet; kept for symmetry).
    if (!m_abyBuffer.isEmpty())
        QTimer::singleShot(0, this, &CDDEConv::OnReadyRead);
    return true;
}

bool CDDEConv::Disconnect()
{
    const bool bWasOpen = IsConnected() && !m_strTopic.isEmpty();
    Drop();
    return bWasOpen;
}

void CDDEConv::Drop()
{
    if (m_pServer)
        m_pServer->RemoveClientConv(this);
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        m_pSocket->abort();
        m_pSocket->deleteLater();
        m_pSocket = nullptr;
    }
    m_abyBuffer.clear();
    m_strTopic.clear();
    m_strService.clear();
}

bool CDDEConv::OnAdviseData(uint16_t, const QString&, const QString&, const QByteArray&)
{
    return false;
}

bool CDDEConv::Transact(DdeFrame& request, DdeFrame& reply, uint32_t nTimeoutError)
{
    if (!m_pSocket || m_pSocket->state() != QLocalSocket::ConnectedState) {
        m_nLastError = DdeError::NoConversation;
        return false;
    }
    request.nTransaction = m_nNextTransaction++;
    if (m_nNextTransaction == 0)
        m_nNextTransaction = 1;
    m_bInTransaction = true;
    QDeadlineTimer deadline(m_nTimeoutMs);
    bool bDone = false;
    m_pSocket->write(request.Encode());
    while (!bDone) {
        while (m_pSocket->bytesToWrite() > 0 && !deadline.hasExpired())
            m_pSocket->waitForBytesWritten(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        m_abyBuffer += m_pSocket->readAll();
        for (;;) {
            DdeFrame frame;
            const qsizetype nUsed = DdeFrame::Decode(m_abyBuffer, frame);
            if (nUsed <= 0) {
                if (nUsed < 0) {
                    m_bInTransaction = false;
                    m_nLastError = DdeError::ServerDied;
                    Drop();
                    return false;
                }
                break;
            }
            m_abyBuffer.remove(0, nUsed);
            if (frame.nType == DdeFrame::AdviseData) {
                m_lstPending.append({frame.nFormat, frame.strName, frame.abyData});
            } else if (frame.nType == DdeFrame::Reply && frame.nTransaction == request.nTransaction) {
                reply = frame;
                bDone = true;
                break;
            }
            // A late reply of a transaction that timed out is dropped.
        }
        if (bDone)
            break;
        if (m_pSocket->state() != QLocalSocket::ConnectedState) {
            m_bInTransaction = false;
            m_nLastError = DdeError::ServerDied;
            return false;
        }
        if (deadline.hasExpired() || !m_pSocket->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            if (m_pSocket->bytesAvailable() > 0)
                continue;
            m_bInTransaction = false;
            m_nLastError = m_pSocket->state() == QLocalSocket::ConnectedState ? nTimeoutError : DdeError::ServerDied;
            return false;
        }
    }
    m_bInTransaction = false;
    if (!m_lstPending.isEmpty() && !m_bDeliveryQueued) {
        m_bDeliveryQueued = true;
        QTimer::singleShot(0, this, &CDDEConv::DeliverPending);
    }
    if (!m_abyBuffer.isEmpty() || m_pSocket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &CDDEConv::OnReadyRead);
    if (reply.nStatus == DdeFrame::kNotProcessed)
        m_nLastError = DdeError::NotProcessed;
    else
        m_nLastError = DdeError::None;
    return true;
}

void CDDEConv::OnReadyRead()
{
    if (m_bInTransaction || !m_pSocket)
        return;  // the waiting transaction reads the socket itself
    TakeFrames();
    DeliverPending();
}

void CDDEConv::TakeFrames()
{
    if (m_bInTransaction || !m_pSocket)
        return;
    m_abyBuffer += m_pSocket->readAll();
    for (;;) {
        DdeFrame frame;
        const qsizetype nUsed = DdeFrame::Decode(m_abyBuffer, frame);
        if (nUsed == 0)
            return;
        if (nUsed < 0) {
            m_abyBuffer.clear();
            if (m_pSocket)
                m_pSocket->abort();
            return;
        }
        m_abyBuffer.remove(0, nUsed);
        if (frame.nType == DdeFrame::AdviseData)
            m_lstPending.append({frame.nFormat, frame.strName, frame.abyData});
    }
}

void CDDEConv::DeliverPending()
{
    m_bDeliveryQueued = false;
    QPointer<CDDEConv> pSelf(this);
    const QString strTopic = m_strTopic;
    while (!m_lstPending.isEmpty()) {
        const SAdvised advised = m_lstPending.takeFirst();
        if (m_pServer)
            m_pServer->OnAdviseData(advised.nFormat, this, strTopic, advised.strItem, advised.abyData);
        else
            OnAdviseData(advised.nFormat, strTopic, advised.strItem, advised.abyData);
        if (!pSelf)
            return;
    }
}

bool CDDEConv::Request(const QString& strItem, QByteArray& abyData)
{
    abyData.clear();
    DdeFrame request;
    request.nType = DdeFrame::Request;
    request.nFormat = kClipboardText;
    request.strName = strItem;
    DdeFrame reply;
    if (!Transact(request, reply, DdeError::DataAckTimeout) || reply.nStatus != DdeFrame::kAck)
        return false;
    abyData = reply.abyData;
    return true;
}

bool CDDEConv::StartAdvise(const QString& strItem)
{
    DdeFrame request;
    request.nType = DdeFrame::AdviseStart;
    request.nFormat = kClipboardText;
    request.strName = strItem;
    DdeFrame reply;
    return Transact(request, reply, DdeError::AdviseAckTimeout) && reply.nStatus == DdeFrame::kAck;
}

bool CDDEConv::StopAdvise(const QString& strItem)
{
    DdeFrame request;
    request.nType = DdeFrame::AdviseStop;
    request.nFormat = kClipboardText;
    request.strName = strItem;
    DdeFrame reply;
    return Transact(request, reply, DdeError::AdviseAckTimeout) && reply.nStatus == DdeFrame::kAck;
}

bool CDDEConv::Execute(const QString& strCommand)
{
    DdeFrame request;
    request.nType = DdeFrame::Execute;
    request.abyData = StringToAnsi(strCommand);
    request.abyData.append('\0');
    DdeFrame reply;
    return Transact(request, reply, DdeError::ExecAckTimeout) && reply.nStatus == DdeFrame::kAck;
}

bool CDDEConv::Poke(uint16_t nFormat, const QString& strItem, const QByteArray& abyData)
{
    DdeFrame request;
    request.nType = DdeFrame::Poke;
    request.nFormat = nFormat;
    request.strName = strItem;
    request.abyData = abyData;
    DdeFrame reply;
    return Transact(request, reply, DdeError::PokeAckTimeout) && reply.nStatus == DdeFrame::kAck;
}

}  // namespace platform
