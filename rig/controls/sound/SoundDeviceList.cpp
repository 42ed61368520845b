#include "rig/controls/sound/SoundDeviceList.h"

#include "rig/controls/RigOptionStore.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

constexpr int kMaxDevices = 32;
constexpr int kShortNameLength = 31;

int32_t Find(const QStringList& astrShort, const QStringList& astrLong, const QList<int32_t>& anIds,
             const QString& strName)
{
    if (strName.isEmpty())
        return -1;
    for (qsizetype i = 0; i < anIds.size(); ++i) {
        if (astrLong.value(i) == strName || astrShort.value(i) == strName)
            return anIds.at(i);
    }
    return -1;
}

}  // namespace

void CSoundDeviceList::Enumerate()
{
    const QList<QAudioDevice> aInputs = QMediaDevices::audioInputs();
    const QList<QAudioDevice> aOutputs = QMediaDevices::audioOutputs();
    m_nWaveInputs = static_cast<unsigned>(aInputs.size());
    m_nWaveOutputs = static_cast<unsigned>(aOutputs.size());
    m_anInputIds.clear();
    m_anOutputIds.clear();
    m_astrInputNames.clear();
    m_astrOutputNames.clear();
    for (int i = 0; i < aInputs.size() && i < kMaxDevices; ++i) {
        if (aInputs.at(i).isNull())
            continue;
        m_anInputIds << i;
        m_astrInputNames << aInputs.at(i).description().left(kShortNameLength);
    }
    for (int i = 0; i < aOutputs.size() && i < kMaxDevices; ++i) {
        if (aOutputs.at(i).isNull())
            continue;
        m_anOutputIds << i;
        m_astrOutputNames << aOutputs.at(i).description().left(kShortNameLength);
    }
    EnumerateEndpoints();
    m_astrInputLongNames = MatchLongNames(m_astrInputNames, m_astrCaptureEndpoints);
    m_astrOutputLongNames = MatchLongNames(m_astrOutputNames, m_astrRenderEndpoints);
}

void CSoundDeviceList::EnumerateEndpoints()
{
    m_nCaptureEndpoints = 0;
    m_nRenderEndpoints = 0;
    m_astrCaptureEndpoints.clear();
    m_astrRenderEndpoints.clear();
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        m_astrCaptureEndpoints << (d.description().isEmpty() ? QStringLiteral("<Device name not available>") : d.description());
    for (const QAudioDevice& d : QMediaDevices::audioOutputs())
        m_astrRenderEndpoints << (d.description().isEmpty() ? QStringLiteral("<Device name not available>") : d.description());
    m_nCaptureEndpoints = static_cast<unsigned>(m_astrCaptureEndpoints.size());
    m_nRenderEndpoints = static_cast<unsigned>(m_astrRenderEndpoints.size());
}

QStringList CSoundDeviceList::MatchLongNames(const QStringList& astrShort, const QStringList& astrEndpoints)
{
    QStringList astrLong = astrShort;
    for (QString& strName : astrLong) {
        int nCount = 0;
        QString strFound;
        for (const QString& strEndpoint : astrEndpoints) {
            if (strEndpoint.contains(strName)) {
                ++nCount;
                strFound = strEndpoint;
            }
        }
        if (nCount == 1)
            strName = strFound.left(511);
    }
    return astrLong;
}

int32_t CSoundDeviceList::FindInput(const QString& strName) const
{
    return Find(m_astrInputNames, m_astrInputLongNames, m_anInputIds, strName);
}

int32_t CSoundDeviceList::FindOutput(const QString& strName) const
{
    return Find(m_astrOutputNames, m_astrOutputLongNames, m_anOutputIds, strName);
}

void StoreChosenSoundDevice(const QString& strOption, const QString& strName)
{
    RigOptions::WriteString(strOption, strName);
}

int32_t ChosenInputDevice(const CSoundDeviceList& list, const QString& strOption)
{
    return list.FindInput(RigOptions::ReadString(strOption));
}

int32_t ChosenOutputDevice(const CSoundDeviceList& list, const QString& strOption)
{
    return list.FindOutput(RigOptions::ReadString(strOption));
}
