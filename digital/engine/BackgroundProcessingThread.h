#pragma once

// An engine worker of the digital-modes program: a thread with a first-in-first-out
// queue of numbered engine commands, taken one by one and handed to the dispatcher
// (ExecuteCommand). The object also holds the state those commands work on: the sound
// devices, the WAV input and recording, the spectra and the transmission.
//
// Log lines begin with the thread's name and a colon. Registered messages go to the
// main window of AppServices (queue lengths, sound blocks, file progress) and to the
// windows named in the commands.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "digital/engine/Cfft.h"
#include "digital/engine/EngineCommand.h"
#include "digital/engine/ResampleAudio.h"
#include "digital/engine/SoundBlock.h"
#include "digital/engine/SoundDevice.h"
#include "digital/engine/WaveFile.h"
#include "digital/modems/ZLVMultiMode001.h"
#include "station/core/ThinThread.h"

namespace glyphcast {

class CBackgroundProcessingThread : public CThinThread {
public:
    static constexpr int kPoolSize = 750;
    static constexpr int kInputBuffers = 10;

    CBackgroundProcessingThread();
    ~CBackgroundProcessingThread() override;

    QString m_strName;  // at most 63 characters; set before StartThread

    ThreadHandle StartThread();
    void StopThread();
    void SetPriority(int nPriority);

    void PostCommand(int nCode, QObject* pWindow = nullptr, int nValue1 = 0, int nValue2 = 0, const QString& strPath = {},
                     const QString& strName = {}, const QString& strText = {}, const double* pBlock = nullptr,
                     void* pData = nullptr);
    void QueueChannelsData(const std::vector<MultiModeChannel>& channels, const double* pBlock);
    void QueueChannelReplay(MultiModeChannel nChannel, int nAfc, const std::vector<const double*>& blocks);
    void CancelChannelData(MultiModeChannel nChannel);
    void PurgeCommands(int nLimit);
    void ClearCommands(bool bPostLength, bool bFreePool);
    // Polls the queue length every 10 ms, at most 500 times; true once it is 0.
    bool WaitUntilQueueEmpty();
    int QueueLength();
    int PoolCount();

    // Sync event (auto-reset, created signalled): windows reset it, post command 13 and
    // wait for it.
    void ResetSyncEvent();
    bool WaitSyncEvent(int nMilliseconds);

    // Sound: the device system the input and output commands open devices from.
    void SetSoundSystem(ISoundSystem* pSystem) { m_pSoundSystem = pSystem; }
    // Opening by name: posts command 15 (16) with the device's index; see the log texts.
    void OpenInputByName(const QString& strName);
    void OpenOutputByName(const QString& strName, bool bStereo);
    bool IsInputOpen() const { return m_bInputOpen; }
    bool IsOversampling() const { return m_bInputOversampling; }

    // Display settings read for every block (the program's waterfall options).
    int m_nWaterfallFFTMode = 1;
    int m_nWaterfallFFTSmoothing = 1;
    int m_nWaterfallDisplayMin = 0;
    int m_nWaterfallDisplayMax = 3996;

    // Transmit options: attenuation step (0 none, 1 = 2.5 dB, n = (n - 1) x 5 dB).
    int m_nTransmitAttenuation = 0;

    // Where the measured sample rates are shown (the main frame's status bar): label
    // "RX" or "TX" and the rate. Called on the worker thread.
    std::function<void(const QString& strLabel, double dRate)> m_fnRateDisplay;

    int m_nPriority = 0;
    QString m_strPriorityText;

protected:
    void OnStart() override;
    void Process() override;
    void OnExit() override;

public:
    // The dispatcher: runs one command on this worker thread.
    void ExecuteCommand(CEngineCommand& cmd);

private:
    std::unique_ptr<CEngineCommand> TakeRecord();
    void Recycle(std::unique_ptr<CEngineCommand> p);
    void Append(std::vector<std::unique_ptr<CEngineCommand>> records);
    void PostQueueLength(int nLength);
    void Log(const QString& strText);

