// Turns a song text into a tracker module: every instrument's patch is rendered by the
// synthesiser into a sample, tuned so that "c4" plays middle C, and the module written.
#pragma once

#include "tools/assetgen/audio/Song.h"
#include "tools/assetgen/audio/XmWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::audio
{

// Reads a source file below content/music/ as text.
using SourceReader = std::function<bool(const std::string& relative, std::string& text)>;

// Renders one instrument patch into a sample: an exact loop for sustained instruments,
// a one-shot otherwise.
bool RenderInstrument(const std::string& patchText, SampleData& sample, std::string& error);

bool BuildModule(const Song& song, const SourceReader& read, std::vector<uint8_t>& module,
                 std::string& error);

// Plays a module once from `startOrder` until it ends or jumps back to where it has been
// (the end of a looping section) and returns interleaved stereo at kSampleRate, at most
// `maxSeconds` long.
bool RenderModuleOnce(const std::vector<uint8_t>& module, double maxSeconds, std::vector<float>& stereo,
                      std::string& error, int startOrder = 0);

} // namespace assetgen::audio
