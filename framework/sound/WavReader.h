#pragma once

// RIFF WAVE files: the reader for ".wav" sounds and for the decoded "cached_" copies, and the
// writer of those copies.
//
// A cached copy carries a "dep " chunk naming the file it was decoded from and that file's
// modification time (nanoseconds since the epoch, 8 bytes little-endian); the reader refuses the
// file when the source has changed since.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/sound/SampleBuffer.h"

namespace Vexo
{

struct WavDependency
{
    std::string name;  // program path of the source, e.g. "sounds\boom.ogg"
    uint64_t time = 0; // its modification time when the copy was made
};

// True when a "dep " chunk still matches its source (the reader's caller decides how to look).
using DependencyCheck = std::function<bool(const WavDependency&)>;

// Reads PCM data (8 or 16 bits, mono or stereo) into `out`. Fails on anything else, on a
// truncated or empty data chunk, or when `isFresh` rejects the "dep " chunk; `error` then says
// why. Without a check, "dep " chunks are accepted.
bool ReadWav(std::span<const uint8_t> file, SampleBuffer& out, const DependencyCheck& isFresh,
             std::string* error = nullptr);

// A complete cached copy: "fmt " (16-bit PCM), "dep " and "data".
std::vector<uint8_t> WriteCachedWav(const SampleBuffer& sound, const WavDependency& source);

} // namespace Vexo
