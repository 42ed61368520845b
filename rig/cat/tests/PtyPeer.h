#pragma once

// A radio stand-in on the far end of a real pseudo-terminal: it records every byte the
// engine writes and answers each complete message (a ";"-terminated text command, a CI-V
// frame, a 5-byte Yaesu block, or a line ended by CR or by LF) through a responder the test
// supplies.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <thread>

class CPtyPeer {
public:
    enum class Framing { Text, Civ, Yaesu, Cr, Lf };
    // Returns the bytes to send back for one received message (empty: no answer).
    using Responder = std::function<QByteArray(const QByteArray& abyMessage)>;

    explicit CPtyPeer(Framing eFraming, Responder fnResponder = {});
    ~CPtyPeer();
    CPtyPeer(const CPtyPeer&) = delete;
    CPtyPeer& operator=(const CPtyPeer&) = delete;

    // The path the engine opens.
    QString Path() const { return m_strPath; }

    void SetResponder(Responder fnResponder);
    // Every byte received so far, and the messages they formed.
    QByteArray Received() const;
    QList<QByteArray> Messages() const;
    void ClearReceived();
    // Waits until at least nCount messages arrived; false after the time-out.
    bool WaitForMessages(int nCount, int nTimeoutMs = 5000) const;
    // Sends bytes unasked (a broadcast, noise).
    void Send(const QByteArray& aby);
    // Closes the radio end: the engine's port then reports a hang-up.
    void Disconnect();

private:
    void Run();

    Framing m_eFraming;
    int m_fdMaster = -1;
    int m_fdSlave = -1;
    QString m_strPath;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_condMessage;
    Responder m_fnResponder;
    QByteArray m_abyReceived;
    QList<QByteArray> m_lstMessages;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
