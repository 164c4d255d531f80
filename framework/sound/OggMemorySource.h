#pragma once

// vorbisfile callbacks reading from bytes held in memory.

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace Vexo
{

struct OggMemorySource
{
    std::span<const uint8_t> bytes;
    size_t position = 0;

    // Opens `file` on this source (which must outlive it); false when it is no Vorbis stream.
    bool Open(OggVorbis_File& file);
};

} // namespace Vexo
