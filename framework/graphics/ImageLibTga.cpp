// TGA decoding: 32-bit true-colour pictures with 8 alpha bits and a top-left origin
// (descriptor 0x28), uncompressed or run-length encoded. Pixels are stored blue, green, red,
// alpha. Anything else, and any file shorter than its header promises, yields no picture.

#include "framework/graphics/ImageLib.h"

namespace Vexo::ImageLib
{

namespace
{

constexpr size_t kHeaderSize = 18;
constexpr int kTrueColor = 2;
constexpr int kTrueColorRle = 10;

uint32_t ReadPixel(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

std::unique_ptr<Image> DecodeTGA(std::span<const uint8_t> data)
{
    if (data.size() < kHeaderSize)
        return nullptr;
    auto u16 = [&data](size_t at) { return int(data[at]) | (int(data[at + 1]) << 8); };
    const size_t idLength = data[0];
    const int colorMapType = data[1];
    const int imageType = data[2];
    const int colorMapLength = u16(5);
    const int colorMapEntryBits = data[7];
    const int width = u16(12);
    const int height = u16(14);
    const int pixelDepth = data[16];
    const int descriptor = data[17];
    if (pixelDepth != 32 || descriptor != 0x28 || (imageType != kTrueColor && imageType != kTrueColorRle))
        return nullptr;
    if (!IsAcceptableSize(width, height))
        return nullptr;

    // The ID field and any colour map sit between the header and the pixels.
    size_t at = kHeaderSize + idLength;
    if (colorMapType != 0)
        at += size_t(colorMapLength) * size_t((colorMapEntryBits + 7) / 8);
    if (at > data.size())
        return nullptr;

    const size_t count = size_t(width) * size_t(height);
    if (imageType == kTrueColor && data.size() - at < count * 4)
        return nullptr; // truncated
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    if (imageType == kTrueColor)
    {
        image->pixels.resize(count);
        for (size_t i = 0; i < count; ++i, at += 4)
            image->pixels[i] = ReadPixel(&data[at]);
        return image;
    }

    // Run-length packets: a count byte (bit 7 set: one pixel repeated), then the pixel(s).
    // Every packet holds at least one pixel of data, which bounds the picture by the file.
    if ((data.size() - at) / 5 + 1 < (count + 127) / 128)
        return nullptr;
    image->pixels.reserve(count);
    while (image->pixels.size() < count)
    {
        if (at >= data.size())
            return nullptr;
        const uint8_t packet = data[at++];
        const size_t n = std::min(size_t(packet & 0x7F) + 1, count - image->pixels.size());
        if (packet & 0x80)
        {
            if (data.size() - at < 4)
                return nullptr;
            image->pixels.insert(image->pixels.end(), n, ReadPixel(&data[at]));
            at += 4;
        }
        else
        {
            if (data.size() - at < n * 4)
                return nullptr;
            for (size_t i = 0; i < n; ++i, at += 4)
                image->pixels.push_back(ReadPixel(&data[at]));
        }
    }
    return image;
}

} // namespace Vexo::ImageLib
