/*
 * Converts between straight and premultiplied colour at the pixel level, samples bilinearly, and
 * moves pixels to and from 8-bit straight RGBA.
 */
#include "tools/assetgen/core/Raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

Rgba Raster::Get(int x, int y) const
{
    const Px& p = At(x, y);
    // A zero alpha would divide by zero, so such pixels read as transparent black.
    if (p.a <= 0.0f)
    {
        return {};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Raster::Set(int x, int y, Rgba c)
{
    At(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Raster::Px Raster::Sample(float x, float y) const
{
    // Shifting by half a pixel puts pixel centres at whole numbers. Example: Sample(1.0, 1.0)
    // gives x0 = y0 = 0 and fx = fy = 0.5, averaging the four top-left pixels at weight 0.25 each.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    Px out;
    for (int j = 0; j < 2; ++j)
    {
        for (int i = 0; i < 2; ++i)
        {
            const int sx = x0 + i;
            const int sy = y0 + j;
            // Neighbours outside the picture add nothing, so samples fade toward transparent at
            // the edges.
            if (!Inside(sx, sy))
            {
                continue;
            }
            const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Px& p = At(sx, sy);
            out.r += p.r * wgt;
            out.g += p.g * wgt;
            out.b += p.b * wgt;
            out.a += p.a * wgt;
        }
    }
    return out;
}

std::vector<uint8_t> Raster::ToRgba8() const
{
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px.size(); ++i)
    {
        const Px& p = px[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // An alpha below about 1/510 rounds to 0 and is stored as transparent black even though it
        // is nonzero.
        const uint8_t a8 = to8(a);
        if (a8 == 0)
        {
            // Fully transparent pixels are stored as transparent black so that outputs do not
            // depend on rounding noise in invisible colour.
            continue;
        }
        // Dividing by the clamped alpha undoes premultiplication, and to8 clamps each colour back
        // into 0..1.
        out[i * 4 + 0] = to8(p.r / a);
        out[i * 4 + 1] = to8(p.g / a);
        out[i * 4 + 2] = to8(p.b / a);
        out[i * 4 + 3] = a8;
    }
    return out;
}

Raster Raster::FromRgba8(int width, int height, const uint8_t* rgba)
{
    Raster r(width, height);
    for (size_t i = 0; i < r.px.size(); ++i)
    {
        const float a = rgba[i * 4 + 3] / 255.0f;
        r.px[i] = {rgba[i * 4] / 255.0f * a, rgba[i * 4 + 1] / 255.0f * a, rgba[i * 4 + 2] / 255.0f * a, a};
    }
    return r;
}

} // namespace assetgen
