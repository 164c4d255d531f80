/*
 * Paints the parts of horizontally tiling landscape pictures into a Raster: gradient and cloud
 * skies, stars, glows and ridges made from noise. Crest turns a RidgeStyle into one crest row per
 * column. FillBelow, CrestSlope, FaceLight, TerraceLines and Terrace all index that vector by
 * column, so its length must equal the picture's width. The left and right edges are kept matching
 * in three ways: noise gets a period of whole cells across the width, glows and star neighbours
 * wrap by modulo, and PaintWrapped repeats cairo drawing one width to each side.
 */
#include "tools/assetgen/battle/LandKit.h"

#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/core/Svg.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{
namespace battle
{

// Treats the stops as sorted by position. A t before the first stop or past the last takes that
// stop's colour; otherwise the two stops around t are mixed linearly. With stops {0, A} and {0.5,
// B}, t = 0.25 gives k = 0.25 / 0.5 = 0.5, halfway between A and B.
Rgba Gradient::At(float t) const
{
    if (stops.empty())
    {
        return {};
    }
    if (t <= stops.front().first)
    {
        return Col(stops.front().second);
    }
    for (size_t i = 1; i < stops.size(); ++i)
    {
        if (t <= stops[i].first)
        {
            const float span = std::max(1e-6f, stops[i].first - stops[i - 1].first);
            const float k = (t - stops[i - 1].first) / span;
            return Col(Mix(stops[i - 1].second, stops[i].second, k));
        }
    }
    return Col(stops.back().second);
}

void FillGradient(Raster& image, const Gradient& g)
{
    for (int y = 0; y < image.Height(); ++y)
    {
        const Rgba c = g.At((y + 0.5f) / image.Height());
        for (int x = 0; x < image.Width(); ++x)
        {
            image.Set(x, y, c);
        }
    }
}

// A pixel shows cloud only where noise, times a sine band that is 0 at y0 and y1 and 1 midway,
// beats a threshold set by coverage. The blend changes the pixel's colour but never its alpha.
void AddClouds(Raster& image, const CloudStyle& s)
{
    const int w = image.Width();
    const int period = std::max(1, w / s.cell);
    Noise noise(s.seed);
    Noise detail(s.seed + 17);
    const Rgba lit = Col(s.lit);
    const Rgba shade = Col(s.shade);
    // The cell size is recomputed from the whole number of cells so the cells fill the width
    // exactly: width 640 with s.cell 90 gives period 7 and cell about 91.4.
    const float cell = static_cast<float>(w) / period;
    for (int y = std::max(0, s.y0); y < std::min(image.Height(), s.y1); ++y)
    {
        // Thin out towards the band's edges.
        const float v = (y - s.y0) / static_cast<float>(std::max(1, s.y1 - s.y0));
        const float band = std::sin(v * 3.14159f);
        for (int x = 0; x < w; ++x)
        {
            const float nx = x / cell;
            const float ny = y / cell * s.stretch;
            const float n = noise.Fractal(nx, ny, 5, period);
            // Coverage 0.45 gives a threshold of (1 - 0.45) * 0.62 = 0.341, so only pixels where n
            // * band passes that get cloud.
            const float d = n * band - (1.0f - s.coverage) * 0.62f;
            if (d <= 0)
            {
                continue;
            }
            const float density = std::clamp(d * 5.0f, 0.0f, 1.0f) * s.opacity;
            // Light from the top left: compare with the noise a little up and left.
            const float up = noise.Fractal(nx - 0.06f, ny - 0.12f, 5, period) * band;
            // Where the noise rises from the up-left sample to this pixel, light goes above 0.55
            // toward the lit colour; where it falls, light turns toward shade.
            const float light = std::clamp(0.55f + (n - up) * 6.0f * band, 0.0f, 1.0f);
            const float grain = detail.Fractal(x / 6.0f, y / 6.0f, 2, std::max(1, w / 6)) * 0.08f;
            Rgba c{shade.r + (lit.r - shade.r) * light + grain, shade.g + (lit.g - shade.g) * light + grain,
                   shade.b + (lit.b - shade.b) * light + grain, 1.0f};
            Raster::Px& p = image.At(x, y);
            p.r = p.r * (1 - density) + std::min(1.0f, c.r) * density;
            p.g = p.g * (1 - density) + std::min(1.0f, c.g) * density;
            p.b = p.b * (1 - density) + std::min(1.0f, c.b) * density;
        }
    }
}

// Brightness fades with height: a value of 0.9 drawn at row 150 with y1 = 300 becomes 0.9 * (1 -
// 0.5 * 0.6) = 0.63. Blue gets 90% of the boost. Stars above 0.85 also add 35% of their brightness
// to their four neighbours, wrapping sideways and dropping rows outside the picture.
void AddStars(Raster& image, uint64_t seed, int count, int y1)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i)
    {
        const int x = rng.Int(0, image.Width() - 1);
        const int y = rng.Int(0, std::max(0, y1 - 1));
        const float b = static_cast<float>(rng.Range(0.3, 1.0)) * (1.0f - static_cast<float>(y) / y1 * 0.6f);
        Raster::Px& p = image.At(x, y);
        p.r = std::min(1.0f, p.r + b);
        p.g = std::min(1.0f, p.g + b);
        p.b = std::min(1.0f, p.b + b * 0.9f);
        if (b > 0.85f)
        {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            {
                const int xx = (x + dx + image.Width()) % image.Width();
                const int yy = y + dy;
                if (yy >= 0 && yy < image.Height())
                {
                    Raster::Px& q = image.At(xx, yy);
                    q.r = std::min(1.0f, q.r + b * 0.35f);
                    q.g = std::min(1.0f, q.g + b * 0.35f);
                    q.b = std::min(1.0f, q.b + b * 0.35f);
                }
            }
        }
    }
}

