/*
 * Pixel operations on Raster images that hold premultiplied colour. Colour arguments arrive as
 * straight Rgba and are premultiplied on the way in, and compositing uses the premultiplied over
 * formula. Effects are built by chaining: Glow and WithShadow run Silhouette and then a separable
 * Gaussian Blur, and WithShadow composites the result with DrawOver. The geometry helpers return
 * new rasters, and any pixel they do not cover keeps the value a freshly constructed Raster gives
 * it. Noise is a seeded value-noise source: its permutation table is fixed in the constructor and
 * only read after that.
 */
#include "tools/assetgen/core/Ops.h"

#include "tools/assetgen/core/Rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

// Straight to premultiplied colour: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
Raster::Px Premul(Rgba c)
{
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Source-over with the source scaled by k first; with s.a 0.5 and k 1, half of d remains under the
// source.
void Over(Raster::Px& d, const Raster::Px& s, float k)
{
    const float sa = s.a * k;
    const float inv = 1.0f - sa;
    d.r = s.r * k + d.r * inv;
    d.g = s.g * k + d.g * inv;
    d.b = s.b * k + d.b * inv;
    d.a = sa + d.a * inv;
}

std::vector<float> GaussKernel(float radius)
{
    // sigma is half the radius, at least 0.3, and the kernel reaches 3 sigma to each side: radius
    // 4 gives sigma 2, half 6 and 13 taps.
    const float sigma = std::max(0.3f, radius / 2.0f);
    const int half = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<float> k(2 * half + 1);
    float sum = 0;
    for (int i = -half; i <= half; ++i)
    {
        k[i + half] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += k[i + half];
    }
    // Normalising makes the weights sum to 1, so a flat area keeps its value away from the edges.
    for (float& v : k)
    {
        v /= sum;
    }
    return k;
}

} // namespace

void Fill(Raster& image, Rgba colour)
{
    // Overwrites every pixel, alpha included, whereas FillRect blends over what is there.
    std::fill(image.Pixels().begin(), image.Pixels().end(), Premul(colour));
}

void FillRect(Raster& image, int x, int y, int w, int h, Rgba colour)
{
    const Raster::Px p = Premul(colour);
    // The rectangle is clipped to the image, and a w or h of zero or less draws nothing.
    for (int j = std::max(0, y); j < std::min(image.Height(), y + h); ++j)
    {
        for (int i = std::max(0, x); i < std::min(image.Width(), x + w); ++i)
        {
            Over(image.At(i, j), p, 1.0f);
        }
    }
}

// Source pixels that land outside dst are skipped; opacity scales each whole source pixel through
// Over's k.
void DrawOver(Raster& dst, const Raster& src, int x, int y, float opacity)
{
    for (int j = 0; j < src.Height(); ++j)
    {
        const int dy = y + j;
        if (dy < 0 || dy >= dst.Height())
        {
            continue;
        }
        for (int i = 0; i < src.Width(); ++i)
        {
            const int dx = x + i;
            if (dx >= 0 && dx < dst.Width())
            {
                Over(dst.At(dx, dy), src.At(i, j), opacity);
            }
        }
    }
}

void DrawAdd(Raster& dst, const Raster& src, int x, int y, float strength)
{
    for (int j = 0; j < src.Height(); ++j)
    {
        const int dy = y + j;
        if (dy < 0 || dy >= dst.Height())
        {
            continue;
        }
        for (int i = 0; i < src.Width(); ++i)
        {
            const int dx = x + i;
            if (dx < 0 || dx >= dst.Width())
            {
                continue;
            }
            Raster::Px& d = dst.At(dx, dy);
            const Raster::Px& s = src.At(i, j);
            d.r = std::min(1.0f, d.r + s.r * strength);
            d.g = std::min(1.0f, d.g + s.g * strength);
            d.b = std::min(1.0f, d.b + s.b * strength);
            // Alpha is raised to at least the largest colour channel, so colour stays no greater
            // than alpha after adding. Adding s (0.6, 0.2, 0, 0.6) to a clear pixel gives a = 0.6;
            // s.a itself is never added.
            d.a = std::min(1.0f, std::max({d.a, d.r, d.g, d.b}));
        }
    }
}

