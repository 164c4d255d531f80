#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen
{

// A colour with straight (not premultiplied) components 0..1.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba RgbaFrom(uint32_t rgb, float alpha = 1.0f)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// A picture being built: premultiplied RGBA floats, rows top to bottom. Everything the
// generators draw goes through this type; it becomes 8-bit RGBA only when written.
class Raster
{
public:
    struct Px
    {
        float r = 0, g = 0, b = 0, a = 0; // premultiplied
    };

    Raster() = default;
    Raster(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}

    int Width() const { return w; }
    int Height() const { return h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    Px& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const Px& At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    std::vector<Px>& Pixels() { return px; }
    const std::vector<Px>& Pixels() const { return px; }

    // Straight-alpha colour of a pixel.
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Bilinear sample at a real position (pixel centres at +0.5); outside is transparent.
    Px Sample(float x, float y) const;

    // 8-bit RGBA, straight alpha, rounded; what PNG writing uses.
    std::vector<uint8_t> ToRgba8() const;
    static Raster FromRgba8(int width, int height, const uint8_t* rgba);

private:
    int w = 0;
    int h = 0;
    std::vector<Px> px;
};

} // namespace assetgen
