// The Ogg Vorbis decoder (whole sounds) and the music stream reader over the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/sound/MusicStream.h"
#include "framework/sound/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexo::SampleBuffer sound;
    Vexo::DecodeOgg({data, size}, sound, 1u << 20);

    if (auto stream = Vexo::OpenOggStream(std::vector<uint8_t>(data, data + size)))
    {
        float block[2 * 512];
        for (int i = 0; i < 64 && stream->Decode(block, 512) > 0; ++i)
        {
        }
        stream->Rewind();
        stream->Decode(block, 512);
    }
    return 0;
}
