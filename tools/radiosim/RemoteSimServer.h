#pragma once

// The fake remote server: the station side of the framed TCP protocol of
// protocol/RemoteFrame.h, with one simulated radio behind its radio port. This class holds
// the protocol logic only (no sockets): the harness feeds it the client's bytes and the
// radio's bytes and sends what it hands back.
//
// What it serves:
//   - a login (command 0) checked against the configured user name and password; every
//     other command before a successful login closes the link;
//   - the port list "RADIO[,PTT]"; opening, closing and setting up those ports (line
//     settings, time-outs, event mask, purge, DTR and RTS by I/O control or escape);
//   - writes to the radio port go to the radio; reads wait for the radio's bytes under the
//     port's time-outs as a serial port does (total = multiplier x bytes + constant, the
//     interval between bytes; read-until ends at the terminator);
//   - the status text (kept for the control channel), the server log (its own event
//     lines) and the restart request (answered, then the link is closed).
// Faults for the link: replies held back by a delay (a reply after the client's
// time-out), a malformed reply header (length above 65,536 or below 12), the link dropped
// after a number of frames, another value in the magic field of read-until replies.

#include "protocol/RemoteFrame.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

struct SRemoteSimConfig {
    QString m_strUser;
    QString m_strPassword;
    QString m_strRadioPort = "COM1";
    QString m_strPttPort;  // empty: none
    QString m_strServerInfo;
};

enum class ERemoteBadHeader { Off, Long, Short };

struct SRemoteSimFaults {
    int m_nDelayMs = 0;               // each reply leaves this long after its request
    ERemoteBadHeader m_eBadHeader = ERemoteBadHeader::Off;
    int m_nDropAfter = -1;            // >= 0: the link is dropped once this many frames came
    std::optional<uint32_t> m_nReadUntilMagic;  // magic field of read-until replies

    QString Describe() const;
};

class CRemoteSimServer {
public:
    using RadioSink = std::function<void(const QByteArray&)>;

    CRemoteSimServer(SRemoteSimConfig config, RadioSink fnToRadio, std::function<void()> fnRadioReset);

    // A client connected / the link is gone: everything of the session is forgotten.
    void StartSession(qint64 nNowMs);
    void EndSession();
    // Bytes from the client. False when the link must be closed now (bad header, a command
    // before the login, a fault, a restart).
    bool Receive(const QByteArray& abyBytes, qint64 nNowMs);
    // Bytes of the radio: they wait in the radio port's input queue when it is open.
    void RadioOutput(const QByteArray& abyBytes, qint64 nNowMs);
    // Ends reads whose time ran out. False when the link must be closed.
    bool Tick(qint64 nNowMs);
    // The earliest time at which Tick or TakeOutput has something to do; -1 = none.
    qint64 NextEventMs() const;
    // Replies due by now.
    QByteArray TakeOutput(qint64 nNowMs);
    // True once the link should close after the queued replies left (restart).
    bool CloseAfterOutput() const { return m_bCloseAfterOutput && m_replies.empty(); }

    SRemoteSimFaults& Faults() { return m_faults; }
    bool RadioPortOpen() const;
    QString StatusText() const;
    QStringList LogLines() const { return m_lstLog; }

private:
    struct SPort {
        QString strName;
        uint32_t nKind = 0;
        bool bRadio = false;
        SerialDcb dcb;
        SerialTimeouts timeouts;
        uint32_t nEventMask = 0;
        bool bDtr = false;
        bool bRts = false;
    };
    struct SPendingRead {
        RemoteReadRecord record;
        qint64 nStartMs = 0;
        qint64 nLastByteMs = -1;
        qint64 nTotalDeadlineMs = -1;  // -1: none
        qint64 nIntervalMs = -1;       // -1: none
        qint64 nPerByteMs = -1;        // read-until: wait for each byte; -1: none
        QByteArray abyGot;
    };
    struct SReply {
        qint64 nDueMs;
        QByteArray aby;
    };

    bool HandleFrame(const QByteArray& abyFrame, qint64 nNowMs);
    void HandleLogin(const QByteArray& abyFrame);
    void HandlePortRecord(const RemoteComRecord& record);
    void StartRead(const RemoteReadRecord& record, qint64 nNowMs);
    bool AdvanceRead(qint64 nNowMs);
    void FinishRead();
    void HandleWrite(const RemoteWriteRecord& record);
    void Send(QByteArray abyFrame, qint64 nNowMs);
    void Log(const QString& strLine);
    SPort* FindPort(uint32_t nHandle);
    QString PortByName(const QString& strName) const;

    SRemoteSimConfig m_config;
    RadioSink m_fnToRadio;
    std::function<void()> m_fnRadioReset;
    SRemoteSimFaults m_faults;

    QByteArray m_abyInput;
    bool m_bLoggedIn = false;
    int m_nFrames = 0;
    qint64 m_nNowMs = 0;
    QMap<uint32_t, SPort> m_mapPorts;
    uint32_t m_nNextHandle = 0x100;
    QByteArray m_abyRadioInput;  // bytes of the radio not yet read by the client
    std::optional<SPendingRead> m_read;
    std::deque<SReply> m_replies;
    bool m_bCloseAfterOutput = false;
    QString m_strStatusText;
    QStringList m_lstLog;
    int m_nDroppedLogLines = 0;
};
