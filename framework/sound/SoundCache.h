#pragma once

// The decoded copies of ".ogg" and ".au" sounds, kept as "cached_" WAV files under the per-user
// cache folder so that later runs skip decoding. A copy names its source and the source's
// modification time; a changed or missing source makes the copy stale.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/sound/SampleBuffer.h"
#include "framework/sound/WavReader.h"

namespace Vexo
{

class SoundCache
{
public:
    // `root` is a real folder ending in '/', normally CacheDir().
    explicit SoundCache(std::string root) : root(std::move(root)) {}

    // The copy of a sound given by its program path without extension: "sounds\boom" becomes
    // root + "sounds/cached_boom.wav".
    std::string PathFor(std::string_view soundPath) const;

    // Loads a fresh copy; false when there is none, it is stale or it is damaged.
    bool Load(std::string_view soundPath, SampleBuffer& out) const;

    // Writes the copy of `sound`, decoded from the program path `sourcePath` (with extension).
    // A folder that cannot be written is no error for the caller: the result only says whether
    // the copy exists now.
    bool Store(std::string_view soundPath, const std::string& sourcePath, const SampleBuffer& sound) const;

    // The modification time of a program path in nanoseconds since the epoch; false when absent.
    static bool ModifiedTime(std::string_view path, uint64_t& nanoseconds);

    // The check the reader applies to "dep " chunks: the source exists and has not changed.
    static bool IsFresh(const WavDependency& dependency);

private:
    std::string root;
};

} // namespace Vexo
