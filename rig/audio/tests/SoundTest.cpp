// The audio parts on a private PulseAudio server: a null sink as the output and its
// monitor as the input. A tone played through the player reaches the level meter and a
// recording of the input; the output volume and its mute reach the playing stream; the
// chosen devices are found by name.
#include "rig/audio/AudioRecorder.h"
#include "rig/audio/LevelMeter.h"
#include "rig/audio/OutputVolume.h"
#include "rig/audio/PeakLevel.h"
#include "rig/audio/RecordingList.h"
#include "rig/audio/SoundcardChoice.h"
#include "rig/audio/WavFile.h"
#include "rig/audio/WavPlayer.h"
#include "rig/audio/tests/ToneFile.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"

#include "testsupport/PrivatePulse.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString kOutput = QStringLiteral("ZlvAudioOut");
const QString kInput = QStringLiteral("ZlvAudioCapture");

zlvtest::CPrivatePulse* g_pPulse = nullptr;

bool WaitFor(const std::function<bool()>& fnDone, int nMs)
{
    QDeadlineTimer deadline(nMs);
    while (!fnDone()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A 1 kHz tone of the given amplitude (0 to 1).
QString ToneFile(const QTemporaryDir& dir, double dAmplitude, int nMs)
{
    return zlvtest::WriteToneFile(dir, QString("tone%1.wav").arg(dAmplitude), 1000.0, dAmplitude, nMs);
}

class Sound : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
        SetRigDataFolder(m_dataDir.path());
        SoundcardChoice::StoreNames(kInput, kOutput);
        COutputVolume::Instance().SetVolume(100);
        COutputVolume::Instance().SetMuted(false);
    }
    void TearDown() override { SetRigDataFolder(QString()); }
    QTemporaryDir m_dataDir;
    QTemporaryDir m_toneDir;
};

TEST_F(Sound, ChosenDevicesAreFoundByName)
{
    EXPECT_TRUE(SoundcardChoice::InputNames().contains(kInput)) << SoundcardChoice::InputNames().join('|').toStdString();
    EXPECT_TRUE(SoundcardChoice::OutputNames().contains(kOutput));
    EXPECT_EQ(SoundcardChoice::InputName(), kInput);
    EXPECT_EQ(RigOptions::ReadString(RigOptions::SettingsValueName("m_strSoundcardOutput")), kOutput);
    EXPECT_EQ(SoundcardChoice::FindInput(kInput).description(), kInput);
    EXPECT_EQ(SoundcardChoice::FindOutput(kOutput).description(), kOutput);
    EXPECT_TRUE(SoundcardChoice::FindInput("No such card").isNull());
    EXPECT_TRUE(SoundcardChoice::FindOutput("No such card").isNull());
    EXPECT_FALSE(SoundcardChoice::FindOutput(QString()).isNull());  // the default output
}

TEST_F(Sound, APlayedToneReachesTheLevelMeterUnlessMuted)
{
    CLevelMeter meter;
    ASSERT_TRUE(meter.Start(SoundcardChoice::FindInput(kInput)));
    int nPeak = 0;
    QObject::connect(&meter, &CLevelMeter::LevelChanged, [&nPeak](int n) { nPeak = std::max(nPeak, n); });
    CWavPlayer player;
    QString strError;
    // Long enough for an input that takes a while to start; the test goes on once heard.
    ASSERT_TRUE(player.Play(ToneFile(m_toneDir, 0.5, 10000), SoundcardChoice::FindOutput(kOutput), strError))
        << strError.toStdString();
    EXPECT_TRUE(WaitFor([&nPeak] { return nPeak >= 35; }, 9000)) << "peak " << nPeak;
    EXPECT_LE(nPeak, 60);
    EXPECT_DOUBLE_EQ(player.StreamVolume(), 1.0);

    // Muted while playing: the stream goes silent at once.
    COutputVolume::Instance().SetMuted(true);
    EXPECT_DOUBLE_EQ(player.StreamVolume(), 0.0);
    WaitFor([] { return false; }, 600);  // what the devices already hold drains
    nPeak = 0;
    WaitFor([] { return false; }, 500);
    EXPECT_LE(nPeak, 2);
    // Half volume on the slider is a quieter stream, not silence.
    COutputVolume::Instance().SetMuted(false);
    COutputVolume::Instance().SetVolume(50);
    EXPECT_GT(player.StreamVolume(), 0.0);
    EXPECT_LT(player.StreamVolume(), 0.5);
    meter.Stop();
    EXPECT_FALSE(meter.IsRunning());
}