// Puts src behind the existing content: src goes onto a blank canvas first and the old dst is
// composited over it, so src only shows where dst is not fully opaque.
void DrawUnder(Raster& dst, const Raster& src, int x, int y)
{
    Raster copy = dst;
    Raster under(dst.Width(), dst.Height());
    DrawOver(under, src, x, y);
    DrawOver(under, copy, 0, 0);
    dst = std::move(under);
}

// c is straight colour, so rgb are also multiplied by c.a to keep the pixel premultiplied: c (1,
// 0, 0, 0.5) on opaque white gives (0.5, 0, 0, 0.5).
void Tint(Raster& image, Rgba c)
{
    for (Raster::Px& p : image.Pixels())
    {
        p = {p.r * c.r * c.a, p.g * c.g * c.a, p.b * c.b * c.a, p.a * c.a};
    }
}

// Keeps only the alpha shape and paints it in c, with c.a scaling the coverage.
Raster Silhouette(const Raster& image, Rgba c)
{
    Raster out(image.Width(), image.Height());
    for (size_t i = 0; i < image.Pixels().size(); ++i)
    {
        const float a = image.Pixels()[i].a * c.a;
        out.Pixels()[i] = {c.r * a, c.g * a, c.b * a, a};
    }
    return out;
}

Raster Blur(const Raster& image, float radius)
{
    if (radius <= 0)
    {
        // A radius of zero or less returns an unchanged copy.
        return image;
    }
    const std::vector<float> k = GaussKernel(radius);
    const int half = static_cast<int>(k.size() / 2);
    const int w = image.Width();
    const int h = image.Height();
    Raster tmp(w, h);
    // A horizontal pass into tmp, then a vertical pass into out. Taps that fall past the edge are
    // dropped without renormalising, so content near the border fades toward transparent.
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            Raster::Px acc;
            for (int i = -half; i <= half; ++i)
            {
                const int sx = x + i;
                if (sx < 0 || sx >= w)
                {
                    continue;
                }
                const Raster::Px& p = image.At(sx, y);
                const float kw = k[i + half];
                acc.r += p.r * kw;
                acc.g += p.g * kw;
                acc.b += p.b * kw;
                acc.a += p.a * kw;
            }
            tmp.At(x, y) = acc;
        }
    }
    Raster out(w, h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            Raster::Px acc;
            for (int i = -half; i <= half; ++i)
            {
                const int sy = y + i;
                if (sy < 0 || sy >= h)
                {
                    continue;
                }
                const Raster::Px& p = tmp.At(x, sy);
                const float kw = k[i + half];
                acc.r += p.r * kw;
                acc.g += p.g * kw;
                acc.b += p.b * kw;
                acc.a += p.a * kw;
            }
            out.At(x, y) = acc;
        }
    }
    return out;
}

Raster Glow(const Raster& image, Rgba colour, float radius, float strength)
{
    Raster out = Blur(Silhouette(image, colour), radius);
    for (Raster::Px& p : out.Pixels())
    {
        // A strength above 1 widens the visible falloff; each channel is capped at 1.
        p = {std::min(1.0f, p.r * strength), std::min(1.0f, p.g * strength), std::min(1.0f, p.b * strength),
             std::min(1.0f, p.a * strength)};
    }
    return out;
}

