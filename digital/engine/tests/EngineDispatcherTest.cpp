// Dispatcher actions seen from outside: channel set-up codes, the start of a
// transmission with identification audio, keyed transmissions, wide-channel set-up.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "EngineTestSupport.h"
#include "digital/engine/WaveFile.h"
#include "digital/modems/ZLVID001.h"
#include "digital/modems/testkit/ModemLoopback.h"

using namespace glyphcast;
using namespace enginetest;

namespace {

// Waits until the worker has run everything posted so far, while this thread keeps
// taking the sound blocks the worker sends it.
void Drain(CBackgroundProcessingThread& t)
{
    t.ResetSyncEvent();
    t.PostCommand(CmdSync);
    ASSERT_TRUE(PumpUntil([&] { return t.WaitSyncEvent(0); }, 30000));
}

TEST(EngineDispatcher, FrequencyModeAndSquelchCodes)
{
    CBackgroundProcessingThread t;
    t.m_strName = QStringLiteral("QSO Window Decoder 3");
    t.StartThread();
    const MultiModeChannel h = MultiModeAlloc(0);
    const int nChannel = static_cast<int>(h);
    t.PostCommand(CmdSetMode, nullptr, nChannel, 28, QStringLiteral("0"));
    t.PostCommand(CmdSetFrequency, nullptr, nChannel, 2125, QStringLiteral("0"));
    t.PostCommand(CmdSetAfc, nullptr, nChannel, 0);
    Drain(t);
    EXPECT_EQ(MultiModeGetMode(h), 28);
    EXPECT_EQ(MultiModeGetFreq(h), 2125);
    EXPECT_EQ(MultiModeGetAfcOnOff(h), 0);
    // 32 with a non-zero path also switches every message on; 24 and 25 save and restore.
    MultiModeSendMessageNone(h);
    t.PostCommand(CmdReplayBegin, nullptr, nChannel);
    t.PostCommand(CmdReplayEnd, nullptr, nChannel);
    t.PostCommand(CmdSetMode, nullptr, nChannel, 17, QStringLiteral("1"));
    t.PostCommand(CmdFreeChannel, nullptr, nChannel);
    Drain(t);
    EXPECT_EQ(MultiModeGetMode(h), kMultiModeBadChannel);  // freed by code 26
    // Codes for a freed channel are refused by the library, not a crash.
    t.PostCommand(CmdSetFrequency, nullptr, nChannel, 1000, QStringLiteral("3"));
    t.PostCommand(CmdChannelData, nullptr, nChannel, 2048);
    Drain(t);
    t.StopThread();
}

TEST(EngineDispatcher, WideChannelSetupAppliesModeSquelchAndMessages)
{
    CBackgroundProcessingThread t;
    t.m_strName = QStringLiteral("Panoscan Decoder");
    t.StartThread();
    const MultiModeChannel h = MultiModeAlloc(0);
    auto p = std::make_unique<WideChannelSetup>();
    p->nAfc = 0;
    p->nSuperBrowser = 1;
    p->dwMessageMask = 1u << 9;  // frequency reports only: no characters
    p->nMode = 3;
    p->nChannel = h;
    p->nSquelch = 0;
    t.PostCommand(CmdWideChannelSetup, nullptr, 0, 0, {}, {}, {}, nullptr, p.release());
    Drain(t);
    EXPECT_EQ(MultiModeGetMode(h), 3);
    EXPECT_EQ(MultiModeGetAfcOnOff(h), 0);
    CTextWindow window;
    MultiModeModemInit(h, 8000, 2048, &window, h);
    MultiModeSetFreq(h, 1000);
    const auto tx = ModemLoopback::Transmit(3, 1000, QStringLiteral("MASKED"));
    for (size_t i = 0; i + 2048 <= tx.samples.size(); i += 2048)
        MultiModeProcessData(h, tx.samples.data() + i, 2048);
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_TRUE(window.m_text[h].isEmpty()) << "message kind 2 is off";
    t.StopThread();
    MultiModeFree(h);
}

TEST(EngineDispatcher, TransmissionStartsWithIdentificationAudio)
{
    CMainFrame frame;
    CTextWindow txWindow;
    CLoopbackSoundSystem sound({8000});
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&sound);
    io.StartThread();
    SetTxText(QStringLiteral("AFTER THE ID"));
    MultiModeSetMode(0, 0);
    MultiModeSetFreq(0, 1500);
    io.PostCommand(CmdSetTxCallback, nullptr, 0, 0, {}, {}, {}, nullptr, reinterpret_cast<void*>(&TxText));
    io.PostCommand(CmdOpenOutput, nullptr, 0, 0, {}, QStringLiteral("Loopback output"));
    // Identification text "K1ABC" at 800 Hz: handed over as "KAC" and "1B ".
    io.PostCommand(CmdTransmitStart, &txWindow, 800, 0, QStringLiteral("K1ABC"));
    ASSERT_TRUE(PumpUntil([&] { return frame.m_nOutputsClosed > 0; }));
    io.StopThread();
    MultiModeSetTxCallback(nullptr, 0);
    const auto played = sound.Played();
    std::vector<double> audio(played.begin(), played.end());
    audio.resize(audio.size() + 16000, 0.0);
    // A band with some noise, as on the air: each receiver hears its own signal, not
    // the faint edge of the other one 700 Hz away.
    ModemLoopback::AddNoise(audio, 0, played.size(), 15.0, 99);
    EXPECT_EQ(ModemLoopback::Receive(17, 800, audio, false).trimmed().toStdString(), "K1ABC");
    const QString strPsk = ModemLoopback::Receive(0, 1500, audio);
    EXPECT_TRUE(strPsk.contains(QStringLiteral("AFTER THE ID"))) << strPsk.toStdString();
    // The identification comes first: the audio before the modem's start holds only it.
    const size_t nIdentEnd = static_cast<size_t>(8000 * 1.2 / 24 * (4 + 3 * 5 + 12 + 9 + 7 + 11 + 2 * 4 + 10));
    std::vector<double> head(audio.begin(), audio.begin() + static_cast<std::ptrdiff_t>(std::min(audio.size(), nIdentEnd)));
    head.resize(head.size() + 16000, 0.0);
    EXPECT_EQ(ModemLoopback::Receive(17, 800, head, false).trimmed().toStdString(), "K1ABC");
    QCoreApplication::sendPostedEvents(&txWindow);
    ASSERT_FALSE(txWindow.m_events.empty());
    EXPECT_EQ(txWindow.m_events.front(), (std::pair<uintptr_t, intptr_t>{13, static_cast<intptr_t>(0x80000000u)}));
}

