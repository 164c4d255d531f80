#pragma once

// An audio output with no device: nothing plays until the owner pulls frames, which are mixed on
// the caller's thread exactly as a device would hear them. Tests and benchmarks listen through it.

#include <vector>

#include "framework/platform/audio/AudioOutput.h"

namespace Vexo
{

class HeadlessAudioOutput final : public AudioOutput
{
public:
    HeadlessAudioOutput() = default;

    // Mixes the next `frames` stereo frames into `stereo` (2 x frames floats, left then right).
    void Pull(float* stereo, int frames) { Render(stereo, frames); }

    // The same into a new vector.
    std::vector<float> Pull(int frames)
    {
        std::vector<float> stereo(static_cast<size_t>(frames) * kAudioChannels);
        Render(stereo.data(), frames);
        return stereo;
    }
};

} // namespace Vexo
