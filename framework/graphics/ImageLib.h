#pragma once

// Image file loading. The caller names a picture with or without an extension; GetImage tries
// the known formats in a fixed order (".tga", ".jpg", ".png", ".gif"), then looks for a
// separate alpha picture beside it ("dir\_name" or "name_") and merges the two. The result is a
// plain block of 32-bit ARGB words, which the caller turns into a MemoryImage with SetBits.
//
// TGA and GIF are decoded here; PNG and JPEG through libpng and libjpeg. Every decoder treats
// its input as hostile: a missing, truncated or corrupt file, or a header claiming more than
// kMaxDimension pixels in either direction (or more than kMaxPixels in all), yields no picture,
// checked before any large allocation. Files are opened only through the platform file layer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

class MemoryImage;

namespace ImageLib
{

inline constexpr int kMaxDimension = 16384;
inline constexpr uint64_t kMaxPixels = uint64_t(8192) * 8192;

// A loaded picture: width x height ARGB words, row by row, top row first.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// True when a picture of this size may be allocated.
inline bool IsAcceptableSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           uint64_t(width) * uint64_t(height) <= kMaxPixels;
}

// Finds and loads a picture by program path (see above); nullptr when nothing was found.
std::unique_ptr<Image> GetImage(std::string_view path, bool lookForAlpha = true);

// The alpha-companion merge of GetImage: with a colour picture of the same size, each pixel's
// alpha becomes the alpha picture's blue channel; without a colour picture the alpha picture
// becomes white with its blue channel as alpha; an alpha picture of another size is ignored.
std::unique_ptr<Image> MergeAlpha(std::unique_ptr<Image> color, std::unique_ptr<Image> alpha);

// One loader per format, each taking a full program path (extension included).
std::unique_ptr<Image> LoadTGA(std::string_view path);
std::unique_ptr<Image> LoadJPEG(std::string_view path);
std::unique_ptr<Image> LoadPNG(std::string_view path);
std::unique_ptr<Image> LoadGIF(std::string_view path);

// The decoders behind the loaders, on file contents in memory.
std::unique_ptr<Image> DecodeTGA(std::span<const uint8_t> data);
std::unique_ptr<Image> DecodeJPEG(std::span<const uint8_t> data);
std::unique_ptr<Image> DecodePNG(std::span<const uint8_t> data);
std::unique_ptr<Image> DecodeGIF(std::span<const uint8_t> data);

// GetImage into an image with SetBits; false (image untouched) when nothing was found.
bool LoadIntoImage(std::string_view path, MemoryImage& image, bool lookForAlpha = true);

} // namespace ImageLib
} // namespace Vexo
