#pragma once

// Native display surfaces held in memory, for the display-surface routine tests.

#include <cstdint>
#include <vector>

#include "framework/graphics/NativeDisplay.h"

namespace Vexo::Test
{

// A surface of w x h native pixels held in a vector.
template <typename Pixel> struct TestSurface
{
    TestSurface(int w, int h, Pixel fill) : data(size_t(w) * size_t(h), fill)
    {
        view.pixels = reinterpret_cast<uint8_t*>(data.data());
        view.pitch = w * int(sizeof(Pixel));
        view.width = w;
        view.height = h;
    }
    Pixel At(int x, int y) const { return data[size_t(y) * size_t(view.width) + size_t(x)]; }
    std::vector<Pixel> data;
    SurfacePixels view;
};

inline NativeDisplay Display32()
{
    NativeDisplay d;
    d.SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
    return d;
}

inline NativeDisplay Display16()
{
    NativeDisplay d;
    d.SetPixelFormat(16, 0xF800, 0x07E0, 0x1F);
    return d;
}

} // namespace Vexo::Test
