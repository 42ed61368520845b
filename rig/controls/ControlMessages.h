#pragma once

// The registered messages that the rig program's controls send, post or answer.

namespace ControlMessages {

unsigned int SetFreq();        // "RegisteredMessage::nMsgSetFreq": wParam 0x11/0x21/0x10/0x20/0x80, lParam Hz
unsigned int MenuMode();       // "RegisteredMessage::nMsgMenuMode"
unsigned int MenuDropdown();   // "RegisteredMessage::nMsgMenuDropdown"
unsigned int NewSettings();    // "RegisteredMessage::nMsgNewSettings"
unsigned int Update();         // "RegisteredMessage::nMsgUpdate"
unsigned int FullScreen();     // "RegisteredMessage::nMsgFullScreen"
unsigned int LoadDefaults();   // "RegisteredMessage::nMsgLoadDefaults"
unsigned int SaveScheme();     // "RegisteredMessage::nMsgSaveScheme"
unsigned int RenameScheme();   // "RegisteredMessage::nMsgRenameScheme"
unsigned int LoadFromFile();   // "RegisteredMessage::nMsgLoadFromFile": payload path, lParam != 0 selected scheme
unsigned int SaveToFile();     // "RegisteredMessage::nMsgSaveToFile"
unsigned int Select();         // "RegisteredMessage::nMsgSelect"
unsigned int Restart();        // "RegisteredMessage::nMsgRestart"
unsigned int UpdateAdv();      // "RegisteredMessage::nMsgUpdateAdv": wParam value, lParam definition row
unsigned int RefreshAdv();     // "RegisteredMessage::nMsgRefreshAdv": lParam definition row
unsigned int RestartSheet();   // "RegisteredMessage::nMsgRestartSheet"

// wParam bits of SetFreq as the radio view reads them.
constexpr unsigned kVfoA = 0x10;
constexpr unsigned kVfoB = 0x20;
constexpr unsigned kNoUndo = 0x01;
constexpr unsigned kOpenEntry = 0x80;

}  // namespace ControlMessages
