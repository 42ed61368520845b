#include "rig/audio/OutputVolume.h"

#include "rig/controls/RigOptionStore.h"

#include <QAudio>
#include <algorithm>

namespace {
const QString kVolumeKey = QStringLiteral("CVolumeDialog::m_nVolume");
const QString kMuteKey = QStringLiteral("CVolumeDialog::m_bMute");
}  // namespace

COutputVolume& COutputVolume::Instance()
{
    static COutputVolume volume;
    return volume;
}

COutputVolume::COutputVolume()
{
    Load();
}

void COutputVolume::Load()
{
    m_nVolume = std::clamp(RigOptions::ReadInt(kVolumeKey, 100), 0, 100);
    m_bMute = RigOptions::ReadInt(kMuteKey, 0) != 0;
    emit Changed();
}

void COutputVolume::SetVolume(int nVolume)
{
    nVolume = std::clamp(nVolume, 0, 100);
    if (nVolume == m_nVolume)
        return;
    m_nVolume = nVolume;
    RigOptions::WriteInt(kVolumeKey, m_nVolume);
    emit Changed();
}

void COutputVolume::SetMuted(bool bMute)
{
    if (bMute == m_bMute)
        return;
    m_bMute = bMute;
    RigOptions::WriteInt(kMuteKey, m_bMute ? 1 : 0);
    emit Changed();
}

double COutputVolume::Gain() const
{
    if (m_bMute)
        return 0.0;
    // The slider is logarithmic to the ear, as a mixer's is.
    return QAudio::convertVolume(m_nVolume / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
}
