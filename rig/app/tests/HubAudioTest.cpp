// The hub's audio commands on a private PulseAudio server: the level and volume windows
// toggled from the "Soundcards" menu and shown again at the next start when they were
// open at the close, the volume window's mute, windows of another device made again when
// the settings change, the audio grabber's recording ended and completed by the
// shutdown, the audio browser, and the keyer, calendar and shortwave panes.

#include "rig/app/MainFrame.h"
#include "rig/app/ZelvaneApp.h"
#include "rig/app/tests/ConnectDialogAnswers.h"
#include "rig/app/tests/HubTestBase.h"
#include "rig/audio/AudioRecorder.h"
#include "rig/audio/OutputVolume.h"
#include "rig/audio/RecordingList.h"
#include "rig/audio/SoundcardChoice.h"
#include "rig/audio/WavFile.h"
#include "rig/audio/widgets/AudioGrabberBrowser.h"
#include "rig/audio/widgets/AudioGrabberDlg.h"
#include "rig/audio/widgets/CalendarDlg.h"
#include "rig/audio/widgets/InputDialog.h"
#include "rig/audio/widgets/SelectSoundcard.h"
#include "rig/audio/widgets/ShortwaveDatabaseDlg.h"
#include "rig/audio/widgets/VolumeDialog.h"
#include "rig/audio/widgets/WinKeyDlg.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/shell/IpServerSettings.h"
#include "rig/shell/RigRegisteredMessages.h"
#include "testsupport/FreePort.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/PrivatePulse.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QString kInput = QStringLiteral("ZlvHubCapture");
const QString kOutput = QStringLiteral("ZlvHubOut");

class HubAudio : public CHubTestBase {
protected:
    void SetUp() override
    {
        m_pulse.SetUp();
        ASSERT_TRUE(m_pulse.m_bReady) << "no PulseAudio server could be started";
        SoundcardChoice::StoreNames(kInput, kOutput);
        Start();
    }
    void TearDown() override
    {
        Stop();
        m_pulse.TearDown();
    }
    void Start() { StartHub(); }
    void Stop() { StopHub(); }
    // The menu holding the command, as the user opens it (check marks and enabling are
    // brought up to date then).
    void OpenMenuOf(QAction* pAction)
    {
        for (QMenu* pMenu : m_pFrame->findChildren<QMenu*>()) {
            if (pMenu->actions().contains(pAction))
                emit pMenu->aboutToShow();
        }
    }

    zlvtest::CPrivatePulse m_pulse{
        {QStringLiteral("--load=module-null-sink sink_name=zlv_hub_out sink_properties=device.description=%1").arg(kOutput),
         QStringLiteral("--load=module-remap-source master=zlv_hub_out.monitor source_name=zlv_hub_capture "
                        "source_properties=device.description=%1")
             .arg(kInput)}};
};

}  // namespace

TEST_F(HubAudio, LevelWindowsToggleAndThoseOpenAtTheCloseComeBackAtTheNextStart)
{
    m_pFrame->show();
    // The three windows exist hidden from the start.
    ASSERT_NE(m_pFrame->VolumeWindow(), nullptr);
    ASSERT_NE(m_pFrame->LevelWindow(0), nullptr);
    ASSERT_NE(m_pFrame->LevelWindow(1), nullptr);
    struct Case {
        int nCommand;
        QWidget* pWindow;
    };
    for (const Case& c : {Case{33353, m_pFrame->LevelWindow(0)}, Case{33354, m_pFrame->LevelWindow(1)},
                          Case{33355, m_pFrame->VolumeWindow()}}) {
        QAction* pCommand = Command(c.nCommand);
        ASSERT_NE(pCommand, nullptr) << c.nCommand;
        EXPECT_FALSE(c.pWindow->isVisible()) << c.nCommand;
        pCommand->trigger();
        EXPECT_TRUE(c.pWindow->isVisible()) << c.nCommand;
        OpenMenuOf(pCommand);
        EXPECT_TRUE(pCommand->isChecked()) << c.nCommand;
        pCommand->trigger();
        EXPECT_FALSE(c.pWindow->isVisible()) << c.nCommand;
        OpenMenuOf(pCommand);
        EXPECT_FALSE(pCommand->isChecked()) << c.nCommand;
    }
    EXPECT_EQ(m_pFrame->LevelWindow(0)->windowTitle(), "Line-in Level");
    EXPECT_EQ(m_pFrame->LevelWindow(1)->windowTitle(), "Microphone Level");

    // The mute works while the volume window exists, which it does from the start.
    QAction* pMute = Command(33357);
    OpenMenuOf(pMute);
    EXPECT_TRUE(pMute->isEnabled());
    EXPECT_FALSE(pMute->isChecked());
    pMute->trigger();
    OpenMenuOf(pMute);
    EXPECT_TRUE(pMute->isChecked());
    EXPECT_TRUE(COutputVolume::Instance().IsMuted());
    pMute->trigger();
    EXPECT_FALSE(COutputVolume::Instance().IsMuted());

    // The line-in level window open at the close comes back; the others stay hidden.
    Command(33353)->trigger();
    Stop();
    EXPECT_EQ(RigOptions::ReadInt("CMainFrame::m_pMixerInput", -1), 1);
    EXPECT_EQ(RigOptions::ReadInt("CMainFrame::m_pMixerMicrophone", -1), 0);
    EXPECT_EQ(RigOptions::ReadInt("CMainFrame::m_pMixerOutput", -1), 0);
    Start();
    EXPECT_TRUE(m_pFrame->LevelWindow(0)->isVisible());
    EXPECT_FALSE(m_pFrame->LevelWindow(1)->isVisible());
    EXPECT_FALSE(m_pFrame->VolumeWindow()->isVisible());
}

