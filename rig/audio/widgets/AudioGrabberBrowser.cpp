#include "rig/audio/widgets/AudioGrabberBrowser.h"

#include "rig/audio/AudioRecorder.h"
#include "rig/audio/RecordingList.h"
#include "rig/audio/SoundcardChoice.h"
#include "rig/audio/WavPlayer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CAudioGrabberBrowser::CAudioGrabberBrowser(QWidget* pParent) : QDialog(pParent)
{
    setObjectName("AudioGrabberBrowser");
    setWindowTitle("Audio Browser");
    setModal(false);
    m_pPlayer = new CWavPlayer(this);
    auto* pLayout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName("RecordingList");
    m_pList->setHeaderLabels({"File", "Recorded", "Length"});
    m_pList->setRootIsDecorated(false);
    pLayout->addWidget(m_pList);
    m_pState = new QLabel(this);
    m_pState->setObjectName("BrowserState");
    m_pState->setWordWrap(true);
    pLayout->addWidget(m_pState);
    auto* pButtons = new QHBoxLayout;
    auto* pPlay = new QPushButton("Play", this);
    pPlay->setObjectName("Play");
    auto* pStop = new QPushButton("Stop", this);
    pStop->setObjectName("StopPlaying");
    auto* pRefresh = new QPushButton("Refresh", this);
    pRefresh->setObjectName("Refresh");
    pButtons->addWidget(pPlay);
    pButtons->addWidget(pStop);
    pButtons->addWidget(pRefresh);
    pLayout->addLayout(pButtons);
    connect(pPlay, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* pItem = m_pList->currentItem())
            Play(pItem->text(0));
    });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pItem) { Play(pItem->text(0)); });
    connect(pStop, &QPushButton::clicked, m_pPlayer, &CWavPlayer::Stop);
    connect(pRefresh, &QPushButton::clicked, this, &CAudioGrabberBrowser::Refresh);
    connect(m_pPlayer, &CWavPlayer::Finished, m_pState, &QLabel::clear);
    Refresh();
}

void CAudioGrabberBrowser::Refresh()
{
    m_pList->clear();
    for (const SRecording& rec : ListRecordings(CAudioRecorder::RecordingsFolder())) {
        const QString strLength = rec.dSeconds < 0 ? QStringLiteral("?") : QString::number(rec.dSeconds, 'f', 1) + " s";
        new QTreeWidgetItem(m_pList, {rec.strName, rec.dtModified.toString("yyyy-MM-dd hh:mm:ss"), strLength});
    }
    m_pList->header()->resizeSections(QHeaderView::ResizeToContents);
}

QStringList CAudioGrabberBrowser::FileNames() const
{
    QStringList astrNames;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        astrNames << m_pList->topLevelItem(i)->text(0);
    return astrNames;
}

bool CAudioGrabberBrowser::Play(const QString& strName)
{
    QString strError;
    if (!m_pPlayer->Play(CAudioRecorder::RecordingsFolder() + strName, SoundcardChoice::FindOutput(SoundcardChoice::OutputName()),
                         strError)) {
        m_pState->setText(strError);
        return false;
    }
    m_pState->setText(QString("Playing %1").arg(strName));
    return true;
}
