#pragma once

// The machine's sound input and output devices for the sound-card selection and its
// settings. The device number of a list is its position in the system's device list;
// the short name is the device's name cut to 31 characters (the width the classic device
// interface gives), the long name the full name where the short one matches exactly one
// endpoint name. A chosen device is kept by name, so it is found again when the numbers
// change.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CSoundDeviceList {
public:
    // Refills every member from the system's devices.
    void Enumerate();
    // Refills the endpoint names (the devices' full names).
    void EnumerateEndpoints();
    // Sets the long names from the short names and the endpoint names: a short name
    // contained (case-sensitively) in exactly one endpoint name takes that name.
    static QStringList MatchLongNames(const QStringList& astrShort, const QStringList& astrEndpoints);

    // The device number of the input / output with that name (short or long name), -1
    // when there is none.
    int32_t FindInput(const QString& strName) const;
    int32_t FindOutput(const QString& strName) const;

    QStringList m_astrInputNames;
    QStringList m_astrOutputNames;
    QStringList m_astrInputLongNames;
    QStringList m_astrOutputLongNames;
    QList<int32_t> m_anInputIds;
    QList<int32_t> m_anOutputIds;
    unsigned m_nWaveInputs = 0;
    unsigned m_nWaveOutputs = 0;
    unsigned m_nCaptureEndpoints = 0;
    unsigned m_nRenderEndpoints = 0;
    QStringList m_astrCaptureEndpoints;
    QStringList m_astrRenderEndpoints;
};

// The chosen device of a setting, kept by name in section "Options" (strOption). Reading
// gives the device's current number in the list, or -1 when it is not there.
void StoreChosenSoundDevice(const QString& strOption, const QString& strName);
int32_t ChosenInputDevice(const CSoundDeviceList& list, const QString& strOption);
int32_t ChosenOutputDevice(const CSoundDeviceList& list, const QString& strOption);
