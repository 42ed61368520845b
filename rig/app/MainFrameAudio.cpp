// The main frame's audio commands and windows: the line-in and microphone level windows
// and the volume window (created hidden at start, shown again when they were visible at
// the last close), the sound-card choice, the audio grabber pane and its browser, and the
// windows of the keyer, calendar and shortwave-database panes.

#include "rig/app/MainFrame.h"

#include "rig/app/ZelvaneApp.h"
#include "rig/audio/widgets/AudioGrabberBrowser.h"
#include "rig/audio/widgets/AudioGrabberDlg.h"
#include "rig/audio/widgets/CalendarDlg.h"
#include "rig/audio/widgets/InputDialog.h"
#include "rig/audio/widgets/SelectSoundcard.h"
#include "rig/audio/widgets/ShortwaveDatabaseDlg.h"
#include "rig/audio/widgets/VolumeDialog.h"
#include "rig/audio/widgets/WinKeyDlg.h"
#include "rig/audio/SoundcardChoice.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/Closing.h"
#include "rig/shell/RigRegisteredMessages.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The option that says whether a mixer window was visible at the last close.
const QString kMixerOutputKey = QStringLiteral("CMainFrame::m_pMixerOutput");
const QString kMixerInputKey = QStringLiteral("CMainFrame::m_pMixerInput");
const QString kMixerMicrophoneKey = QStringLiteral("CMainFrame::m_pMixerMicrophone");

void ShowRestored(QWidget* pWindow)
{
    pWindow->showNormal();
    pWindow->raise();
    pWindow->activateWindow();
}

}  // namespace

QWidget* CMainFrame::CreateAudioPaneWindow(int nPane, QWidget* pParent)
{
    switch (nPane) {
    case 148: return new CWinKeyDlg(pParent);
    case 152: return new CShortwaveDatabaseDlg(pParent);
    case 153:
        m_pAudioGrabber = new CAudioGrabberDlg(pParent);
        m_pAudioGrabber->SetBrowserOpener([this] { OpenAudioBrowser(); });
        // The window exists from the start; the shutdown treats it as opened once its
        // pane has been shown.
        if (auto* pDock = qobject_cast<QDockWidget*>(pParent)) {
            connect(pDock, &QDockWidget::visibilityChanged, this, [this](bool bVisible) {
                m_bAudioGrabberOpened = m_bAudioGrabberOpened || bVisible;
            });
        }
        return m_pAudioGrabber;
    case 154: return new CCalendarDlg(pParent);
    default: return nullptr;
    }
}

void CMainFrame::BuildAudioCommands()
{
    QMenu* pTools = MenuNamed("&Tools");
    QAction* pBrowser = pTools->addAction("Audio Browser", this, [this] {
        if (m_pAudioBrowser && m_pAudioBrowser->isVisible())
            m_pAudioBrowser->hide();
        else
            OpenAudioBrowser();
    });
    pBrowser->setObjectName("cmd33608");

    QMenu* pCards = MenuNamed("Tools/&Soundcards");
    pCards->addAction("&Select...", this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CSelectSoundcard dlg(m_pMessages, this);
        QApplication::restoreOverrideCursor();
        dlg.exec();
    })->setObjectName("cmd33356");
    pCards->addSeparator();
    struct SMixerCommand {
        int nCommand;
        const char* pszText;
    };
    for (const SMixerCommand& c : {SMixerCommand{33353, "Line-in Level"}, SMixerCommand{33354, "Microphone Level"},
                                   SMixerCommand{33355, "Volume Level"}}) {
        QAction* pAction = pCards->addAction(c.pszText, this, [this, c] { ToggleMixerWindow(c.nCommand); });
        pAction->setObjectName(QString("cmd%1").arg(c.nCommand));
        pAction->setCheckable(true);
    }
    QAction* pMute = pCards->addAction("Volume Mute", this, [this] {
        if (m_pMixerOutput)
            m_pMixerOutput->ToggleMute();
    });
    pMute->setObjectName("cmd33357");
    pMute->setCheckable(true);
    // Check marks and the mute's enabling follow the windows whenever the menu opens.
    connect(pCards, &QMenu::aboutToShow, this, [this, pCards] {
        for (QAction* pAction : pCards->actions()) {
            const QString strName = pAction->objectName();
            if (strName == "cmd33353")
                pAction->setChecked(m_pMixerInput && m_pMixerInput->isVisible());
            else if (strName == "cmd33354")
                pAction->setChecked(m_pMixerMicrophone && m_pMixerMicrophone->isVisible());
            else if (strName == "cmd33355")
                pAction->setChecked(m_pMixerOutput && m_pMixerOutput->isVisible());
            else if (strName == "cmd33357") {
                pAction->setEnabled(m_pMixerOutput != nullptr);
                pAction->setChecked(m_pMixerOutput && m_pMixerOutput->IsMuted());
            }
        }
    });

    // Settings changed: level and volume windows of another device are made again.
    AddNewSettingsStep(1, [this] { OnAudioNewSettings(); });

    // The three mixer windows exist hidden from the start; those visible at the last close
    // are shown again.
    m_pMixerOutput = new CVolumeDialog(this);
    m_pMixerInput = new CInputDialog(CInputDialog::kLineIn, this);
    m_pMixerMicrophone = new CInputDialog(CInputDialog::kMicrophone, this);
    for (const auto& [pWindow, strKey] : {std::pair<QWidget*, QString>{m_pMixerOutput, kMixerOutputKey},
                                          {m_pMixerInput, kMixerInputKey}, {m_pMixerMicrophone, kMixerMicrophoneKey}}) {
        if (RigOptions::ReadInt(strKey, 0) == 1)
            ShowRestored(pWindow);
    }
}

