// Sound-card input and output of the engine: capture at 48 kHz decimated by 6 to
// 8000 Hz (or 8000 Hz directly when the card refuses 48 kHz) in blocks of 2048 samples,
// the spectra of every block, and the transmit fill from the modem library.
#include <QDateTime>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <condition_variable>

#include "digital/engine/BackgroundProcessingThread.h"
#include "digital/engine/EngineMessages.h"
#include "digital/modems/ZLVID001.h"
#include "station/core/AppServices.h"

namespace glyphcast {
namespace {
constexpr int kOversample = 6;
constexpr int kTaps = 84;

// Linear-phase low-pass for 48000 Hz, cut-off near 3.7 kHz, DC gain 0.9098: the
// decimator before taking every 6th sample, and (times 6) the interpolator after
// stuffing 5 zeros between samples.
const std::array<double, kTaps>& Filter()
{
    static const std::array<double, kTaps> taps = [] {
        std::array<double, kTaps> h{};
        const double fc = 3700.0 / 48000.0;
        double sum = 0.0;
        for (int i = 0; i < kTaps; ++i) {
            const double m = i - (kTaps - 1) / 2.0;
            const double sinc = std::sin(2.0 * M_PI * fc * m) / (M_PI * m);
            const double w = 0.42 - 0.5 * std::cos(2.0 * M_PI * i / (kTaps - 1)) + 0.08 * std::cos(4.0 * M_PI * i / (kTaps - 1));
            h[static_cast<size_t>(i)] = sinc * w;
            sum += h[static_cast<size_t>(i)];
        }
        for (double& v : h)
            v *= 0.9098 / sum;
        return h;
    }();
    return taps;
}

int16_t ToSample(double v)
{
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// A block sent to a window on another thread: the worker waits until the window has
// taken it, or until the worker is told to stop.
struct PendingSend {
    std::mutex mx;
    std::condition_variable cv;
    bool bDone = false;
};
}  // namespace

void CBackgroundProcessingThread::SendToMainFrame(unsigned int nMsg, uintptr_t wParam, intptr_t lParam,
                                                  std::shared_ptr<const void> pBlock)
{
    QObject* pMain = AppServices::GetMainWindow();
    if (!pMain)
        return;
    if (pBlock)
        lParam = reinterpret_cast<intptr_t>(pBlock.get());
    if (pMain->thread() == QThread::currentThread()) {
        SendRegisteredMessage(pMain, nMsg, wParam, lParam);
        return;
    }
    // The block travels with the send, so it stays valid even when this worker stops
    // before the main frame has taken it.
    auto pSend = std::make_shared<PendingSend>();
    QPointer<QObject> pTarget(pMain);
    QMetaObject::invokeMethod(
        pMain,
        [pSend, pTarget, nMsg, wParam, lParam, pBlock] {
            if (pTarget)
                SendRegisteredMessage(pTarget, nMsg, wParam, lParam);
            std::lock_guard guard(pSend->mx);
            pSend->bDone = true;
            pSend->cv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(pSend->mx);
    while (!pSend->bDone && !IsStopRequested())
        pSend->cv.wait_for(lock, std::chrono::milliseconds(50));
}

void CBackgroundProcessingThread::SendMonitorToMainFrame(std::shared_ptr<const MonitorBlock> pBlock)
{
    SendToMainFrame(EngineMsg::SoundData(), 1, 0, std::move(pBlock));
}

void CBackgroundProcessingThread::ReportDeviceError(const QString& strText)
{
    Log(strText + QStringLiteral(" -"));
    Log(QString());
}

bool CBackgroundProcessingThread::OpenAt48kOr8k(const QString& strName, int nIndex,
                                                const std::function<bool(int nRate)>& fnOpen)
{
    if (fnOpen(48000))
        return true;
    ReportDeviceError(QStringLiteral("Error opening %1 ID %2 at 48kHz").arg(strName).arg(nIndex));
    Log(QStringLiteral("Failed at 48kHz, retrying at 8kHz"));
    if (fnOpen(8000))
        return true;
    ReportDeviceError(QStringLiteral("Error opening %1 ID %2 at 8kHz").arg(strName).arg(nIndex));
    Log(QStringLiteral("Failed at 8kHz, giving up"));
    if (QObject* pMain = AppServices::GetMainWindow()) {
        PostRegisteredMessage(pMain, EngineMsg::MessageBox(), 0, 0,
                              QStringList{QStringLiteral("Soundcard Error"), QStringLiteral("Error opening %1").arg(strName),
                                          QStringLiteral("%1: Failed at 48kHz and 8kHz, giving up. See logfile for more information.")
                                              .arg(m_strName)});
    }
    return false;
}

void CBackgroundProcessingThread::OpenInputByName(const QString& strName)
{
    if (!m_pSoundSystem)
        return;
    const QStringList inputs = m_pSoundSystem->Inputs();
    const int nIndex = static_cast<int>(inputs.indexOf(strName));
    if (nIndex >= 0) {
        PostCommand(CmdOpenInput, nullptr, nIndex, 0, {}, strName);
        return;
    }
    Log(QStringLiteral("Error starting %1 -").arg(strName));
    if (inputs.isEmpty()) {
        Log(QStringLiteral("Mixer not found and no default available."));
        Log(QString());
        return;
    }
    Log(QStringLiteral("Mixer not found, using default %1.").arg(inputs.first()));
    Log(QString());
    PostCommand(CmdOpenInput, nullptr, 0, 0, {}, inputs.first());
}

void CBackgroundProcessingThread::OpenOutputByName(const QString& strName, bool bStereo)
{
    if (!m_pSoundSystem)
        return;
    const int nIndex = static_cast<int>(m_pSoundSystem->Outputs().indexOf(strName));
    if (nIndex >= 0) {
        PostCommand(CmdOpenOutput, nullptr, nIndex, bStereo ? 1 : 0, {}, strName);
        return;
    }
    Log(QStringLiteral("Error starting %1 -").arg(strName));
    Log(QStringLiteral("Mixer not found."));
    Log(QString());
}

void CBackgroundProcessingThread::OpenInput(int nIndex, const QString& strName)
{
    Log(QStringLiteral("*** Start Input ***"));
    m_rxRate = RateMeter();
    CloseWaveInput(false);
    CloseInput();
    CloseOutput();
    Log(QStringLiteral("Free sound cache"));
    SendToMainFrame(EngineMsg::SoundData(), 0, 0);
    m_strInputName = strName;
    m_nInputIndex = nIndex;
    m_nDecimCounter = 0;
    m_nDecimIndex = 83;
    m_decimDelay.fill(0.0);
    m_nProcessedSamples = 0;
    m_pendingBlock.clear();

    std::unique_ptr<ISoundInput> pInput = m_pSoundSystem ? m_pSoundSystem->CreateInput(nIndex) : nullptr;
    // The device's buffers: at most 10 wait for the worker; a device that runs ahead
    // of it loses its oldest buffer.
    auto fnBuffer = [this](const int16_t* p, int n) {
        {
            std::lock_guard guard(m_csInputBuffers);
            m_inputBuffers.emplace_back(p, p + n);
            if (m_inputBuffers.size() > kInputBuffers)
                m_inputBuffers.pop_front();
        }
        PostCommand(CmdInputBlock);
    };
    auto tryOpen = [&](int nRate, int nBuffer) {
        Log(QStringLiteral("Opening %1 (device ID %2)").arg(strName).arg(nIndex));
        Log(QStringLiteral("Sample rate ...: %1").arg(nRate == 48000 ? QStringLiteral("48kHz") : QStringLiteral("8kHz")));
        Log(QStringLiteral("Buffer size ...: %1").arg(nBuffer * 2));
        Log(QStringLiteral("Oversampling ..: %1").arg(nRate == 48000 ? QStringLiteral("On") : QStringLiteral("Off")));
        return pInput && pInput->Open(nRate, nBuffer, fnBuffer);
    };
    const bool bOpen = OpenAt48kOr8k(strName, nIndex, [&](int nRate) {
        m_bInputOversampling = nRate == 48000;
        return tryOpen(nRate, nRate == 48000 ? kBlockSamples * kOversample : kBlockSamples);
    });
    if (!bOpen)
        return;
    m_pInput = std::move(pInput);
    m_bInputOpen = true;
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, EngineMsg::TxState(), 0, 6);
    Log(QStringLiteral("Starting input capture"));
    Log(QString());
}

void CBackgroundProcessingThread::CloseInput()
{
    if (!m_pInput)
        return;
    Log(QStringLiteral("Resetting %1").arg(m_strInputName));
    Log(QStringLiteral("Closing %1").arg(m_strInputName));
    m_pInput->Close();
    m_pInput.reset();
    m_bInputOpen = false;
    {
        std::lock_guard guard(m_csInputBuffers);
        m_inputBuffers.clear();
    }
    Log(QStringLiteral("Closed  %1 ").arg(m_strInputName));
}

void CBackgroundProcessingThread::OnInputBuffer()
{
    std::vector<int16_t> raw;
    {
        std::lock_guard guard(m_csInputBuffers);
        if (m_inputBuffers.empty())
            return;
        raw.swap(m_inputBuffers.front());
        m_inputBuffers.pop_front();
    }
    if (!m_pInput)
        return;  // blocks arriving after the input was closed are ignored
    if (raw.empty())
        return;
    std::vector<double> block;
    block.reserve(kBlockSamples);
    if (m_bInputOversampling) {
        const auto& h = Filter();
        for (int16_t s : raw) {
            m_decimDelay[static_cast<size_t>(m_nDecimIndex)] = s;
            if (++m_nDecimCounter >= kOversample) {
                m_nDecimCounter = 0;
                double acc = 0.0;
                for (int k = 0; k < kTaps; ++k)
                    acc += h[static_cast<size_t>(k)] * m_decimDelay[static_cast<size_t>((m_nDecimIndex + k) % kTaps)];
                block.push_back(acc);
            }
            m_nDecimIndex = m_nDecimIndex == 0 ? kTaps - 1 : m_nDecimIndex - 1;
        }
    } else {
        block.assign(raw.begin(), raw.end());
    }
    ProcessReceivedBlock(block.data(), static_cast<int>(block.size()));
}

void CBackgroundProcessingThread::ProcessReceivedBlock(const double* pSamples, int nCount)
{
    std::lock_guard guard(m_csReceive);
    nCount = std::min(nCount, kBlockSamples);
    MeasureRate(m_rxRate, kBlockSamples, QStringLiteral("RX"));
    RecordBlock(pSamples, nCount);
    if (AppServices::GetMainWindow() && !AppServices::IsClosing()) {
        auto pBlock = std::make_shared<SoundBlock>();
        SoundBlock& b = *pBlock;
        const QDateTime now = QDateTime::currentDateTime();
        b.nTimeSeconds = now.toSecsSinceEpoch();
        b.nMilliseconds = static_cast<uint16_t>(now.time().msec());
        std::copy(pSamples, pSamples + nCount, b.samples.begin());
        b.nCount = nCount;
        b.nFftMode = m_nWaterfallFFTMode;
        b.nFftSmoothing = m_nWaterfallFFTSmoothing;
        b.nUpperBin = std::min(1023, m_nWaterfallDisplayMax * 2048 / 8000);
        b.nLowerBin = std::max(0, m_nWaterfallDisplayMin * 2048 / 8000);
        m_fftWaterfall.SetParameters(25.5, m_nWaterfallFFTSmoothing, m_nWaterfallFFTMode);
        m_fftWaterfall.SetSamples(b.samples.data());
        b.nOverload = m_fftWaterfall.GetBins(b.nLowerBin, b.nUpperBin, b.spectrumA.data());
        m_fftSpectrum.SetParameters(1000.0, std::max(2, m_nWaterfallFFTSmoothing), 1);
        m_fftSpectrum.SetSamples(b.samples.data());
        m_fftSpectrum.GetBins(b.nLowerBin, b.nUpperBin, b.spectrumB.data());
        b.nPeak = static_cast<int32_t>(m_fftWaterfall.m_dPeak);
        double dMax = 0.0;
        for (int i = 0; i < nCount; ++i)
            dMax = std::max(dMax, std::abs(pSamples[i]));
        for (int i = 0; i < nCount; ++i)
            b.scaled[static_cast<size_t>(i)] = dMax > 0 ? pSamples[i] * 32767.0 / dMax : 0.0;
        SendToMainFrame(EngineMsg::SoundData(), 0, 0, std::move(pBlock));
    }
    m_nProcessedSamples += nCount;
}

// The first block starts the measurement with a prior of ten seconds at 8000 Hz and shows
// 8000; after that every 10th block shows the total over the time since the start.
void CBackgroundProcessingThread::MeasureRate(RateMeter& meter, double dSamples, const QString& strLabel)
{
    const int64_t nNow = QDateTime::currentMSecsSinceEpoch();
    if (meter.nBlocks == 0 && meter.nStartMs == 0) {
        meter.nStartMs = nNow - 10000;
        meter.dTotal = 80000.0;
        if (m_fnRateDisplay)
            m_fnRateDisplay(strLabel, 8000.0);
        return;
    }
    ++meter.nBlocks;
    meter.dTotal += dSamples;
    if (meter.nBlocks % 10 == 0 && m_fnRateDisplay)
        m_fnRateDisplay(strLabel, meter.dTotal * 1000.0 / static_cast<double>(std::max<int64_t>(1, nNow - meter.nStartMs)));
}

void CBackgroundProcessingThread::OpenOutput(int nIndex, bool bStereo, const QString& strName)
{
    CloseWaveInput(false);
    CloseInput();
    CloseOutput();
    m_txRate = RateMeter();
    SendToMainFrame(EngineMsg::SoundData(), 0, 0);
    m_strOutputName = strName;
    m_nOutputChannels = bStereo ? 2 : 1;
    m_interpDelay.fill(0.0);
    m_pOutput = m_pSoundSystem ? m_pSoundSystem->CreateOutput(nIndex) : nullptr;
    // Each finished buffer asks for the next and counts for the transmit rate.
    auto fnDone = [this] { PostCommand(CmdTransmitFill, nullptr, 1); };
    Log(QStringLiteral("*** Start Output ***"));
    Log(QStringLiteral("Opening %1 (device ID %2) %3").arg(strName).arg(nIndex).arg(bStereo ? QStringLiteral("Stereo") : QStringLiteral("Mono")));
    const bool bOpen = OpenAt48kOr8k(strName, nIndex, [&](int nRate) {
        m_bOutputOversampling = nRate == 48000;
        return m_pOutput && m_pOutput->Open(nRate, m_nOutputChannels, fnDone);
    });
    if (!bOpen)
        m_pOutput.reset();
}

void CBackgroundProcessingThread::CloseOutput()
{
    if (!m_pOutput)
        return;
    Log(QStringLiteral("Closing %1").arg(m_strOutputName));
    m_pOutput->Close();
    m_pOutput.reset();
    Log(QStringLiteral("Closed  %1 ").arg(m_strOutputName));
    m_bTransmitting = false;
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, EngineMsg::TxState(), 1, 5);
}

void CBackgroundProcessingThread::StartTransmission(CEngineCommand& cmd)
{
    m_bStopRequest = false;
    m_bTransmitting = true;
    m_bTransmitEnded = false;
    m_pTransmitWindow = cmd.pWindow;
    PostRegisteredMessage(cmd.pWindow, EngineMsg::RxChar(), 13, static_cast<intptr_t>(0x80000000u));
    ZLVIdentReset();
    if (cmd.nValue1 != 0 && !cmd.strPath.isEmpty()) {
        QString strText = cmd.strPath;
        if (strText.size() % 2)
            strText += QLatin1Char(' ');
        QString strFirst, strSecond;
        for (int i = 0; i < strText.size(); i += 2) {
            strFirst += strText.at(i);
            strSecond += strText.at(i + 1);
        }
        ZLVIdentSetFrequency(cmd.nValue1);
        ZLVIdentString(strFirst, strSecond);
    }
    MultiModeTxInit(0, cmd.pWindow);
    FillTransmitBuffer();
}

void CBackgroundProcessingThread::FillTransmitBuffer()
{
    if (!m_pOutput)
        return;
    if (!m_bTransmitting) {
        // Every buffer of the transmission has been handed over: the output closes as
        // the queued audio plays out.
        if (m_bTransmitEnded)
            CloseOutput();
        return;
    }
    for (int nPass = 0;; ++nPass) {
        std::array<double, kBlockSamples> samples{};
        bool bLast = true;
        if (ZLVIdentGetBuffer(kBlockSamples, samples.data())) {
            if (m_bStopRequest) {
                m_bTransmitting = false;
                m_bTransmitEnded = true;
                if (QObject* pMain = AppServices::GetMainWindow())
                    PostRegisteredMessage(pMain, EngineMsg::TxState(), 1, 5);
                PostRegisteredMessage(m_pTransmitWindow, EngineMsg::RxChar(), 13, 0);
                return;
            }
        } else if (nPass == 0) {
            const int r = MultiModeTxProcess(0, samples.data(), kBlockSamples);
            m_bTransmitting = r == 0;
            bLast = r == 0;
            if (!m_bTransmitting)
                m_bTransmitEnded = true;
        } else {
            const int n = MultiModeTxGetUnsent(0, samples.data(), kBlockSamples);
            if (n <= 0)
                return;
            bLast = n != kBlockSamples;
        }
        WriteTransmitBuffer(samples);
        if (bLast)
            return;
    }
}

void CBackgroundProcessingThread::WriteTransmitBuffer(const std::array<double, kBlockSamples>& samples)
{
    RecordBlock(samples.data(), kBlockSamples);
    // The transmitted audio for the display: spectrum A linear, B logarithmic.
    if (AppServices::GetMainWindow()) {
        auto pBlock = std::make_shared<SoundBlock>();
        SoundBlock& b = *pBlock;
        b.nTransmit = 1;
        b.nCount = kBlockSamples;
        std::copy(samples.begin(), samples.end(), b.samples.begin());
        b.scaled = b.samples;
        b.nFftMode = m_nWaterfallFFTMode;
        b.nFftSmoothing = m_nWaterfallFFTSmoothing;
        b.nUpperBin = std::min(1023, m_nWaterfallDisplayMax * 2048 / 8000);
        b.nLowerBin = std::max(0, m_nWaterfallDisplayMin * 2048 / 8000);
        Cfft fresh;
        fresh.SetParameters(25.5, 1, 0);
        fresh.SetSamples(b.samples.data());
        b.nOverload = fresh.GetBins(b.nLowerBin, b.nUpperBin, b.spectrumA.data());
        m_fftSpectrum.SetParameters(1000.0, 1, 1);
        m_fftSpectrum.SetSamples(b.samples.data());
        m_fftSpectrum.GetBins(b.nLowerBin, b.nUpperBin, b.spectrumB.data());
        SendToMainFrame(EngineMsg::SoundData(), 0, 0, std::move(pBlock));
    }
    // Attenuation: 2.5 dB for step 1, (step - 1) x 5 dB above.
    double dVoltage = 1.0;
    if (m_nTransmitAttenuation != 0) {
        const double dDb = m_nTransmitAttenuation == 1 ? 2.5 : (m_nTransmitAttenuation - 1) * 5.0;
        if (dDb > 0.0) {
            dVoltage = std::sqrt(std::pow(10.0, dDb / 10.0));
            AppServices::Log(2, QStringLiteral("Engine"), QStringLiteral("Attenuation dB %1 voltage %2").arg(dDb, 0, 'f', 2).arg(dVoltage, 0, 'f', 2));
        }
    }
    std::vector<int16_t> out;
    if (m_bOutputOversampling) {
        const auto& h = Filter();
        out.reserve(kBlockSamples * kOversample * static_cast<size_t>(m_nOutputChannels));
        for (double x : samples) {
            std::move_backward(m_interpDelay.begin(), m_interpDelay.end() - 1, m_interpDelay.end());
            m_interpDelay[0] = x;
            for (int j = 0; j < kOversample; ++j) {
                double acc = 0.0;
                for (int k = 0; k < 14; ++k)
                    acc += h[static_cast<size_t>(kOversample * k + j)] * m_interpDelay[static_cast<size_t>(k)];
                const int16_t s = ToSample(std::trunc(acc * kOversample / 0.9098 / dVoltage));
                for (int c = 0; c < m_nOutputChannels; ++c)
                    out.push_back(s);
            }
        }
    } else {
        for (double x : samples) {
            for (int c = 0; c < m_nOutputChannels; ++c)
                out.push_back(ToSample(std::trunc(x / dVoltage)));
        }
    }
    m_pOutput->Write(out.data(), static_cast<int>(out.size()));
    if (AppServices::GetMainWindow()) {
        auto pMonitor = std::make_shared<MonitorBlock>();
        if (m_nOutputChannels == 1) {
            for (int i = 0; i < kBlockSamples; ++i)
                pMonitor->first[static_cast<size_t>(i)] = pMonitor->second[static_cast<size_t>(i)] = samples[static_cast<size_t>(i)] / dVoltage;
            pMonitor->nCount = kBlockSamples;
        } else {
            for (int i = 0; i < kBlockSamples / 2; ++i) {
                pMonitor->first[static_cast<size_t>(i)] = samples[static_cast<size_t>(2 * i)] / dVoltage;
                pMonitor->second[static_cast<size_t>(i)] = samples[static_cast<size_t>(2 * i + 1)] / dVoltage;
            }
            pMonitor->nCount = kBlockSamples / 2;
        }
        SendMonitorToMainFrame(std::move(pMonitor));
    }
}

}  // namespace glyphcast
