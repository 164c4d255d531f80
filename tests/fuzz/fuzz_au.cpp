// The AU decoder: any bytes are refused or decoded, never a crash.

#include <cstddef>
#include <cstdint>

#include "framework/sound/AuDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexo::SampleBuffer sound;
    if (Vexo::DecodeAu({data, size}, sound) &&
        (sound.Frames() == 0 || sound.samples.size() % sound.channels != 0))
        __builtin_trap();
    return 0;
}
