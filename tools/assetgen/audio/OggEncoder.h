// Ogg Vorbis encoding of rendered samples (libvorbisenc), deterministic for equal input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio
{

// `interleaved` holds channels x frames samples in -1..1. `serial` names the logical
// stream; a fixed value keeps the output byte-identical between runs.
bool EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate, float quality,
                     uint32_t serial, std::vector<uint8_t>& out, std::string& error);

// Decodes a whole Ogg Vorbis file held in memory (vorbisfile), for checks.
bool DecodeOggVorbis(const std::vector<uint8_t>& data, std::vector<float>& interleaved, int& channels,
                     int& sampleRate, std::string& error);

} // namespace assetgen::audio
