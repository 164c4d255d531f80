// Speech for the voice lines through the Flite library and the voices Debian builds into it:
// the statistical (clustergen) voices "rms", "awb" and "slt", whose pitch and timing are
// predicted from recorded speech, and the diphone voice "kal16" for the satellite's machine
// chatter. One engine per process at a time: Flite keeps its voices in global state.
#pragma once

#include "tools/assetgen/audio/SoundPatch.h"

#include <memory>
#include <string>
#include <string_view>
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

    // The voices a layer may name.
    static bool HasVoice(std::string_view name);

    // Speaks the layer's text with its voice, pace and pitch; the result is trimmed of the
    // silence the synthesiser leaves at both ends, resampled to kSampleRate (shifted by the
    // layer's `shift`) and scaled to -1..1.
    bool Speak(const LayerPatch& layer, std::vector<float>& out, std::string& error);

private:
    struct Voices;
    std::unique_ptr<Voices> voices; // registered on first use, released with the engine
};

} // namespace assetgen::audio
