// The audio windows on a private PulseAudio server (a null sink as the output, its
// monitor as the input): the sound-card choice stores both names and tells the frame,
// the level window shows what is played, the volume window moves the output volume and
// its mute, the audio grabber records until its stop button and its browser lists and
// plays the recordings, and the keyer pane shows and follows the keyer's speed.
#include "rig/audio/AudioRecorder.h"
#include "rig/audio/OutputVolume.h"
#include "rig/audio/SoundcardChoice.h"
#include "rig/audio/WavFile.h"
#include "rig/audio/WavPlayer.h"
#include "rig/audio/tests/ToneFile.h"
#include "rig/audio/WinKeyLink.h"
#include "rig/audio/widgets/AudioGrabberBrowser.h"
#include "rig/audio/widgets/AudioGrabberDlg.h"
#include "rig/audio/widgets/InputDialog.h"
#include "rig/audio/widgets/SelectSoundcard.h"
#include "rig/audio/widgets/VolumeDialog.h"
#include "rig/audio/widgets/WinKeyDlg.h"
#include "rig/cat/RigOptions.h"
#include "rig/controls/FileFunctions.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "rig/shell/WinKeyState.h"
#include "station/core/RegisteredMessage.h"

#include "testsupport/PrivatePulse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString kOutput = QStringLiteral("ZlvWindowsOut");
const QString kInput = QStringLiteral("ZlvWindowsCapture");

zlvtest::CPrivatePulse* g_pPulse = nullptr;

QString ToneFile(const QTemporaryDir& dir, int nMs)
{
    return zlvtest::WriteToneFile(dir, "tone.wav", 700.0, 16000.0 / 32767.0, nMs);
}

class AudioWindows : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady) << "no PulseAudio server could be started";
        SetRigDataFolder(m_dataDir.path());
        COutputVolume::Instance().SetMuted(false);
        COutputVolume::Instance().SetVolume(100);
    }
    void TearDown() override { SetRigDataFolder(QString()); }
    QTemporaryDir m_dataDir;
    QTemporaryDir m_toneDir;
};

TEST_F(AudioWindows, TheSoundcardChoiceStoresBothNamesAndTellsTheFrame)
{
    int nNewSettings = 0;
    CRegisteredMessageReceiver frame;
    frame.SetHandler(RigMessage::nMsgNewSettings, [&nNewSettings](const CRegisteredMessageEvent&) {
        ++nNewSettings;
        return intptr_t(0);
    });
    SoundcardChoice::StoreNames("Card that was unplugged", QString());
    {
        CSelectSoundcard dlg(&frame);
        auto* pInput = dlg.findChild<QComboBox*>("InputCombo");
        auto* pOutput = dlg.findChild<QComboBox*>("OutputCombo");
        // The stored input that is absent now stays chosen; the default output is chosen.
        EXPECT_EQ(pInput->currentText(), "Card that was unplugged (not present)");
        EXPECT_EQ(pOutput->currentText(), "Default");
        ASSERT_GE(pInput->findText(kInput), 0);
        ASSERT_GE(pOutput->findText(kOutput), 0);
        pInput->setCurrentIndex(pInput->findText(kInput));
        pOutput->setCurrentIndex(pOutput->findText(kOutput));
        dlg.reject();
    }
    EXPECT_EQ(SoundcardChoice::InputName(), "Card that was unplugged");
    EXPECT_EQ(nNewSettings, 0);
    CSelectSoundcard dlg(&frame);
    auto* pInput = dlg.findChild<QComboBox*>("InputCombo");
    auto* pOutput = dlg.findChild<QComboBox*>("OutputCombo");
    pInput->setCurrentIndex(pInput->findText(kInput));
    pOutput->setCurrentIndex(pOutput->findText(kOutput));
    dlg.accept();
    EXPECT_EQ(SoundcardChoice::InputName(), kInput);
    EXPECT_EQ(SoundcardChoice::OutputName(), kOutput);
    EXPECT_EQ(nNewSettings, 1);
}