    // Sound (EngineSound.cpp)
    void OpenInput(int nIndex, const QString& strName);
    void CloseInput();
    void OpenOutput(int nIndex, bool bStereo, const QString& strName);
    void CloseOutput();
    void OnInputBuffer();
    void ProcessReceivedBlock(const double* pSamples, int nCount);
    void StartTransmission(CEngineCommand& cmd);
    void FillTransmitBuffer();
    void WriteTransmitBuffer(const std::array<double, kBlockSamples>& samples);
    // Sends the message to the main frame and waits until it is taken (or this worker is
    // told to stop). A block given travels with the send and is the message's lParam.
    void SendToMainFrame(unsigned int nMsg, uintptr_t wParam, intptr_t lParam, std::shared_ptr<const void> pBlock = nullptr);
    void SendMonitorToMainFrame(std::shared_ptr<const MonitorBlock> pBlock);
    void ReportDeviceError(const QString& strText);
    // Opens a device through fnOpen(rate) at 48 kHz, else at 8 kHz; each failure is
    // logged, and when both fail the user is told.
    bool OpenAt48kOr8k(const QString& strName, int nIndex, const std::function<bool(int nRate)>& fnOpen);

    // WAV files (EngineWave.cpp)
    void OpenWaveInput(CEngineCommand& cmd);
    void NextWaveBlock();
    void CloseWaveInput(bool bReopenInput);
    void StartRecording(CEngineCommand& cmd);
    void StopRecording(bool bAtExit);
    void RecordBlock(const double* pSamples, int nCount);

    std::mutex m_csQueue;
    std::deque<std::unique_ptr<CEngineCommand>> m_queue;
    std::mutex m_csPool;
    std::vector<std::unique_ptr<CEngineCommand>> m_pool;
    std::mutex m_csReceive;
    std::mutex m_mxSync;
    std::condition_variable m_cvSync;
    bool m_bSyncSignalled = true;

    // Sound input
    ISoundSystem* m_pSoundSystem = nullptr;
    std::unique_ptr<ISoundInput> m_pInput;
    int m_nInputIndex = 0;
    QString m_strInputName;
    std::atomic<bool> m_bInputOversampling{false};
    std::atomic<bool> m_bInputOpen{false};
    std::mutex m_csInputBuffers;
    std::deque<std::vector<int16_t>> m_inputBuffers;
    std::array<double, 84> m_decimDelay{};
    int m_nDecimIndex = 83;
    int m_nDecimCounter = 0;
    std::vector<double> m_pendingBlock;
    long long m_nProcessedSamples = 0;

    // Sound output and transmission
    std::unique_ptr<ISoundOutput> m_pOutput;
    QString m_strOutputName;
    bool m_bOutputOversampling = false;
    int m_nOutputChannels = 1;
    std::array<double, 14> m_interpDelay{};
    bool m_bTransmitting = false;
    bool m_bStopRequest = false;
    bool m_bTransmitEnded = false;
    QPointer<QObject> m_pTransmitWindow;

    // Rate measurement (receive and transmit)
    struct RateMeter {
        int64_t nStartMs = 0;  // 0: not started
        double dTotal = 0.0;
        int nBlocks = 0;
    };
    void MeasureRate(RateMeter& meter, double dSamples, const QString& strLabel);
    RateMeter m_rxRate, m_txRate;

    // Spectra
    Cfft m_fftWaterfall;
    Cfft m_fftSpectrum;
    CResampleAudio m_resampler;

    // WAV playback
    CWaveReader m_waveIn;
    QString m_strWavePath;
    QPointer<QObject> m_pWaveWindow;
    bool m_bWaveRepeat = false;
    int m_nWaveSpeed = 0;
    int64_t m_nWaveDenominator = 0;
    int64_t m_nWaveBytes = 0;
    bool m_bWaveTestPacing = false;

    // Recording
    CWaveWriter m_waveOut;
    QString m_strRecordPath;
    QPointer<QObject> m_pRecordWindow;
    int64_t m_nRecordStart = 0;

public:
    // Tests run WAV playback without the 200 ms pause between blocks.
    void SetWavePacing(bool bRealTime) { m_bWaveTestPacing = !bRealTime; }
};

// The progress record posted to the recording window after every block written.
struct RecordingProgress {
    QString strPath;
    int64_t nStartTime = 0;
    int32_t nBytesWritten = 0;
};

}  // namespace glyphcast

Q_DECLARE_METATYPE(glyphcast::RecordingProgress)
