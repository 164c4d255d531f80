#pragma once

// Audio output on an SDL2 audio device: float stereo at 44100 Hz, SDL converting to whatever the
// device wants. The mix runs in SDL's audio callback.

#include <memory>

#include "framework/platform/audio/AudioOutput.h"

namespace Vexo
{

class SdlAudioOutput final : public AudioOutput
{
public:
    // Opens the default device and starts it; empty when SDL has no working audio device.
    static std::shared_ptr<SdlAudioOutput> Open();

    ~SdlAudioOutput() override;

private:
    SdlAudioOutput() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device = 0; // SDL_AudioDeviceID, 0 until opened
};

} // namespace Vexo