TEST(EngineDispatcher, KeyedTransmissionMakesOneModemCallAndNoSound)
{
    CTextWindow txWindow;
    CLoopbackSoundSystem sound({8000});
    CBackgroundProcessingThread keying;
    keying.m_strName = QStringLiteral("CW Keying");
    keying.SetSoundSystem(&sound);
    keying.StartThread();
    SetTxText(QStringLiteral("E"));
    MultiModeSetTxCallback(&TxText, 0);
    MultiModeSetMode(0, 17);
    keying.PostCommand(CmdKeyedTransmit, &txWindow);
    Drain(keying);
    keying.StopThread();
    MultiModeSetTxCallback(nullptr, 0);
    MultiModeSetMode(0, 0);
    QCoreApplication::sendPostedEvents(&txWindow);
    ASSERT_EQ(txWindow.m_events.size(), 2u);
    EXPECT_EQ(txWindow.m_events[0], (std::pair<uintptr_t, intptr_t>{13, static_cast<intptr_t>(0x80000000u)}));
    EXPECT_EQ(txWindow.m_events[1], (std::pair<uintptr_t, intptr_t>{13, 0x40000000}));
    EXPECT_TRUE(sound.Played().empty());
    EXPECT_EQ(g_nTxPos, 1);  // the one call took the character
}

TEST(EngineWave, ProgressIsPerMilleOfTheRoundedSizeAndRepeatStartsAgain)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("tenk.wav"));
    {
        CWaveWriter w;
        ASSERT_EQ(w.Create(strPath), CWaveWriter::Result::Ok);
        std::vector<int16_t> s(5000, 100);  // 10000 bytes of data
        w.Write(s.data(), 5000);
        w.Close();
    }
    CMainFrame frame;
    CProgressWindow window;
    const std::vector<int>& progress = window.m_progress;
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetWavePacing(false);
    io.StartThread();
    io.PostCommand(CmdWavePlay, &window, 1, 0, strPath);  // repeat
    ASSERT_TRUE(PumpUntil([&] { return frame.m_nBlocks >= 7; }));
    io.PostCommand(CmdWaveStop);
    Drain(io);
    io.StopThread();
    QCoreApplication::sendPostedEvents(&window);
    // Denominator 10240: 4096 bytes give 400, 8192 give 800, 10000 give 977; then the
    // file starts again (0 on closing and reopening) without the sound card in between.
    const std::vector<int> want = {400, 800, 977, 0, 0, 400, 800};
    ASSERT_GE(progress.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(progress[i], want[i]) << i;
    EXPECT_EQ(progress.back(), 0);
}

}  // namespace
