#pragma once

// Sampled music (the streamed theme): decoded a block at a time while it plays.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/sound/SampleBuffer.h"

namespace Vexo
{

class MusicStream
{
public:
    virtual ~MusicStream() = default;

    // Writes up to `frames` stereo float frames at Rate(); fewer only at the end of the stream.
    // Runs on the audio thread.
    virtual int Decode(float* stereo, int frames) = 0;
    virtual void Rewind() = 0;
    virtual int Rate() const = 0;
};

// An Ogg Vorbis stream over the file's bytes; empty when they are no playable Vorbis stream.
std::unique_ptr<MusicStream> OpenOggStream(std::vector<uint8_t> bytes);

// A stream over samples already decoded (".wav" music).
std::unique_ptr<MusicStream> OpenPcmStream(SampleBuffer sound);

} // namespace Vexo
