#pragma once

// The registered messages that the CAT engine posts, and the rig program's main frame to
// which some of them go. The engine reports to windows only by posting.

#include <QObject>

namespace RigMessages {

// "RegisteredMessage::nMsgRadioData": wParam 0xFFFFFFFF and lParam the frequency in hertz
// when a radio announces a new frequency by itself (CI-V transceive).
unsigned int RadioData();
// "RegisteredMessage::nMsgCommsTimeout": wParam port number << 16 | phase; lParam -1 while
// connecting, 0 or 1 per serial byte read (1: the read brought nothing).
unsigned int CommsTimeout();
// "RegisteredMessage::nMsgSetButton": lParam a button-state record.
unsigned int SetButton();
// "RegisteredMessage::nMsgRemoteStatus" and "RegisteredMessage::nMsgSetTime": remote link status.
unsigned int RemoteStatus();
unsigned int SetTime();
// "RegisteredMessage::nMsgCloseConn": the current radio's link is to be closed.
unsigned int CloseConn();
// "RegisteredMessage::nMsgZLVConnected": posted to all top-level windows after a connect.
unsigned int ZLVConnected();

// wParam value of RadioData for a frequency the radio announced itself.
constexpr uintptr_t kAnnouncedFrequency = 0xFFFFFFFFu;

}  // namespace RigMessages

// The rig program's main frame window; absent (null) during start-up and shut-down.
// Any thread may read it; posting to it is the only use the engine makes of it.
QObject* GetMainFrameWindow();
void SetMainFrameWindow(QObject* pMainFrame);
