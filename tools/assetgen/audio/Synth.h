// Renders a SoundPatch to mono samples at kSampleRate. Speech layers get their samples
// from a caller-supplied source so that the synthesiser itself needs no speech engine.
#pragma once

#include "tools/assetgen/audio/SoundPatch.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::audio
{

// Fills `out` with the layer's text spoken at kSampleRate; false with a message on failure.
using SpeechSource =
    std::function<bool(const LayerPatch& layer, std::vector<float>& out, std::string& error)>;

struct LevelStats
{
    double peak = 0.0;       // largest magnitude
    double loudestRms = 0.0; // RMS of the loudest 50 ms window
    double rms = 0.0;        // RMS over the whole sound
};

LevelStats MeasureLevels(const std::vector<float>& samples);

// Renders and normalises one sound. Returns false with a message when a layer cannot be
// rendered (a speech layer without a source, a layer whose length cannot be known).
bool RenderSound(const SoundPatch& patch, const SpeechSource& speech, std::vector<float>& out,
                 std::string& error);

} // namespace assetgen::audio