TEST_F(AudioWindows, TheLevelWindowShowsWhatIsPlayedOnItsInput)
{
    SoundcardChoice::StoreNames(kInput, kOutput);
    CInputDialog lineIn(CInputDialog::kLineIn);
    EXPECT_EQ(lineIn.windowTitle(), "Line-in Level");
    EXPECT_EQ(lineIn.InputName(), kInput);
    lineIn.show();
    CWavPlayer player;
    QString strError;
    // Long enough for an input that takes a while to start; the test goes on once heard.
    ASSERT_TRUE(player.Play(ToneFile(m_toneDir, 10000), SoundcardChoice::FindOutput(kOutput), strError));
    EXPECT_TRUE(QTest::qWaitFor([&lineIn] { return lineIn.Level() >= 35; }, 9000)) << lineIn.Level();
    lineIn.hide();
    EXPECT_EQ(lineIn.Level(), 0);

    // A window of an input that is not there says so.
    SoundcardChoice::StoreNames("Card that was unplugged", kOutput);
    CInputDialog microphone(CInputDialog::kMicrophone);
    EXPECT_EQ(microphone.windowTitle(), "Microphone Level");
    microphone.show();
    EXPECT_EQ(microphone.findChild<QLabel*>("InputState")->text(), "The sound-card input is not available.");
}

TEST_F(AudioWindows, TheVolumeWindowMovesTheOutputVolumeAndItsMute)
{
    SoundcardChoice::StoreNames(kInput, kOutput);
    CVolumeDialog volume;
    EXPECT_EQ(volume.OutputName(), kOutput);
    auto* pSlider = volume.findChild<QSlider*>("VolumeSlider");
    auto* pMute = volume.findChild<QCheckBox*>("Mute");
    pSlider->setValue(40);
    EXPECT_EQ(COutputVolume::Instance().Volume(), 40);
    EXPECT_FALSE(volume.IsMuted());
    volume.ToggleMute();
    EXPECT_TRUE(volume.IsMuted());
    EXPECT_TRUE(pMute->isChecked());
    EXPECT_EQ(COutputVolume::Instance().Gain(), 0.0);
    volume.ToggleMute();
    EXPECT_FALSE(COutputVolume::Instance().IsMuted());
    // A second window (made after a settings change) shows the same state.
    COutputVolume::Instance().SetVolume(65);
    CVolumeDialog second;
    EXPECT_EQ(second.findChild<QSlider*>("VolumeSlider")->value(), 65);
    EXPECT_EQ(pSlider->value(), 65);
}

