// Software fills and integer blits onto a MemoryImage (32-bit ARGB destination).

#include <algorithm>
#include <cstring>

#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexo
{

namespace
{

// [SECTION] Normal blits

// Fast run-length path: opaque destination, no modulation. Opaque runs are copied, transparent
// runs skipped, translucent pixels blended by their own alpha.
template <typename RowOf>
void BlitRuns(uint32_t* dst, int dstStride, RowOf rowOf, const uint8_t* runs, int srcStride, const Rect& s)
{
    // The scratch buffer is per thread and kept across calls; RowPixels is handed it along with
    // each run.
    const BlitKernels& k = ActiveBlitKernels();
    thread_local std::vector<uint32_t> scratch;
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        // The run table is indexed by absolute source row and column with the source width as
        // stride. dst already points at the clipped destination origin, so it is indexed by the
        // relative row only.
        const uint8_t* run = runs + size_t(s.y + row) * size_t(srcStride);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        int i = 0;
        while (i < s.width)
        {
            const int sx = s.x + i;
            // The run length is clamped to the pixels left in the window: run[sx] = 10 with 4
            // pixels left gives n = 4.
            const int n = std::min(int(run[sx]), s.width - i);
            // Every pixel in a run shares its class, so the first pixel's alpha decides how the
            // whole run is drawn.
            const uint32_t alpha = src[sx] >> 24;
            if (alpha == 255)
            {
                // Direct ARGB rows are copied in one move; other source forms are read pixel by
                // pixel through the row accessor.
                if constexpr (decltype(src)::kDirect)
                    std::memmove(d + i, src.p + sx, size_t(n) * sizeof(uint32_t));
                else
                    for (int j = 0; j < n; ++j)
                        d[i + j] = src[sx + j];
            }
            else if (alpha != 0)
                k.overOpaque(d + i, RowPixels(src, sx, n, scratch), n);
            // Transparent runs fall through both branches and leave the destination as it was.
            i += n;
        }
    }
}

// General path, no modulation: every pixel with alpha composited over the destination's alpha.
// Transparent runs are skipped whole (they leave the destination unchanged).
template <typename RowOf>
void BlitGeneral(uint32_t* dst, int dstStride, RowOf rowOf, const uint8_t* runs, int srcStride, const Rect& s)
{
    const BlitKernels& k = ActiveBlitKernels();
    thread_local std::vector<uint32_t> scratch;
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        const uint8_t* run = runs + size_t(s.y + row) * size_t(srcStride);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        int i = 0;
        while (i < s.width)
        {
            // Opaque and translucent runs alike: an opaque pixel composites with weight 255.
            const int sx = s.x + i;
            int n = std::min(int(run[sx]), s.width - i);
            if ((src[sx] >> 24) == 0)
            {
                i += n;
                continue;
            }
            // Consecutive non-transparent runs are merged into one span for a single kernel call.
            // For example, opaque 5, translucent 3, then transparent 4 gives n = 8, stopping at
            // the transparent run.
            while (i + n < s.width && (src[s.x + i + n] >> 24) != 0)
                n += std::min(int(run[s.x + i + n]), s.width - i - n);
            k.compositeOver(d + i, RowPixels(src, sx, n, scratch), n);
            i += n;
        }
    }
}

// This path takes no run table: every pixel of the window goes through the modulating kernel with
// the colour's four channels.
template <typename RowOf>
void BlitModulated(uint32_t* dst, int dstStride, RowOf rowOf, const Rect& s, const Color& c)
{
    const BlitKernels& k = ActiveBlitKernels();
    thread_local std::vector<uint32_t> scratch;
    const BlitColor color{uint32_t(c.alpha), uint32_t(c.red), uint32_t(c.green), uint32_t(c.blue)};
    for (int row = 0; row < s.height; ++row)
        k.compositeOverModulated(dst + size_t(row) * size_t(dstStride),
                                 RowPixels(rowOf(s.y + row), s.x, s.width, scratch), s.width, color);
}

// [SECTION] Additive blits

