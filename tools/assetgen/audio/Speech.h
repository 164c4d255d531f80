// Speech for the voice lines through the espeak-ng library. One engine per process at a
// time: espeak-ng keeps global state, so the engine is created once per generation run.
#pragma once

#include "tools/assetgen/audio/SoundPatch.h"

#include <string>
#include <vector>

namespace assetgen::audio
{

class SpeechEngine
{
public:
    SpeechEngine();
    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    bool IsReady() const { return nativeRate > 0; }

    // Speaks the layer's text with its voice, rate, pitch and range; the result is
    // resampled to kSampleRate and scaled to -1..1.
    bool Speak(const LayerPatch& layer, std::vector<float>& out, std::string& error);

private:
    int nativeRate = 0; // the engine's own output rate, 0 when it could not start
};

} // namespace assetgen::audio
