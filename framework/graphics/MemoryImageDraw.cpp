// Software fills and integer blits onto a MemoryImage (32-bit ARGB destination).

#include <algorithm>
#include <cstring>

#include "framework/graphics/Blend.h"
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
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        const uint8_t* run = runs + size_t(s.y + row) * size_t(srcStride);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        int i = 0;
        while (i < s.width)
        {
            const int sx = s.x + i;
            const int n = std::min(int(run[sx]), s.width - i);
            const uint32_t alpha = src[sx] >> 24;
            if (alpha == 255)
            {
                if constexpr (decltype(src)::kDirect)
                    std::memmove(d + i, src.p + sx, size_t(n) * sizeof(uint32_t));
                else
                    for (int k = 0; k < n; ++k)
                        d[i + k] = src[sx + k];
            }
            else if (alpha != 0)
            {
                for (int k = 0; k < n; ++k)
                    d[i + k] = Blend::BlendOverOpaque(d[i + k], src[sx + k]);
            }
            i += n;
        }
    }
}

// General path, no modulation: every pixel with alpha composited over the destination's alpha.
// Transparent runs are skipped whole (they leave the destination unchanged).
template <typename RowOf>
void BlitGeneral(uint32_t* dst, int dstStride, RowOf rowOf, const uint8_t* runs, int srcStride, const Rect& s)
{
    const Blend::OverTables& t = Blend::GetOverTables();
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        const uint8_t* run = runs + size_t(s.y + row) * size_t(srcStride);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        int i = 0;
        while (i < s.width)
        {
            const int sx = s.x + i;
            const int n = std::min(int(run[sx]), s.width - i);
            const uint32_t alpha = src[sx] >> 24;
            if (alpha == 255)
            {
                for (int k = 0; k < n; ++k)
                    d[i + k] = Blend::CompositeOpaqueOver(d[i + k], src[sx + k]);
            }
            else if (alpha != 0)
            {
                for (int k = 0; k < n; ++k)
                    d[i + k] = Blend::CompositeOver(d[i + k], src[sx + k], t);
            }
            i += n;
        }
    }
}

template <typename RowOf>
void BlitModulated(uint32_t* dst, int dstStride, RowOf rowOf, const Rect& s, const Color& c)
{
    const Blend::OverTables& t = Blend::GetOverTables();
    const uint32_t cA = uint32_t(c.alpha);
    const uint32_t cR = uint32_t(c.red), cG = uint32_t(c.green), cB = uint32_t(c.blue);
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        for (int i = 0; i < s.width; ++i)
        {
            const uint32_t p = src[s.x + i];
            const uint32_t a = ((p >> 24) * cA) / 255;
            if (a != 0)
                d[i] = Blend::CompositeOverModulated(d[i], p, a, cR, cG, cB, t);
        }
    }
}

// [SECTION] Additive blits

template <typename RowOf, typename Op>
void BlitAdditiveRows(uint32_t* dst, int dstStride, RowOf rowOf, const Rect& s, Op op)
{
    for (int row = 0; row < s.height; ++row)
    {
        const auto src = rowOf(s.y + row);
        uint32_t* d = dst + size_t(row) * size_t(dstStride);
        for (int i = 0; i < s.width; ++i)
        {
            const uint32_t p = src[s.x + i];
            if ((p & 0xFFFFFF) != 0) // black adds nothing
                d[i] = op(d[i], p);
        }
    }
}

template <typename RowOf>
void BlitAdditive(uint32_t* dst, int dstStride, RowOf rowOf, const Rect& s, const Color& c,
                  bool sourceHasAlpha)
{
    const Blend::SaturationTable& sat = Blend::GetSaturationTable();
    if (c.IsOpaqueWhite())
    {
        if (sourceHasAlpha)
            BlitAdditiveRows(dst, dstStride, rowOf, s,
                             [&sat](uint32_t d, uint32_t p) { return Blend::AddAlpha(d, p, sat); });
        else
            BlitAdditiveRows(dst, dstStride, rowOf, s,
                             [&sat](uint32_t d, uint32_t p) { return Blend::AddPlain(d, p, sat); });
        return;
    }
    const uint32_t cA = uint32_t(c.alpha);
    const uint32_t kR = uint32_t(c.red) * cA / 255;
    const uint32_t kG = uint32_t(c.green) * cA / 255;
    const uint32_t kB = uint32_t(c.blue) * cA / 255;
    if (sourceHasAlpha)
        BlitAdditiveRows(dst, dstStride, rowOf, s,
                         [&](uint32_t d, uint32_t p)
                         { return Blend::AddAlphaModulated(d, p, kR, kG, kB, sat); });
    else
        BlitAdditiveRows(dst, dstStride, rowOf, s,
                         [&](uint32_t d, uint32_t p) { return Blend::AddModulated(d, p, kR, kG, kB, sat); });
}

} // namespace

// [SECTION] MemoryImage operations

void MemoryImage::FillRect(const Rect& rect, const Color& color, DrawMode)
{
    uint32_t* dst = GetBits();
    const Rect r = rect.Intersection(ImageBounds(*this));
    const uint32_t argb = color.ToInt();
    const uint32_t alpha = argb >> 24;
    if (!r.IsEmpty() && alpha != 0)
    {
        const Blend::OverTables& t = Blend::GetOverTables();
        for (int y = r.y; y < r.Bottom(); ++y)
        {
            uint32_t* d = dst + size_t(y) * size_t(width) + size_t(r.x);
            if (alpha == 255)
            {
                std::fill_n(d, r.width, argb);
                continue;
            }
            // The weights depend only on the destination alpha, which rarely changes along a row.
            uint32_t lastAlpha = 256, e = 0;
            for (int i = 0; i < r.width; ++i)
            {
                const uint32_t dA = d[i] >> 24;
                if (dA != lastAlpha)
                {
                    e = t.entry[(alpha << 8) | dA];
                    lastAlpha = dA;
                }
                d[i] = Blend::Mix(d[i], argb, e >> 8, e & 0xFF);
            }
        }
    }
    NotePixelsChanged();
}

void MemoryImage::ClearRect(const Rect& rect)
{
    uint32_t* dst = GetBits();
    const Rect r = rect.Intersection(ImageBounds(*this));
    for (int y = r.y; y < r.Bottom(); ++y)
        std::fill_n(dst + size_t(y) * size_t(width) + size_t(r.x), r.width, 0u);
    NotePixelsChanged();
}

void MemoryImage::Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color, DrawMode drawMode)
{
    uint32_t* bitsOut = GetBits();
    auto* src = dynamic_cast<MemoryImage*>(image);
    Rect s = srcRect;
    if (src && ClipBlit(*this, *src, x, y, s))
    {
        uint32_t* dst = bitsOut + size_t(y) * size_t(width) + size_t(x);
        const int stride = width;
        if (drawMode == DrawMode::Additive)
        {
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