TEST_F(Sound, ARecordingOfTheInputHoldsWhatWasPlayed)
{
    CAudioRecorder recorder;
    QString strError;
    ASSERT_TRUE(recorder.Start(SoundcardChoice::FindInput(kInput), strError)) << strError.toStdString();
    EXPECT_TRUE(recorder.IsRecording());
    EXPECT_TRUE(recorder.FilePath().startsWith(m_dataDir.path() + "/Audio Grabber/Recording "));
    // The input delivers (silence) once started; the tone follows.
    const QString strPath = recorder.FilePath();
    ASSERT_TRUE(WaitFor([&strPath] { return QFileInfo(strPath).size() > 44; }, 8000));
    CWavPlayer player;
    bool bFinished = false;
    QObject::connect(&player, &CWavPlayer::Finished, [&bFinished] { bFinished = true; });
    ASSERT_TRUE(player.Play(ToneFile(m_toneDir, 0.25, 700), SoundcardChoice::FindOutput(kOutput), strError));
    ASSERT_TRUE(WaitFor([&bFinished] { return bFinished; }, 5000));
    EXPECT_FALSE(player.IsPlaying());
    WaitFor([] { return false; }, 200);
    recorder.Stop();
    EXPECT_FALSE(recorder.IsRecording());
    recorder.Stop();  // stopping again does nothing

    QAudioFormat format;
    QByteArray abySamples;
    ASSERT_TRUE(ReadWavFile(recorder.FilePath(), format, abySamples, strError)) << strError.toStdString();
    EXPECT_EQ(format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_GE(format.durationForBytes(static_cast<qint32>(abySamples.size())), 500000);
    const int nPeak = PeakPercent(format, abySamples);
    EXPECT_GE(nPeak, 18);
    EXPECT_LE(nPeak, 32);
    const QList<SRecording> lst = ListRecordings(CAudioRecorder::RecordingsFolder());
    ASSERT_EQ(lst.size(), 1);
    EXPECT_EQ(CAudioRecorder::RecordingsFolder() + lst[0].strName, recorder.FilePath());

    // A second recording gets a file of its own, also within the same second.
    ASSERT_TRUE(recorder.Start(SoundcardChoice::FindInput(kInput), strError));
    recorder.Stop();
    ASSERT_TRUE(recorder.Start(SoundcardChoice::FindInput(kInput), strError));
    recorder.Stop();
    EXPECT_EQ(ListRecordings(CAudioRecorder::RecordingsFolder()).size(), 3);
}

TEST_F(Sound, AnAbsentDeviceOrFileIsReportedAndLeavesNothingRunning)
{
    CAudioRecorder recorder;
    QString strError;
    EXPECT_FALSE(recorder.Start(SoundcardChoice::FindInput("No such card"), strError));
    EXPECT_EQ(strError, "The sound-card input is not available.");
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(ListRecordings(CAudioRecorder::RecordingsFolder()).isEmpty());
    CLevelMeter meter;
    EXPECT_FALSE(meter.Start(SoundcardChoice::FindInput("No such card")));
    EXPECT_FALSE(meter.IsRunning());
    CWavPlayer player;
    EXPECT_FALSE(player.Play(m_toneDir.filePath("absent.wav"), SoundcardChoice::FindOutput(kOutput), strError));
    EXPECT_TRUE(strError.contains("absent.wav"));
    EXPECT_FALSE(player.Play(ToneFile(m_toneDir, 0.1, 100), SoundcardChoice::FindOutput("No such card"), strError));
    EXPECT_EQ(strError, "The sound-card output is not available.");
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Sound, TheOutputVolumeIsKeptBetweenRuns)
{
    COutputVolume& volume = COutputVolume::Instance();
    volume.SetVolume(140);
    EXPECT_EQ(volume.Volume(), 100);
    volume.SetVolume(30);
    volume.SetMuted(true);
    EXPECT_EQ(RigOptions::ReadInt("CVolumeDialog::m_nVolume", -1), 30);
    EXPECT_EQ(RigOptions::ReadInt("CVolumeDialog::m_bMute", -1), 1);
    RigOptions::WriteInt("CVolumeDialog::m_nVolume", 70);
    RigOptions::WriteInt("CVolumeDialog::m_bMute", 0);
    volume.Load();  // as at the next start
    EXPECT_EQ(volume.Volume(), 70);
    EXPECT_FALSE(volume.IsMuted());
    EXPECT_GT(volume.Gain(), 0.0);
}

}  // namespace

// This binary's server: one null sink as the output and its monitor as the input.
int g_nRegisterAudioPulse = [] {
    g_pPulse = zlvtest::RegisterPrivatePulse(
        {QStringLiteral("--load=module-null-sink sink_name=zlv_audio_out sink_properties=device.description=%1").arg(kOutput),
         QStringLiteral("--load=module-remap-source master=zlv_audio_out.monitor source_name=zlv_audio_capture "
                        "source_properties=device.description=%1")
             .arg(kInput)});
    return 0;
}();
