#pragma once

// DDE between the suite's programs, over local sockets.
//
// A program that serves DDE owns one CDDEServer (at most one is initialised per process).
// It registers service names ("ZLV_RADIO_000", "ZLVRotator", ...) and publishes topics
// (CDDETopic) with items (CDDEItem, mostly CDDEStringItem). Every service is a local
// socket "<runtime folder>/zelvane-dde/<service>" (folder 0700, socket 0600) that only
// processes of the same user may use; while registered, the server holds an flock on
// "<service>.lock" beside it, so a name belongs to one live program and a socket left by
// a program that died is taken over by the next one. A named mutex of the Windows
// programs is such a lock file too ("<name>.lock").
//
// Clients (CDDEConv) connect to a service and a topic and then request, poke, execute
// and start or stop advise loops; the wire format is protocol/DdeFrame.h. The standard
// "System" topic answers "Topics", "SysItems", "TopicItemList" and "Formats".
//
// Threads: the server, its topics and items are used on the thread that created the
// server, and every callback (request, poke, execute, advise start) runs there from its
// event loop. A client that misbehaves (bad frames, a connect that never comes, a full
// socket it does not read) loses its conversation; the server keeps serving the others.

#include "platform/dde/DDEItem.h"
#include "platform/dde/DDETopic.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QLocalServer;

namespace protocol {
struct DdeFrame;
}

namespace platform {

class CDDEConv;

// DDEML error numbers that the framework reports.
namespace DdeError {
constexpr uint32_t None = 0;
constexpr uint32_t AdviseAckTimeout = 0x4000;
constexpr uint32_t Busy = 0x4001;
constexpr uint32_t DataAckTimeout = 0x4002;
constexpr uint32_t NotInitialised = 0x4003;
constexpr uint32_t ExecAckTimeout = 0x4005;
constexpr uint32_t InvalidParameter = 0x4006;
constexpr uint32_t NotProcessed = 0x4009;
constexpr uint32_t NoConversation = 0x400A;
constexpr uint32_t PokeAckTimeout = 0x400B;
constexpr uint32_t ServerDied = 0x400E;
}  // namespace DdeError

// A named mutex of the Windows programs: held while the object holds it, released when
// it goes or the process ends in any way.
class CNamedMutex {
public:
    CNamedMutex() = default;
    ~CNamedMutex() { Release(); }
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;
    CNamedMutex(CNamedMutex&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    CNamedMutex& operator=(CNamedMutex&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_fd = other.m_fd;
            other.m_fd = -1;
        }
        return *this;
    }
    // False when another holder has the name (or it cannot be made).
    bool Create(const QString& strName);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

class CDDEServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kServiceSlots = 10;
    // How long a new connection may take to name its topic.
    static constexpr int kConnectTimeoutMs = 5000;

    explicit CDDEServer(QObject* pParent = nullptr);
    ~CDDEServer() override;

    // Makes this the process's server and adds the System topic; false when another
    // server of the process is initialised.
    bool Initialise();
    // Ends every conversation, unregisters the service names and leaves the process's
    // server slot free.
    void Close();
    bool IsInitialised() const { return m_bInitialised; }

    // Registers a service name in the first free of the ten slots; false when the name is
    // invalid, held by another live program, or no slot is free.
    bool RegisterService(const QString& strService);
    void UnregisterService(const QString& strService);
    QStringList ServiceNames() const;
    // Registers "<base>_nnn" with the first number from 000 to 998 whose named mutex
    // "<base>_nnn_MUTEX" is free; the service name, or empty when none could be had.
    QString RegisterInstanceService(const QString& strBase);

    virtual bool OnInitialised() { return true; }
    virtual uint32_t GetDdeError() const { return m_nLastError; }
    virtual bool AddTopic(CDDETopic* pTopic);
    virtual bool OnAdviseData(uint16_t nFormat, CDDEConv* pConv, const QString& strTopic, const QString& strItem,
                              const QByteArray& abyData);
    virtual bool OnAdviseStart(uint16_t nFormat, const QString& strTopic, const QString& strItem);
    virtual bool OnExecute(const QString& strTopic, const QByteArray& abyCommand);
    virtual bool OnRequest(uint16_t nFormat, const QString& strTopic, const QString& strItem, QByteArray& abyData);
    virtual bool OnPoke(uint16_t nFormat, const QString& strTopic, const QString& strItem, const QByteArray& abyData);
    // Every trace text of the framework; ignored here.
    virtual void Trace(const QString& strText);

    // Serves every advise loop on the item of the topic its current value.
    void PostAdvise(const QString& strTopic, const QString& strItem);

    CDDETopic* FindTopic(const QString& strName) const;
    const QList<CDDETopic*>& Topics() const { return m_lstTopics; }
    CDDEServerSystemTopic& SystemTopic() { return m_systemTopic; }
    // Conversations that clients hold with this server now.
    int ConversationCount() const;

    // The folder of the service sockets (made 0700 when absent); empty when unusable.
    static QString ServiceFolder();
    // The process's initialised server, or none.
    static CDDEServer* Current();

signals:
    // A conversation was opened or ended (for monitors and tests).
    void conversationsChanged();

private:
    friend class CDDEConv;
    struct SServiceSlot;
    class CServerConversation;

    void OnNewConnection(QLocalServer* pListener);
    void OnConversationData(CServerConversation* pConv);
    void Serve(CServerConversation* pConv, const protocol::DdeFrame& frame);
    void DropConversation(CServerConversation* pConv);
    void AddClientConv(CDDEConv* pConv);
    void RemoveClientConv(CDDEConv* pConv);

    bool m_bInitialised = false;
    uint32_t m_nLastError = 0;
    QList<CDDETopic*> m_lstTopics;  // not owned
    std::vector<std::unique_ptr<SServiceSlot>> m_slots;
    std::vector<std::unique_ptr<CServerConversation>> m_conversations;
    QList<CDDEConv*> m_lstClientConvs;  // client conversations this program opened
    CNamedMutex m_instanceMutex;

    CDDEServerSystemTopic m_systemTopic;
    CDDESystemItem_TopicList m_itemTopics{QStringLiteral("Topics")};
    CDDESystemItem_ItemList m_itemSysItems{QStringLiteral("SysItems")};
    CDDESystemItem_ItemList m_itemTopicItemList{QStringLiteral("TopicItemList")};
    CDDESystemItem_FormatList m_itemFormats{QStringLiteral("Formats")};
};

}  // namespace platform
