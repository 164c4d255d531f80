#pragma once

// Sun/NeXT ".au" sounds: 8-bit mu-law, 8-bit and 16-bit linear PCM, mono or stereo.

#include <cstdint>
#include <span>
#include <string>

#include "framework/sound/SampleBuffer.h"

namespace Vexo
{

// Decodes a whole file into 16-bit samples; false (with `error` set) for anything else.
bool DecodeAu(std::span<const uint8_t> file, SampleBuffer& out, std::string* error = nullptr);

// One G.711 mu-law byte as a 16-bit sample (0xFF and 0x7F are 0, 0x00 is -32124, 0x80 is 32124).
int16_t MuLawToLinear(uint8_t code);

} // namespace Vexo
