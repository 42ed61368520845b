#pragma once

// The shared vocabulary of registered messages: each variable holds the number registered
// for the name "RegisteredMessage::<variable>". They are registered during static
// initialisation, before main runs, so every window and worker of a program agrees on the
// numbers; static initialisers of other files must not read them (their order is unknown).

#include <QStringList>

namespace RegisteredMessage {

extern const unsigned int nLibMsgCall;
extern const unsigned int nLibMsgFrequencies;
extern const unsigned int nLibMsgMode;
extern const unsigned int nLibMsgNewOptions;
extern const unsigned int nLibMsgQueueSize;
extern const unsigned int nLibMsgSaveLayout;
extern const unsigned int nLibMsgSelectItem;
extern const unsigned int nLibMsgSubMode;
extern const unsigned int nMsgAddLogfile;
extern const unsigned int nMsgAleCallback;
extern const unsigned int nMsgAleCallbackTOPS;
extern const unsigned int nMsgAudioData;
extern const unsigned int nMsgAudioStatus;
extern const unsigned int nMsgBearing;
extern const unsigned int nMsgCheckNewEntries;
extern const unsigned int nMsgCountryData;
extern const unsigned int nMsgCountryLookupCompleted;
extern const unsigned int nMsgDDEValue;
extern const unsigned int nMsgDXClusterData;
extern const unsigned int nMsgDatabase;
extern const unsigned int nMsgDebug;
extern const unsigned int nMsgDelete;
extern const unsigned int nMsgDisconnect;
extern const unsigned int nMsgDockWindow;
extern const unsigned int nMsgErrorCount;
extern const unsigned int nMsgFavourite;
extern const unsigned int nMsgFrequencies;
extern const unsigned int nMsgFullScreen;
extern const unsigned int nMsgGetRecordCount;
extern const unsigned int nMsgZLVConnected;
extern const unsigned int nMsgZLVDisconnected;
extern const unsigned int nMsgZLVLogbookClose;
extern const unsigned int nMsgZLVLogbookReady;
extern const unsigned int nMsgZLVLogbookShowALE;
extern const unsigned int nMsgZLVMessage;
extern const unsigned int nMsgIPServerStatus;
extern const unsigned int nMsgInitialize;
extern const unsigned int nMsgInterfaceLogfile;
extern const unsigned int nMsgLayout;
extern const unsigned int nMsgMode;
extern const unsigned int nMsgModify;
extern const unsigned int nMsgNetworkCommand;
extern const unsigned int nMsgNewAnalysisOptions;
extern const unsigned int nMsgNewData;
extern const unsigned int nMsgNewDatabase;
extern const unsigned int nMsgNewFavourites;
extern const unsigned int nMsgNewLogbookOptions;
extern const unsigned int nMsgNewModes;
extern const unsigned int nMsgNewSelection;
extern const unsigned int nMsgNewSpotFilters;
extern const unsigned int nMsgNewStyle;
extern const unsigned int nMsgNewThemeOptions;
extern const unsigned int nMsgNewWWV;
extern const unsigned int nMsgProfile;
extern const unsigned int nMsgQuery;
extern const unsigned int nMsgQueueSize;
extern const unsigned int nMsgROCREC;
extern const unsigned int nMsgROCXMIT;
extern const unsigned int nMsgRSSData;
extern const unsigned int nMsgRefresh;
extern const unsigned int nMsgReload;
extern const unsigned int nMsgSelectBand;
extern const unsigned int nMsgSelectCity;
extern const unsigned int nMsgSelectIOTA;
extern const unsigned int nMsgSelectState;
extern const unsigned int nMsgSendChar;
extern const unsigned int nMsgSendText;
extern const unsigned int nMsgSetCallsign;
extern const unsigned int nMsgSetFrequency;
extern const unsigned int nMsgSetMode;
extern const unsigned int nMsgSetSentExchange;
extern const unsigned int nMsgSetSplit;
extern const unsigned int nMsgSliderPosition;
extern const unsigned int nMsgSoundData;
extern const unsigned int nMsgSpeakText;
extern const unsigned int nMsgStopGoogleEarth;
extern const unsigned int nMsgSubMode;
extern const unsigned int nMsgUpdateEntry;
extern const unsigned int nMsgUpdatePaneTitle;
extern const unsigned int nMsgWSIUpdated;
extern const unsigned int nMsgWorkedStatus;
extern const unsigned int nMsgXMLExport;

// The registered names of the shared list, in the order above.
const QStringList& SharedMessageNames();

}  // namespace RegisteredMessage
