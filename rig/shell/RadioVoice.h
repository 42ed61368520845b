#pragma once

// A radio view's spoken announcements: the frequency and mode when they change, the frequency
// on a command, tooltips when asked. An announcement equal to the previous one is dropped; the
// words go to "VoiceThread" as a speech packet, so the caller never waits for the speech.

#include <QString>
#include <cstdint>
#include <functional>

class CRigWorkerThread;

// The spoken form of a frequency: "No frequency" for 0; below 1 MHz in kilohertz
// ("475 kilohertz", "7 point 5  kilohertz"), else in megahertz ("14 point 0 7 4  megahertz").
QString SpokenFrequency(uint32_t nHz);

class CRadioVoice {
public:
    // fnEnabled tells whether the user has speech on (read at every announcement).
    CRadioVoice(CRigWorkerThread& voiceThread, std::function<bool()> fnEnabled);
    virtual ~CRadioVoice() = default;

    // Announces a text unless it repeats the previous one (remembered even while speech is off).
    void Speak(const QString& strText);
    // Announces "<frequency>, <mode>".
    void SpeakFrequencyAndMode(uint32_t nHz, int nModeCode);

private:
    CRigWorkerThread& m_voiceThread;
    std::function<bool()> m_fnEnabled;
    QString m_strLast;
};