// Dilates the alpha: each pixel takes the strongest source alpha within a disc, with a soft
// one-pixel rim. For radius 2, offset (2,0) has cover 0.5 and offset (2,1), at distance about
// 2.24, has about 0.26. The result holds only the outline colour, and the cost per pixel grows
// with (2r+1)².
Raster Outline(const Raster& image, Rgba colour, float radius)
{
    const int w = image.Width();
    const int h = image.Height();
    const int r = static_cast<int>(std::ceil(radius));
    Raster out(w, h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float best = 0;
            for (int j = -r; j <= r; ++j)
            {
                for (int i = -r; i <= r; ++i)
                {
                    const float d = std::sqrt(static_cast<float>(i * i + j * j));
                    const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    if (cover <= 0 || !image.Inside(x + i, y + j))
                    {
                        continue;
                    }
                    best = std::max(best, image.At(x + i, y + j).a * cover);
                }
            }
            const float a = best * colour.a;
            out.At(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    }
    return out;
}

Raster WithShadow(const Raster& image, Rgba colour, int dx, int dy, float blur)
{
    // The output keeps the input size, so any part of the shadow pushed past the edge by dx, dy or
    // blur is cut off.
    Raster shadow = Blur(Silhouette(image, colour), blur);
    Raster out(image.Width(), image.Height());
    DrawOver(out, shadow, dx, dy);
    DrawOver(out, image, 0, 0);
    return out;
}

// Rotates about the centre into a raster of the same size, so corners that turn out of the frame
// are lost, and uncovered pixels get whatever Sample returns outside the source.
Raster Rotate(const Raster& image, double radians)
{
    const int w = image.Width();
    const int h = image.Height();
    Raster out(w, h);
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Inverse mapping: destination pixel centre back into the source.
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            // Applies the inverse rotation to the destination offset: at 90 degrees, the pixel
            // just right of centre (dx 1, dy 0) reads from sx = cx, sy = cy - 1.
            const double sx = c * dx + s * dy + cx;
            const double sy = -s * dx + c * dy + cy;
            out.At(x, y) = image.Sample(static_cast<float>(sx), static_cast<float>(sy));
        }
    }
    return out;
}

Raster Resize(const Raster& image, int width, int height)
{
    Raster out(width, height);
    const double fx = static_cast<double>(image.Width()) / width;
    const double fy = static_cast<double>(image.Height()) / height;
    // fx and fy are source pixels per destination pixel. Enlarging, or keeping the size, samples
    // the source at mapped centres; shrinking along either axis uses the box filter on both axes.
    if (fx <= 1.0 && fy <= 1.0)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // Edge pixels are repeated rather than faded against the outside.
                const double sx = std::clamp((x + 0.5) * fx, 0.5, image.Width() - 0.5);
                const double sy = std::clamp((y + 0.5) * fy, 0.5, image.Height() - 0.5);
                out.At(x, y) = image.Sample(static_cast<float>(sx), static_cast<float>(sy));
            }
        }
        return out;
    }
    // Box filter over the covered source area.
    for (int y = 0; y < height; ++y)
    {
        const double y0 = y * fy;
        const double y1 = (y + 1) * fy;
        for (int x = 0; x < width; ++x)
        {
            const double x0 = x * fx;
            const double x1 = (x + 1) * fx;
            Raster::Px acc;
            double total = 0;
            // Each source pixel is weighted by how much of its unit square overlaps the
            // destination span. With fx 2.5, x 1 spans 2.5 to 5: pixel 2 weighs 0.5, and pixels 3
            // and 4 weigh 1 each.
            for (int sy = static_cast<int>(y0); sy < std::min<double>(image.Height(), std::ceil(y1)); ++sy)
            {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < std::min<double>(image.Width(), std::ceil(x1)); ++sx)
                {
                    const double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    const float wgt = static_cast<float>(wx * wy);
                    const Raster::Px& p = image.At(sx, sy);
                    acc.r += p.r * wgt;
                    acc.g += p.g * wgt;
                    acc.b += p.b * wgt;
                    acc.a += p.a * wgt;
                    total += wgt;
                }
            }
            // Dividing by the total weight keeps full coverage at the source level.
            if (total > 0)
            {
                const float inv = static_cast<float>(1.0 / total);
                acc = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
            }
            out.At(x, y) = acc;
        }
    }
    return out;
}

Raster Crop(const Raster& image, int x, int y, int w, int h)
{
    // Any part of the rectangle outside the source keeps a fresh Raster's pixels, so a crop past
    // the edge still returns w x h.
    Raster out(w, h);
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            if (image.Inside(x + i, y + j))
            {
                out.At(i, j) = image.At(x + i, y + j);
            }
        }
    }
    return out;
}

Raster Mirror(const Raster& image)
{
    Raster out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < image.Width(); ++x)
        {
            out.At(image.Width() - 1 - x, y) = image.At(x, y);
        }
    }
    return out;
}

