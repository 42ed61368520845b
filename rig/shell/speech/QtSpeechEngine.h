#pragma once

// The speech interface over the system's text-to-speech service. Made on "VoiceThread" and
// used only there; Speak returns when the words have been spoken.

#include "rig/shell/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

class CQtSpeechEngine : public CSpeechEngine {
public:
    CQtSpeechEngine();
    ~CQtSpeechEngine() override;
    void Speak(const QString& strText) override;

    // A factory for CRigWorkerThread::SetSpeechEngineFactory; null engine when the system has
    // no speech service.
    static std::unique_ptr<CSpeechEngine> Create();

private:
    std::unique_ptr<QTextToSpeech> m_pSpeech;
};
