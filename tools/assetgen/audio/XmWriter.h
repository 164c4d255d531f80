// Writes a Song as an Extended Module (the FastTracker 2 ".xm" layout, version 1.04) with
// 16-bit delta-coded samples. The sections become one order list: each section's first
// pattern sets its speed and tempo, its last jumps to its loop order.
#pragma once

#include "tools/assetgen/audio/Song.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio
{

struct SampleData
{
    std::vector<int16_t> pcm;
    bool loop = false;    // the whole sample loops
    int relativeNote = 0; // semitones added to every note
    int finetune = 0;     // 1/128 semitone, -128..127
};

// Tuning for a sample recorded at kSampleRate whose content sounds at `rootHz` when it
// should play as middle C ("c4").
void TuneSample(double rootHz, SampleData& sample);

// `samples` holds one sample per instrument, in the song's instrument order.
bool WriteXm(const Song& song, const std::vector<SampleData>& samples, std::vector<uint8_t>& out,
             std::string& error);

} // namespace assetgen::audio
