// A "cached_" copy read back through the sound cache: the bytes are written as the cached copy
// of a sound under /tmp and loaded, with its "dep " chunk checked against the file system.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/platform/FileSystem.h"
#include "framework/sound/SoundCache.h"

namespace
{

const std::string& Root()
{
    static const std::string root = "/tmp/fuzz_sound_cache-" + std::to_string(getpid()) + "/";
    return root;
}

void RemoveRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Vexo::SoundCache cache(Root());
    static const std::string path = cache.PathFor("sounds\\boom");
    static const bool ready = Vexo::MakeDirectories(Root() + "sounds") && std::atexit(&RemoveRoot) == 0;
    if (!ready)
        return 0;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Vexo::SampleBuffer sound;
    cache.Load("sounds\\boom", sound);
    return 0;
}
