#pragma once

// The station bus: how the suite's programs find each other and exchange broadcast
// messages, in place of window classes, FindWindow and HWND_BROADCAST.
//
// Each GUI program registers its window class ("ZLV-Application", "Logbook-Application",
// "GCX-Application", "Orbitrace-Application", "Rotator-Application", "Ruduri-Application",
// "ZLV-Sync-Application") and then listens on the local socket
// "<runtime folder>/zelvane-bus/<class>" (folder 0700, socket 0600). While registered it
// holds an flock on "<class>.lock" beside it, which the kernel releases when the program
// ends in any way: a second registration of a class that a live program holds fails (the
// single-instance check), and a socket left by a killed program is removed by the next
// program that registers the class. Finding a program is connecting to its socket; a
// socket that no one answers is not a program.
//
// A sender connects, writes one or more frames and closes. The receiver serves its
// connections strictly in the order they were accepted, so the messages one sender
// sends one after the other arrive in that order (as posted window messages do).
// Only processes of the same user are served.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One frame on the bus, all numbers little-endian:
//
//   offset  size  field
//   0       4     u32  total length of the frame in bytes, this header included
//                      (28 + 2 * characters of the name; at most 28 + 2 * 256)
//   4       4     u32  magic 0x5A4C5642
//   8       2     u16  type: 1 registered message, 2 bring the program forward
//   10      2     u16  0
//   12      8     u64  wParam
//   20      8     i64  lParam
//   28      n     the message name ("RegisteredMessage::nMsg..."), UTF-16LE without a
//                      terminating zero; empty for type 2
struct BusFrame {
    static constexpr uint32_t kMagic = 0x5A4C5642;
    static constexpr int kHeaderSize = 28;
    static constexpr int kMaxNameChars = 256;
    enum Type : uint16_t { RegisteredMessage = 1, BringToFront = 2 };

    uint16_t nType = RegisteredMessage;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    QString strMessage;

    QByteArray Encode() const;
    // Takes one frame from the front of the bytes: returns the bytes it used, 0 when the
    // frame is not complete yet, -1 when the bytes are not a valid frame.
    static qsizetype Decode(const QByteArray& abyData, BusFrame& frame);
};

class CStationBus : public QObject {
    Q_OBJECT
public:
    explicit CStationBus(QObject* pParent = nullptr);
    ~CStationBus() override;

    // Registers this program under the window class and starts listening. False when a
    // live program holds the class (last error 1410, ERROR_CLASS_ALREADY_EXISTS), when
    // this object already has a class, or when the socket cannot be made.
    bool RegisterWindowClass(const QString& strClass);
    void UnregisterWindowClass();
    const QString& WindowClass() const { return m_strClass; }
    bool IsRegistered() const { return m_pServer != nullptr; }

    // The sending side: usable from any thread, with or without an event loop.
    // True when a program holds the class and answers.
    static bool FindWindowClass(const QString& strClass);
    // Asks the program of the class to come forward.
    static bool BringToFront(const QString& strClass);
    // Sends a registered message to the program of the class.
    static bool SendRegisteredMessage(const QString& strClass, const QString& strMessage, uint64_t wParam = 0,
                                      int64_t lParam = 0);
    // Sends a registered message to every program on the bus (this one included);
    // returns how many received it.
    static int Broadcast(const QString& strMessage, uint64_t wParam = 0, int64_t lParam = 0);

    // The folder of the bus sockets (created 0700 when absent); empty when unusable.
    static QString BusFolder();

signals:
    // Another program asked this one to come forward (connect to the main window's raise).
    void activateRequested();
    void messageReceived(const QString& strMessage, quint64 wParam, qint64 lParam);

private:
    struct CConnection {
        QLocalSocket* pSocket = nullptr;
        QByteArray abyBuffer;
    };

    void OnNewConnection();
    void ProcessConnections();
    void DropHead();
    void RestartHeadTimer();

    QString m_strClass;
    QLocalServer* m_pServer = nullptr;
    int m_fdClassLock = -1;
    std::deque<CConnection> m_queue;
    QTimer m_headTimer;
    bool m_bProcessing = false;
};

}  // namespace platform
