#include "platform/dde/DDEServer.h"

#include "platform/DebugOutput.h"
#include "platform/RuntimeFolder.h"
#include "platform/dde/DDEConv.h"
#include "platform/dde/PeerCredentials.h"
#include "protocol/DdeFrame.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using protocol::DdeFrame;

namespace platform {
namespace {

std::atomic<CDDEServer*> g_pCurrent{nullptr};

const QString kLockSuffix = QStringLiteral(".lock");
// A client that does not read what it is sent loses its conversation beyond this.
constexpr qint64 kMaxUnsentBytes = 1 << 20;

bool IsValidName(const QString& strName)
{
    return !strName.isEmpty() && strName.size() <= 200 && !strName.startsWith(QLatin1Char('.')) &&
           !strName.contains(QLatin1Char('/')) && !strName.contains(QChar(0)) && !strName.endsWith(kLockSuffix);
}

// Holds an flock on "<folder>/<name>.lock"; -1 when another process holds it.
int LockName(const QString& strName)
{
    const QString strFolder = CDDEServer::ServiceFolder();
    if (strFolder.isEmpty() || !IsValidName(strName))
        return -1;
    const QString strPath = strFolder + QLatin1Char('/') + strName + kLockSuffix;
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    int nResult = 0;
    while ((nResult = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (nResult != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// ---- named mutex -------------------------------------------------------------------------

bool CNamedMutex::Create(const QString& strName)
{
    Release();
    m_fd = LockName(strName);
    return m_fd >= 0;
}

void CNamedMutex::Release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// ---- server-side records -----------------------------------------------------------------

struct CDDEServer::SServiceSlot {
    QString strName;
    QLocalServer* pListener = nullptr;  // child of the server
    CNamedMutex lock;
};

class CDDEServer::CServerConversation {
public:
    QLocalSocket* pSocket = nullptr;  // child of the server
    QByteArray abyBuffer;
    QString strTopic;  // empty until the connect is accepted
    QString strService;
    QHash<QString, uint16_t> mapAdvise;  // item name in lower case -> format
    QTimer connectTimer;
};

// ---- server ------------------------------------------------------------------------------

CDDEServer::CDDEServer(QObject* pParent) : QObject(pParent)
{
}

CDDEServer::~CDDEServer()
{
    m_instanceMutex.Release();
    Close();
}

CDDEServer* CDDEServer::Current()
{
    return g_pCurrent.load();
}

QString CDDEServer::ServiceFolder()
{
    return PrivateRuntimeFolder(QStringLiteral("zelvane-dde"));
}

bool CDDEServer::Initialise()
{
    CDDEServer* pExpected = nullptr;
    if (m_bInitialised || !g_pCurrent.compare_exchange_strong(pExpected, this)) {
        m_nLastError = DdeError::NotInitialised;
        return false;
    }
    m_systemTopic.m_strName = QStringLiteral("System");
    m_systemTopic.m_strServiceName = QStringLiteral("System");
    AddTopic(&m_systemTopic);
    for (CDDEItem* pItem : {static_cast<CDDEItem*>(&m_itemTopicItemList), static_cast<CDDEItem*>(&m_itemFormats),
                            static_cast<CDDEItem*>(&m_itemTopics), static_cast<CDDEItem*>(&m_itemSysItems)})
        m_systemTopic.AddItem(pItem);
    m_bInitialised = true;
    return OnInitialised();
}

void CDDEServer::Close()
{
    if (!m_bInitialised)
        return;
    for (CDDEConv* pConv : QList<CDDEConv*>(m_lstClientConvs))
        pConv->Disconnect();
    m_lstClientConvs.clear();
    for (auto& pConv : m_conversations) {
        pConv->pSocket->disconnect(this);
        pConv->pSocket->abort();
        pConv->pSocket->deleteLater();
    }
    m_conversations.clear();
    for (auto& pSlot : m_slots) {
        pSlot->pListener->close();
        delete pSlot->pListener;
    }
    m_slots.clear();
    m_bInitialised = false;
    CDDEServer* pExpected = this;
    g_pCurrent.compare_exchange_strong(pExpected, nullptr);
}

bool CDDEServer::RegisterService(const QString& strService)
{
    if (!m_bInitialised) {
        m_nLastError = DdeError::NotInitialised;
        return false;
    }
    if (!IsValidName(strService) || static_cast<int>(m_slots.size()) >= kServiceSlots) {
        m_nLastError = DdeError::InvalidParameter;
        return false;
    }
    for (const auto& pSlot : m_slots) {
        if (pSlot->strName == strService)
            return true;
    }
    auto pSlot = std::make_unique<SServiceSlot>();
    if (!pSlot->lock.Create(strService)) {
        m_nLastError = DdeError::Busy;
        return false;
    }
    const QString strSocket = ServiceFolder() + QLatin1Char('/') + strService;
    // The name is ours: a socket still there was left by a program that ended.
    if (QFileInfo::exists(strSocket))
        QLocalServer::removeServer(strSocket);
    auto* pListener = new QLocalServer(this);
    pListener->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pListener->listen(strSocket)) {
        OutputDebugText(QStringLiteral("DDE: cannot serve \"%1\": %2").arg(strService, pListener->errorString()));
        delete pListener;
        m_nLastError = DdeError::InvalidParameter;
        return false;
    }
    ::chmod(QFile::encodeName(strSocket).constData(), 0600);
    connect(pListener, &QLocalServer::newConnection, this, [this, pListener] { OnNewConnection(pListener); });
    pSlot->strName = strService;
    pSlot->pListener = pListener;
    m_slots.push_back(std::move(pSlot));
    return true;
}

void CDDEServer::UnregisterService(const QString& strService)
{
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        if ((*it)->strName == strService) {
            (*it)->pListener->close();
            delete (*it)->pListener;
            m_slots.erase(it);
            return;
        }
    }
}

QStringList CDDEServer::ServiceNames() const
{
    QStringList lst;
    for (const auto& pSlot : m_slots)
        lst.append(pSlot->strName);
    return lst;
}

QString CDDEServer::RegisterInstanceService(const QString& strBase)
{
    for (int n = 0; n <= 998; ++n) {
        const QString strService = QStringLiteral("%1_%2").arg(strBase).arg(n, 3, 10, QLatin1Char('0'));
        CNamedMutex mutex;
        if (!mutex.Create(strService + QStringLiteral("_MUTEX")))
            continue;
        if (!m_bInitialised && !Initialise())
            continue;
        if (!RegisterService(strService))
            continue;
        m_instanceMutex = std::move(mutex);
        return strService;
    }
    return {};
}

bool CDDEServer::AddTopic(CDDETopic* pTopic)
{
    if (m_lstTopics.contains(pTopic))
        return true;
    m_lstTopics.append(pTopic);
    pTopic->m_pServer = this;
    // The two shared items report on the topic added last.
    pTopic->AddItem(&m_itemTopicItemList);
    pTopic->AddItem(&m_itemFormats);
    return true;
}

CDDETopic* CDDEServer::FindTopic(const QString& strName) const
{
    for (CDDETopic* pTopic : m_lstTopics) {
        if (pTopic->m_strName.compare(strName, Qt::CaseInsensitive) == 0)
            return pTopic;
    }
    return nullptr;
}

bool CDDEServer::OnAdviseData(uint16_t nFormat, CDDEConv* pConv, const QString& strTopic, const QString& strItem,
                              const QByteArray& abyData)
{
    return pConv && m_lstClientConvs.contains(pConv) && pConv->OnAdviseData(nFormat, strTopic, strItem, abyData);
}

bool CDDEServer::OnAdviseStart(uint16_t nFormat, const QString& strTopic, const QString& strItem)
{
    CDDETopic* pTopic = FindTopic(strTopic);
    return pTopic && pTopic->OnAdviseStart(nFormat, strItem);
}

bool CDDEServer::OnExecute(const QString& strTopic, const QByteArray& abyCommand)
{
    CDDETopic* pTopic = FindTopic(strTopic);
    return pTopic && pTopic->OnExecute(abyCommand);
}

bool CDDEServer::OnRequest(uint16_t nFormat, const QString& strTopic, const QString& strItem, QByteArray& abyData)
{
    CDDETopic* pTopic = FindTopic(strTopic);
    return pTopic && pTopic->OnRequest(nFormat, strItem, abyData);
}

bool CDDEServer::OnPoke(uint16_t nFormat, const QString& strTopic, const QString& strItem, const QByteArray& abyData)
{
    CDDETopic* pTopic = FindTopic(strTopic);
    return pTopic && pTopic->OnPoke(nFormat, strItem, abyData);
}

void CDDEServer::Trace(const QString&)
{
}

int CDDEServer::ConversationCount() const
{
    int n = 0;
    for (const auto& pConv : m_conversations)
        n += pConv->strTopic.isEmpty() ? 0 : 1;
    return n;
}

void CDDEServer::AddClientConv(CDDEConv* pConv)
{
    if (!m_lstClientConvs.contains(pConv))
        m_lstClientConvs.append(pConv);
}

void CDDEServer::RemoveClientConv(CDDEConv* pConv)
{
    m_lstClientConvs.removeAll(pConv);
}

void CDDEServer::PostAdvise(const QString& strTopic, const QString& strItem)
{
    const QString strKey = strItem.toLower();
    // Collect first: serving may drop a conversation whose client does not read.
    std::vector<CServerConversation*> lstTargets;
    for (const auto& pConv : m_conversations) {
        if (!pConv->strTopic.isEmpty() && pConv->strTopic.compare(strTopic, Qt::CaseInsensitive) == 0 &&
            pConv->mapAdvise.contains(strKey))
            lstTargets.push_back(pConv.get());
    }
    for (CServerConversation* pConv : lstTargets) {
        const bool bAlive = std::any_of(m_conversations.begin(), m_conversations.end(),
                                        [pConv](const auto& p) { return p.get() == pConv; });
        if (!bAlive)
            continue;
        const uint16_t nFormat = pConv->mapAdvise.value(strKey);
        DdeFrame push;
        push.nType = DdeFrame::AdviseData;
        push.nFormat = nFormat;
        push.strName = strItem;
        Trace(QStringLiteral("Request %1|%2").arg(strTopic, strItem));
        if (!OnRequest(nFormat, pConv->strTopic, strItem, push.abyData)) {
            Trace(QStringLiteral("Request %1|%2 failed").arg(strTopic, strItem));
            continue;
        }
        pConv->pSocket->write(push.Encode());
        if (pConv->pSocket->bytesToWrite() > kMaxUnsentBytes) {
            OutputDebugText(QStringLiteral("DDE: a client of \"%1\" reads nothing; its conversation was ended.")
                                .arg(pConv->strTopic));
            DropConversation(pConv);
        }
    }
}

void CDDEServer::OnNewConnection(QLocalServer* pListener)
{
    QString strService;
    for (const auto& pSlot : m_slots) {
        if (pSlot->pListener == pListener)
            strService = pSlot->strName;
    }
    while (pListener->hasPendingConnections()) {
        QLocalSocket* pSocket = pListener->nextPendingConnection();
        if (!PeerIsSameUser(pSocket->socketDescriptor())) {
            OutputDebugText(QStringLiteral("DDE: refused a connection to \"%1\" from another user.").arg(strService));
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        pSocket->setParent(this);
        auto pConv = std::make_unique<CServerConversation>();
        CServerConversation* p = pConv.get();
        p->pSocket = pSocket;
        p->strService = strService;
        p->connectTimer.setSingleShot(true);
        p->connectTimer.setInterval(kConnectTimeoutMs);
        connect(&p->connectTimer, &QTimer::timeout, this, [this, p] {
            Trace(QStringLiteral("A client of \"%1\" named no topic in time").arg(p->strService));
            DropConversation(p);
        });
        connect(pSocket, &QLocalSocket::readyRead, this, [this, p] { OnConversationData(p); });
        connect(pSocket, &QLocalSocket::disconnected, this, [this, p] {
            if (!p->strTopic.isEmpty())
                Trace(QStringLiteral("Disconnect"));
            DropConversation(p);
        });
        p->connectTimer.start();
        m_conversations.push_back(std::move(pConv));
        OnConversationData(p);
    }
}

void CDDEServer::DropConversation(CServerConversation* pConv)
{
    for (auto it = m_conversations.begin(); it != m_conversations.end(); ++it) {
        if (it->get() != pConv)
            continue;
        const bool bCounted = !pConv->strTopic.isEmpty();
        pConv->connectTimer.stop();
        pConv->pSocket->disconnect(this);
        pConv->pSocket->abort();
        pConv->pSocket->deleteLater();
        m_conversations.erase(it);
        if (bCounted)
            emit conversationsChanged();
        return;
    }
}

void CDDEServer::OnConversationData(CServerConversation* pConv)
{
    QPointer<CDDEServer> pSelf(this);
    pConv->abyBuffer += pConv->pSocket->readAll();
    for (;;) {
        DdeFrame frame;
        const qsizetype nUsed = DdeFrame::Decode(pConv->abyBuffer, frame);
        if (nUsed == 0)
            return;
        if (nUsed < 0) {
            OutputDebugText(QStringLiteral("DDE: a client of \"%1\" sent bytes that are not a DDE frame; "
                                           "its conversation was ended.")
                                .arg(pConv->strService));
            DropConversation(pConv);
            return;
        }
        pConv->abyBuffer.remove(0, nUsed);
        Serve(pConv, frame);
        if (!pSelf)
            return;
        const bool bAlive = std::any_of(m_conversations.begin(), m_conversations.end(),
                                        [pConv](const auto& p) { return p.get() == pConv; });
        if (!bAlive)
            return;
    }
}

void CDDEServer::Serve(CServerConversation* pConv, const DdeFrame& frame)
{
    DdeFrame reply;
    reply.nType = DdeFrame::Reply;
    reply.nTransaction = frame.nTransaction;
    reply.nFormat = frame.nFormat;
    reply.nStatus = DdeFrame::kNotProcessed;
    QLocalSocket* pSocket = pConv->pSocket;

    if (pConv->strTopic.isEmpty()) {
        // Only a connect is understood before the conversation exists.
        if (frame.nType != DdeFrame::Connect) {
            DropConversation(pConv);
            return;
        }
        CDDETopic* pTopic = FindTopic(frame.strName);
        if (!pTopic) {
            Trace(QStringLiteral("Connect to %1 refused").arg(frame.strName));
            pSocket->write(reply.Encode());
            pSocket->flush();
            DropConversation(pConv);
            return;
        }
        Trace(QStringLiteral("Connect to %1").arg(frame.strName));
        pConv->connectTimer.stop();
        pConv->strTopic = pTopic->m_strName;
        reply.nStatus = DdeFrame::kConnectAccepted;
        pSocket->write(reply.Encode());
        emit conversationsChanged();
        return;
    }

    const QString& strTopic = pConv->strTopic;
    const QString& strItem = frame.strName;
    switch (frame.nType) {
    case DdeFrame::Request:
        Trace(QStringLiteral("Request %1|%2").arg(strTopic, strItem));
        if (OnRequest(frame.nFormat, strTopic, strItem, reply.abyData))
            reply.nStatus = DdeFrame::kAck;
        else
            Trace(QStringLiteral("Request %1|%2 failed").arg(strTopic, strItem));
        break;
    case DdeFrame::Poke:
        if (OnPoke(frame.nFormat, strTopic, strItem, frame.abyData)) {
            reply.nStatus = DdeFrame::kAck;
            PostAdvise(strTopic, strItem);
        } else {
            Trace(QStringLiteral("Poke %1|%2 failed").arg(strTopic, strItem));
        }
        break;
    case DdeFrame::Execute:
        Trace(QStringLiteral("Exec"));
        if (OnExecute(strTopic, frame.abyData))
            reply.nStatus = DdeFrame::kAck;
        else
            Trace(QStringLiteral("Exec failed"));
        break;
    case DdeFrame::AdviseStart:
        if (OnAdviseStart(frame.nFormat, strTopic, strItem)) {
            pConv->mapAdvise.insert(strItem.toLower(), frame.nFormat);
            reply.nStatus = DdeFrame::kAck;
        } else {
            Trace(QStringLiteral("Can't advise on %1|%2").arg(strTopic, strItem));
        }
        break;
    case DdeFrame::AdviseStop:
        if (pConv->mapAdvise.remove(strItem.toLower()) > 0)
            reply.nStatus = DdeFrame::kAck;
        break;
    default:
        // A second connect, a reply or advised data: not something a client sends.
        Trace(QStringLiteral("Unexpected frame %1 on %2").arg(frame.nType).arg(strTopic));
        break;
    }
    // A handler may have ended the conversation (a nested event loop, a closing server).
    const bool bAlive = std::any_of(m_conversations.begin(), m_conversations.end(),
                                    [pConv](const auto& p) { return p.get() == pConv; });
    if (!bAlive)
        return;
    pSocket->write(reply.Encode());
    if (pSocket->bytesToWrite() > kMaxUnsentBytes) {
        OutputDebugText(QStringLiteral("DDE: a client of \"%1\" reads none of its answers; its conversation was ended.")
                            .arg(pConv->strTopic));
        DropConversation(pConv);
    }
}

}  // namespace platform
