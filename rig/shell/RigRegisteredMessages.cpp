#include "rig/shell/RigRegisteredMessages.h"

#include "station/core/RegisteredMessage.h"

namespace RigMessage {

const unsigned int nMsgZLVConnected = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgZLVConnected"));
const unsigned int nMsgZLVDisconnected = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgZLVDisconnected"));
const unsigned int nMsgAddBandscope = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgAddBandscope"));
const unsigned int nMsgAudioGrabber = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgAudioGrabber"));
const unsigned int nMsgBandMgr = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgBandMgr"));
const unsigned int nMsgBlock = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgBlock"));
const unsigned int nMsgCloseConn = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgCloseConn"));
const unsigned int nMsgCloseRadio = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgCloseRadio"));
const unsigned int nMsgComPort = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgComPort"));
const unsigned int nMsgCommsTimeout = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgCommsTimeout"));
const unsigned int nMsgConnect = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgConnect"));
const unsigned int nMsgDDE = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgDDE"));
const unsigned int nMsgData = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgData"));
const unsigned int nMsgEmulData = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgEmulData"));
const unsigned int nMsgErase = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgErase"));
const unsigned int nMsgFavourite = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgFavourite"));
const unsigned int nMsgFullScreen = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgFullScreen"));
const unsigned int nMsgGetButton = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetButton"));
const unsigned int nMsgGetFreq = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetFreq"));
const unsigned int nMsgGetFreqEx = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetFreqEx"));
const unsigned int nMsgGetFreqStep = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetFreqStep"));
const unsigned int nMsgGetFreqs = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetFreqs"));
const unsigned int nMsgGetHit = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetHit"));
const unsigned int nMsgGetLayout = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetLayout"));
const unsigned int nMsgGetMode = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetMode"));
const unsigned int nMsgGetModes = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetModes"));
const unsigned int nMsgGetRadio = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetRadio"));
const unsigned int nMsgGetSMeter = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetSMeter"));
const unsigned int nMsgGetVfoCount = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetVfoCount"));
const unsigned int nMsgGetVfoFreq = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetVfoFreq"));
const unsigned int nMsgGetWindow = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgGetWindow"));
const unsigned int nMsgListener = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgListener"));
const unsigned int nMsgLoadDefaults = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgLoadDefaults"));
const unsigned int nMsgLoadFromFile = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgLoadFromFile"));
const unsigned int nMsgMacrosGet = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMacrosGet"));
const unsigned int nMsgMacrosMgr = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMacrosMgr"));
const unsigned int nMsgMacrosRun = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMacrosRun"));
const unsigned int nMsgMemChannel = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMemChannel"));
const unsigned int nMsgMenu = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMenu"));
const unsigned int nMsgMenuButton = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMenuButton"));
const unsigned int nMsgMenuDropdown = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMenuDropdown"));
const unsigned int nMsgMenuMode = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMenuMode"));
const unsigned int nMsgNewBands = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgNewBands"));
const unsigned int nMsgNewChar = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgNewChar"));
const unsigned int nMsgNewSettings = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgNewSettings"));
const unsigned int nMsgParPortMon = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgParPortMon"));
const unsigned int nMsgPinConfig = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgPinConfig"));
const unsigned int nMsgProgCommand = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgProgCommand"));
const unsigned int nMsgRButtonUp = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRButtonUp"));
const unsigned int nMsgRadioActivate = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRadioActivate"));
const unsigned int nMsgRadioData = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRadioData"));
const unsigned int nMsgRedraw = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRedraw"));
const unsigned int nMsgRedrawNew = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRedrawNew"));
const unsigned int nMsgRefreshAdv = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRefreshAdv"));
const unsigned int nMsgRefreshAll = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRefreshAll"));
const unsigned int nMsgRefreshDial = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRefreshDial"));
const unsigned int nMsgRemoteStatus = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRemoteStatus"));
const unsigned int nMsgRenameScheme = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRenameScheme"));
const unsigned int nMsgResetTable = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgResetTable"));
const unsigned int nMsgResize = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgResize"));
const unsigned int nMsgRestart = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRestart"));
const unsigned int nMsgRestartApp = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRestartApp"));
const unsigned int nMsgRestartSheet = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgRestartSheet"));
const unsigned int nMsgSaveScheme = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSaveScheme"));
const unsigned int nMsgSaveToFile = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSaveToFile"));
const unsigned int nMsgSelect = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSelect"));
const unsigned int nMsgSendChar = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSendChar"));
const unsigned int nMsgSendCmd = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSendCmd"));
const unsigned int nMsgSendYaesu = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSendYaesu"));
const unsigned int nMsgSerialPortStatus = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSerialPortStatus"));
const unsigned int nMsgSetBand = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetBand"));
const unsigned int nMsgSetBandscope = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetBandscope"));
const unsigned int nMsgSetButton = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetButton"));
const unsigned int nMsgSetDemo = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetDemo"));
const unsigned int nMsgSetFocus = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetFocus"));
const unsigned int nMsgSetFreq = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetFreq"));
const unsigned int nMsgSetFreqStep = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetFreqStep"));
const unsigned int nMsgSetIncrFreq = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetIncrFreq"));
const unsigned int nMsgSetLayout = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetLayout"));
const unsigned int nMsgSetMode = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetMode"));
const unsigned int nMsgSetSplit = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetSplit"));
const unsigned int nMsgSetModeEnum = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetModeEnum"));
const unsigned int nMsgSetSpeed = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetSpeed"));
const unsigned int nMsgSetTime = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetTime"));
const unsigned int nMsgSetTone = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSetTone"));
const unsigned int nMsgShowBandScope = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgShowBandScope"));
const unsigned int nMsgStart = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgStart"));
const unsigned int nMsgStop = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgStop"));
const unsigned int nMsgTransmit = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgTransmit"));
const unsigned int nMsgTreeExpand = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgTreeExpand"));
const unsigned int nMsgTuneUp = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgTuneUp"));
const unsigned int nMsgUpdate = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgUpdate"));
const unsigned int nMsgUpdateAdv = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgUpdateAdv"));
const unsigned int nMsgValueChg = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgValueChg"));

const QStringList& RigMessageNames()
{
    static const QStringList names = {
        QStringLiteral("RegisteredMessage::nMsgZLVConnected"),
        QStringLiteral("RegisteredMessage::nMsgZLVDisconnected"),
        QStringLiteral("RegisteredMessage::nMsgAddBandscope"),
        QStringLiteral("RegisteredMessage::nMsgAudioGrabber"),
        QStringLiteral("RegisteredMessage::nMsgBandMgr"),
        QStringLiteral("RegisteredMessage::nMsgBlock"),
        QStringLiteral("RegisteredMessage::nMsgCloseConn"),
        QStringLiteral("RegisteredMessage::nMsgCloseRadio"),
        QStringLiteral("RegisteredMessage::nMsgComPort"),
        QStringLiteral("RegisteredMessage::nMsgCommsTimeout"),
        QStringLiteral("RegisteredMessage::nMsgConnect"),
        QStringLiteral("RegisteredMessage::nMsgDDE"),
        QStringLiteral("RegisteredMessage::nMsgData"),
        QStringLiteral("RegisteredMessage::nMsgEmulData"),
        QStringLiteral("RegisteredMessage::nMsgErase"),
        QStringLiteral("RegisteredMessage::nMsgFavourite"),
        QStringLiteral("RegisteredMessage::nMsgFullScreen"),
        QStringLiteral("RegisteredMessage::nMsgGetButton"),
        QStringLiteral("RegisteredMessage::nMsgGetFreq"),
        QStringLiteral("RegisteredMessage::nMsgGetFreqEx"),
        QStringLiteral("RegisteredMessage::nMsgGetFreqStep"),
        QStringLiteral("RegisteredMessage::nMsgGetFreqs"),
        QStringLiteral("RegisteredMessage::nMsgGetHit"),
        QStringLiteral("RegisteredMessage::nMsgGetLayout"),
        QStringLiteral("RegisteredMessage::nMsgGetMode"),
        QStringLiteral("RegisteredMessage::nMsgGetModes"),
        QStringLiteral("RegisteredMessage::nMsgGetRadio"),
        QStringLiteral("RegisteredMessage::nMsgGetSMeter"),
        QStringLiteral("RegisteredMessage::nMsgGetVfoCount"),
        QStringLiteral("RegisteredMessage::nMsgGetVfoFreq"),
        QStringLiteral("RegisteredMessage::nMsgGetWindow"),
        QStringLiteral("RegisteredMessage::nMsgListener"),
        QStringLiteral("RegisteredMessage::nMsgLoadDefaults"),
        QStringLiteral("RegisteredMessage::nMsgLoadFromFile"),
        QStringLiteral("RegisteredMessage::nMsgMacrosGet"),
        QStringLiteral("RegisteredMessage::nMsgMacrosMgr"),
        QStringLiteral("RegisteredMessage::nMsgMacrosRun"),
        QStringLiteral("RegisteredMessage::nMsgMemChannel"),
        QStringLiteral("RegisteredMessage::nMsgMenu"),
        QStringLiteral("RegisteredMessage::nMsgMenuButton"),
        QStringLiteral("RegisteredMessage::nMsgMenuDropdown"),
        QStringLiteral("RegisteredMessage::nMsgMenuMode"),
        QStringLiteral("RegisteredMessage::nMsgNewBands"),
        QStringLiteral("RegisteredMessage::nMsgNewChar"),
        QStringLiteral("RegisteredMessage::nMsgNewSettings"),
        QStringLiteral("RegisteredMessage::nMsgParPortMon"),
        QStringLiteral("RegisteredMessage::nMsgPinConfig"),
        QStringLiteral("RegisteredMessage::nMsgProgCommand"),
        QStringLiteral("RegisteredMessage::nMsgRButtonUp"),
        QStringLiteral("RegisteredMessage::nMsgRadioActivate"),
        QStringLiteral("RegisteredMessage::nMsgRadioData"),
        QStringLiteral("RegisteredMessage::nMsgRedraw"),
        QStringLiteral("RegisteredMessage::nMsgRedrawNew"),
        QStringLiteral("RegisteredMessage::nMsgRefreshAdv"),
        QStringLiteral("RegisteredMessage::nMsgRefreshAll"),
        QStringLiteral("RegisteredMessage::nMsgRefreshDial"),
        QStringLiteral("RegisteredMessage::nMsgRemoteStatus"),
        QStringLiteral("RegisteredMessage::nMsgRenameScheme"),
        QStringLiteral("RegisteredMessage::nMsgResetTable"),
        QStringLiteral("RegisteredMessage::nMsgResize"),
        QStringLiteral("RegisteredMessage::nMsgRestart"),
        QStringLiteral("RegisteredMessage::nMsgRestartApp"),
        QStringLiteral("RegisteredMessage::nMsgRestartSheet"),
        QStringLiteral("RegisteredMessage::nMsgSaveScheme"),
        QStringLiteral("RegisteredMessage::nMsgSaveToFile"),
        QStringLiteral("RegisteredMessage::nMsgSelect"),
        QStringLiteral("RegisteredMessage::nMsgSendChar"),
        QStringLiteral("RegisteredMessage::nMsgSendCmd"),
        QStringLiteral("RegisteredMessage::nMsgSendYaesu"),
        QStringLiteral("RegisteredMessage::nMsgSerialPortStatus"),
        QStringLiteral("RegisteredMessage::nMsgSetBand"),
        QStringLiteral("RegisteredMessage::nMsgSetBandscope"),
        QStringLiteral("RegisteredMessage::nMsgSetButton"),
        QStringLiteral("RegisteredMessage::nMsgSetDemo"),
        QStringLiteral("RegisteredMessage::nMsgSetFocus"),
        QStringLiteral("RegisteredMessage::nMsgSetFreq"),
        QStringLiteral("RegisteredMessage::nMsgSetFreqStep"),
        QStringLiteral("RegisteredMessage::nMsgSetIncrFreq"),
        QStringLiteral("RegisteredMessage::nMsgSetLayout"),
        QStringLiteral("RegisteredMessage::nMsgSetMode"),
        QStringLiteral("RegisteredMessage::nMsgSetSplit"),
        QStringLiteral("RegisteredMessage::nMsgSetModeEnum"),
        QStringLiteral("RegisteredMessage::nMsgSetSpeed"),
        QStringLiteral("RegisteredMessage::nMsgSetTime"),
        QStringLiteral("RegisteredMessage::nMsgSetTone"),
        QStringLiteral("RegisteredMessage::nMsgShowBandScope"),
        QStringLiteral("RegisteredMessage::nMsgStart"),
        QStringLiteral("RegisteredMessage::nMsgStop"),
        QStringLiteral("RegisteredMessage::nMsgTransmit"),
        QStringLiteral("RegisteredMessage::nMsgTreeExpand"),
        QStringLiteral("RegisteredMessage::nMsgTuneUp"),
        QStringLiteral("RegisteredMessage::nMsgUpdate"),
        QStringLiteral("RegisteredMessage::nMsgUpdateAdv"),
        QStringLiteral("RegisteredMessage::nMsgValueChg"),
    };
    return names;
}

}  // namespace RigMessage
