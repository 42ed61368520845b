#pragma once

// Everything the rig program knows about its serial CW keyer: the 22 keyer settings that
// are stored among the program's options (section "Options", value names
// "WinKeyState::<member>"), and the state of the keyer connection. One process-wide
// object, reached through GetWinKeyState(); its initial values are the factory settings
// and a closed connection.
//
// The object is shared without a lock between the user-interface thread and the keyer's
// read and send threads; the send hand-over slot (m_nSendByte, m_nSendAction) is filled
// before m_bSendPending is set with release order, and read after it is seen with acquire
// order. m_bWriting is set by the send thread around each one-byte write.

#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

class QObject;
class QThread;
class QSemaphore;

// Bits of the keyer mode register m_byMode.
namespace WinKeyMode {
constexpr uint8_t ContestSpacing = 0x01;
constexpr uint8_t Autospace = 0x02;
constexpr uint8_t SerialEchoback = 0x04;
constexpr uint8_t SwapPaddles = 0x08;
constexpr uint8_t KeyerModeMask = 0x30;  // keyer mode 0-3 in bits 5-4
constexpr uint8_t PaddleEchoback = 0x40;
constexpr uint8_t WatchdogOff = 0x80;
}  // namespace WinKeyMode

// One stored setting: its value name, factory value and the bounds applied on loading.
struct SWinKeySettingInfo {
    const char* pszName;  // "WinKeyState::m_bySpeed"
    int nInitial;
    bool bBounded;
    uint32_t nMin;
    uint32_t nMax;
    bool bByte;  // an 8-bit member
};

class WinKeyState {
public:
    WinKeyState() = default;
    WinKeyState(const WinKeyState&) = delete;
    WinKeyState& operator=(const WinKeyState&) = delete;

    // The 22 stored settings in member order.
    static const std::array<SWinKeySettingInfo, 22>& SettingTable();
    // The value a stored number gives the setting at nIndex: -1 keeps nCurrent; bounds are
    // compared unsigned (a negative number loads as the upper bound); an 8-bit setting
    // without bounds keeps the low eight bits.
    static int BoundStoredValue(size_t nIndex, int64_t nStored, int nCurrent);
    // The setting at nIndex as a number, and setting it.
    int SettingValue(size_t nIndex) const;
    void SetSettingValue(size_t nIndex, int nValue);

    // The pin-configuration byte of command 0x09: ultimatic bits 7-6, hang time bits
    // 5-4, pin 5 bits 3-0.
    uint8_t PinConfiguration() const;
    // A second-generation keyer (every other type counts as the first generation).
    bool IsSecondGeneration() const { return m_nKeyerType == 2; }

    // bLoad: reads the 22 stored settings ("WinKeyState::<member>", -1 as absent) within
    // their bounds; otherwise writes all 22. Returns whether the last option call worked.
    bool ExchangeSettings(bool bLoad);
    // The read thread: reads the keyer's bytes from m_hPort and posts each one to
    // m_pKeyerWnd (CWinKeyEvent::ByteRead); it pauses while a byte is being written.
    void StartReadThread();
    void EndReadThread();
    // The send thread: asks m_pKeyerWnd for the next byte (CWinKeyEvent::SendRequest)
    // and takes the answer from the hand-over slot (m_nSendByte, m_nSendAction,
    // m_bSendPending last): action 1 ends the thread, 2 pauses 250 ms, 0 is an idle
    // answer (ten in a row end the thread), any other writes the byte to m_hPort.
    // Does nothing while the thread runs.
    void StartSendThread();
    void EndSendThread();
    // Ends both threads, tells an open keyer to leave host mode (0x00 0x03), drops DTR and
    // RTS, closes the port and forgets it.
    void Close(QObject* pMessageWindow = nullptr);
    // Sets m_pKeyerWnd (null: none) so that the threads never post to a window that is
    // going away.
    void SetKeyerWindow(QObject* pWindow);
    // The keyer's activity log: to m_pLogWnd when one is open (CWinKeyEvent::LogLine),
    // and to the program's debug output.
    void Log(const QString& strLine);

    // Stored settings.
    int32_t m_bEnableFarsworth = 0;
    int32_t m_bTrackPot = 1;
    int32_t m_bPbReporting = 1;
    uint8_t m_byCompensation = 0;
    uint8_t m_byDitDahRatio = 50;
    uint8_t m_byFarnsworth = 10;
    uint8_t m_byFirstExtension = 0;
    uint8_t m_byLead = 0;
    uint8_t m_byMode = 0x44;
    uint8_t m_byPinConfig = 5;
    uint8_t m_byPotSpeedMax = 40;
    uint8_t m_byPotSpeedMin = 10;
    uint8_t m_bySidetone = 5;
    uint8_t m_bySpeed = 12;
    uint8_t m_bySwitchpoint = 50;
    uint8_t m_byTail = 0;
    uint8_t m_byWeighting = 50;
    uint8_t m_byPin5 = 5;
    uint8_t m_byUltimatic = 0;
    uint8_t m_byHangTime = 0;
    int32_t m_nKeyerMin = 10;
    int32_t m_nKeyerMax = 40;

    // Connection state (not stored apart from the port name, "WinKeyState::m_strPort").
    int32_t m_nKeyerType = 0;
    QString m_strPort;
    std::atomic<int32_t> m_bReadThread{0};
    QThread* m_hReadThread = nullptr;
    QSemaphore* m_hReadStarted = nullptr;
    std::atomic<int32_t> m_bSendThread{0};
    QThread* m_hSendThread = nullptr;
    QSemaphore* m_hSendStarted = nullptr;
    int32_t m_bConnected = 0;
    std::atomic<int32_t> m_bWriting{0};
    int m_hPort = -1;  // the open port's descriptor; -1 (all bits set) when closed
    QPointer<QObject> m_pKeyerWnd;
    QPointer<QObject> m_pLogWnd;
    QByteArray m_arrSend;
    std::atomic<int32_t> m_bSendPending{0};
    int32_t m_nSendByte = 0;
    int32_t m_nSendAction = 0;
    std::array<uint8_t, 256> m_byEeprom{};
};

// Messages of the keyer threads to the keyer window (m_pKeyerWnd) and the log window.
class CWinKeyEvent : public QEvent {
public:
    static const QEvent::Type SendRequest;  // the send thread asks for its next byte
    static const QEvent::Type ByteRead;     // m_nByte came from the keyer
    static const QEvent::Type SpeedRange;   // the speeds page moved: m_nByte min, m_nSecond max
    static const QEvent::Type LogLine;      // m_strText for the log window
    CWinKeyEvent(QEvent::Type eType, int nByte = 0, int nSecond = 0, QString strText = QString())
        : QEvent(eType), m_nByte(nByte), m_nSecond(nSecond), m_strText(std::move(strText)) {}
    int m_nByte;
    int m_nSecond;
    QString m_strText;
};

// The one instance of the process.
WinKeyState& GetWinKeyState();
