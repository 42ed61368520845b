#pragma once

// The modem library's calls. Channels are 32-bit handles from MultiModeAlloc; handle 0 is
// the default settings and the transmit modem. Audio is 64-bit floats in the 16-bit range
// at 8000 samples per second. A window is any QObject; the library posts registered
// messages to it with the numbers handed over by MultiModeSetMessageValue.
//
// Errors: calls that take a channel return kMultiModeBadChannel for a handle that was
// never allocated or was freed, calls that take a mode value return kMultiModeBadMode for
// a value outside the catalogue; nothing is changed then and a warning names the call.

#include <QObject>
#include <QString>
#include <cstdint>

#include "digital/modems/ModemSettings.h"

using MultiModeChannel = uint32_t;

constexpr int kMultiModeOk = 0;
constexpr int kMultiModeBadChannel = -1;
constexpr int kMultiModeBadMode = -2;
constexpr int kMultiModeBadArgument = -3;

// Message kinds (indices of MultiModeSetMessageValue and MultiModeSendMessage).
enum MultiModeMessage : int {
    MultiModeMsgReady = 1,
    MultiModeMsgRxChar = 2,
    MultiModeMsgEchoChar = 3,
    MultiModeMsgGetChar = 4,
    MultiModeMsgSetConfidence = 5,
    MultiModeMsgSetFrequency = 9,
    MultiModeMsgSetS2n = 10,
    MultiModeMsgTxState = 12,
    MultiModeMsgSetWPM = 17,
};

// The channel callback: (result type, address of the value, channel, context); the
// library ignores its result. Types: 5 CW speed, 7 confidence, 8 tracked frequency, all
// doubles read in place during the call.
using MultiModeCallback = int (*)(int nType, const void* pValue, MultiModeChannel nChannel, void* pContext);
// The transmit callback: asks for the next character. Returns 0 to go on, 1 to end the
// transmission; *pnChar is 0 for nothing yet, 8 for a backspace, else a character.
using MultiModeTxCallback = int (*)(intptr_t nUser, int* pnChar);

// A catalogue entry as MM2GetModemInfo hands it out.
struct MultiModeModemInfo {
    int nValue;
    QString strName, strGroup, strTooltip, strSpeech, strAdif;
    bool bCanAuto, bCanBackspace, bVoice;
};

// Messages
void MultiModeSetMessageValue(int nIndex, unsigned int nMessage);

// Channels
MultiModeChannel MultiModeAlloc(int nReserved);
int MultiModeModemInit(MultiModeChannel nChannel, int nSampleRate, int nBlockSize, QObject* pWindow, MultiModeChannel nUser);
int MultiModeModemInit2(MultiModeChannel nChannel, int nSampleRate, int nBlockSize, QObject* pWindow, MultiModeChannel nUser,
                        MultiModeCallback pfnCallback, void* pContext);
int MultiModeFree(MultiModeChannel nChannel);
int MultiModeFlush(MultiModeChannel nChannel);

// Receive
int MultiModeProcessData(MultiModeChannel nChannel, const double* pSamples, int nCount);
int MultiModeGetFreq(MultiModeChannel nChannel);
int MultiModeSetFreq(MultiModeChannel nChannel, int nHz);
int MultiModeSetMode(MultiModeChannel nChannel, int nMode);
int MultiModeGetMode(MultiModeChannel nChannel);
int MultiModeGetAfcOnOff(MultiModeChannel nChannel);
int MultiModeSetAfcOnOff(MultiModeChannel nChannel, int bOn);
int MultiModeSetSquelch(MultiModeChannel nChannel, int nLevel);
int MultiModeSetSigSearch(MultiModeChannel nChannel, int nSearch);
int MultiModeSetQuality(MultiModeChannel nChannel, const void* pQuality16Bytes);
int MultiModeModemSuperBrowser(MultiModeChannel nChannel, int bOn);
int MultiModeSendChars(MultiModeChannel nChannel, int bOn);
int MultiModeSendMessage(MultiModeChannel nChannel, int nKind, int bOn);
int MultiModeSendMessageAll(MultiModeChannel nChannel);
int MultiModeSendMessageNone(MultiModeChannel nChannel);
int MultiModeSendMessageSave(MultiModeChannel nChannel);
int MultiModeSendMessageRestore(MultiModeChannel nChannel);
int MultiModeEnableFeedback(MultiModeChannel nChannel, QObject* pWindow);
int MultiModeEnableCwFeedback(MultiModeChannel nChannel, QObject* pWindow, int bLive);

