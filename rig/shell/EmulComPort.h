#pragma once

// Emulated serial ports: outside programs that can only reach a radio over a serial port
// open "<emulated port folder>/COM<n>" (EmulatedPortFolder()), a link to a pseudo-terminal
// that this program serves, readable and writable by this user alone. One reader thread
// per port cuts what arrives into messages (up to ";", up to 1024 bytes, or what came
// before the line went quiet), hands each to the user-interface thread
// (CEmulDataHandler, "RegisteredMessage::nMsgEmulData") and writes back the reply.
//
// Settings (section "Options"): "VirtualSerialPort::Enable", "VirtualSerialPort::Reconnect",
// "VirtualSerialPort::Port" ("COM" and the number), "VirtualSerialPort::Speed",
// "VirtualSerialPort::Protocol" (0 "None", 1 "Icom", 3 "Kenwood"), "VirtualSerialPort::ADDRESS".

#include "rig/shell/EmulatedCatRecord.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CEmulComPorts;

class CEmulComPortThread {
public:
    CEmulComPortThread(CEmulComPorts& owner, uint32_t nPort, uint32_t nMode);
    ~CEmulComPortThread();
    CEmulComPortThread(const CEmulComPortThread&) = delete;
    CEmulComPortThread& operator=(const CEmulComPortThread&) = delete;

    void Start();
    // Sets the stop flag, wakes the thread and waits for it to end.
    void Stop();

    uint32_t Port() const { return m_nPort; }
    uint32_t Mode() const { return m_nMode; }
    // The link that outside programs open, and the pseudo-terminal it leads to.
    QString LinkPath() const;
    QString DevicePath() const;
    uint32_t Reads() const { return m_nReads; }
    uint32_t Writes() const { return m_nWrites; }

private:
    bool Open();
    void Close();
    void Run();
    // Reads one message; empty when nothing came (or on stop).
    QByteArray ReadMessage();
    void WriteAll(const QByteArray& abyData);
    void PostStatus(const QString& strText);

    CEmulComPorts& m_owner;
    const uint32_t m_nPort;
    const uint32_t m_nMode;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    int m_fdMaster = -1;
    int m_fdSlave = -1;   // kept open so the port lives while clients come and go
    int m_fdLock = -1;    // the port name's lock
    int m_fdWake[2] = {-1, -1};
    QByteArray m_abyPending;  // bytes read beyond the last message
    QString m_strSpeed;       // the line speed, read when the port starts
    mutable std::mutex m_lockPaths;
    QString m_strLink;
    QString m_strDevice;
    std::atomic<uint32_t> m_nReads{0};
    std::atomic<uint32_t> m_nWrites{0};
};

class CEmulComPort {
public:
    CEmulComPort(CEmulComPorts& owner, uint32_t nPort, uint32_t nMode) : m_thread(owner, nPort, nMode) {}
    ~CEmulComPort() { m_thread.Stop(); }
    CEmulComPortThread m_thread;
};

class CEmulComPorts : public QObject {
    Q_OBJECT
public:
    // How long the line must stay quiet to end a message without ";".
    static constexpr int kReadTimeoutMs = 1000;

    // fnHandler interprets each message on this object's thread (the user-interface
    // thread): the main frame's OnEmulData.
    using Handler = std::function<void(EmulatedCatRecord&)>;
    explicit CEmulComPorts(Handler fnHandler, QObject* pParent = nullptr);
    ~CEmulComPorts() override;

    // Opens the configured port at start-up when "VirtualSerialPort::Reconnect" is 1.
    void StartFromSettings();
    void AddPort(uint32_t nPort, uint32_t nMode);
    void StartAll();
    void StopAll();
    void DeleteAll();
    // The settings dialog's "Apply": writes the six settings, replaces the port.
    void ApplySettings(bool bEnable, bool bReconnect, const QString& strPort, const QString& strSpeed, int nMode,
                       const QString& strAddress);

    const std::vector<std::unique_ptr<CEmulComPort>>& Ports() const { return m_ports; }
    // The last status received (the dialog shows it).
    SerialPortStatusRecord LastStatus() const { return m_lastStatus; }
    // For tests: the quiet time that ends a message.
    void SetReadTimeoutMs(int nMs) { m_nReadTimeoutMs = nMs; }
    int ReadTimeoutMs() const { return m_nReadTimeoutMs; }

    // The port number of "COM<n>" (any case), 0 otherwise.
    static uint32_t PortNumber(const QString& strPort);

signals:
    void statusChanged(const SerialPortStatusRecord& status);

protected:
    bool event(QEvent* pEvent) override;

private:
    friend class CEmulComPortThread;
    // Runs the work on this object's thread, from its event loop.
    void PostWork(std::function<void()> fnWork);
    // Runs the handler on this object's thread and waits for it; false when the thread
    // was told to stop meanwhile (the record is then not used).
    bool Exchange(EmulatedCatRecord& record, const std::atomic<bool>& bStop);
    // The status of a port's thread: its time and the rest of the line (" [COM%u] %s").
    void PostStatus(const QDateTime& timeUtc, const SerialPortStatusRecord& statusRest);

    Handler m_fnHandler;
    std::vector<std::unique_ptr<CEmulComPort>> m_ports;
    SerialPortStatusRecord m_lastStatus;
    std::atomic<int> m_nReadTimeoutMs{kReadTimeoutMs};
};
