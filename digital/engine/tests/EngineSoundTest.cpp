// The receive and transmit roads through the engine: a transmission played through the
// output, captured by the input at 48 kHz (or 8 kHz), cut into 2048-sample blocks that
// reach every decoder channel; recording and WAV playback.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <QElapsedTimer>
#include <mutex>
#include <QTemporaryDir>
#include <QtEndian>

#include "EngineTestSupport.h"
#include "digital/engine/WaveFile.h"
#include "digital/modems/testkit/ModemLoopback.h"

using namespace glyphcast;
using namespace enginetest;

namespace {

const char* kText = "CQ CQ DE K1ABC K1ABC PSE K";

// Transmits kText on "Soundcard I/O" through the loopback output and returns what was
// played, at the output's rate.
// The main frame must exist: the end of the transmission is its (1, 5) state message.
std::vector<int16_t> TransmitThroughEngine(CMainFrame& frame, CLoopbackSoundSystem& sound, int nMode, int nFreq,
                                           const QString& strRecordPath = {}, QObject* pRecordWindow = nullptr)
{
    const int nClosedBefore = frame.m_nOutputsClosed;
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&sound);
    io.StartThread();
    SetTxText(QString::fromLatin1(kText));
    MultiModeSetMode(0, nMode);
    MultiModeSetFreq(0, nFreq);
    io.PostCommand(CmdSetTxCallback, nullptr, 0, 0, {}, {}, {}, nullptr, reinterpret_cast<void*>(&TxText));
    if (!strRecordPath.isEmpty())
        io.PostCommand(CmdRecordStart, pRecordWindow, 0, 0, strRecordPath);
    io.PostCommand(CmdOpenOutput, nullptr, 0, 0, {}, QStringLiteral("Loopback output"));
    io.PostCommand(CmdTransmitStart);
    // The transmission ends by itself when the text is sent; the output then closes.
    EXPECT_TRUE(PumpUntil([&] { return frame.m_nOutputsClosed > nClosedBefore; }));
    if (!strRecordPath.isEmpty())
        io.PostCommand(CmdRecordStop);
    io.WaitUntilQueueEmpty();
    io.StopThread();
    MultiModeSetTxCallback(nullptr, 0);
    return sound.Played();
}

TEST(EngineSound, BlocksCapturedAt48kHzReachEveryOpenChannel)
{
    CMainFrame frame;
    CLoopbackSoundSystem txSound({48000});
    const auto played = TransmitThroughEngine(frame, txSound, 0, 1000);
    EXPECT_EQ(static_cast<size_t>(frame.m_nTransmitBlocks) * 2048 * 6, played.size());
    EXPECT_EQ(frame.m_nMonitorBlocks, frame.m_nTransmitBlocks);
    EXPECT_EQ(frame.m_lastMonitor.nCount, 2048);
    ASSERT_EQ(txSound.OutputRate(), 48000);
    ASSERT_GT(played.size(), 48000u * 5);

    Decoders dec(0, {1000, 1000, 1000});
    frame.m_pDecoder = &dec.thread;
    frame.m_channels = dec.channels;
    CLoopbackSoundSystem rxSound({48000, 8000});
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&rxSound);
    io.StartThread();
    io.OpenInputByName(QStringLiteral("Loopback input"));
    ASSERT_TRUE(PumpUntil([&] { return io.IsInputOpen(); }));
    EXPECT_TRUE(io.IsOversampling());
    // Fed one device buffer at a time, as a card delivers them.
    std::vector<int16_t> capture = played;
    capture.resize(capture.size() + 12288 * 2, 0);
    int nFed = 0;
    for (size_t i = 0; i + 12288 <= capture.size(); i += 12288) {
        rxSound.Feed(std::vector<int16_t>(capture.begin() + static_cast<std::ptrdiff_t>(i),
                                          capture.begin() + static_cast<std::ptrdiff_t>(i + 12288)));
        ++nFed;
        ASSERT_TRUE(PumpUntil([&] { return frame.m_nBlocks >= nFed; }));
    }
    EXPECT_EQ(frame.m_lastBlock.nCount, 2048);
    dec.Drain();
    for (MultiModeChannel h : dec.channels)
        EXPECT_EQ(dec.window.m_text[h].trimmed().toStdString(), kText) << "channel " << h;
    io.StopThread();
}