TEST_F(AudioWindows, TheGrabberRecordsUntilItsStopButtonAndTheBrowserPlaysTheFile)
{
    SoundcardChoice::StoreNames(kInput, kOutput);
    CAudioGrabberDlg grabber;
    int nOpened = 0;
    grabber.SetBrowserOpener([&nOpened] { ++nOpened; });
    auto* pRecord = grabber.findChild<QPushButton*>("Record");
    QPushButton* pStop = grabber.StopButton();
    EXPECT_EQ(pStop->objectName(), "Button1136");
    EXPECT_FALSE(pStop->isEnabled());
    pRecord->click();
    ASSERT_TRUE(grabber.IsRecording()) << grabber.findChild<QLabel*>("RecorderState")->text().toStdString();
    EXPECT_FALSE(pRecord->isEnabled());
    CWavPlayer player;
    QString strError;
    ASSERT_TRUE(player.Play(ToneFile(m_toneDir, 600), SoundcardChoice::FindOutput(kOutput), strError));
    // The recording grows on the disk while it runs (the input may take a moment to start).
    const QString strPath = grabber.Recorder().FilePath();
    EXPECT_TRUE(QTest::qWaitFor([&strPath] { return QFileInfo(strPath).size() > 44 + 9600; }, 8000))
        << QFileInfo(strPath).size();
    pStop->click();
    EXPECT_FALSE(grabber.IsRecording());
    EXPECT_TRUE(pRecord->isEnabled());
    const QString strFile = QFileInfo(grabber.Recorder().FilePath()).fileName();
    EXPECT_EQ(grabber.findChild<QLabel*>("RecorderState")->text(), "Saved " + strFile);
    grabber.findChild<QPushButton*>("Browse")->click();
    EXPECT_EQ(nOpened, 1);

    CAudioGrabberBrowser browser;
    ASSERT_EQ(browser.FileNames(), QStringList{strFile});
    EXPECT_TRUE(browser.Play(strFile));
    EXPECT_TRUE(browser.Player().IsPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&browser] { return !browser.Player().IsPlaying(); }, 5000));

    // A file that went away is reported; a refresh shows what is there now.
    QFile::remove(CAudioRecorder::RecordingsFolder() + strFile);
    EXPECT_FALSE(browser.Play(strFile));
    EXPECT_TRUE(browser.findChild<QLabel*>("BrowserState")->text().contains(strFile));
    browser.Refresh();
    EXPECT_TRUE(browser.FileNames().isEmpty());

    // Recording from an input that is not there says so and leaves the grabber idle.
    SoundcardChoice::StoreNames("Card that was unplugged", kOutput);
    pRecord->click();
    EXPECT_FALSE(grabber.IsRecording());
    EXPECT_EQ(grabber.findChild<QLabel*>("RecorderState")->text(), "The sound-card input is not available.");
}

TEST_F(AudioWindows, TheKeyerPaneShowsAndFollowsTheKeyersSpeed)
{
    WriteRigOptionInt("WinKeyState::m_nKeyerMin", 8);
    WriteRigOptionInt("WinKeyState::m_nKeyerMax", 45);
    WriteRigOptionInt("WinKeyState::m_bySpeed", 22);
    CWinKeyDlg keyer;
    QSlider* pSpeed = keyer.SpeedControl();
    EXPECT_EQ(pSpeed->minimum(), 8);
    EXPECT_EQ(pSpeed->maximum(), 45);
    EXPECT_EQ(pSpeed->value(), 22);
    EXPECT_EQ(keyer.SpeedText(), "22 wpm");
    EXPECT_EQ(GetWinKeyState().m_pKeyerWnd.data(), &keyer.Link());
    // The speeds page moved the range; the pot reported its position.
    QCoreApplication::postEvent(&keyer.Link(), new CWinKeyEvent(CWinKeyEvent::SpeedRange, 15, 30));
    QCoreApplication::postEvent(&keyer.Link(), new CWinKeyEvent(CWinKeyEvent::ByteRead, 0x80 | 9));
    EXPECT_TRUE(QTest::qWaitFor([pSpeed] { return pSpeed->minimum() == 15; }, 2000));
    EXPECT_EQ(pSpeed->maximum(), 30);
    EXPECT_TRUE(QTest::qWaitFor([&keyer] { return keyer.SpeedText() == "19 wpm"; }, 2000));  // lower pot limit 10 + 9
    EXPECT_EQ(pSpeed->value(), 19);
    // The user's move is the keyer's new speed.
    pSpeed->setValue(25);
    EXPECT_EQ(GetWinKeyState().m_bySpeed, 25);
    EXPECT_EQ(keyer.SpeedText(), "25 wpm");
}

}  // namespace

int g_nRegisterWindowsPulse = [] {
    g_pPulse = zlvtest::RegisterPrivatePulse(
        {QStringLiteral("--load=module-null-sink sink_name=zlv_windows_out sink_properties=device.description=%1").arg(kOutput),
         QStringLiteral("--load=module-remap-source master=zlv_windows_out.monitor source_name=zlv_windows_capture "
                        "source_properties=device.description=%1")
             .arg(kInput)});
    return 0;
}();
