// The engine command dispatcher: one action per command code, on the worker thread.
#include "digital/engine/BackgroundProcessingThread.h"
#include "digital/engine/EngineMessages.h"
#include "digital/modems/ZLVID001.h"
#include "station/core/AppServices.h"

namespace glyphcast {
namespace {
// The path field read as a decimal integer; 0 when it does not read.
int PathNumber(const CEngineCommand& cmd)
{
    bool bOk = false;
    const int n = cmd.strPath.trimmed().toInt(&bOk);
    return bOk ? n : 0;
}

}  // namespace

void CBackgroundProcessingThread::ExecuteCommand(CEngineCommand& cmd)
{
    if (cmd.IsCancelled())
        return;
    const auto nChannel = static_cast<MultiModeChannel>(cmd.nValue1);
    switch (cmd.nCode) {
    case CmdFreeDoubles: {
        std::unique_ptr<std::vector<double*>> p(static_cast<std::vector<double*>*>(cmd.pData));
        if (p)
            MultiModeFreeDoubles(0, std::min<int>(cmd.nValue1, static_cast<int>(p->size())), p->data());
        break;
    }
    case CmdWaveNextBlock: NextWaveBlock(); break;
    case CmdWavePlay: OpenWaveInput(cmd); break;
    case CmdWaveStop: CloseWaveInput(true); break;
    case CmdInputBlock: OnInputBuffer(); break;
    case CmdRecordStart: StartRecording(cmd); break;
    case CmdRecordStop: StopRecording(false); break;
    case CmdSync: {
        std::lock_guard guard(m_mxSync);
        m_bSyncSignalled = true;
        m_cvSync.notify_all();
        break;
    }
    case CmdPriority:
        SetCurrentThreadPriority(cmd.nValue1);
        m_nPriority = cmd.nValue1;
        m_strPriorityText = cmd.strText;
        Log(QStringLiteral("Set priority to %1 (%2)").arg(cmd.nValue1).arg(cmd.strText));
        break;
    case CmdOpenInput: OpenInput(cmd.nValue1, cmd.strName); break;
    case CmdOpenOutput: OpenOutput(cmd.nValue1, cmd.nValue2 != 0, cmd.strName); break;
    case CmdCloseInput: CloseInput(); break;
    case CmdUpdateCw: {
        std::unique_ptr<CwSettingsRecord> p(static_cast<CwSettingsRecord*>(cmd.pData));
        MultiModeUpdateCw(nChannel, p.get());
        break;
    }
    case CmdUpdateRtty: {
        std::unique_ptr<RttySettingsRecord> p(static_cast<RttySettingsRecord*>(cmd.pData));
        MultiModeUpdateRtty(nChannel, p.get());
        break;
    }
    case CmdUpdateFeld:
    case CmdUpdateOlivia:
    {
        std::unique_ptr<std::vector<uint8_t>> p(static_cast<std::vector<uint8_t>*>(cmd.pData));
        const void* pRecord = p ? p->data() : nullptr;
        if (cmd.nCode == CmdUpdateFeld)
            MultiModeUpdateFeld(nChannel, pRecord);
        else
            MultiModeUpdateOlivia(nChannel, pRecord);
        break;
    }
    case CmdReplayBegin:
        MultiModeSendMessageSave(nChannel);
        MultiModeSendMessageNone(nChannel);
        MultiModeSendMessage(nChannel, 2, 1);
        MultiModeSendMessage(nChannel, 24, 1);
        break;
    case CmdReplayEnd: MultiModeSendMessageRestore(nChannel); break;
    case CmdFreeChannel: MultiModeFree(nChannel); break;
    case CmdFlushChannel: MultiModeFlush(nChannel); break;
    case CmdChannelData: MultiModeProcessData(nChannel, cmd.block.data(), cmd.nValue2); break;
    case CmdSetAfc: MultiModeSetAfcOnOff(nChannel, cmd.nValue2 != 0); break;
    case CmdSetFrequency: {
        if (MultiModeGetFreq(nChannel) != cmd.nValue2)
            MultiModeSetFreq(nChannel, cmd.nValue2);
        if (const int nSearch = PathNumber(cmd))
            MultiModeSetSigSearch(nChannel, nSearch);
        break;
    }
    case CmdSetMode:
        MultiModeSetMode(nChannel, cmd.nValue2);
        if (PathNumber(cmd) != 0)
            MultiModeSendMessageAll(nChannel);
        break;
    case CmdSetSquelch: MultiModeSetSquelch(nChannel, cmd.nValue2); break;
    case CmdSetTxParent: MultiModeSetTxParent(static_cast<QObject*>(cmd.pData)); break;
    case CmdSetTxCallback:
        MultiModeSetTxCallback(reinterpret_cast<MultiModeTxCallback>(cmd.pData), cmd.nValue1);
        break;
    case CmdTransmitFill:
        // value1 1: posted by a finished output buffer, which counts for the rate.
        if (cmd.nValue1 == 1)
            MeasureRate(m_txRate, kBlockSamples, QStringLiteral("TX"));
        FillTransmitBuffer();
        break;
    case CmdTransmitStart: StartTransmission(cmd); break;
    case CmdKeyedTransmit: {
        m_bTransmitting = true;
        m_pTransmitWindow = cmd.pWindow;
        PostRegisteredMessage(cmd.pWindow, EngineMsg::RxChar(), 13, static_cast<intptr_t>(0x80000000u));
        MultiModeTxInit(0, cmd.pWindow);
        std::array<double, kBlockSamples> samples{};
        MultiModeTxProcess(0, samples.data(), kBlockSamples);
        PostRegisteredMessage(cmd.pWindow, EngineMsg::RxChar(), 13, 0x40000000);
        break;
    }
    case CmdTransmitStop: m_bStopRequest = true; break;
    case CmdCreateFsk: MultiModeCreateFSK(); break;
    case CmdCloseFsk: MultiModeCloseFSK(); break;
    case CmdWideChannelSetup: {
        std::unique_ptr<WideChannelSetup> p(static_cast<WideChannelSetup*>(cmd.pData));
        if (!p)
            break;
        MultiModeSetMode(p->nChannel, p->nMode);
        MultiModeSetAfcOnOff(p->nChannel, p->nAfc != 0);
        MultiModeSetSquelch(p->nChannel, p->nSquelch);
        MultiModeSetQuality(p->nChannel, p->quality);
        MultiModeModemSuperBrowser(p->nChannel, p->nSuperBrowser != 0);
        if (p->nMode == -1) {
            MultiModeSendMessageAll(p->nChannel);
        } else {
            MultiModeSendMessageNone(p->nChannel);
            for (int n = 0; n < 32; ++n) {
                if ((p->dwMessageMask >> n) & 1u)
                    MultiModeSendMessage(p->nChannel, n, 1);
            }
        }
        break;
    }
    case CmdBatchOn: PostRegisteredMessage(cmd.pWindow, EngineMsg::BatchOn(), 0, 1); break;
    case CmdBatchOff: PostRegisteredMessage(cmd.pWindow, EngineMsg::BatchOn(), 0, 0); break;
    default:
        // No action: codes 8, 18, 29, 37, 50, 56, 58 and every code not known here.
        break;
    }
}

}  // namespace glyphcast