TEST(EngineSound, CardThatRefuses48kHzFallsBackTo8kHz)
{
    CCollectingLog log;
    AppServices::SetLogfile(&log);
    CMainFrame frame;
    CLoopbackSoundSystem rxSound({8000});
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&rxSound);
    io.StartThread();
    io.PostCommand(CmdOpenInput, nullptr, 0, 0, {}, QStringLiteral("Loopback input"));
    ASSERT_TRUE(PumpUntil([&] { return io.IsInputOpen(); }));
    EXPECT_FALSE(io.IsOversampling());
    EXPECT_EQ(rxSound.InputRate(), 8000);
    rxSound.Feed(std::vector<int16_t>(2048, 1000));
    ASSERT_TRUE(PumpUntil([&] { return frame.m_nBlocks == 1; }));
    EXPECT_DOUBLE_EQ(frame.m_lastBlock.samples[100], 1000.0);  // no decimation
    io.StopThread();
    AppServices::SetLogfile(nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Failed at 48kHz, retrying at 8kHz")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Sample rate ...: 8kHz")));
}

TEST(EngineSound, MissingDevicesAreReported)
{
    CCollectingLog log;
    AppServices::SetLogfile(&log);
    CMainFrame frame;
    QStringList box;
    frame.SetHandler(EngineMsg::MessageBox(), [&](const CRegisteredMessageEvent& e) {
        box = e.m_varPayload.toStringList();
        return intptr_t(0);
    });
    CLoopbackSoundSystem noRate(std::vector<int>{});  // accepts nothing
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&noRate);
    io.StartThread();
    io.OpenInputByName(QStringLiteral("Gone"));  // falls back to the first input
    io.OpenOutputByName(QStringLiteral("Gone too"), false);  // nothing is opened
    ASSERT_TRUE(PumpUntil([&] { return !box.isEmpty(); }));
    io.StopThread();
    AppServices::SetLogfile(nullptr);
    EXPECT_EQ(box, (QStringList{"Soundcard Error", "Error opening Loopback input",
                                "Soundcard I/O: Failed at 48kHz and 8kHz, giving up. See logfile for more information."}));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Mixer not found, using default Loopback input.")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Mixer not found.")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Failed at 8kHz, giving up")));
    EXPECT_FALSE(io.IsInputOpen());
}

TEST(EngineWave, RecordingIsAValid8kHzMonoWavThatPlaysBackIntoTheDecoders)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("qso.wav"));
    CMainFrame frame;
    CLoopbackSoundSystem txSound({8000});
    CRegisteredMessageReceiver recordWindow;
    std::vector<int32_t> written;
    int nStops = 0;
    recordWindow.SetHandler(EngineMsg::OutputFileProgress(), [&](const CRegisteredMessageEvent& e) {
        if (e.m_varPayload.canConvert<RecordingProgress>()) {
            const auto rec = e.m_varPayload.value<RecordingProgress>();
            EXPECT_EQ(rec.strPath, strPath);
            written.push_back(rec.nBytesWritten);
        } else {
            ++nStops;
        }
        return intptr_t(0);
    });
    const auto played = TransmitThroughEngine(frame, txSound, 0, 1500, strPath, &recordWindow);
    QCoreApplication::sendPostedEvents(&recordWindow);
    ASSERT_FALSE(written.empty());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], static_cast<int32_t>(4096 * (i + 1)));
    EXPECT_EQ(nStops, 1);
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 46);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 4), static_cast<uint32_t>(bytes.size() - 8));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 16), 18u);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 20), 1);      // PCM
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 22), 1);      // mono
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 24), 8000u);  // rate
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 28), 16000u);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 32), 2);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 34), 16);
    EXPECT_EQ(bytes.mid(38, 4), "data");
    const uint32_t nData = qFromLittleEndian<uint32_t>(bytes.constData() + 42);
    EXPECT_EQ(nData, static_cast<uint32_t>(bytes.size() - 46));
    EXPECT_EQ(nData % 4096, 0u);  // whole blocks of 2048 samples
    EXPECT_EQ(nData / 2, played.size());

    Decoders dec(0, {1500, 1500});
    frame.m_pDecoder = &dec.thread;
    frame.m_channels = dec.channels;
    CProgressWindow progressWindow;
    const std::vector<int>& progress = progressWindow.m_progress;
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetWavePacing(false);
    io.StartThread();
    io.PostCommand(CmdWavePlay, &progressWindow, 0, 0, strPath);
    const int nBlocks = static_cast<int>(nData / 4096);
    ASSERT_TRUE(PumpUntil([&] { return frame.m_nBlocks >= nBlocks && !progress.empty() && progress.back() == 0; }));
    dec.Drain();
    for (MultiModeChannel h : dec.channels)
        EXPECT_EQ(dec.window.m_text[h].trimmed().toStdString(), kText);
    // Progress in per mille, ending with the closing 0.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress[progress.size() - 2], static_cast<int>(nData * 1000.0 / ((nData / 2048) * 2048 + 2048) + 0.5));
    io.StopThread();
}

