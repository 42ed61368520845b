#pragma once

// The sound-card input and output the user chose, kept by name among the settings set's
// members (section "Options", "Settings m_strSoundcardInput ....:" and
// "Settings m_strSoundcardOutput ...:"), and the devices of those names. An empty name
// stands for the system's default device; a name that no device has gives a null device.

#include <QAudioDevice>
#include <QString>
#include <QStringList>

namespace SoundcardChoice {

QString InputName();
QString OutputName();
void StoreNames(const QString& strInput, const QString& strOutput);

// The names the machine's devices offer (their descriptions), in the system's order.
QStringList InputNames();
QStringList OutputNames();

QAudioDevice FindInput(const QString& strName);
QAudioDevice FindOutput(const QString& strName);

}  // namespace SoundcardChoice
