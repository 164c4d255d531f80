/*
 * Finds a picture file by trying the formats in a fixed order. It reads each file whole through
 * the platform file layer and decodes it in memory, then optionally merges a separate alpha
 * picture found next to it. LoadIntoImage is the step that hands the resulting pixels to a
 * MemoryImage.
 */
#include "framework/graphics/ImageLib.h"

#include <cctype>

#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"

namespace Vexo::ImageLib
{

namespace
{

using Loader = std::unique_ptr<Image> (*)(std::string_view);

struct Format
{
    const char* extension;
    Loader load;
};

// The order in which a path without extension is tried.
constexpr Format kFormats[] = {
    {".tga", &LoadTGA},
    {".jpg", &LoadJPEG},
    {".png", &LoadPNG},
    {".gif", &LoadGIF},
};

// The bytes are cast to unsigned char because std::tolower requires a non-negative value or EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::unique_ptr<Image> MergeAlpha(std::unique_ptr<Image> color, std::unique_ptr<Image> alpha)
{
    if (!alpha)
        return color;
    if (color)
    {
        if (color->width == alpha->width && color->height == alpha->height &&
            color->pixels.size() == alpha->pixels.size())
        {
            for (size_t i = 0; i < color->pixels.size(); ++i)
                color->pixels[i] = (color->pixels[i] & 0x00FFFFFF) | ((alpha->pixels[i] & 0xFF) << 24);
        }
        return color;
    }
    for (uint32_t& p : alpha->pixels)
        p = ((p & 0xFF) << 24) | 0x00FFFFFF;
    return alpha;
}

std::unique_ptr<Image> GetImage(std::string_view path, bool lookForAlpha)
{
    const size_t separator = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    // A dot only counts as an extension when it comes after the last separator, so "dir.v/name"
    // has none.
    const bool hasExtension =
        dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    const std::string_view extension = hasExtension ? path.substr(dot) : std::string_view();
    const std::string_view base = hasExtension ? path.substr(0, dot) : path;

    std::unique_ptr<Image> result;
    for (const Format& format : kFormats)
    {
        // With an extension, only the matching format is tried. Without one, each format is tried
        // in order until one loads.
        if (!extension.empty() && !EqualsIgnoreCase(extension, format.extension))
            continue;
        result = format.load(std::string(base) + format.extension);
        if (result)
            break;
    }

    if (lookForAlpha)
    {
        const size_t split = separator == std::string_view::npos ? 0 : separator + 1;
        // For "gfx/ship" the companions are "gfx/_ship" and then "gfx/ship_". They are loaded
        // without their own alpha search, so the recursion stops after one level.
        std::string companion = std::string(path.substr(0, split)) + "_" + std::string(path.substr(split));
        std::unique_ptr<Image> alpha = GetImage(companion, false);
        if (!alpha)
            alpha = GetImage(std::string(path) + "_", false);
        // When only the alpha picture loaded, MergeAlpha returns it as a white picture.
        result = MergeAlpha(std::move(result), std::move(alpha));
    }
    return result;
}

bool LoadIntoImage(std::string_view path, MemoryImage& image, bool lookForAlpha)
{
    std::unique_ptr<Image> picture = GetImage(path, lookForAlpha);
    if (!picture)
        return false;
    image.SetBits(picture->pixels.data(), picture->width, picture->height);
    return true;
}

namespace
{

// Reads the whole file through the file layer, then decodes it in memory.
template <std::unique_ptr<Image> (*Decode)(std::span<const uint8_t>)>
std::unique_ptr<Image> LoadFile(std::string_view path)
{
    std::vector<uint8_t> data;
    // A failed read gives nullptr, the same as a failed decode.
    if (!ReadWholeFile(path, data))
        return nullptr;
    return Decode(data);
}

} // namespace

std::unique_ptr<Image> LoadTGA(std::string_view path)
{
    return LoadFile<&DecodeTGA>(path);
}

std::unique_ptr<Image> LoadJPEG(std::string_view path)
{
    return LoadFile<&DecodeJPEG>(path);
}

std::unique_ptr<Image> LoadPNG(std::string_view path)
{
    return LoadFile<&DecodePNG>(path);
}

std::unique_ptr<Image> LoadGIF(std::string_view path)
{
    return LoadFile<&DecodeGIF>(path);
}

} // namespace Vexo::ImageLib
