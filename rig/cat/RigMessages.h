#pragma once

// The registered messages that the CAT engine posts, and the rig program's main frame to
// which some of them go. The engine reports to windows only by posting.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace RigMessages {

// "RegisteredMessage::nMsgRadioData": wParam 0xFFFFFFFF and lParam the frequency in hertz
// when a radio announces a new frequency by itself (CI-V transceive).
unsigned int RadioData();
// "RegisteredMessage::nMsgCommsTimeout": wParam port number << 16 | phase (PortNumberOf: a
// device path has a number of its own); lParam -1 while connecting, 0 after a read-until
// that brought bytes, 1 when its wait ran out or the port was lost.
unsigned int CommsTimeout();
// "RegisteredMessage::nMsgSetButton": lParam a button-state record.
unsigned int SetButton();
// "RegisteredMessage::nMsgRemoteStatus" and "RegisteredMessage::nMsgSetTime": remote link status.
unsigned int RemoteStatus();
unsigned int SetTime();
// "RegisteredMessage::nMsgCloseConn": the current radio's link is to be closed.
unsigned int CloseConn();

// wParam value of RadioData for a frequency the radio announced itself.
constexpr uintptr_t kAnnouncedFrequency = 0xFFFFFFFFu;

}  // namespace RigMessages

// Payload of "RegisteredMessage::nMsgSetButton": a button the engine wants switched in the
// radio window (the FT-847 leaving satellite mode switches "SAT" off). Every integer field
// but the state is 0 when the engine sends it.
struct ButtonStateRecord {
    int nButton = 0;
    int nState = 0;  // the requested button state
    int nFlags = 0;
    int nValue = 0;
    QString strName;
    QString strCommand;
};
Q_DECLARE_METATYPE(ButtonStateRecord)

// Payload of "RegisteredMessage::nMsgRemoteStatus" with wParam 0: the remote link's traffic
// over one reporting period (all unsigned 32-bit).
struct RemoteStatusRecord {
    uint32_t nReplyBytes = 0;
    uint32_t nRequestBytes = 0;
    uint32_t nExchanges = 0;
    uint32_t nReserved = 0;
    uint32_t nDurationMs = 0;  // sum of the exchanges' durations
    uint32_t nPeriodMs = 0;    // length of the reporting period
};
Q_DECLARE_METATYPE(RemoteStatusRecord)

// Message boxes of the engine. The engine itself shows no window: the program installs a
// hook, and the engine runs it on the thread of the window that owns the box (queued when
// the caller is another thread, such as the communications worker), never on a worker.
enum class EngineMessageIcon { Information, Error };
using EngineMessageBox = std::function<void(const QString& strCaption, const QString& strText, EngineMessageIcon eIcon)>;
void SetEngineMessageBox(EngineMessageBox fnBox);
// Shows the box through the hook on pOwner's thread: at once when called on that thread,
// posted otherwise; with no owner on the calling thread. Nothing without a hook.
void ShowEngineMessageBox(QObject* pOwner, const QString& strCaption, const QString& strText, EngineMessageIcon eIcon);

// The rig program's main frame window; absent (null) during start-up and shut-down.
// Any thread may read it; posting to it is the only use the engine makes of it.
QObject* GetMainFrameWindow();
void SetMainFrameWindow(QObject* pMainFrame);