// Strength falls off as (1 - d)^2 * colour.a, where d is the distance divided by radius, so at
// half the radius k is 0.25 * colour.a. Horizontal distance is measured the short way round the
// width, so a glow near one edge also lights the other. Each channel is capped at the pixel's
// alpha.
void AddHaze(Raster& image, float cx, float cy, float radius, Rgba colour)
{
    const int w = image.Width();
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float dx = std::abs(x + 0.5f - cx);
            dx = std::min(dx, w - dx);
            const float dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1)
            {
                continue;
            }
            const float k = (1 - d) * (1 - d) * colour.a;
            Raster::Px& p = image.At(x, y);
            p.r = std::min(p.a, p.r + colour.r * k);
            p.g = std::min(p.a, p.g + colour.g * k);
            p.b = std::min(p.a, p.b + colour.b * k);
        }
    }
}

// Maps one row of noise to h, with up positive, and returns base - h * amplitude, so higher ground
// has a smaller row. Flatten 0.6 sets the limit to 1 - 0.84 = 0.16. Then h = 0.5 becomes 0.16 +
// 0.34 * 0.08 = 0.187, and base 110 with amplitude 22 gives row 105.9 instead of 99.
std::vector<float> Crest(int width, const RidgeStyle& s)
{
    const int period = std::max(1, width / s.cell);
    const float cell = static_cast<float>(width) / period;
    Noise noise(s.seed);
    std::vector<float> crest(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
    {
        float n = noise.Fractal(x / cell, 0.5f, s.octaves, period);
        if (s.sharpness > 0)
        {
            const float ridged = 1.0f - std::abs(n * 2.0f - 1.0f);
            n = n * (1 - s.sharpness) + ridged * s.sharpness;
        }
        float h = (n - 0.5f) * 2.0f; // -1 .. 1, up is positive
        if (s.flatten > 0)
        {
            const float top = 1.0f - s.flatten * 1.4f;
            if (h > top)
            {
                h = top + (h - top) * 0.08f;
            }
        }
        crest[static_cast<size_t>(x)] = s.base - h * s.amplitude;
    }
    return crest;
}

// The crest's own row is partly covered: a crest at 99.3 gives row 99 with cover 0.7 and depth
// -0.3, and full cover from row 100 down. Rows above the crest are never touched. A shaded colour
// with zero alpha leaves the pixel as it was.
void FillBelow(Raster& image, const std::vector<float>& crest, uint64_t seed,
               const std::function<Rgba(int x, int y, float depth, float noise)>& shade)
{
    const int w = image.Width();
    Noise noise(seed);
    const int period = std::max(1, w / 16);
    for (int x = 0; x < w; ++x)
    {
        const float top = crest[static_cast<size_t>(x)];
        for (int y = std::max(0, static_cast<int>(std::floor(top))); y < image.Height(); ++y)
        {
            const float cover = std::clamp(y + 1.0f - top, 0.0f, 1.0f);
            if (cover <= 0)
            {
                continue;
            }
            const float n = noise.Fractal(x / 16.0f, y / 16.0f, 4, period);
            Rgba c = shade(x, y, y - top, n);
            c.a *= cover;
            if (c.a <= 0)
            {
                continue;
            }
            Raster::Px& p = image.At(x, y);
            const float ia = 1.0f - c.a;
            p = {c.r * c.a + p.r * ia, c.g * c.a + p.g * ia, c.b * c.a + p.b * ia, c.a + p.a * ia};
        }
    }
}

// draw runs three times, shifted by -w, 0 and +w, and each pass is wrapped in cairo save and
// restore. Any random choices must restart inside draw, as the callers do by seeding their Rng
// there, or the three copies would differ.
void PaintWrapped(Raster& image, const std::function<void(cairo_t*)>& draw)
{
    const int w = image.Width();
    Raster layer = RenderCairo(w, image.Height(),
                               [&](cairo_t* cr)
                               {
                                   for (int k = -1; k <= 1; ++k)
                                   {
                                       cairo_save(cr);
                                       cairo_translate(cr, k * w, 0);
                                       draw(cr);
                                       cairo_restore(cr);
                                   }
                               });
    DrawOver(image, layer, 0, 0);
}

// Central difference over six columns, wrapping at the ends. Rows 100 at x - 3 and 94 at x + 3
// give (100 - 94) / 6 = 1.0, ground rising to the right. x must lie in 0..w-1.
float CrestSlope(const std::vector<float>& crest, int x)
{
    const int w = static_cast<int>(crest.size());
    const float a = crest[static_cast<size_t>((x - 3 + w) % w)];
    const float b = crest[static_cast<size_t>((x + 3) % w)];
    return (a - b) / 6.0f;
}

std::vector<std::vector<float>> TerraceLines(const std::vector<float>& crest, uint64_t seed, int count,
                                             float spacing, float wave)
{
    std::vector<std::vector<float>> lines;
    const int w = static_cast<int>(crest.size());
    for (int i = 1; i <= count; ++i)
    {
        const std::vector<float> offset =
            Crest(w, {seed + static_cast<uint64_t>(i) * 7, 0, wave * i, 120, 3, 0, 0});
        std::vector<float> line(crest.size());
        for (size_t x = 0; x < crest.size(); ++x)
        {
            // Lower lines follow the crest less and less.
            const float follow = 1.0f / (1.0f + i * 0.6f);
            line[x] = crest[x] * follow + (crest[0] + i * spacing) * (1 - follow) + i * spacing * follow +
                      offset[x];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The walk stops at the first line below y, so the lines are read as ordered from top to bottom.
// With step 0.06 and rim 0.16, a pixel one row under the second line gets -0.12 + 0.16 * 0.6 =
// -0.024.
float Terrace(const std::vector<std::vector<float>>& lines, int x, int y, float step, float rim)
{
    float tone = 0;
    for (const std::vector<float>& line : lines)
    {
        const float d = y - line[static_cast<size_t>(x)];
        if (d < 0)
        {
            break;
        }
        tone -= step;
        if (d < 2.5f)
        {
            tone += rim * (1.0f - d / 2.5f);
        }
    }
    return tone;
}

// At depth 0 both samples are x, and the sum is just the slope there. At depth 45 with reach 45,
// the samples lie 27 columns each way and the sum is multiplied by about 0.37.
float FaceLight(const std::vector<float>& crest, int x, float depth, float reach)
{
    const int w = static_cast<int>(crest.size());
    const int reachX = static_cast<int>(depth * 0.6f);
    const float lit = std::max(0.0f, CrestSlope(crest, ((x + reachX) % w + w) % w));
    const float dark = std::min(0.0f, CrestSlope(crest, ((x - reachX) % w + w) % w));
    return (lit + dark) * std::exp(-depth / reach);
}

} // namespace battle
} // namespace assetgen
