// WAV file playback as receive input, and recording of the audio that passes the engine.
#include <QDateTime>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <thread>

#include "digital/engine/BackgroundProcessingThread.h"
#include "digital/engine/EngineMessages.h"
#include "station/core/AppServices.h"

namespace glyphcast {

void CBackgroundProcessingThread::OpenWaveInput(CEngineCommand& cmd)
{
    CloseInput();
    CloseWaveInput(false);
    SendToMainFrame(EngineMsg::SoundData(), 0, 0);
    PostRegisteredMessage(m_pWaveWindow, EngineMsg::InputFileProgress(), 0, 0);
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, EngineMsg::InputFileProgress(), 0, 0);

    m_nWaveSpeed = cmd.nValue2;
    m_bWaveRepeat = cmd.nValue1 != 0;
    m_pWaveWindow = cmd.pWindow;
    m_strWavePath = cmd.strPath;
    m_nWaveBytes = 0;
    m_nDecimCounter = 0;

    Log(QStringLiteral("Opening %1").arg(m_strWavePath));
    Log(QStringLiteral("Looking for RIFF chunk type 'WAVE'."));
    Log(QStringLiteral("Looking for 'fmt ' chunk."));
    const CWaveReader::Result r = m_waveIn.Open(m_strWavePath);
    switch (r) {
    case CWaveReader::Result::Ok: break;
    case CWaveReader::Result::OpenFailed: Log(QStringLiteral("Failed  %1").arg(m_waveIn.ErrorString())); break;
    case CWaveReader::Result::NoWave:
    case CWaveReader::Result::NoFormat:
    case CWaveReader::Result::NoData: Log(QStringLiteral("Not found")); break;
    case CWaveReader::Result::ShortFormat: Log(QStringLiteral("Failed to read WAVEFORMATEX header")); break;
    case CWaveReader::Result::Empty: Log(QStringLiteral("File is empty")); break;
    case CWaveReader::Result::FormatNotSupported:
        Log(QStringLiteral("Checking format, must be PCM, 1 channel, 16-bit"));
        Log(QStringLiteral("Format not supported"));
        break;
    case CWaveReader::Result::RateNotSupported:
        Log(QStringLiteral("Checking format, must be PCM, 1 channel, 16-bit"));
        Log(QStringLiteral("Checking sample rate, must be %1").arg(8000));
        Log(QStringLiteral("Sample rate not supported"));
        break;
    }
    if (r != CWaveReader::Result::Ok) {
        // Back to the sound card, as before the file.
        if (m_pSoundSystem && !m_strInputName.isEmpty())
            OpenInput(m_nInputIndex, m_strInputName);
        return;
    }
    Log(QStringLiteral("File size %1 bytes").arg(m_waveIn.DataSize()));
    const int64_t nSize = m_waveIn.DataSize();
    m_nWaveDenominator = (nSize / 2048) * 2048 + 2048;
    PostCommand(CmdWaveNextBlock);
}

void CBackgroundProcessingThread::NextWaveBlock()
{
    if (!m_waveIn.IsOpen())
        return;
    std::array<char, kBlockSamples * 2> bytes{};
    const qint64 n = m_waveIn.Read(bytes.data(), static_cast<qint64>(bytes.size()));
    if (n <= 0) {
        if (m_bWaveRepeat) {
            CEngineCommand again;
            again.pWindow = m_pWaveWindow;
            again.strPath = m_strWavePath;
            again.nValue1 = 1;
            again.nValue2 = m_nWaveSpeed;
            // Starts the same file again without going back to the sound card.
            const QString strInput = m_strInputName;
            m_strInputName.clear();
            OpenWaveInput(again);
            m_strInputName = strInput;
        } else {
            CloseWaveInput(true);
        }
        return;
    }
    // The end of the last block stays silent.
    std::array<double, kBlockSamples> samples{};
    for (qint64 i = 0; i < n / 2; ++i)
        samples[static_cast<size_t>(i)] = qFromLittleEndian<int16_t>(bytes.data() + 2 * i);
    ProcessReceivedBlock(samples.data(), kBlockSamples);
    m_nWaveBytes += n;
    const int nProgress = static_cast<int>(static_cast<double>(m_nWaveBytes) * 1000.0 / static_cast<double>(m_nWaveDenominator) + 0.5);
    PostRegisteredMessage(m_pWaveWindow, EngineMsg::InputFileProgress(), 0, nProgress);
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, EngineMsg::InputFileProgress(), static_cast<uintptr_t>(m_nWaveSpeed), nProgress);
    if (!m_bWaveTestPacing) {
        const int nWait = m_nWaveSpeed > 0 ? 200 / m_nWaveSpeed : 200;
        std::this_thread::sleep_for(std::chrono::milliseconds(nWait));
    }
    PostCommand(CmdWaveNextBlock);
}

void CBackgroundProcessingThread::CloseWaveInput(bool bReopenInput)
{
    if (!m_waveIn.IsOpen())
        return;
    Log(QStringLiteral("Closing %1").arg(m_strWavePath));
    Log(QString());
    PostRegisteredMessage(m_pWaveWindow, EngineMsg::InputFileProgress(), 0, 0);
    if (QObject* pMain = AppServices::GetMainWindow())
        PostRegisteredMessage(pMain, EngineMsg::InputFileProgress(), 0, 0);
    m_waveIn.Close();
    if (bReopenInput && m_pSoundSystem && !m_strInputName.isEmpty())
        OpenInput(m_nInputIndex, m_strInputName);
}

void CBackgroundProcessingThread::StartRecording(CEngineCommand& cmd)
{
    StopRecording(false);
    m_nRecordStart = QDateTime::currentSecsSinceEpoch();
    m_strRecordPath = cmd.strPath;
    m_pRecordWindow = cmd.pWindow;
    Log(QStringLiteral("Creating %1").arg(m_strRecordPath));
    if (m_waveOut.Create(m_strRecordPath) != CWaveWriter::Result::Ok) {
        Log(QStringLiteral("%1: Failed to create file").arg(m_strRecordPath));
        m_strRecordPath.clear();
    }
}

void CBackgroundProcessingThread::StopRecording(bool bAtExit)
{
    if (!m_waveOut.IsOpen())
        return;
    if (!bAtExit) {
        Log(QStringLiteral("Closing %1").arg(m_strRecordPath));
        Log(QString());
    }
    m_waveOut.Close();
    m_strRecordPath.clear();
    if (!bAtExit)
        PostRegisteredMessage(m_pRecordWindow, EngineMsg::OutputFileProgress(), 0, 0);
}

void CBackgroundProcessingThread::RecordBlock(const double* pSamples, int nCount)
{
    if (!m_waveOut.IsOpen())
        return;
    std::array<int16_t, kBlockSamples> out{};
    for (int i = 0; i < std::min(nCount, kBlockSamples); ++i)
        out[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(std::trunc(pSamples[i]), -32768.0, 32767.0));
    if (!m_waveOut.Write(out.data(), kBlockSamples)) {
        m_waveOut.Close();  // a write failure ends the recording silently
        m_strRecordPath.clear();
        return;
    }
    PostRegisteredMessage(m_pRecordWindow, EngineMsg::OutputFileProgress(), 0, 0,
                          QVariant::fromValue(RecordingProgress{m_strRecordPath, m_nRecordStart,
                                                                static_cast<int32_t>(m_waveOut.BytesWritten())}));
}

}  // namespace glyphcast