// Bad files: each is refused with its log line and no crash, and playback stays idle.
struct BadWave {
    const char* pszName;
    QByteArray bytes;
    const char* pszLog;
};

QByteArray WaveBytes(uint16_t nChannels, uint32_t nRate, uint16_t nBits, uint16_t nTag, int nDataBytes, bool bTruncateFmt = false)
{
    QByteArray b;
    auto u16 = [&](uint16_t v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    auto u32 = [&](uint32_t v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    b.append("RIFF");
    u32(36 + static_cast<uint32_t>(nDataBytes));
    b.append("WAVEfmt ");
    u32(16);
    u16(nTag);
    u16(nChannels);
    u32(nRate);
    u32(nRate * nChannels * nBits / 8);
    u16(static_cast<uint16_t>(nChannels * nBits / 8));
    u16(nBits);
    if (bTruncateFmt)
        return b.left(b.size() - 6);
    b.append("data");
    u32(static_cast<uint32_t>(nDataBytes));
    b.append(QByteArray(nDataBytes, '\1'));
    return b;
}

TEST(EngineWave, BadFilesAreRefusedWithTheirReason)
{
    const std::vector<BadWave> cases = {
        {"not a wave", QByteArray("RIFX\0\0\0\0AVI junk", 17), "Soundcard I/O: Not found"},
        {"truncated format", WaveBytes(1, 8000, 16, 1, 100, true), "Soundcard I/O: Failed to read WAVEFORMATEX header"},
        {"no data chunk", WaveBytes(1, 8000, 16, 1, 0).left(36), "Soundcard I/O: Not found"},
        {"empty data", WaveBytes(1, 8000, 16, 1, 0), "Soundcard I/O: File is empty"},
        {"stereo", WaveBytes(2, 8000, 16, 1, 400), "Soundcard I/O: Format not supported"},
        {"8 bits", WaveBytes(1, 8000, 8, 1, 400), "Soundcard I/O: Format not supported"},
        {"float", WaveBytes(1, 8000, 16, 3, 400), "Soundcard I/O: Format not supported"},
        {"11025 Hz", WaveBytes(1, 11025, 16, 1, 400), "Soundcard I/O: Sample rate not supported"},
        {"missing file", QByteArray(), "Soundcard I/O: Failed  "},
    };
    QTemporaryDir dir;
    for (const BadWave& c : cases) {
        CCollectingLog log;
        AppServices::SetLogfile(&log);
        CMainFrame frame;
        const QString strPath = dir.filePath(QString::fromLatin1(c.pszName) + ".wav");
        if (!c.bytes.isNull()) {
            QFile f(strPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        CBackgroundProcessingThread io;
        io.m_strName = QStringLiteral("Soundcard I/O");
        io.SetWavePacing(false);
        io.StartThread();
        io.PostCommand(CmdWavePlay, nullptr, 0, 0, strPath);
        io.WaitUntilQueueEmpty();
        io.StopThread();
        AppServices::SetLogfile(nullptr);
        const QStringList lines = log.Lines();
        const bool bFound = std::any_of(lines.begin(), lines.end(), [&](const QString& s) { return s.startsWith(QString::fromLatin1(c.pszLog)); });
        EXPECT_TRUE(bFound) << c.pszName << ": " << lines.join('|').toStdString();
        EXPECT_EQ(frame.m_nBlocks, 0) << c.pszName;
    }
}

}  // namespace

namespace {

TEST(EngineSound, ReceiveRateStartsWithTenSecondsOfPrior)
{
    CMainFrame frame;
    CLoopbackSoundSystem rxSound({8000});
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&rxSound);
    std::mutex mx;
    std::vector<std::pair<QString, double>> shown;
    io.m_fnRateDisplay = [&](const QString& strLabel, double dRate) {
        std::lock_guard guard(mx);
        shown.emplace_back(strLabel, dRate);
    };
    io.StartThread();
    io.PostCommand(CmdOpenInput, nullptr, 0, 0, {}, QStringLiteral("Loopback input"));
    ASSERT_TRUE(PumpUntil([&] { return io.IsInputOpen(); }));
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 11; ++i) {
        rxSound.Feed(std::vector<int16_t>(2048, 0));
        ASSERT_TRUE(PumpUntil([&] { return frame.m_nBlocks == i + 1; }));
    }
    const double dElapsed = static_cast<double>(t.elapsed());
    io.StopThread();
    std::lock_guard guard(mx);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<QString, double>{QStringLiteral("RX"), 8000.0}));
    // The eleventh block is the tenth counted: (80000 + 10 x 2048) x 1000 / (ms + 10000).
    EXPECT_EQ(shown[1].first, QStringLiteral("RX"));
    EXPECT_LE(shown[1].second, 100480.0 * 1000.0 / 10000.0);
    EXPECT_GE(shown[1].second, 100480.0 * 1000.0 / (10000.0 + dElapsed + 50));
}

