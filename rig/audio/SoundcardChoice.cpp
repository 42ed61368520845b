#include "rig/audio/SoundcardChoice.h"

#include "rig/controls/RigOptionStore.h"

#include <QMediaDevices>

namespace {

QString InputValueName()
{
    return RigOptions::SettingsValueName(QStringLiteral("m_strSoundcardInput"));
}

QString OutputValueName()
{
    return RigOptions::SettingsValueName(QStringLiteral("m_strSoundcardOutput"));
}

QStringList Names(const QList<QAudioDevice>& aDevices)
{
    QStringList astrNames;
    for (const QAudioDevice& device : aDevices)
        astrNames << device.description();
    return astrNames;
}

QAudioDevice Find(const QList<QAudioDevice>& aDevices, const QAudioDevice& defaultDevice, const QString& strName)
{
    if (strName.isEmpty())
        return defaultDevice;
    for (const QAudioDevice& device : aDevices) {
        if (device.description() == strName)
            return device;
    }
    return {};
}

}  // namespace

namespace SoundcardChoice {

QString InputName()
{
    return RigOptions::ReadString(InputValueName());
}

QString OutputName()
{
    return RigOptions::ReadString(OutputValueName());
}

void StoreNames(const QString& strInput, const QString& strOutput)
{
    RigOptions::WriteString(InputValueName(), strInput);
    RigOptions::WriteString(OutputValueName(), strOutput);
}

QStringList InputNames()
{
    return Names(QMediaDevices::audioInputs());
}

QStringList OutputNames()
{
    return Names(QMediaDevices::audioOutputs());
}

QAudioDevice FindInput(const QString& strName)
{
    return Find(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), strName);
}

QAudioDevice FindOutput(const QString& strName)
{
    return Find(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), strName);
}

}  // namespace SoundcardChoice
