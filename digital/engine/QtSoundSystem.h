#pragma once

// Sound devices of the machine through Qt Multimedia (PulseAudio here). Each opened
// device runs on its own thread with an event loop, as the Qt audio classes need one;
// captured audio is cut into buffers of the size asked for, and each buffer written for
// playback reports itself done once the device has taken it.

#include "digital/engine/SoundDevice.h"

namespace glyphcast {

class CQtSoundSystem : public ISoundSystem {
public:
    QStringList Inputs() override;
    QStringList Outputs() override;
    std::unique_ptr<ISoundInput> CreateInput(int nIndex) override;
    std::unique_ptr<ISoundOutput> CreateOutput(int nIndex) override;
};

}  // namespace glyphcast