Raster PackSheet(const std::vector<Raster>& cels, int columns, int rows)
{
    // The cel size comes from the first cel. Larger cels are clipped to it, and smaller ones leave
    // the rest of their slot untouched.
    if (cels.empty())
    {
        return {};
    }
    const int cw = cels[0].Width();
    const int ch = cels[0].Height();
    Raster sheet(cw * columns, ch * rows);
    // Cels fill each row from left to right, and cels beyond columns x rows are dropped; with 3
    // columns, cel 4 goes to column 1, row 1.
    for (size_t i = 0; i < cels.size() && i < static_cast<size_t>(columns * rows); ++i)
    {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        for (int y = 0; y < std::min(ch, cels[i].Height()); ++y)
        {
            for (int x = 0; x < std::min(cw, cels[i].Width()); ++x)
            {
                sheet.At(col * cw + x, row * ch + y) = cels[i].At(x, y);
            }
        }
    }
    return sheet;
}

void MaskAlpha(Raster& image, const Raster& mask)
{
    // Scales all four channels by the mask's alpha over the overlapping area only; pixels beyond
    // the mask keep their values.
    for (int y = 0; y < std::min(image.Height(), mask.Height()); ++y)
    {
        for (int x = 0; x < std::min(image.Width(), mask.Width()); ++x)
        {
            const float m = mask.At(x, y).a;
            Raster::Px& p = image.At(x, y);
            p = {p.r * m, p.g * m, p.b * m, p.a * m};
        }
    }
}

// A Fisher-Yates shuffle of 0..255 driven by the seed, then copied into the upper half, so an
// index up to 511 needs no wrap.
Noise::Noise(uint64_t seed) : perm(512)
{
    Rng rng(seed);
    for (int i = 0; i < 256; ++i)
    {
        perm[i] = static_cast<uint32_t>(i);
    }
    for (int i = 255; i > 0; --i)
    {
        std::swap(perm[i], perm[rng.Next() % static_cast<uint64_t>(i + 1)]);
    }
    for (int i = 0; i < 256; ++i)
    {
        perm[256 + i] = perm[i];
    }
}

float Noise::Lattice(int x, int y, int period) const
{
    // A positive period wraps coordinates, negatives included (x -1 with period 4 becomes 3), so
    // the noise tiles. The result lies in 0..1 in steps of 1/255.
    if (period > 0)
    {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
    }
    return perm[(perm[x & 255] + static_cast<uint32_t>(y & 255)) & 511] / 255.0f;
}

float Noise::Value(float x, float y, int period) const
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    float fx = x - x0;
    float fy = y - y0;
    // Smoothstep eases the blend so it is flat at cell edges: fx 0.25 becomes 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0, period);
    const float b = Lattice(x0 + 1, y0, period);
    const float c = Lattice(x0, y0 + 1, period);
    const float d = Lattice(x0 + 1, y0 + 1, period);
    // A bilinear blend of the four corners, along x on both rows and then along y.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Noise::Fractal(float x, float y, int octaves, int period) const
{
    float sum = 0;
    float amp = 1;
    float norm = 0;
    // Each octave doubles the frequency and halves the weight. Dividing by the weight sum keeps
    // the result in 0..1 (3 octaves give norm 1.75), and doubling the period keeps every octave
    // tiling over the same span.
    for (int o = 0; o < octaves; ++o)
    {
        sum += Value(x, y, period) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        if (period > 0)
        {
            period *= 2;
        }
    }
    return sum / norm;
}

void AddGrain(Raster& image, uint64_t seed, float amount)
{
    Rng rng(seed);
    for (Raster::Px& p : image.Pixels())
    {
        // The noise is scaled by alpha, so fully transparent pixels get none. Clamping colour to
        // 0..a keeps each pixel validly premultiplied, and alpha itself is never changed.
        const float n = static_cast<float>(rng.Real() - 0.5) * amount * p.a;
        p.r = std::clamp(p.r + n, 0.0f, p.a);
        p.g = std::clamp(p.g + n, 0.0f, p.a);
        p.b = std::clamp(p.b + n, 0.0f, p.a);
    }
}

} // namespace assetgen
