#pragma once

// Runs one simulated radio on its port until it is told to stop: a poll loop over the
// port (pseudo-terminal master or loopback TCP), the control channel (stdin lines and an
// optional loopback TCP port), the reply queue with its faults, the announcement timer and
// the termination signals.

#include "tools/radiosim/SimByteLog.h"
#include "tools/radiosim/SimOptions.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

class CSimHarness {
public:
    CSimHarness(SSimOptions options, std::unique_ptr<CSimRadio> pRadio);
    ~CSimHarness();
    CSimHarness(const CSimHarness&) = delete;
    CSimHarness& operator=(const CSimHarness&) = delete;

    // Opens the port and the control channel and serves until stopped. Returns the exit
    // code: 0 after SIGTERM, SIGINT or "quit", 1 when the port could not be opened.
    int Run();

    // Carries out one control command and returns its answer line ("OK ..." / "ERR ...").
    QString ExecuteControl(const QString& strLine);
    // "setting KEY" reads and "setting KEY VALUE" changes a value of the radio's store.
    QString StoredSettingControl(const QStringList& lstArgs);

private:
    struct SPendingReply {
        qint64 nDueMs;
        QByteArray aby;
    };
    struct SControlClient {
        int fd;
        QByteArray abyInput;
    };

    bool OpenPort(QString& strError);
    bool OpenPty(QString& strError);
    bool OpenTcp(QString& strError);
    bool OpenControl(QString& strError);
    bool OpenRemote(QString& strError);
    void CloseRemoteClient(const char* pszWhy);
    void AcceptRemoteClient();
    void OnRemoteReadable();
    void ServeRemote(qint64 nNowMs);
    void FlushRemote();
    void RadioInput(const QByteArray& abyBytes);
    bool PortOpen() const;
    QString ExecuteRemoteControl(const QString& strCmd, const QString& strArg, bool& bHandled);
    void DropPort();
    void CloseTcpClient();
    void RemoveLink();
    void OnRadioOutput(const QByteArray& abyBytes, bool bEcho);
    void OnPortReadable();
    void AcceptTcpClient();
    void MoveDueReplies(qint64 nNowMs);
    void FlushWrites();
    void HandleControlInput(int fd, QByteArray& abyInput, const QByteArray& abyNew);
    void Print(const QString& strLine);
    int DataFd() const;

    SSimOptions m_options;
    std::unique_ptr<CSimRadio> m_pRadio;
    CSimByteLog m_log;
    bool m_bStop = false;

    int m_fdPtyMaster = -1;
    int m_fdPtySlave = -1;
    QString m_strPtyName;
    bool m_bLinkMade = false;
    int m_fdTcpListen = -1;
    int m_fdTcpClient = -1;
    int m_fdControlListen = -1;
    std::vector<SControlClient> m_controlClients;
    bool m_bStdinOpen = true;
    QByteArray m_abyStdin;

    // The remote server: the radio is behind its radio port instead of a pty or TCP port.
    std::unique_ptr<CRemoteSimServer> m_pRemote;
    int m_fdRemoteListen = -1;
    int m_fdRemoteClient = -1;
    QByteArray m_abyRemoteWrite;

    std::deque<SPendingReply> m_pending;
    QByteArray m_abyWrite;
    qint64 m_nNextAnnounceMs = 0;
};