// Options
int MultiModeUpdateCw(MultiModeChannel nChannel, const CwSettingsRecord* pRecord);
int MultiModeUpdateRtty(MultiModeChannel nChannel, const RttySettingsRecord* pRecord);
int MultiModeUpdateOlivia(MultiModeChannel nChannel, const void* pRecord);
int MultiModeUpdateFeld(MultiModeChannel nChannel, const void* pRecord);
int MultiModeUpdateMT63(MultiModeChannel nChannel, const void* pRecord);
int MultiModeGetReverse(MultiModeChannel nChannel);
int MultiModeSetReverse(MultiModeChannel nChannel, int bOn);
int MultiModeGetRttyAutoCr(MultiModeChannel nChannel);
int MultiModeSetRttyAutoCr(MultiModeChannel nChannel, int bOn);
int MultiModeGetRttyAutoCrLf(MultiModeChannel nChannel);
int MultiModeSetRttyAutoCrLf(MultiModeChannel nChannel, int bOn);
int MultiModeGetRttyAutoCrLfLf(MultiModeChannel nChannel);
int MultiModeSetRttyAutoCrLfLf(MultiModeChannel nChannel, int bOn);
int MultiModeGetRttyStopCrLfLf(MultiModeChannel nChannel);
int MultiModeSetRttyStopCrLfLf(MultiModeChannel nChannel, int bOn);
int MultiModeGetUnshiftOnSpace(MultiModeChannel nChannel);
int MultiModeApplyBitFilter(const double* pCoefficients, int nCount);

// Catalogue
int MultiModeGetModeCount();
int MultiModeGetBaseModeCount();
int MultiModeGetModeValue(int nIndex);
QString MultiModeGetModeName(int nIndex);
QString MultiModeGetGroupName(int nIndex);
QString MultiModeGetModeTooltip(int nIndex);
QString MultiModeGetModeSpeech(int nIndex);
QString MultiModeGetADIFName(int nIndex);
int MultiModeGetModeCanAuto(int nIndex);
int MultiModeGetModeCanBackspace(int nIndex);
int MultiModeIsVoice(int nIndex);
bool MM2GetModemInfo(int nIndex, MultiModeModemInfo* pInfo);

// Transmit (channel 0)
int MultiModeSetTxParent(QObject* pWindow);
QObject* MultiModeGetTxParent();
int MultiModeSetTxCallback(MultiModeTxCallback pfnCallback, intptr_t nUser);
int MultiModeTxInit(MultiModeChannel nChannel, QObject* pWindow);
// Fills nCount samples. Returns 0 while the transmission goes on; non-zero once the text
// has ended, when the block holds the last audio there was (silence after it).
int MultiModeTxProcess(MultiModeChannel nChannel, double* pSamples, int nCount);
// After the end: writes up to nCount samples of audio still unsent (the modem's closing
// tail) and returns how many; 0 when nothing is left.
int MultiModeTxGetUnsent(MultiModeChannel nChannel, double* pSamples, int nCount);
int MultiModeCreateFSK();
int MultiModeCloseFSK();
int MultiModeSetCwSerialPortHandle(intptr_t hPort);

// Payloads handed out with posted messages go back here.
int MultiModeFreeData(const void* pData);
int MultiModeFreeDoubles(int nReserved, int nCount, double* const* ppData);

// CW code table
int MultiModeGetCwTableSize();
int MultiModeGetCwTableIsExtended(int nIndex);
const char* MultiModeGetCwTableCode(int nIndex);
const char* MultiModeGetCwTableText(int nIndex);
