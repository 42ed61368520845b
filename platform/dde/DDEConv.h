#pragma once

// The client side of a DDE conversation: connect to a service and topic of another
// program, then request, poke, execute and advise. Every transaction waits at most 5000 ms
// for its answer; advised values arrive through OnAdviseData on the thread that owns the
// conversation, from its event loop (also those that came while a transaction waited).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

class QLocalSocket;

namespace protocol {
struct DdeFrame;
}

namespace platform {

class CDDEServer;

class CDDEConv : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 5000;

    // pServer: the program's own server, which lists the conversation while it is open
    // and receives its advised data first; may be none.
    explicit CDDEConv(CDDEServer* pServer = nullptr, QObject* pParent = nullptr);
    ~CDDEConv() override;

    // False when no program serves the service and topic (or the service is empty: a
    // wild connect finds no conversations); *pnError gets the DDE error.
    virtual bool Connect(const QString& strService, const QString& strTopic, uint32_t* pnError = nullptr);
    // True when a conversation was open.
    virtual bool Disconnect();
    bool IsConnected() const;

    // An advised value; false (not handled) in the base.
    virtual bool OnAdviseData(uint16_t nFormat, const QString& strTopic, const QString& strItem, const QByteArray& abyData);

    // The item in CF_TEXT: its bytes as sent (a text with its terminating zero).
    virtual bool Request(const QString& strItem, QByteArray& abyData);
    virtual bool StartAdvise(const QString& strItem);
    bool StopAdvise(const QString& strItem);
    // The command in the narrow character set with its terminating zero.
    virtual bool Execute(const QString& strCommand);
    virtual bool Poke(uint16_t nFormat, const QString& strItem, const QByteArray& abyData);

    const QString& Service() const { return m_strService; }
    const QString& Topic() const { return m_strTopic; }
    uint32_t LastError() const { return m_nLastError; }
    // For tests of the time-outs.
    void SetTimeoutMs(int nMs) { m_nTimeoutMs = nMs; }

signals:
    // The server ended the conversation (or went away).
    void disconnected();

private:
    bool Transact(protocol::DdeFrame& request, protocol::DdeFrame& reply, uint32_t nTimeoutError);
    void OnReadyRead();
    void TakeFrames();
    void DeliverPending();
    void Drop();

    CDDEServer* m_pServer = nullptr;
    QLocalSocket* m_pSocket = nullptr;
    QString m_strService;
    QString m_strTopic;
    QByteArray m_abyBuffer;
    struct SAdvised {
        uint16_t nFormat;
        QString strItem;
        QByteArray abyData;
    };
    QList<SAdvised> m_lstPending;
    bool m_bDeliveryQueued = false;
    bool m_bInTransaction = false;
    uint32_t m_nNextTransaction = 1;
    uint32_t m_nLastError = 0;
    int m_nTimeoutMs = kTimeoutMs;
};

}  // namespace platform
