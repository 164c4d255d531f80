// Rotated, sub-pixel and stretched draws onto a MemoryImage (32-bit ARGB destination).

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/Blend.h"
#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Resample.h"
#include "framework/graphics/RotatedWalk.h"
#include "framework/graphics/SourcePixels.h"
#include "framework/graphics/StretchClip.h"

namespace Vexo
{

namespace
{

// [SECTION] Rotated and sub-pixel

// Normal mode: the covered colour over the destination pixel. Coverage 251 or more writes an
// opaque pixel; below that the destination is weighted by its own alpha and the uncovered part.
inline uint32_t CoverOver(uint32_t d, const CoveredColor& c)
{
    // Coverage of 251 or more is treated as full and writes the colour opaquely.
    if (c.coverage >= 251)
        return 0xFF000000 | (c.r << 16) | (c.g << 8) | c.b;
    const uint32_t vInv = 256 - c.coverage;
    const uint32_t dA = d >> 24;
    // newA is on a 1..256 scale and is stored as newA - 1. Callers skip coverage 0, so vInv is at
    // most 255 and newA stays at least 1 for the division below.
    const uint32_t newA = 256 - (((256 - dA) * vInv) >> 8);
    auto channel = [&](uint32_t sum, int shift)
    {
        const uint32_t dest = ((((d >> shift) & 0xFF) * dA) >> 8);
        // Against a transparent destination, dest is 0 and the sum is scaled up by 256 / newA:
        // coverage 128 gives newA 128, so a sum of 64 becomes 128.
        return (sum * 256 + dest * vInv) / newA;
    };
    return ((newA - 1) << 24) | (channel(c.r, 16) << 16) | (channel(c.g, 8) << 8) | channel(c.b, 0);
}

void BlitRotatedInto(MemoryImage& dest, MemoryImage& src, double x, double y, const Rect& srcRect,
                     const Rect& clipRect, const Color& color, DrawMode drawMode, double angle, double cx,
                     double cy)
{
    uint32_t* bits = dest.GetBits();
    const int stride = dest.GetWidth();
    const bool white = color.IsOpaqueWhite();
    // The colour is premultiplied by its alpha for both the additive and the modulated cases: red
    // 255 at alpha 51 gives kR 51.
    const uint32_t cA = uint32_t(color.alpha);
    const uint32_t kR = uint32_t(color.red) * cA / 255;
    const uint32_t kG = uint32_t(color.green) * cA / 255;
    const uint32_t kB = uint32_t(color.blue) * cA / 255;
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    const bool additive = drawMode == DrawMode::Additive;

    const BlitKernels& kernels = ActiveBlitKernels();
    // Windows inside a source narrower and lower than 32768 pixels keep 16.16 positions in 32 bits,
    // and pixel offsets too in a source of fewer than 2^31 pixels.
    const bool vectorRows = kernels.rotatedRow && white && !additive && srcRect.width < 32768 &&
                            srcRect.height < 32768 &&
                            int64_t(src.GetWidth()) * src.GetHeight() < (int64_t(1) << 31);
    VisitSource(
        src,
        [&](auto rowOf)
        {
            // Only direct ARGB rows can go to the vector kernel, which takes a pointer and stride
            // into ARGB words. Other forms fall through to the scalar walk.
            if constexpr (decltype(rowOf(0))::kDirect)
            {
                if (vectorRows)
                {
                    // u and v are 16.16 offsets from the top-left of srcRect, so the kernel's
                    // origin is that pixel.
                    const uint32_t* origin = rowOf(srcRect.y).p + srcRect.x;
                    const int srcStride = src.GetWidth();
                    WalkRotated(
                        x, y, srcRect.width, srcRect.height, clipRect, ImageBounds(dest), angle, cx, cy,
                        [&](int Y, int X0, int count, int64_t u, int64_t v, int64_t du, int64_t dv)
                        {
                            kernels.rotatedRow(bits + size_t(Y) * size_t(stride) + size_t(X0), count, origin,
                                               srcStride, int32_t(u), int32_t(v), int32_t(du), int32_t(dv));
                        });
                    // Returning here keeps the scalar walk below from drawing the same rows a
                    // second time.
                    return;
                }
            }
            // For each destination pixel, the integer part of u and v selects the source window: u
            // = 0x28000 gives column srcRect.x + 2. SampleWindow reads rows iy and iy + 1 and
            // returns coverage with the covered colour.
            WalkRotated(x, y, srcRect.width, srcRect.height, clipRect, ImageBounds(dest), angle, cx, cy,
                        [&](int Y, int X0, int count, int64_t u, int64_t v, int64_t du, int64_t dv)
                        {
                            uint32_t* d = bits + size_t(Y) * size_t(stride);
                            for (int k = 0; k < count; ++k, u += du, v += dv)
                            {
                                const int ix = srcRect.x + int(u >> 16);
                                const int iy = srcRect.y + int(v >> 16);
                                CoveredColor c = SampleWindow(rowOf(iy), rowOf(iy + 1), ix, u, v);
                                if (c.coverage == 0)
                                    continue;
                                uint32_t& p = d[X0 + k];
                                if (additive)
                                {
                                    // With a colour, additive channels are scaled by kR / 256 etc.
                                    // before the saturated add.
                                    if (!white)
                                        c = CoveredColor{(c.r * kR) >> 8, (c.g * kG) >> 8, (c.b * kB) >> 8,
                                                         c.coverage};
                                    p = Blend::AddChannels(p, c.r, c.g, c.b, sat);
                                    continue;
                                }
                                if (!white)
                                {
                                    // Modulation can reduce coverage to 0, for example at colour
                                    // alpha 0, so it is tested again before the division in
                                    // CoverOver.
                                    c = Modulate(c, kR, kG, kB, cA);
                                    if (c.coverage == 0)
                                        continue;
                                }
                                p = CoverOver(p, c);
                            }
                        });
        });
}

// [SECTION] Stretched

void StretchNearest(MemoryImage& dest, MemoryImage& src, const ClippedStretch& s, const Color& color)
{
    const Rect& c = s.clipped;
    uint32_t* bits = dest.GetBits();
    const int stride = dest.GetWidth();
    const BlitKernels& k = ActiveBlitKernels();
    const bool white = color.IsOpaqueWhite();
    const BlitColor modulation{uint32_t(color.alpha), uint32_t(color.red), uint32_t(color.green),
                               uint32_t(color.blue)};
    thread_local std::vector<int> columns;
    thread_local std::vector<uint32_t> picked;
    columns.resize(size_t(c.width));
    picked.resize(size_t(c.width));
    // The source column of each destination column is the same on every row, so the map is
    // computed once per draw.
    for (int j = 0; j < c.width; ++j)
        columns[size_t(j)] = s.x.Nearest(s.x.cut + j);
    VisitSource(src,
                [&](auto rowOf)
                {
                    // -1 matches no source row, so the first destination row always fetches its
                    // pixels.
                    int lastRow = -1;
                    for (int i = 0; i < c.height; ++i)
                    {
                        // Enlarged draws repeat source rows: pick each one's pixels once.
                        const int sourceRow = s.y.Nearest(s.y.cut + i);
                        if (sourceRow != lastRow)
                        {
                            const auto row = rowOf(sourceRow);
                            for (int j = 0; j < c.width; ++j)
                                picked[size_t(j)] = row[columns[size_t(j)]];
                            lastRow = sourceRow;
                        }
                        uint32_t* d = bits + size_t(c.y + i) * size_t(stride) + size_t(c.x);
                        // Opaque white composites directly; any other colour goes through the
                        // modulating kernel.
                        if (white)
                            k.compositeOver(d, picked.data(), c.width);
                        else
                            k.compositeOverModulated(d, picked.data(), c.width, modulation);
                    }
                });
}

void StretchFiltered(MemoryImage& dest, MemoryImage& src, const ClippedStretch& s)
{
    const Rect& c = s.clipped;
    thread_local std::vector<uint32_t> block;
    // ResampleFiltered fills block with the clipped rows back to back, each c.width pixels long,
    // as the indexing below reads them. This path takes no colour, so modulation applies only with
    // fastStretch.
    ResampleFiltered(src, s.x, s.y, block);
    uint32_t* bits = dest.GetBits();
    const int stride = dest.GetWidth();
    const BlitKernels& k = ActiveBlitKernels();
    for (int i = 0; i < c.height; ++i)
        k.compositeOver(bits + size_t(c.y + i) * size_t(stride) + size_t(c.x),
                        block.data() + size_t(i) * size_t(c.width), c.width);
}

} // namespace

// [SECTION] MemoryImage operations

void MemoryImage::BlitSubpixel(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                               const Color& color, DrawMode drawMode)
{
    // A sub-pixel blit is a rotated blit with angle 0 about (0, 0).
    BlitRotated(image, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BlitRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                              const Color& color, DrawMode drawMode, double angle, float centerX,
                              float centerY)
{
    // The result is unused; the helpers fetch the pointer again through dest.GetBits().
    GetBits();
    auto* src = dynamic_cast<MemoryImage*>(image);
    // A non-MemoryImage source or an invalid source rect draws nothing, but NotePixelsChanged
    // still runs.
    if (src && src->IsValidSourceRect(srcRect))
        BlitRotatedInto(*this, *src, x, y, srcRect, clipRect, color, drawMode, angle, centerX, centerY);
    NotePixelsChanged();
}

void MemoryImage::StretchBlit(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                              const Color& color, DrawMode, bool fastStretch)
{
    GetBits();
    auto* src = dynamic_cast<MemoryImage*>(image);
    ClippedStretch stretch;
    // The clip is narrowed to the image bounds first, so the clipped rect stays inside the
    // destination. The draw mode is ignored, so additive stretches composite normally.
    if (src && src->IsValidSourceRect(srcRect) &&
        ClipStretch(destRect, srcRect, clipRect.Intersection(ImageBounds(*this)), false, stretch))
    {
        if (fastStretch)
            StretchNearest(*this, *src, stretch, color);
        else
            StretchFiltered(*this, *src, stretch);
    }
    NotePixelsChanged();
}

} // namespace Vexo
