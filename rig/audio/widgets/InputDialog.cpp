#include "rig/audio/widgets/InputDialog.h"

#include "rig/audio/LevelMeter.h"
#include "rig/audio/SoundcardChoice.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CInputDialog::CInputDialog(int nKind, QWidget* pParent)
    : QDialog(pParent), m_nKind(nKind), m_strInput(SoundcardChoice::InputName())
{
    setObjectName(nKind == kMicrophone ? "MicrophoneLevel" : "LineInLevel");
    setWindowTitle(nKind == kMicrophone ? "Microphone Level" : "Line-in Level");
    setModal(false);
    m_pMeter = new CLevelMeter(this);
    auto* pLayout = new QVBoxLayout(this);
    auto* pName = new QLabel(m_strInput.isEmpty() ? QStringLiteral("Default input") : m_strInput, this);
    pName->setObjectName("InputName");
    pLayout->addWidget(pName);
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName("LevelMeter");
    m_pBar->setRange(0, 100);
    m_pBar->setValue(0);
    m_pBar->setTextVisible(false);
    pLayout->addWidget(m_pBar);
    m_pState = new QLabel(this);
    m_pState->setObjectName("InputState");
    pLayout->addWidget(m_pState);
    connect(m_pMeter, &CLevelMeter::LevelChanged, m_pBar, &QProgressBar::setValue);
}

int CInputDialog::Level() const
{
    return m_pBar->value();
}

void CInputDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    if (!m_pMeter->IsRunning()) {
        const bool bOk = m_pMeter->Start(SoundcardChoice::FindInput(m_strInput));
        m_pState->setText(bOk ? QString() : QStringLiteral("The sound-card input is not available."));
    }
}

void CInputDialog::hideEvent(QHideEvent* pEvent)
{
    m_pMeter->Stop();
    m_pBar->setValue(0);
    QDialog::hideEvent(pEvent);
}
