#pragma once

// Decoded sound samples as every reader delivers them and the mixer plays them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexo
{

// Sample rates and channel counts every reader accepts; anything else is refused as corrupt.
constexpr int kMinSampleRate = 100;
constexpr int kMaxSampleRate = 200000;
constexpr int kMaxSampleChannels = 2;

struct SampleBuffer
{
    int rate = 22050;             // frames per second
    int channels = 1;             // 1 mono, 2 stereo (left, right)
    std::vector<int16_t> samples; // interleaved frames

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

inline bool IsPlayableFormat(long rate, long channels)
{
    return rate >= kMinSampleRate && rate <= kMaxSampleRate && channels >= 1 &&
           channels <= kMaxSampleChannels;
}

} // namespace Vexo
