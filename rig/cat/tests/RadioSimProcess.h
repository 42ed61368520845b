#pragma once

// The radio simulator program run as a peer: started on a pseudo-terminal (a symbolic link
// in a temporary folder) with a byte log, driven through its control lines on standard
// input, stopped when the object goes.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CRadioSimProcess {
public:
    // The simulator program, or empty when it was not built.
    static QString Program();

    CRadioSimProcess() = default;
    ~CRadioSimProcess();
    CRadioSimProcess(const CRadioSimProcess&) = delete;
    CRadioSimProcess& operator=(const CRadioSimProcess&) = delete;

    // Starts the model with extra options; false (with the reason) when it did not come up.
    bool Start(const QString& strModel, const QStringList& lstExtra, QString& strError);
    // Starts the model on a loopback TCP port instead (any free port).
    bool StartOnTcp(const QString& strModel, QString& strError);
    // Starts the fake remote server (any free loopback port) with the model behind its radio
    // port; the login it takes is the user name and the password (kept in a private file).
    bool StartRemoteServer(const QString& strModel, const QString& strUser, const QString& strPassword,
                           const QStringList& lstExtra, QString& strError);
    int RemotePort() const { return m_nRemotePort; }
    QString PortPath() const { return m_strLink; }
    int TcpPort() const { return m_nTcpPort; }

    // Sends one control line and returns the answer line ("OK ...").
    QString Control(const QString& strLine);
    // A field of the "status" answer ("freqA" -> "7074000").
    QString Status(const QString& strField);

    // Every byte the simulator received, in order (from its byte log).
    QByteArray Received() const;
    // The log as (direction, bytes) blocks: "RX" or "TX".
    QList<QPair<QString, QByteArray>> LogBlocks() const;

    void Stop();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<QProcess> m_pProcess;
    QString m_strLink;
    QString m_strLog;
    int m_nTcpPort = -1;
    int m_nRemotePort = -1;

    enum class Kind { Pty, Tcp, Remote };
    bool Launch(const QStringList& lstArgs, Kind eKind, QString& strError);
};
