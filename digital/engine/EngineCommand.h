#pragma once

// One queued engine command. A poster fills it completely on its own stack; queueing
// copies it into a heap record (recycled through the thread's pool), so the poster's
// buffers may be reused as soon as the post returns.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

namespace glyphcast {

// Command codes (see the dispatcher for each one's arguments and action).
enum EngineCode : int32_t {
    CmdFreeDoubles = 4,
    CmdWaveNextBlock = 5,
    CmdWavePlay = 6,
    CmdWaveStop = 7,
    CmdNothing8 = 8,
    CmdInputBlock = 9,
    CmdRecordStart = 11,
    CmdRecordStop = 12,
    CmdSync = 13,
    CmdPriority = 14,
    CmdOpenInput = 15,
    CmdOpenOutput = 16,
    CmdCloseInput = 17,
    CmdNothing18 = 18,
    CmdUpdateCw = 20,
    CmdUpdateFeld = 21,
    CmdUpdateOlivia = 22,
    CmdUpdateRtty = 23,
    CmdReplayBegin = 24,
    CmdReplayEnd = 25,
    CmdFreeChannel = 26,
    CmdFlushChannel = 27,
    CmdChannelData = 28,
    CmdNothing29 = 29,
    CmdSetAfc = 30,
    CmdSetFrequency = 31,
    CmdSetMode = 32,
    CmdSetSquelch = 33,
    CmdSetTxParent = 34,
    CmdSetTxCallback = 35,
    CmdTransmitFill = 36,
    CmdNothing37 = 37,
    CmdTransmitStart = 38,
    CmdKeyedTransmit = 39,
    CmdTransmitStop = 40,
    CmdCreateFsk = 42,
    CmdCloseFsk = 43,
    CmdNothing50 = 50,
    CmdWideChannelSetup = 52,
    CmdNothing56 = 56,
    CmdNothing58 = 58,
    CmdBatchOn = 60,
    CmdBatchOff = 61,
};

constexpr uint32_t kCancelled = 0x80000000u;
constexpr int kBlockSamples = 2048;

// Heap objects that travel in the data field; the dispatcher frees them:
//   4: std::vector<double*> (payloads to give back to the modem library)
//   20: CwSettingsRecord, 23: RttySettingsRecord, 21 and 22: std::vector<uint8_t> records
//   34: data = the window (QObject*) that becomes the transmit parent (not freed)
//   35: data = the MultiModeTxCallback (not freed), value1 = its user value
//   52: WideChannelSetup
#pragma pack(push, 1)
struct WideChannelSetup {
    int32_t nAfc;
    int32_t nSuperBrowser;
    uint8_t quality[16];
    uint32_t dwMessageMask;  // bit n = message kind n
    int32_t nMode;           // -1: all messages
    uint32_t nChannel;
    int32_t nSquelch;
};
#pragma pack(pop)

struct CEngineCommand {
    QPointer<QObject> pWindow;  // null when the poster passed no window
    int32_t nCode = 0;          // top bit set: cancelled
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    void* pData = nullptr;
    QString strText;  // at most 255 characters
    QString strPath;  // at most 259 characters
    QString strName;  // at most 127 characters
    bool bHasBlock = false;
    std::array<double, kBlockSamples> block{};

    void Clear()
    {
        pWindow = nullptr;
        nCode = nValue1 = nValue2 = 0;
        pData = nullptr;
        strText.clear();
        strPath.clear();
        strName.clear();
        bHasBlock = false;
        block.fill(0.0);
    }
    bool IsCancelled() const { return (static_cast<uint32_t>(nCode) & kCancelled) != 0; }
    int32_t Code() const { return static_cast<int32_t>(static_cast<uint32_t>(nCode) & ~kCancelled); }
};

}  // namespace glyphcast
