// Stretched, rotated and sub-pixel draws onto native display surfaces.

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeBlend.h"
#include "framework/graphics/RotatedWalk.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/StretchClip.h"
#include "framework/graphics/SurfaceBlit.h"

namespace Vexo::Surface
{

namespace
{

using NativeBlend::Format;

// Finds row y by stepping y pitches from the start of the surface memory rather than y widths, so
// any padding at row ends is skipped; the cast picks 16-bit or 32-bit pixel access.
template <typename Pixel> Pixel* RowOf(const SurfacePixels& s, int y)
{
    return reinterpret_cast<Pixel*>(s.pixels + ptrdiff_t(y) * s.pitch);
}

// Only 16-bit and 32-bit displays are drawn to; any other depth, a null pixel pointer or an empty
// surface makes the calling draw do nothing.
bool Usable(const NativeDisplay& display, const SurfacePixels& surface)
{
    return surface.pixels && surface.width > 0 && surface.height > 0 &&
           (display.GetBitsPerPixel() == 16 || display.GetBitsPerPixel() == 32);
}

// Scales each colour channel by the colour's alpha into 0..255. For example, red 200 at alpha 128
// gives 200 * 128 / 255 = 100.
void ChannelFactors(const Color& color, uint32_t k[3])
{
    const uint32_t cA = uint32_t(color.alpha);
    k[0] = uint32_t(color.red) * cA / 255;
    k[1] = uint32_t(color.green) * cA / 255;
    k[2] = uint32_t(color.blue) * cA / 255;
}

// Nearest-pixel stretch with the integer blits' pixel rules. Source positions are exact
// integers from each pixel's place in the whole draw (a mirrored draw counts from the right).
template <typename Pixel>
void StretchNearest(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src,
                    const ClippedStretch& stretch, const Color& color, DrawMode mode, bool mirrored)
{
    const Rect& c = stretch.clipped;
    const Format f = NativeBlend::Describe(display);
    const uint32_t* native = src.GetPremultipliedPixels(display);
    const uint8_t* indices = src.IsPaletteForm() ? src.GetIndices() : nullptr;
    const int w = src.GetWidth();
    // Kept per thread and only resized, so repeated draws reuse one buffer and threads never share
    // it.
    thread_local std::vector<int> columns;
    columns.resize(size_t(c.width));
    // Source columns depend only on the destination column, so they are computed once per draw.
    // cut is the clipped area's offset into the whole draw, and a mirrored draw reads columns from
    // the right end of the clipped span.
    for (int j = 0; j < c.width; ++j)
        columns[size_t(j)] = stretch.x.Nearest(stretch.x.cut + (mirrored ? c.width - 1 - j : j));
    const bool white = color.IsOpaqueWhite();
    uint32_t k[3];
    ChannelFactors(color, k);
    const uint32_t addK[3] = {white ? 256 : k[0], white ? 256 : k[1], white ? 256 : k[2]};
    const uint32_t cA = uint32_t(color.alpha);

    for (int i = 0; i < c.height; ++i)
    {
        // w is the whole image width, so row and column index the full image, not the source
        // rectangle.
        const size_t row = size_t(stretch.y.Nearest(stretch.y.cut + i)) * size_t(w);
        Pixel* d = RowOf<Pixel>(surface, c.y + i) + c.x;
        for (int j = 0; j < c.width; ++j)
        {
            const size_t at = row + size_t(columns[size_t(j)]);
            // A palette-form image stores one index per pixel into the native table; otherwise the
            // table holds every pixel directly.
            const uint32_t s = indices ? native[indices[at]] : native[at];
            const uint32_t a = s >> 24;
            uint32_t out = d[j];
            if (mode == DrawMode::Additive)
            {
                // Source pixels with no colour bits set are skipped, since adding black changes
                // nothing.
                if (s & f.colorMask)
                    out = NativeBlend::Add(out, s, addK, f);
            }
            else if (a != 0)
            {
                // With opaque white, a fully opaque source pixel simply replaces the destination's
                // colour bits. Partly transparent pixels go through Over, and a tinted colour goes
                // through OverModulated with the alpha and channel factors.
                if (white)
                    out = a == 255 ? (s & f.colorMask) : NativeBlend::Over(out, s, f);
                else
                    out = NativeBlend::OverModulated(out, s, cA, k, f);
            }
            d[j] = Pixel(out);
        }
    }
}

template <typename Pixel>
void Rotated(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, double x, double y,
             const Rect& s, const Rect& clip, const Color& color, DrawMode mode, double angle, double cx,
             double cy)
{
    const Format f = NativeBlend::Describe(display);
    const bool white = color.IsOpaqueWhite();
    const uint32_t cA = uint32_t(color.alpha);
    uint32_t k[3];
    ChannelFactors(color, k);
    // Bounds the walk to the surface as well as the clip, so rows and columns outside the surface
    // are never touched.
    const Rect bounds(0, 0, surface.width, surface.height);
    VisitSource(src,
                [&](auto rowOf)
                {
                    WalkRotated(
                        x, y, s.width, s.height, clip, bounds, angle, cx, cy,
                        [&](int Y, int X0, int count, int64_t u, int64_t v, int64_t du, int64_t dv)
                        {
                            Pixel* d = RowOf<Pixel>(surface, Y) + X0;
                            for (int n = 0; n < count; ++n, u += du, v += dv)
                            {
                                const int ix = s.x + int(u >> 16);
                                const int iy = s.y + int(v >> 16);
                                // The sample window reads source rows iy and iy + 1 to get
                                // bilinear weights; coverage 0 means the pixel lies outside the
                                // image and is left unchanged.
                                CoveredColor cc = SampleWindow(rowOf(iy), rowOf(iy + 1), ix, u, v);
                                if (cc.coverage == 0)
                                    continue;
                                const uint32_t px = d[n];
                                uint32_t c8[3] = {cc.r, cc.g, cc.b};
                                if (mode == DrawMode::Additive)
                                {
                                    uint32_t out = 0;
                                    for (int i = 0; i < 3; ++i)
                                    {
                                        // The additive path ignores coverage beyond skipping zero.
                                        // Each 8-bit addition (scaled by k/256 for a tint) is cut
                                        // to the channel's width and added to the destination
                                        // channel through the saturation table. For example, in a
                                        // 5-bit channel an add of 200 becomes 25.
                                        const uint32_t add = white ? c8[i] : (c8[i] * k[i]) >> 8;
                                        const uint32_t dc = (px & f.mask[i]) >> f.shift[i];
                                        out |= uint32_t(f.saturation[i][dc + (add >> (8 - f.bits[i]))])
                                               << f.shift[i];
                                    }
                                    d[n] = Pixel(out);
                                    continue;
                                }
                                if (!white)
                                {
                                    // Tinting can reduce coverage to zero, in which case nothing
                                    // is drawn.
                                    cc = Modulate(cc, k[0], k[1], k[2], cA);
                                    if (cc.coverage == 0)
                                        continue;
                                    c8[0] = cc.r;
                                    c8[1] = cc.g;
                                    c8[2] = cc.b;
                                }
                                // The covered colour is already weighted by coverage, so only the
                                // destination is scaled by 256 minus coverage. For example,
                                // coverage 128 with colour 100 over 200 gives (25600 + 25600) >> 8
                                // = 200. Coverage of 251 or more writes the colour directly.
                                if (cc.coverage < 251)
                                {
                                    const uint32_t inv = 256 - cc.coverage;
                                    for (int i = 0; i < 3; ++i)
                                        c8[i] = std::min<uint32_t>(
                                            (c8[i] * 256 + NativeBlend::ToByte(px, f, i) * inv) >> 8, 255);
                                }
                                d[n] = Pixel(NativeBlend::FromBytes(c8, f));
                            }
                        });
                });
}

} // namespace

void StretchBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src,
                 const Rect& destRect, const Rect& srcRect, const Rect& clipRect, const Color& color,
                 DrawMode drawMode, bool fastStretch, bool mirrored)
{
    if (!Usable(display, surface) || !src.IsValidSourceRect(srcRect))
        return;
    // Intersecting with the surface keeps the clip inside the surface, as the blits require.
    const Rect clip = clipRect.Intersection(Rect(0, 0, surface.width, surface.height));
    ClippedStretch stretch;
    if (!ClipStretch(destRect, srcRect, clip, mirrored, stretch))
        return;
    if (fastStretch)
    {
        if (display.GetBitsPerPixel() == 16)
            StretchNearest<uint16_t>(display, surface, src, stretch, color, drawMode, mirrored);
        else
            StretchNearest<uint32_t>(display, surface, src, stretch, color, drawMode, mirrored);
        return;
    }
    const Rect& c = stretch.clipped;
    // Filtered: resample into a transparent image of the clipped size, then blit that with the
    // draw's colour and mode. For a mirror image, resample the part of the unmirrored draw that
    // lands on the clip once mirrored.
    MemoryImage temp;
    temp.Create(c.width, c.height);
    // Mirrors the clipped span about the destination's centre. For example, with dest x 10, width
    // 100 and clip x 20, width 30, originX is 70: columns 70..99 of the unmirrored draw become
    // 49..20 once flipped.
    const int originX = mirrored ? 2 * destRect.x + destRect.width - c.x - c.width : c.x;
    // Shifting the destination places temp's origin at (originX, c.y), so temp receives exactly
    // the clipped part of the plain draw.
    temp.StretchBlit(&src, destRect.Offset(-originX, -c.y), srcRect, Rect(0, 0, c.width, c.height),
                     Color::White(), DrawMode::Normal, false);
    // Comes after the resample writes the pixels and before the blit that reads them, so the flags
    // match the new contents.
    temp.RefreshAlphaFlags();
    const Rect whole(0, 0, c.width, c.height);
    if (drawMode == DrawMode::Additive)
        (mirrored ? AdditiveBlitFlipped : AdditiveBlit)(display, surface, temp, c.x, c.y, whole, color);
    else
        (mirrored ? NormalBlitFlipped : NormalBlit)(display, surface, temp, c.x, c.y, whole, color);
}

void BlitRotated(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, float x,
                 float y, const Rect& srcRect, const Rect& clipRect, const Color& color, DrawMode drawMode,
                 double angle, float centerX, float centerY)
{
    if (!Usable(display, surface) || !src.IsValidSourceRect(srcRect))
        return;
    // The float positions and centre are widened to double for the walk.
    if (display.GetBitsPerPixel() == 16)
        Rotated<uint16_t>(display, surface, src, x, y, srcRect, clipRect, color, drawMode, angle, centerX,
                          centerY);
    else
        Rotated<uint32_t>(display, surface, src, x, y, srcRect, clipRect, color, drawMode, angle, centerX,
                          centerY);
}

} // namespace Vexo::Surface
