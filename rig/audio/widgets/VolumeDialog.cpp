#include "rig/audio/widgets/VolumeDialog.h"

#include "rig/audio/OutputVolume.h"
#include "rig/audio/SoundcardChoice.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

CVolumeDialog::CVolumeDialog(QWidget* pParent) : QDialog(pParent), m_strOutput(SoundcardChoice::OutputName())
{
    setObjectName("VolumeLevel");
    setWindowTitle("Volume");
    setModal(false);
    COutputVolume& volume = COutputVolume::Instance();
    auto* pLayout = new QVBoxLayout(this);
    auto* pName = new QLabel(m_strOutput.isEmpty() ? QStringLiteral("Default output") : m_strOutput, this);
    pName->setObjectName("OutputName");
    pLayout->addWidget(pName);
    m_pSlider = new QSlider(Qt::Vertical, this);
    m_pSlider->setObjectName("VolumeSlider");
    m_pSlider->setRange(0, 100);
    m_pSlider->setValue(volume.Volume());
    pLayout->addWidget(m_pSlider, 0, Qt::AlignHCenter);
    m_pMute = new QCheckBox("Mute", this);
    m_pMute->setObjectName("Mute");
    m_pMute->setChecked(volume.IsMuted());
    pLayout->addWidget(m_pMute);
    connect(m_pSlider, &QSlider::valueChanged, &volume, &COutputVolume::SetVolume);
    connect(m_pMute, &QCheckBox::toggled, &volume, &COutputVolume::SetMuted);
    // Another volume window, or a new one after a settings change, moves this one too.
    connect(&volume, &COutputVolume::Changed, this, [this] {
        const COutputVolume& v = COutputVolume::Instance();
        m_pSlider->setValue(v.Volume());
        m_pMute->setChecked(v.IsMuted());
    });
}

void CVolumeDialog::ToggleMute()
{
    m_pMute->toggle();
}

bool CVolumeDialog::IsMuted() const
{
    return COutputVolume::Instance().IsMuted();
}
