#include "station/core/RegisteredMessageList.h"

#include "station/core/RegisteredMessage.h"

namespace RegisteredMessage {

const unsigned int nLibMsgCall = Register(QStringLiteral("RegisteredMessage::nLibMsgCall"));
const unsigned int nLibMsgFrequencies = Register(QStringLiteral("RegisteredMessage::nLibMsgFrequencies"));
const unsigned int nLibMsgMode = Register(QStringLiteral("RegisteredMessage::nLibMsgMode"));
const unsigned int nLibMsgNewOptions = Register(QStringLiteral("RegisteredMessage::nLibMsgNewOptions"));
const unsigned int nLibMsgQueueSize = Register(QStringLiteral("RegisteredMessage::nLibMsgQueueSize"));
const unsigned int nLibMsgSaveLayout = Register(QStringLiteral("RegisteredMessage::nLibMsgSaveLayout"));
const unsigned int nLibMsgSelectItem = Register(QStringLiteral("RegisteredMessage::nLibMsgSelectItem"));
const unsigned int nLibMsgSubMode = Register(QStringLiteral("RegisteredMessage::nLibMsgSubMode"));
const unsigned int nMsgAddLogfile = Register(QStringLiteral("RegisteredMessage::nMsgAddLogfile"));
const unsigned int nMsgAleCallback = Register(QStringLiteral("RegisteredMessage::nMsgAleCallback"));
const unsigned int nMsgAleCallbackTOPS = Register(QStringLiteral("RegisteredMessage::nMsgAleCallbackTOPS"));
const unsigned int nMsgAudioData = Register(QStringLiteral("RegisteredMessage::nMsgAudioData"));
const unsigned int nMsgAudioStatus = Register(QStringLiteral("RegisteredMessage::nMsgAudioStatus"));
const unsigned int nMsgBearing = Register(QStringLiteral("RegisteredMessage::nMsgBearing"));
const unsigned int nMsgCheckNewEntries = Register(QStringLiteral("RegisteredMessage::nMsgCheckNewEntries"));
const unsigned int nMsgCountryData = Register(QStringLiteral("RegisteredMessage::nMsgCountryData"));
const unsigned int nMsgCountryLookupCompleted = Register(QStringLiteral("RegisteredMessage::nMsgCountryLookupCompleted"));
const unsigned int nMsgDDEValue = Register(QStringLiteral("RegisteredMessage::nMsgDDEValue"));
const unsigned int nMsgDXClusterData = Register(QStringLiteral("RegisteredMessage::nMsgDXClusterData"));
const unsigned int nMsgDatabase = Register(QStringLiteral("RegisteredMessage::nMsgDatabase"));
const unsigned int nMsgDebug = Register(QStringLiteral("RegisteredMessage::nMsgDebug"));
const unsigned int nMsgDelete = Register(QStringLiteral("RegisteredMessage::nMsgDelete"));
const unsigned int nMsgDisconnect = Register(QStringLiteral("RegisteredMessage::nMsgDisconnect"));
const unsigned int nMsgDockWindow = Register(QStringLiteral("RegisteredMessage::nMsgDockWindow"));
const unsigned int nMsgErrorCount = Register(QStringLiteral("RegisteredMessage::nMsgErrorCount"));
const unsigned int nMsgFavourite = Register(QStringLiteral("RegisteredMessage::nMsgFavourite"));
const unsigned int nMsgFrequencies = Register(QStringLiteral("RegisteredMessage::nMsgFrequencies"));
const unsigned int nMsgFullScreen = Register(QStringLiteral("RegisteredMessage::nMsgFullScreen"));
const unsigned int nMsgGetRecordCount = Register(QStringLiteral("RegisteredMessage::nMsgGetRecordCount"));
const unsigned int nMsgZLVConnected = Register(QStringLiteral("RegisteredMessage::nMsgZLVConnected"));
const unsigned int nMsgZLVDisconnected = Register(QStringLiteral("RegisteredMessage::nMsgZLVDisconnected"));
const unsigned int nMsgZLVLogbookClose = Register(QStringLiteral("RegisteredMessage::nMsgZLVLogbookClose"));
const unsigned int nMsgZLVLogbookReady = Register(QStringLiteral("RegisteredMessage::nMsgZLVLogbookReady"));
const unsigned int nMsgZLVLogbookShowALE = Register(QStringLiteral("RegisteredMessage::nMsgZLVLogbookShowALE"));
const unsigned int nMsgZLVMessage = Register(QStringLiteral("RegisteredMessage::nMsgZLVMessage"));
const unsigned int nMsgIPServerStatus = Register(QStringLiteral("RegisteredMessage::nMsgIPServerStatus"));
const unsigned int nMsgInitialize = Register(QStringLiteral("RegisteredMessage::nMsgInitialize"));
const unsigned int nMsgInterfaceLogfile = Register(QStringLiteral("RegisteredMessage::nMsgInterfaceLogfile"));
const unsigned int nMsgLayout = Register(QStringLiteral("RegisteredMessage::nMsgLayout"));
const unsigned int nMsgMode = Register(QStringLiteral("RegisteredMessage::nMsgMode"));
const unsigned int nMsgModify = Register(QStringLiteral("RegisteredMessage::nMsgModify"));
const unsigned int nMsgNetworkCommand = Register(QStringLiteral("RegisteredMessage::nMsgNetworkCommand"));
const unsigned int nMsgNewAnalysisOptions = Register(QStringLiteral("RegisteredMessage::nMsgNewAnalysisOptions"));
const unsigned int nMsgNewData = Register(QStringLiteral("RegisteredMessage::nMsgNewData"));
const unsigned int nMsgNewDatabase = Register(QStringLiteral("RegisteredMessage::nMsgNewDatabase"));
const unsigned int nMsgNewFavourites = Register(QStringLiteral("RegisteredMessage::nMsgNewFavourites"));
const unsigned int nMsgNewLogbookOptions = Register(QStringLiteral("RegisteredMessage::nMsgNewLogbookOptions"));
const unsigned int nMsgNewModes = Register(QStringLiteral("RegisteredMessage::nMsgNewModes"));
const unsigned int nMsgNewSelection = Register(QStringLiteral("RegisteredMessage::nMsgNewSelection"));
const unsigned int nMsgNewSpotFilters = Register(QStringLiteral("RegisteredMessage::nMsgNewSpotFilters"));
const unsigned int nMsgNewStyle = Register(QStringLiteral("RegisteredMessage::nMsgNewStyle"));
const unsigned int nMsgNewThemeOptions = Register(QStringLiteral("RegisteredMessage::nMsgNewThemeOptions"));
const unsigned int nMsgNewWWV = Register(QStringLiteral("RegisteredMessage::nMsgNewWWV"));
const unsigned int nMsgProfile = Register(QStringLiteral("RegisteredMessage::nMsgProfile"));
const unsigned int nMsgQuery = Register(QStringLiteral("RegisteredMessage::nMsgQuery"));
const unsigned int nMsgQueueSize = Register(QStringLiteral("RegisteredMessage::nMsgQueueSize"));
const unsigned int nMsgROCREC = Register(QStringLiteral("RegisteredMessage::nMsgROCREC"));
const unsigned int nMsgROCXMIT = Register(QStringLiteral("RegisteredMessage::nMsgROCXMIT"));
const unsigned int nMsgRSSData = Register(QStringLiteral("RegisteredMessage::nMsgRSSData"));
const unsigned int nMsgRefresh = Register(QStringLiteral("RegisteredMessage::nMsgRefresh"));
const unsigned int nMsgReload = Register(QStringLiteral("RegisteredMessage::nMsgReload"));
const unsigned int nMsgSelectBand = Register(QStringLiteral("RegisteredMessage::nMsgSelectBand"));
const unsigned int nMsgSelectCity = Register(QStringLiteral("RegisteredMessage::nMsgSelectCity"));
const unsigned int nMsgSelectIOTA = Register(QStringLiteral("RegisteredMessage::nMsgSelectIOTA"));
const unsigned int nMsgSelectState = Register(QStringLiteral("RegisteredMessage::nMsgSelectState"));
const unsigned int nMsgSendChar = Register(QStringLiteral("RegisteredMessage::nMsgSendChar"));
const unsigned int nMsgSendText = Register(QStringLiteral("RegisteredMessage::nMsgSendText"));
const unsigned int nMsgSetCallsign = Register(QStringLiteral("RegisteredMessage::nMsgSetCallsign"));
const unsigned int nMsgSetFrequency = Register(QStringLiteral("RegisteredMessage::nMsgSetFrequency"));
const unsigned int nMsgSetMode = Register(QStringLiteral("RegisteredMessage::nMsgSetMode"));
const unsigned int nMsgSetSentExchange = Register(QStringLiteral("RegisteredMessage::nMsgSetSentExchange"));
const unsigned int nMsgSetSplit = Register(QStringLiteral("RegisteredMessage::nMsgSetSplit"));
const unsigned int nMsgSliderPosition = Register(QStringLiteral("RegisteredMessage::nMsgSliderPosition"));
const unsigned int nMsgSoundData = Register(QStringLiteral("RegisteredMessage::nMsgSoundData"));
const unsigned int nMsgSpeakText = Register(QStringLiteral("RegisteredMessage::nMsgSpeakText"));
const unsigned int nMsgStopGoogleEarth = Register(QStringLiteral("RegisteredMessage::nMsgStopGoogleEarth"));
const unsigned int nMsgSubMode = Register(QStringLiteral("RegisteredMessage::nMsgSubMode"));
const unsigned int nMsgUpdateEntry = Register(QStringLiteral("RegisteredMessage::nMsgUpdateEntry"));
const unsigned int nMsgUpdatePaneTitle = Register(QStringLiteral("RegisteredMessage::nMsgUpdatePaneTitle"));
const unsigned int nMsgWSIUpdated = Register(QStringLiteral("RegisteredMessage::nMsgWSIUpdated"));
const unsigned int nMsgWorkedStatus = Register(QStringLiteral("RegisteredMessage::nMsgWorkedStatus"));
const unsigned int nMsgXMLExport = Register(QStringLiteral("RegisteredMessage::nMsgXMLExport"));

const QStringList& SharedMessageNames()
{
    static const QStringList aNames = {
        QStringLiteral("RegisteredMessage::nLibMsgCall"),
        QStringLiteral("RegisteredMessage::nLibMsgFrequencies"),
        QStringLiteral("RegisteredMessage::nLibMsgMode"),
        QStringLiteral("RegisteredMessage::nLibMsgNewOptions"),
        QStringLiteral("RegisteredMessage::nLibMsgQueueSize"),
        QStringLiteral("RegisteredMessage::nLibMsgSaveLayout"),
        QStringLiteral("RegisteredMessage::nLibMsgSelectItem"),
        QStringLiteral("RegisteredMessage::nLibMsgSubMode"),
        QStringLiteral("RegisteredMessage::nMsgAddLogfile"),
        QStringLiteral("RegisteredMessage::nMsgAleCallback"),
        QStringLiteral("RegisteredMessage::nMsgAleCallbackTOPS"),
        QStringLiteral("RegisteredMessage::nMsgAudioData"),
        QStringLiteral("RegisteredMessage::nMsgAudioStatus"),
        QStringLiteral("RegisteredMessage::nMsgBearing"),
        QStringLiteral("RegisteredMessage::nMsgCheckNewEntries"),
        QStringLiteral("RegisteredMessage::nMsgCountryData"),
        QStringLiteral("RegisteredMessage::nMsgCountryLookupCompleted"),
        QStringLiteral("RegisteredMessage::nMsgDDEValue"),
        QStringLiteral("RegisteredMessage::nMsgDXClusterData"),
        QStringLiteral("RegisteredMessage::nMsgDatabase"),
        QStringLiteral("RegisteredMessage::nMsgDebug"),
        QStringLiteral("RegisteredMessage::nMsgDelete"),
        QStringLiteral("RegisteredMessage::nMsgDisconnect"),
        QStringLiteral("RegisteredMessage::nMsgDockWindow"),
        QStringLiteral("RegisteredMessage::nMsgErrorCount"),
        QStringLiteral("RegisteredMessage::nMsgFavourite"),
        QStringLiteral("RegisteredMessage::nMsgFrequencies"),
        QStringLiteral("RegisteredMessage::nMsgFullScreen"),
        QStringLiteral("RegisteredMessage::nMsgGetRecordCount"),
        QStringLiteral("RegisteredMessage::nMsgZLVConnected"),
        QStringLiteral("RegisteredMessage::nMsgZLVDisconnected"),
        QStringLiteral("RegisteredMessage::nMsgZLVLogbookClose"),
        QStringLiteral("RegisteredMessage::nMsgZLVLogbookReady"),
        QStringLiteral("RegisteredMessage::nMsgZLVLogbookShowALE"),
        QStringLiteral("RegisteredMessage::nMsgZLVMessage"),
        QStringLiteral("RegisteredMessage::nMsgIPServerStatus"),
        QStringLiteral("RegisteredMessage::nMsgInitialize"),
        QStringLiteral("RegisteredMessage::nMsgInterfaceLogfile"),
        QStringLiteral("RegisteredMessage::nMsgLayout"),
        QStringLiteral("RegisteredMessage::nMsgMode"),
        QStringLiteral("RegisteredMessage::nMsgModify"),
        QStringLiteral("RegisteredMessage::nMsgNetworkCommand"),
        QStringLiteral("RegisteredMessage::nMsgNewAnalysisOptions"),
        QStringLiteral("RegisteredMessage::nMsgNewData"),
        QStringLiteral("RegisteredMessage::nMsgNewDatabase"),
        QStringLiteral("RegisteredMessage::nMsgNewFavourites"),
        QStringLiteral("RegisteredMessage::nMsgNewLogbookOptions"),
        QStringLiteral("RegisteredMessage::nMsgNewModes"),
        QStringLiteral("RegisteredMessage::nMsgNewSelection"),
        QStringLiteral("RegisteredMessage::nMsgNewSpotFilters"),
        QStringLiteral("RegisteredMessage::nMsgNewStyle"),
        QStringLiteral("RegisteredMessage::nMsgNewThemeOptions"),
        QStringLiteral("RegisteredMessage::nMsgNewWWV"),
        QStringLiteral("RegisteredMessage::nMsgProfile"),
        QStringLiteral("RegisteredMessage::nMsgQuery"),
        QStringLiteral("RegisteredMessage::nMsgQueueSize"),
        QStringLiteral("RegisteredMessage::nMsgROCREC"),
        QStringLiteral("RegisteredMessage::nMsgROCXMIT"),
        QStringLiteral("RegisteredMessage::nMsgRSSData"),
        QStringLiteral("RegisteredMessage::nMsgRefresh"),
        QStringLiteral("RegisteredMessage::nMsgReload"),
        QStringLiteral("RegisteredMessage::nMsgSelectBand"),
        QStringLiteral("RegisteredMessage::nMsgSelectCity"),
        QStringLiteral("RegisteredMessage::nMsgSelectIOTA"),
        QStringLiteral("RegisteredMessage::nMsgSelectState"),
        QStringLiteral("RegisteredMessage::nMsgSendChar"),
        QStringLiteral("RegisteredMessage::nMsgSendText"),
        QStringLiteral("RegisteredMessage::nMsgSetCallsign"),
        QStringLiteral("RegisteredMessage::nMsgSetFrequency"),
        QStringLiteral("RegisteredMessage::nMsgSetMode"),
        QStringLiteral("RegisteredMessage::nMsgSetSentExchange"),
        QStringLiteral("RegisteredMessage::nMsgSetSplit"),
        QStringLiteral("RegisteredMessage::nMsgSliderPosition"),
        QStringLiteral("RegisteredMessage::nMsgSoundData"),
        QStringLiteral("RegisteredMessage::nMsgSpeakText"),
        QStringLiteral("RegisteredMessage::nMsgStopGoogleEarth"),
        QStringLiteral("RegisteredMessage::nMsgSubMode"),
        QStringLiteral("RegisteredMessage::nMsgUpdateEntry"),
        QStringLiteral("RegisteredMessage::nMsgUpdatePaneTitle"),
        QStringLiteral("RegisteredMessage::nMsgWSIUpdated"),
        QStringLiteral("RegisteredMessage::nMsgWorkedStatus"),
        QStringLiteral("RegisteredMessage::nMsgXMLExport"),
    };
    return aNames;
}

}  // namespace RegisteredMessage