TEST(EngineSound, AttenuationScalesTheTransmittedSamples)
{
    struct Case {
        int nStep;
        double dRatio;
    };
    std::vector<int16_t> reference;
    for (const Case& c : {Case{0, 1.0}, Case{1, 1.3335}, Case{3, 3.1623}}) {
        CMainFrame frame;
        CLoopbackSoundSystem sound({8000});
        CBackgroundProcessingThread io;
        io.m_strName = QStringLiteral("Soundcard I/O");
        io.SetSoundSystem(&sound);
        io.m_nTransmitAttenuation = c.nStep;
        io.StartThread();
        SetTxText(QStringLiteral("ATT"));
        MultiModeSetMode(0, 17);
        MultiModeSetFreq(0, 700);
        MultiModeSetTxCallback(&TxText, 0);
        io.PostCommand(CmdOpenOutput, nullptr, 0, 0, {}, QStringLiteral("Loopback output"));
        io.PostCommand(CmdTransmitStart);
        ASSERT_TRUE(PumpUntil([&] { return frame.m_nOutputsClosed > 0; }));
        io.StopThread();
        MultiModeSetTxCallback(nullptr, 0);
        const auto played = sound.Played();
        if (c.nStep == 0) {
            reference = played;
            continue;
        }
        ASSERT_EQ(played.size(), reference.size());
        const auto peak = [](const std::vector<int16_t>& v) {
            int m = 0;
            for (int16_t s : v)
                m = std::max(m, std::abs(static_cast<int>(s)));
            return m;
        };
        EXPECT_NEAR(static_cast<double>(peak(reference)) / peak(played), c.dRatio, 0.01) << c.nStep;
    }
    MultiModeSetMode(0, 0);
}

}  // namespace
