// The Qt Multimedia devices on a PulseAudio null sink and its monitor (remapped as a
// capture device): a BPSK31
// transmission played to the sink at 48 kHz is captured from the monitor, decimated to
// 8 kHz blocks and decoded. A private PulseAudio server is started for the test when
// none answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "EngineTestSupport.h"
#include "testsupport/PrivatePulse.h"
#include "digital/engine/QtSoundSystem.h"

using namespace glyphcast;
using namespace enginetest;

namespace {

const char* kSink = "zlv_test_sink";

zlvtest::CPrivatePulse* g_pPulse = nullptr;

int IndexContaining(const QStringList& names, const QString& strPart)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).contains(strPart, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

TEST(SoundCard, NullSinkAndItsMonitorAreListed)
{
    ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
    CQtSoundSystem sound;
    const QStringList outputs = sound.Outputs();
    const QStringList inputs = sound.Inputs();
    EXPECT_GE(IndexContaining(outputs, QStringLiteral("Null")), 0) << outputs.join('|').toStdString();
    EXPECT_GE(IndexContaining(inputs, QStringLiteral("ZlvTestCapture")), 0) << inputs.join('|').toStdString();
}

TEST(SoundCard, TransmissionPlayedToTheSinkDecodesFromItsMonitor)
{
    ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
    CQtSoundSystem sound;
    const QStringList outputs = sound.Outputs();
    const QStringList inputs = sound.Inputs();
    const int nOut = IndexContaining(outputs, QStringLiteral("Null"));
    const int nIn = IndexContaining(inputs, QStringLiteral("ZlvTestCapture"));
    ASSERT_GE(nOut, 0);
    ASSERT_GE(nIn, 0);

    CMainFrame frame;
    Decoders dec(0, {1200});
    CTextWindow& window = dec.window;
    const MultiModeChannel h = dec.channels.front();
    frame.m_pDecoder = &dec.thread;
    frame.m_channels = dec.channels;

    CBackgroundProcessingThread capture;
    capture.m_strName = QStringLiteral("Soundcard I/O");
    capture.SetSoundSystem(&sound);
    capture.StartThread();
    capture.OpenInputByName(inputs.at(nIn));
    ASSERT_TRUE(PumpUntil([&] { return capture.IsInputOpen(); }, 10000));
    EXPECT_TRUE(capture.IsOversampling());  // 48 kHz, decimated by 6

    CBackgroundProcessingThread play;
    play.m_strName = QStringLiteral("Soundcard I/O (transmit)");
    play.SetSoundSystem(&sound);
    play.StartThread();
    SetTxText(QStringLiteral("SOUND CARD PATH OK"));
    MultiModeSetMode(0, 0);
    MultiModeSetFreq(0, 1200);
    play.PostCommand(CmdSetTxCallback, nullptr, 0, 0, {}, {}, {}, nullptr, reinterpret_cast<void*>(&TxText));
    play.OpenOutputByName(outputs.at(nOut), false);
    play.PostCommand(CmdTransmitStart);
    const bool bDecoded = PumpUntil(
        [&] {
            QCoreApplication::sendPostedEvents(&window);
            return window.m_text[h].contains(g_strTxText);
        },
        30000);
    EXPECT_TRUE(bDecoded) << window.m_text[h].toStdString();
    EXPECT_GT(frame.m_nBlocks, 10);
    play.StopThread();
    capture.StopThread();
    MultiModeSetTxCallback(nullptr, 0);
}

TEST(SoundCard, MissingDeviceNamesFallBackOrAreReported)
{
    ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
    CCollectingLog log;
    AppServices::SetLogfile(&log);
    CMainFrame frame;
    CQtSoundSystem sound;
    CBackgroundProcessingThread io;
    io.m_strName = QStringLiteral("Soundcard I/O");
    io.SetSoundSystem(&sound);
    io.StartThread();
    io.OpenInputByName(QStringLiteral("No such card"));
    io.OpenOutputByName(QStringLiteral("No such card either"), false);
    ASSERT_TRUE(PumpUntil([&] { return io.IsInputOpen(); }, 10000));
    io.StopThread();
    AppServices::SetLogfile(nullptr);
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Error starting No such card -")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Mixer not found, using default %1.").arg(sound.Inputs().first())));
    EXPECT_TRUE(log.Contains(QStringLiteral("Soundcard I/O: Mixer not found.")));
}

}  // namespace

// This test's server: a null sink at 48 kHz and its monitor as an ordinary capture
// device (Qt lists no monitor sources).
int g_nRegister = [] {
    g_pPulse = zlvtest::RegisterPrivatePulse(
        {QStringLiteral("--load=module-null-sink sink_name=%1 rate=48000").arg(QString::fromLatin1(kSink)),
         QStringLiteral("--load=module-remap-source master=%1.monitor source_name=zlv_test_capture "
                        "source_properties=device.description=ZlvTestCapture")
             .arg(QString::fromLatin1(kSink))});
    return 0;
}();
