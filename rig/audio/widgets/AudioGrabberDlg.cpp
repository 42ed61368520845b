#include "rig/audio/widgets/AudioGrabberDlg.h"

#include "rig/audio/AudioRecorder.h"
#include "rig/audio/SoundcardChoice.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CAudioGrabberDlg::CAudioGrabberDlg(QWidget* pParent) : QWidget(pParent)
{
    setObjectName("PaneWindow153");
    setWindowTitle("Audio Grabber");
    setMinimumSize(160, 90);
    m_pRecorder = new CAudioRecorder(this);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("AudioGrabberTabs");
    auto* pPage = new QWidget(m_pTabs);
    auto* pPageLayout = new QVBoxLayout(pPage);
    auto* pButtons = new QHBoxLayout;
    m_pRecord = new QPushButton("Record", pPage);
    m_pRecord->setObjectName("Record");
    m_pStop = new QPushButton("Stop", pPage);
    m_pStop->setObjectName(QString("Button%1").arg(kStopButton));
    auto* pBrowse = new QPushButton("Browse...", pPage);
    pBrowse->setObjectName("Browse");
    pButtons->addWidget(m_pRecord);
    pButtons->addWidget(m_pStop);
    pButtons->addWidget(pBrowse);
    pPageLayout->addLayout(pButtons);
    m_pState = new QLabel(pPage);
    m_pState->setObjectName("RecorderState");
    m_pState->setWordWrap(true);
    pPageLayout->addWidget(m_pState);
    m_pTabs->addTab(pPage, "Recorder");
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTabs);
    connect(m_pRecord, &QPushButton::clicked, this, &CAudioGrabberDlg::StartRecording);
    connect(m_pStop, &QPushButton::clicked, m_pRecorder, &CAudioRecorder::Stop);
    connect(pBrowse, &QPushButton::clicked, this, [this] {
        if (m_fnOpenBrowser)
            m_fnOpenBrowser();
    });
    connect(m_pRecorder, &CAudioRecorder::RecordingChanged, this, &CAudioGrabberDlg::UpdateState);
    UpdateState();
}

bool CAudioGrabberDlg::IsRecording() const
{
    return m_pRecorder->IsRecording();
}

void CAudioGrabberDlg::StartRecording()
{
    QString strError;
    if (!m_pRecorder->Start(SoundcardChoice::FindInput(SoundcardChoice::InputName()), strError)) {
        m_pState->setText(strError);
        return;
    }
    UpdateState();
}

void CAudioGrabberDlg::UpdateState()
{
    const bool bRecording = m_pRecorder->IsRecording();
    m_pRecord->setEnabled(!bRecording);
    m_pStop->setEnabled(bRecording);
    const QString strFile = QFileInfo(m_pRecorder->FilePath()).fileName();
    if (bRecording)
        m_pState->setText(QString("Recording %1").arg(strFile));
    else if (!strFile.isEmpty())
        m_pState->setText(QString("Saved %1").arg(strFile));
}
