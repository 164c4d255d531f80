/*
 * Keeps decoded sounds as WAV copies below `root`, one file per program path, and reads them back
 * only while their source is unchanged. Store records the source's modification time with
 * ModifiedTime, creates the copy's folders and writes the file through WriteCachedWav. Load reads
 * the copy with ReadWav and passes IsFresh as the dependency check, so a copy whose source has
 * been touched or removed since counts as absent.
 */
#include "framework/sound/SoundCache.h"

#include <sys/stat.h>

#include <vector>

#include "framework/platform/FileSystem.h"

namespace Vexo
{

std::string SoundCache::PathFor(std::string_view soundPath) const
{
    // Keep the sound's folders below the root, whatever the path looks like.
    std::string folder;
    // Splits on both '\\' and '/'. "sounds\boom" gives folder "sounds/" and name "boom", so the
    // result is root + "sounds/cached_boom.wav".
    std::string name;
    size_t start = 0;
    // Uses `<=` so that an empty path still runs once, taking an empty name.
    while (start <= soundPath.size())
    {
        size_t end = soundPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = soundPath.size();
        std::string_view component = soundPath.substr(start, end - start);
        start = end + 1;
        // The last component, after the final separator, is the file name and is taken as it is
        // written.
        if (end == soundPath.size())
        {
            name = component;
            break;
        }
        // Empty, "." and ".." folder components are dropped, so "..\..\boom" maps to root +
        // "cached_boom.wav".
        if (component.empty() || component == "." || component == "..")
            continue;
        folder.append(component);
        folder += '/';
    }
    return root + folder + "cached_" + name + ".wav";
}

bool SoundCache::Load(std::string_view soundPath, SampleBuffer& out) const
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(PathFor(soundPath), bytes))
        return false;
    // A copy is accepted only when every "dep " chunk passes IsFresh; a stale or damaged file
    // returns false, the same as a missing one.
    return ReadWav(bytes, out, &SoundCache::IsFresh);
}

bool SoundCache::Store(std::string_view soundPath, const std::string& sourcePath,
                       const SampleBuffer& sound) const
{
    WavDependency source{sourcePath, 0};
    // The time is read before writing, so a missing source never gets a copy.
    if (!ModifiedTime(sourcePath, source.time))
        return false;
    const std::string path = PathFor(soundPath);
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeDirectories(path.substr(0, slash)))
        return false;
    return WriteFileAtomic(path, WriteCachedWav(sound, source));
}

bool SoundCache::ModifiedTime(std::string_view path, uint64_t& nanoseconds)
{
    const std::string real = ResolvePath(path);
    struct stat st;
    if (real.empty() || stat(real.c_str(), &st) != 0)
        return false;
    // Joins seconds and nanoseconds into one 64-bit count, so IsFresh compares exact times and a
    // change within the same second still counts.
    nanoseconds =
        static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<uint64_t>(st.st_mtim.tv_nsec);
    return true;
}

bool SoundCache::IsFresh(const WavDependency& dependency)
{
    uint64_t now = 0;
    // Fails both when the source is gone and when its time differs in any way, later or earlier.
    return ModifiedTime(dependency.name, now) && now == dependency.time;
}

} // namespace Vexo
