#pragma once

// Ogg Vorbis through vorbisfile: whole sounds decoded to 16-bit samples, and a memory-backed
// reader for streaming music.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/sound/SampleBuffer.h"

namespace Vexo
{

// Longest effect decoded in one piece: ten minutes at 48 kHz.
constexpr size_t kMaxDecodedFrames = 48000u * 600u;

// Decodes a whole file into `out` (mono or stereo). Refuses other channel counts, streams whose
// format changes midway, hard decoding errors and anything longer than `maxFrames`.
bool DecodeOgg(std::span<const uint8_t> file, SampleBuffer& out, size_t maxFrames = kMaxDecodedFrames,
               std::string* error = nullptr);

} // namespace Vexo
