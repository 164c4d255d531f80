// The WAV reader, "dep " chunks included: any bytes are refused or decoded, never a crash.

#include <cstddef>
#include <cstdint>

#include "framework/sound/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexo::SampleBuffer sound;
    // Freshness decided from the chunk itself, so both outcomes are reached without files.
    const bool ok =
        Vexo::ReadWav({data, size}, sound, [](const Vexo::WavDependency& d) { return (d.time & 1) == 0; });
    if (ok && (sound.Frames() == 0 || sound.samples.size() % sound.channels != 0))
        __builtin_trap();
    return 0;
}
