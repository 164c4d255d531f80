#pragma once

// Reading a source MemoryImage's pixels in whatever form it has, without converting it:
// ARGB rows directly, palette rows through the palette. Blit loops are written once as generic
// lambdas and instantiated for both forms by VisitSource.

#include <cstdint>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Vexo
{

struct ArgbRow
{
    const uint32_t* p;
    uint32_t operator[](int i) const { return p[i]; }
    static constexpr bool kDirect = true; // rows are plain ARGB words
};

struct PaletteRow
{
    const uint8_t* p;
    const uint32_t* palette;
    uint32_t operator[](int i) const { return palette[p[i]]; }
    static constexpr bool kDirect = false;
};

// n ARGB words of a row from column x on, for the row kernels: the row itself, or the palette
// row expanded into `scratch`.
inline const uint32_t* RowPixels(const ArgbRow& row, int x, int, std::vector<uint32_t>&)
{
    return row.p + x;
}

inline const uint32_t* RowPixels(const PaletteRow& row, int x, int n, std::vector<uint32_t>& scratch)
{
    scratch.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        scratch[size_t(i)] = row[x + i];
    return scratch.data();
}

// Calls f(rowOf) where rowOf(y) gives a row reader for source row y (column 0 at index 0).
// A source without pixels yet gets its (transparent black) pixels made first.
template <typename F> void VisitSource(MemoryImage& src, F&& f)
{
    const int w = src.GetWidth();
    if (src.IsPaletteForm())
    {
        const uint8_t* idx = src.GetIndices();
        const uint32_t* pal = src.GetPalette();
        f([idx, pal, w](int y) { return PaletteRow{idx + size_t(y) * size_t(w), pal}; });
        return;
    }
    const uint32_t* bits = src.HasBits() ? src.PeekBits() : src.GetBits();
    f([bits, w](int y) { return ArgbRow{bits + size_t(y) * size_t(w)}; });
}

// Bounds of the destination image as a rectangle.
inline Rect ImageBounds(const Image& image)
{
    return Rect(0, 0, image.GetWidth(), image.GetHeight());
}

// Clips an integer blit (destination position, source rectangle) to both images. False when
// nothing is left. The callers clip already; this keeps a careless caller inside the buffers.
inline bool ClipBlit(const Image& dest, const Image& src, int& x, int& y, Rect& srcRect)
{
    Rect s = srcRect.Intersection(ImageBounds(src));
    if (s.IsEmpty())
        return false;
    x += s.x - srcRect.x;
    y += s.y - srcRect.y;
    const Rect d = Rect(x, y, s.width, s.height).Intersection(ImageBounds(dest));
    if (d.IsEmpty())
        return false;
    srcRect = Rect(s.x + d.x - x, s.y + d.y - y, d.width, d.height);
    x = d.x;
    y = d.y;
    return true;
}

} // namespace Vexo