CInputDialog* CMainFrame::LevelWindow(int nKind) const
{
    return nKind == CInputDialog::kMicrophone ? m_pMixerMicrophone : m_pMixerInput;
}

CVolumeDialog* CMainFrame::VolumeWindow() const
{
    return m_pMixerOutput;
}

CAudioGrabberBrowser* CMainFrame::AudioBrowser() const
{
    return m_pAudioBrowser;
}

void CMainFrame::ToggleMixerWindow(int nCommand)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* pWindow = nullptr;
    if (nCommand == 33353) {
        if (!m_pMixerInput)
            m_pMixerInput = new CInputDialog(CInputDialog::kLineIn, this);
        pWindow = m_pMixerInput;
    } else if (nCommand == 33354) {
        if (!m_pMixerMicrophone)
            m_pMixerMicrophone = new CInputDialog(CInputDialog::kMicrophone, this);
        pWindow = m_pMixerMicrophone;
    } else {
        if (!m_pMixerOutput)
            m_pMixerOutput = new CVolumeDialog(this);
        pWindow = m_pMixerOutput;
    }
    if (pWindow->isVisible())
        pWindow->hide();
    else
        ShowRestored(pWindow);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::OnAudioNewSettings()
{
    const QString strInput = SoundcardChoice::InputName();
    for (QPointer<CInputDialog>* ppWindow : {&m_pMixerInput, &m_pMixerMicrophone}) {
        CInputDialog* pOld = *ppWindow;
        if (pOld && pOld->InputName() != strInput) {
            const int nKind = pOld->Kind();
            delete pOld;
            *ppWindow = new CInputDialog(nKind, this);
        }
    }
    if (m_pMixerOutput && m_pMixerOutput->OutputName() != SoundcardChoice::OutputName()) {
        delete m_pMixerOutput.data();
        m_pMixerOutput = new CVolumeDialog(this);
    }
}

void CMainFrame::OpenAudioBrowser()
{
    if (m_pAudioBrowser) {
        m_pAudioBrowser->Refresh();
    } else {
        m_pAudioBrowser = new CAudioGrabberBrowser(this);
        m_pAudioBrowser->adjustSize();
        m_pAudioBrowser->move(geometry().center() - m_pAudioBrowser->rect().center());
    }
    ShowRestored(m_pAudioBrowser);
}

void CMainFrame::StopAudioRecording(CClosing& closing)
{
    if (!m_pAudioGrabber || !m_bAudioGrabberOpened)
        return;
    closing.SetStage(3);
    CZelvaneApp::Trace("closing: Audio Grabber");
    if (m_pAudioGrabber->IsRecording())
        m_pAudioGrabber->StopButton()->click();
}

void CMainFrame::SaveMixerWindows()
{
    for (const auto& [pWindow, strKey] : {std::pair<QWidget*, QString>{m_pMixerOutput, kMixerOutputKey},
                                          {m_pMixerInput, kMixerInputKey}, {m_pMixerMicrophone, kMixerMicrophoneKey}}) {
        RigOptions::WriteInt(strKey, pWindow && pWindow->isVisible() ? 1 : 0);
        if (pWindow)
            pWindow->hide();
    }
}