TEST_F(HubAudio, ANewSoundcardChoiceMakesTheWindowsOfAnotherDeviceAgain)
{
    m_pFrame->show();
    // Watched by weak pointers: a window made again may take the old one's address.
    QPointer<CInputDialog> pLineIn = m_pFrame->LevelWindow(0);
    QPointer<CInputDialog> pMicrophone = m_pFrame->LevelWindow(1);
    QPointer<CVolumeDialog> pVolume = m_pFrame->VolumeWindow();
    ASSERT_EQ(pLineIn->InputName(), kInput);
    // The user picks the default input and keeps the output.
    zlvtest::OnNextModal<CSelectSoundcard>([](CSelectSoundcard* pDlg) {
        pDlg->findChild<QComboBox*>("InputCombo")->setCurrentIndex(0);
        pDlg->accept();
    });
    Command(33356)->trigger();
    EXPECT_EQ(SoundcardChoice::InputName(), QString());
    EXPECT_EQ(SoundcardChoice::OutputName(), kOutput);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pLineIn.isNull(); }, 2000));
    EXPECT_TRUE(pMicrophone.isNull());
    ASSERT_NE(m_pFrame->LevelWindow(0), nullptr);
    ASSERT_NE(m_pFrame->LevelWindow(1), nullptr);
    EXPECT_EQ(m_pFrame->LevelWindow(0)->InputName(), QString());
    EXPECT_EQ(m_pFrame->LevelWindow(1)->Kind(), CInputDialog::kMicrophone);
    EXPECT_FALSE(m_pFrame->LevelWindow(0)->isVisible());
    EXPECT_FALSE(pVolume.isNull());  // same output, same window
    EXPECT_EQ(m_pFrame->VolumeWindow(), pVolume.data());
    // The made-again windows answer their commands.
    Command(33354)->trigger();
    EXPECT_TRUE(m_pFrame->LevelWindow(1)->isVisible());
}

TEST_F(HubAudio, TheShutdownEndsARecordingWithACompleteFileAndTheBrowserListsIt)
{
    m_pFrame->show();
    m_pFrame->findChild<QAction*>("OpenPane153")->trigger();
    QDockWidget* pPane = m_pFrame->Pane(153);
    ASSERT_TRUE(QTest::qWaitFor([pPane] { return pPane->isVisible(); }, 2000));
    CAudioGrabberDlg* pGrabber = m_pFrame->AudioGrabber();
    ASSERT_EQ(pPane->widget(), pGrabber);
    pGrabber->findChild<QPushButton*>("Record")->click();
    ASSERT_TRUE(pGrabber->IsRecording());
    QTest::qWait(300);
    const QString strPath = pGrabber->Recorder().FilePath();

    // "Browse..." opens the browser, which lists the running recording.
    pGrabber->findChild<QPushButton*>("Browse")->click();
    CAudioGrabberBrowser* pBrowser = m_pFrame->AudioBrowser();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_TRUE(pBrowser->isVisible());
    EXPECT_EQ(pBrowser->FileNames(), QStringList{QFileInfo(strPath).fileName()});
    // The command toggles it.
    Command(33608)->trigger();
    EXPECT_FALSE(pBrowser->isVisible());
    Command(33608)->trigger();
    EXPECT_TRUE(pBrowser->isVisible());

    Stop();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray abyFile = file.readAll();
    ASSERT_GE(abyFile.size(), 44);
    // The header holds the real sizes (a recording still running has all ones there):
    // the recording was ended and its file completed.
    EXPECT_EQ(qFromLittleEndian<quint32>(abyFile.constData() + 40), quint32(abyFile.size() - 44));
    EXPECT_EQ(qFromLittleEndian<quint32>(abyFile.constData() + 4), quint32(abyFile.size() - 8));
}

TEST_F(HubAudio, KeyerCalendarAndShortwavePanesHoldTheirWindows)
{
    m_pFrame->show();
    auto* pKeyer = qobject_cast<CWinKeyDlg*>(m_pFrame->Pane(148)->widget());
    ASSERT_NE(pKeyer, nullptr);
    EXPECT_EQ(pKeyer->SpeedText(), "12 wpm");
    auto* pCalendar = qobject_cast<CCalendarDlg*>(m_pFrame->Pane(154)->widget());
    ASSERT_NE(pCalendar, nullptr);
    auto* pShortwave = qobject_cast<CShortwaveDatabaseDlg*>(m_pFrame->Pane(152)->widget());
    ASSERT_NE(pShortwave, nullptr);
    EXPECT_EQ(pShortwave->Stations()->topLevelItemCount(), 0);
    EXPECT_EQ(pShortwave->Stations()->columnCount(), CShortwaveDatabaseDlg::Columns().size());
    m_pFrame->findChild<QAction*>("OpenPane154")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([pCalendar] { return pCalendar->isVisible(); }, 2000));
    // Closing with the keyer's port never opened still ends cleanly.
    Stop();
}
