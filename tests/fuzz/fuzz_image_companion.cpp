// GetImage's alpha-companion merging: two fuzzed files of any of the four formats are written
// beside each other under /tmp as a colour picture and its alpha companion ("_name" or
// "name_"), then loaded by name with and without an extension. The result must be missing or
// complete, and a merged picture keeps the colour picture's colour channels.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/graphics/ImageLib.h"

namespace
{

const char* const kExtensions[] = {".tga", ".jpg", ".png", ".gif"};

const std::string& Folder()
{
    static const std::string folder = []
    {
        char pattern[] = "/tmp/fuzz_image_companion-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0: formats and layout; byte 1: where the two files split.
    const uint8_t layout = data[0];
    const size_t split = 2 + (size - 2) * data[1] / 255;
    const std::string colorExt = kExtensions[layout & 3];
    const std::string alphaExt = kExtensions[(layout >> 2) & 3];
    const bool suffixCompanion = layout & 0x10;
    const bool withExtension = layout & 0x20;
    const bool colorPresent = !(layout & 0x40);

    const std::string base = Folder() + "/pic";
    for (const char* ext : kExtensions)
    {
        std::remove((base + ext).c_str());
        std::remove((Folder() + "/_pic" + ext).c_str());
        std::remove((base + "_" + ext).c_str());
    }
    if (colorPresent)
        Write(base + colorExt, data + 2, split - 2);
    Write((suffixCompanion ? base + "_" : Folder() + "/_pic") + alphaExt, data + split, size - split);

    auto merged = Vexo::ImageLib::GetImage(withExtension ? base + colorExt : base);
    if (merged && merged->pixels.size() != size_t(merged->width) * size_t(merged->height))
        __builtin_trap();

    // The in-memory merge on the two pictures decoded directly.
    auto color = Vexo::ImageLib::GetImage(base + colorExt, false);
    auto alpha =
        Vexo::ImageLib::GetImage((suffixCompanion ? base + "_" : Folder() + "/_pic") + alphaExt, false);
    const bool sameSize = color && alpha && color->width == alpha->width && color->height == alpha->height;
    std::vector<uint32_t> before = color ? color->pixels : std::vector<uint32_t>();
    auto result = Vexo::ImageLib::MergeAlpha(std::move(color), std::move(alpha));
    if (result && !before.empty())
    {
        for (size_t i = 0; i < before.size(); ++i)
            if ((result->pixels[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF) ||
                (!sameSize && result->pixels[i] != before[i]))
                __builtin_trap();
    }
    return 0;
}
