#pragma once

// Small helpers shared by the graphics tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Vexo::Test
{

// A w x h ARGB image filled with `fill`.
inline std::unique_ptr<MemoryImage> MakeImage(int w, int h, uint32_t fill)
{
    auto image = std::make_unique<MemoryImage>();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), fill);
    image->SetBits(pixels.data(), w, h);
    return image;
}

// An image with the given pixels, row by row.
inline std::unique_ptr<MemoryImage> MakeImage(int w, int h, const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), w, h);
    return image;
}

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace Vexo::Test
