#pragma once

// The UDP contact listeners of a logbook view: contacts that other programs on the
// station's network have logged arrive as datagrams and are added to the view's
// database through the view's add request.
//
// A listener owns one thread: an IPv4 datagram socket with broadcast and address reuse,
// bound to its port on every local address (and joined to a multicast group when the
// settings ask for it), polled every 250 ms with a look at the stop flag in between.
// Datagrams of 50 bytes or fewer are ignored; a datagram is read into a 4095-byte
// buffer. Each datagram becomes one contact (lists of ADIF names and values), which is
// completed (country, callsign lookup, solar indices, own station) and handed to the
// view: written as a QSO interchange request file and sent as add request (code 2) to
// the view, whose thread performs it while the listener waits. The settings and the
// completion hooks (lookup, solar indices, own station, error message) also run on the
// view's thread, where the program's settings and windows live.
//
// Datagram kinds (text in the local 8-bit encoding):
//
//   contactinfo (CUDPN1MM5Listener), lines ending at a carriage return:
//     <?xml version="1.0" encoding="utf-8"?>\r\n
//     <contactinfo>\r\n
//       <call>DL1ABC</call>\r\n             one element per line, the closing tag on it
//       <txfreq>1407400</txfreq>\r\n        tens of hertz
//       <band>14</band>\r\n                 MHz
//       <timestamp>2024-05-01 14:30:00</timestamp>\r\n
//       ...
//     </contactinfo>\r\n
//
//   ADIF (CUDPN1MM9Listener):
//     <CALL:6>DL1ABC <FREQ:6>14.074 <QSO_DATE:8:D>20240501 ... <EOR>
//     tags "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>" each followed by LENGTH characters;
//     tags without a length and text between tags are skipped; all tags form one contact.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// What a listener reads for each datagram and when it opens its socket.
struct ContactListenerSettings {
    bool bFill = true;           // "UDPReceiveFill": country and DXCC from the callsign
    bool bLookup = false;        // "UDPReceiveLookup": callsign lookup
    int nMyStation = 0;          // "UDPMyStation5"/"UDPMyStation9": 2 or 3 merge the own station
    bool bMulticastCheck = false;  // "ZLVAlertAddressCheck"
    QString strMulticastAddress = QStringLiteral("224.0.0.1");  // "ZLVAlertAddress"
};

class CUDPListenerBase {
public:
    // Hands a request file to the view: the request word (code 2 in the low byte) and
    // the path; runs the request on the view's thread and returns when it is done.
    using SendRequest = std::function<long(qint64 nWord, const QString& strPath)>;

    CUDPListenerBase() = default;
    virtual ~CUDPListenerBase();
    CUDPListenerBase(const CUDPListenerBase&) = delete;
    CUDPListenerBase& operator=(const CUDPListenerBase&) = delete;

    // Starts the receive thread on the port and returns once its socket takes datagrams
    // (at most 1000 ms); the caller starts only a listener that does not run.
    void Start(SendRequest fnSend, uint16_t nPort);
    // Stops the thread when it runs: the stop flag, then up to 1000 ms for the thread
    // to end ("UDP Send Thread did not stop" logged after that), and the thread is
    // waited for to the end, so that nothing of it outlives the listener.
    void Stop();
    void StopSendThread() { Stop(); }
    // Running from Start to Stop, also when the thread ended on a socket error.
    bool IsRunning() const { return m_thread.joinable(); }
    uint16_t GetPort() const { return m_nPort; }
    uint32_t GetLastSourcePort() const { return m_nLastSourcePort.load(); }

    // Runs a hook on the thread that owns the listener (the view's) and waits for it.
    // The settings and every hook below run there; unset: on the listener's thread.
    std::function<void(const std::function<void()>& fn)> m_fnRunOnOwner;
    // Read per datagram, and by Start for the socket (the multicast settings).
    std::function<ContactListenerSettings()> m_fnSettings;
    // The callsign lookup's fields by result column ("COL_NAME" ...); unset: none.
    std::function<QHash<QString, QString>(const QString& strCall)> m_fnLookup;
    // The current A index, K index and solar flux texts; unset: empty texts.
    std::function<QStringList()> m_fnSolarIndices;
    // Appends the own station's fields that the contact lacks.
    std::function<void(QStringList& astrNames, QStringList& astrValues)> m_fnMergeMyStation;
    // A failed hand-over ("Error Adding %s - %s"), shown to the user.
    std::function<void(const QString& strMessage)> m_fnShowError;

    // The category of the listener's log lines.
    virtual QString GetLogSource() const = 0;

    // ---- steps of a datagram (the derived classes call them in this order) -------------
    void FillMissingFields(QStringList& astrNames, QStringList& astrValues);
    void AddSolarIndices(QStringList& astrNames, QStringList& astrValues);
    void MergeMyStation(QStringList& astrNames, QStringList& astrValues, int nSetting);
    // Writes the request file, sends it and reads the results; true when the view added
    // the contact (the file is then deleted).
    bool AddQSO(const QStringList& astrNames, const QStringList& astrValues);

    // An empty locator changes nothing; an empty value takes the locator; otherwise the
    // locator replaces a shorter value that begins with the same four characters.
    static void MergeGridSquare(QString& strValue, const QString& strLocator);

protected:
    // One datagram of more than 50 bytes; bFirst for the first after the socket opened.
    virtual void ProcessDatagram(const QByteArray& abyData, bool bFirst) = 0;
    ContactListenerSettings Settings() const;
    void OnOwner(const std::function<void()>& fn) const
    {
        if (m_fnRunOnOwner)
            m_fnRunOnOwner(fn);
        else
            fn();
    }

private:
    void Run();

    SendRequest m_fnSend;
    ContactListenerSettings m_socketSettings;  // read by Start
    uint16_t m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bReady{false};  // the socket is bound and set up
    std::atomic<uint32_t> m_nLastSourcePort{0};
    std::thread m_thread;
};

// Contactinfo datagrams.
class CUDPN1MM5Listener : public CUDPListenerBase {
public:
    ~CUDPN1MM5Listener() override { Stop(); }
    QString GetLogSource() const override { return QStringLiteral("UDP5 Add"); }

    // The elements of the contact of a datagram's text, in order; none without one.
    static void ReadContactInfo(const QString& strText, QStringList& astrNames, QStringList& astrValues);
    // The elements as ADIF fields: band, time and frequencies converted, unknown
    // elements dropped; QSO_DATE, TIME_ON and BAND appended.
    static void MapContactInfoFields(QStringList& astrNames, QStringList& astrValues);

protected:
    void ProcessDatagram(const QByteArray& abyData, bool bFirst) override;
};

// ADIF datagrams.
class CUDPN1MM9Listener : public CUDPListenerBase {
public:
    ~CUDPN1MM9Listener() override { Stop(); }
    QString GetLogSource() const override { return QStringLiteral("UDP9 Add"); }

    static void ParseADIFFields(const QString& strText, QStringList& astrNames, QStringList& astrValues);
    // MHz with a decimal point to whole hertz, when the field (any case) exists; a
    // value that is no number becomes 0.
    static void ConvertMHzFieldToHz(const QString& strName, const QStringList& astrNames, QStringList& astrValues);

protected:
    void ProcessDatagram(const QByteArray& abyData, bool bFirst) override;
};