template <typename RowOf>
void BlitAdditive(uint32_t* dst, int dstStride, RowOf rowOf, const Rect& s, const Color& c,
                  bool sourceHasAlpha)
{
    const BlitKernels& k = ActiveBlitKernels();
    thread_local std::vector<uint32_t> scratch;
    const uint32_t cA = uint32_t(c.alpha);
    // Colour channels are premultiplied by the colour alpha: red 200 at alpha 128 gives 200 * 128
    // / 255 = 100.
    const BlitColor scaled{cA, uint32_t(c.red) * cA / 255, uint32_t(c.green) * cA / 255,
                           uint32_t(c.blue) * cA / 255};
    const bool white = c.IsOpaqueWhite();
    for (int row = 0; row < s.height; ++row)
    {
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        const uint32_t* p = RowPixels(rowOf(s.y + row), s.x, s.width, scratch);
        // Opaque white skips modulation. sourceHasAlpha selects the kernel variant that weights by
        // per-pixel alpha.
        if (white)
            (sourceHasAlpha ? k.addAlpha : k.addPlain)(d, p, s.width);
        else
            (sourceHasAlpha ? k.addAlphaModulated : k.addModulated)(d, p, s.width, scaled);
    }
}

} // namespace

// [SECTION] MemoryImage operations

void MemoryImage::FillRect(const Rect& rect, const Color& color, DrawMode)
{
    uint32_t* dst = GetBits();
    const Rect r = rect.Intersection(ImageBounds(*this));
    const uint32_t argb = color.ToInt();
    // The draw mode is ignored. Alpha 0 draws nothing, alpha 255 overwrites, and anything else is
    // blended over the destination.
    const uint32_t alpha = argb >> 24;
    if (!r.IsEmpty() && alpha != 0)
    {
        for (int y = r.y; y < r.Bottom(); ++y)
        {
            uint32_t* d = dst + size_t(y) * size_t(width) + size_t(r.x);
            if (alpha == 255)
            {
                std::fill_n(d, r.width, argb);
                continue;
            }
            ActiveBlitKernels().fillOver(d, r.width, argb);
        }
    }
    // Runs even when the clipped rect was empty, so the caches are dropped on every call.
    NotePixelsChanged();
}

void MemoryImage::ClearRect(const Rect& rect)
{
    uint32_t* dst = GetBits();
    const Rect r = rect.Intersection(ImageBounds(*this));
    // Clearing writes 0, transparent black, over the clipped rect regardless of what was there.
    for (int y = r.y; y < r.Bottom(); ++y)
        std::fill_n(dst + size_t(y) * size_t(width) + size_t(r.x), r.width, 0u);
    NotePixelsChanged();
}

void MemoryImage::Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color, DrawMode drawMode)
{
    uint32_t* bitsOut = GetBits();
    // A source that is not a MemoryImage draws nothing, but the caches are still dropped at the
    // end.
    auto* src = dynamic_cast<MemoryImage*>(image);
    Rect s = srcRect;
    if (src && ClipBlit(*this, *src, x, y, s))
    {
        // dst is computed from x and y after ClipBlit has seen them together with a copy of
        // srcRect.
        uint32_t* dst = bitsOut + size_t(y) * size_t(width) + size_t(x);
        const int stride = width;
        if (drawMode == DrawMode::Additive)
        {
            // The flags may be stale after pixel changes, so they are refreshed before HasAlpha is
            // read.
            src->RefreshAlphaFlags();
            const bool sourceHasAlpha = src->HasAlpha();
            VisitSource(*src,
                        [&](auto rowOf) { BlitAdditive(dst, stride, rowOf, s, color, sourceHasAlpha); });
        }
        else if (!color.IsOpaqueWhite())
        {
            VisitSource(*src, [&](auto rowOf) { BlitModulated(dst, stride, rowOf, s, color); });
        }
        else
        {
            // The run path copies opaque runs outright, so it is taken only when the destination's
            // flags record no transparent or translucent pixel.
            const bool opaqueDest = !hasAlpha && !hasTransparency;
            const uint8_t* runs = src->GetAlphaRunTable();
            const int srcStride = src->GetWidth();
            if (opaqueDest)
                VisitSource(*src, [&](auto rowOf) { BlitRuns(dst, stride, rowOf, runs, srcStride, s); });
            else
                VisitSource(*src, [&](auto rowOf) { BlitGeneral(dst, stride, rowOf, runs, srcStride, s); });
        }
    }
    NotePixelsChanged();
}

} // namespace Vexo
