#pragma once

// The registered messages of the rig program, in the order the program registers them.
// Each variable holds the number registered for "RegisteredMessage::<variable>"; they are
// registered during static initialisation, before main runs (static initialisers of other
// files must not read them). Names the station library registers too (nMsgFavourite,
// nMsgFullScreen, ...) get the same number from both lists.
//
// "RegisteredMessage::nMsgListener" carries a text command from the TCP server or the
// mailbox to the main frame (lParam 0, the TextCommandRequestPtr as payload), and from
// the main frame to a radio view; "RegisteredMessage::nMsgSetSplit" goes to the first
// radio view with lParam 1 (split on) or 0.

#include <QStringList>

namespace RigMessage {

extern const unsigned int nMsgZLVConnected;
extern const unsigned int nMsgZLVDisconnected;
extern const unsigned int nMsgAddBandscope;
extern const unsigned int nMsgAudioGrabber;
extern const unsigned int nMsgBandMgr;
extern const unsigned int nMsgBlock;
extern const unsigned int nMsgCloseConn;
extern const unsigned int nMsgCloseRadio;
extern const unsigned int nMsgComPort;
extern const unsigned int nMsgCommsTimeout;
extern const unsigned int nMsgConnect;
extern const unsigned int nMsgDDE;
extern const unsigned int nMsgData;
extern const unsigned int nMsgEmulData;
extern const unsigned int nMsgErase;
extern const unsigned int nMsgFavourite;
extern const unsigned int nMsgFullScreen;
extern const unsigned int nMsgGetButton;
extern const unsigned int nMsgGetFreq;
extern const unsigned int nMsgGetFreqEx;
extern const unsigned int nMsgGetFreqStep;
extern const unsigned int nMsgGetFreqs;
extern const unsigned int nMsgGetHit;
extern const unsigned int nMsgGetLayout;
extern const unsigned int nMsgGetMode;
extern const unsigned int nMsgGetModes;
extern const unsigned int nMsgGetRadio;
extern const unsigned int nMsgGetSMeter;
extern const unsigned int nMsgGetVfoCount;
extern const unsigned int nMsgGetVfoFreq;
extern const unsigned int nMsgGetWindow;
extern const unsigned int nMsgListener;
extern const unsigned int nMsgLoadDefaults;
extern const unsigned int nMsgLoadFromFile;
extern const unsigned int nMsgMacrosGet;
extern const unsigned int nMsgMacrosMgr;
extern const unsigned int nMsgMacrosRun;
extern const unsigned int nMsgMemChannel;
extern const unsigned int nMsgMenu;
extern const unsigned int nMsgMenuButton;
extern const unsigned int nMsgMenuDropdown;
extern const unsigned int nMsgMenuMode;
extern const unsigned int nMsgNewBands;
extern const unsigned int nMsgNewChar;
extern const unsigned int nMsgNewSettings;
extern const unsigned int nMsgParPortMon;
extern const unsigned int nMsgPinConfig;
extern const unsigned int nMsgProgCommand;
extern const unsigned int nMsgRButtonUp;
extern const unsigned int nMsgRadioActivate;
extern const unsigned int nMsgRadioData;
extern const unsigned int nMsgRedraw;
extern const unsigned int nMsgRedrawNew;
extern const unsigned int nMsgRefreshAdv;
extern const unsigned int nMsgRefreshAll;
extern const unsigned int nMsgRefreshDial;
extern const unsigned int nMsgRemoteStatus;
extern const unsigned int nMsgRenameScheme;
extern const unsigned int nMsgResetTable;
extern const unsigned int nMsgResize;
extern const unsigned int nMsgRestart;
extern const unsigned int nMsgRestartApp;
extern const unsigned int nMsgRestartSheet;
extern const unsigned int nMsgSaveScheme;
extern const unsigned int nMsgSaveToFile;
extern const unsigned int nMsgSelect;
extern const unsigned int nMsgSendChar;
extern const unsigned int nMsgSendCmd;
extern const unsigned int nMsgSendYaesu;
extern const unsigned int nMsgSerialPortStatus;
extern const unsigned int nMsgSetBand;
extern const unsigned int nMsgSetBandscope;
extern const unsigned int nMsgSetButton;
extern const unsigned int nMsgSetDemo;
extern const unsigned int nMsgSetFocus;
extern const unsigned int nMsgSetFreq;
extern const unsigned int nMsgSetFreqStep;
extern const unsigned int nMsgSetIncrFreq;
extern const unsigned int nMsgSetLayout;
extern const unsigned int nMsgSetMode;
extern const unsigned int nMsgSetSplit;
extern const unsigned int nMsgSetModeEnum;
extern const unsigned int nMsgSetSpeed;
extern const unsigned int nMsgSetTime;
extern const unsigned int nMsgSetTone;
extern const unsigned int nMsgShowBandScope;
extern const unsigned int nMsgStart;
extern const unsigned int nMsgStop;
extern const unsigned int nMsgTransmit;
extern const unsigned int nMsgTreeExpand;
extern const unsigned int nMsgTuneUp;
extern const unsigned int nMsgUpdate;
extern const unsigned int nMsgUpdateAdv;
extern const unsigned int nMsgValueChg;

// The registered names ("RegisteredMessage::" and the variable's name), in the order above.
const QStringList& RigMessageNames();

}  // namespace RigMessage
