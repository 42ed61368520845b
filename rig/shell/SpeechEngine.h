#pragma once

// The one speech interface of the rig program: "VoiceThread" speaks through it. The program
// installs the text-to-speech backend (rig/shell/speech); tests install a recording one.

#include <QString>
#include <functional>
#include <memory>

class CSpeechEngine {
public:
    virtual ~CSpeechEngine() = default;
    // Speaks the words and returns when they have been spoken (or could not be).
    virtual void Speak(const QString& strText) = 0;
};

// Makes the engine on the worker's thread when the first speech packet arrives; may return
// null, and then speech packets do nothing.
using SpeechEngineFactory = std::function<std::unique_ptr<CSpeechEngine>()>;
