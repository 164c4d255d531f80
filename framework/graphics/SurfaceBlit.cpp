// Fills, integer blits (plain and mirrored) and lines onto native display surfaces.

#include "framework/graphics/SurfaceBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/NativeBlend.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexo::Surface
{

namespace
{

using NativeBlend::Format;

// Row y is reached through pitch rather than width, so rows may be padded; y is not checked here.
template <typename Pixel> Pixel* RowOf(const SurfacePixels& s, int y)
{
    return reinterpret_cast<Pixel*>(s.pixels + ptrdiff_t(y) * s.pitch);
}

// Calls f.template operator()<Pixel>() with the surface's pixel type.
template <typename F> void WithPixelType(const NativeDisplay& display, F&& f)
{
    // Only 16 and 32 bits per pixel are handled; for any other depth nothing is called.
    if (display.GetBitsPerPixel() == 16)
        f.template operator()<uint16_t>();
    else if (display.GetBitsPerPixel() == 32)
        f.template operator()<uint32_t>();
}

bool Usable(const NativeDisplay& display, const SurfacePixels& surface)
{
    // Every public entry point below returns early unless the surface has pixels, a positive size
    // and a 16- or 32-bit depth.
    return surface.pixels && surface.width > 0 && surface.height > 0 &&
           (display.GetBitsPerPixel() == 16 || display.GetBitsPerPixel() == 32);
}

Rect SurfaceBounds(const SurfacePixels& s)
{
    return Rect(0, 0, s.width, s.height);
}

// [SECTION] Fills

// The per-pixel rule of a fill: a function of the destination pixel.
struct FillRule
{
    enum Kind
    {
        Set,   // every pixel becomes value
        Blend, // value + sum over M of ((d & M) * inv + bias[M]) >> 8 & M
        Add,   // saturating add of add[i] per channel
    } kind = Set;
    // For Set this is the finished native pixel; for Blend it is the colour's premultiplied part,
    // already placed within each channel's mask.
    uint32_t value = 0;
    // The share of the destination that is kept, 256 - alpha, in 1/256 units.
    uint32_t inv = 0;
    // A rounding term added before the shift: the channel mask itself on 16-bit surfaces, and 0 on
    // 32-bit ones.
    uint32_t bias[3] = {0, 0, 0};
    // The amount added to each channel, already scaled down to that channel's bit width.
    uint32_t add[3] = {0, 0, 0};
};

FillRule MakeNormalFill(const Format& f, int bpp, const Color& color)
{
    FillRule rule;
    const uint32_t a = uint32_t(color.alpha);
    const uint32_t c[3] = {uint32_t(color.red), uint32_t(color.green), uint32_t(color.blue)};
    // A fully opaque colour does not depend on the destination, so it becomes a plain Set.
    if (a == 255)
    {
        rule.kind = FillRule::Set;
        for (int i = 0; i < 3; ++i)
        {
            const uint64_t m = f.mask[i];
            // On 16 bits the byte is scaled by c + 1 so that full intensity fills the field: with
            // a red mask of 0xF800, c = 255 gives (0xF800 * 256) >> 8 = 0xF800, and c = 0 gives
            // 0xF8, which the mask then clears.
            const uint64_t v = bpp == 16 ? (m * (c[i] + 1)) >> 8 : (m * c[i]) >> 8;
            rule.value |= uint32_t(v) & f.mask[i];
        }
        return rule;
    }
    rule.kind = FillRule::Blend;
    rule.inv = 256 - a;
    for (int i = 0; i < 3; ++i)
    {
        const uint64_t m = f.mask[i];
        // The colour is premultiplied by alpha into a byte before it is placed in the field, so
        // ApplyFill only has to add the scaled destination to it.
        const uint64_t pre = bpp == 16 ? ((a * c[i] + 128) >> 8) + 1 : (a * c[i] + 127) >> 8;
        rule.value |= uint32_t((m * pre) >> 8) & f.mask[i];
        rule.bias[i] = bpp == 16 ? f.mask[i] : 0;
    }
    return rule;
}

FillRule MakeAdditiveFill(const Format& f, const Color& color)
{
    FillRule rule;
    rule.kind = FillRule::Add;
    const uint32_t a = uint32_t(color.alpha);
    const uint32_t c[3] = {uint32_t(color.red), uint32_t(color.green), uint32_t(color.blue)};
    for (int i = 0; i < 3; ++i)
        rule.add[i] = ((a * c[i]) / 255) >> (8 - f.bits[i]);
    return rule;
}

inline uint32_t ApplyFill(uint32_t d, const FillRule& rule, const Format& f)
{
    switch (rule.kind)
    {
    case FillRule::Set:
        return rule.value;
    case FillRule::Blend:
    {
        // Each destination channel is scaled by inv / 256 and masked before the sum, so its low
        // bits never spill into the channel below it.
        uint32_t out = rule.value;
        for (int i = 0; i < 3; ++i)
            out += uint32_t((uint64_t(d & f.mask[i]) * rule.inv + rule.bias[i]) >> 8) & f.mask[i];
        return out;
    }
    case FillRule::Add:
    default:
    {
        // Each channel is moved down to bit 0, raised by add, looked up in the format's saturation
        // table for that channel, and shifted back into place; bits outside the three channels
        // come out zero.
        uint32_t out = 0;
        for (int i = 0; i < 3; ++i)
            out |= uint32_t(f.saturation[i][((d & f.mask[i]) >> f.shift[i]) + rule.add[i]]) << f.shift[i];
        return out;
    }
    }
}

// Whether a 32-bit format's channels are the three low bytes, in any order (the vector kernels'
// 32-bit case).
bool ByteChannels(const Format& f)
{
    // The colour mask must be exactly the three low bytes, and each channel mask must be one whole
    // byte of them.
    return f.colorMask == 0xFFFFFF &&
           std::all_of(f.mask, f.mask + 3,
                       [](uint32_t m) { return m == 0xFF || m == 0xFF00 || m == 0xFF0000; });
}

// A fill of 32-bit pixels with byte channels through the vector kernels; false where none
// applies.
bool FillBytes(uint32_t* d, int n, const FillRule& rule, const Format& f)
{
    const BlitKernels& kernels = ActiveBlitKernels();
    // Only 32-bit blends qualify: MakeNormalFill sets a nonzero bias only for 16 bits, and this
    // kernel takes no bias.
    if (rule.kind == FillRule::Blend && kernels.surfaceFillBlend32 && rule.bias[0] == 0 &&
        rule.bias[1] == 0 && rule.bias[2] == 0)
    {
        kernels.surfaceFillBlend32(d, n, rule.inv, rule.value);
        return true;
    }
    if (rule.kind == FillRule::Add && kernels.surfaceFillAdd32)
    {
        // The three add amounts are packed into one word at their channels' shifts, which is the
        // form the kernel takes.
        uint32_t perByte = 0;
        for (int i = 0; i < 3; ++i)
            perByte |= rule.add[i] << f.shift[i];
        kernels.surfaceFillAdd32(d, n, perByte);
        return true;
    }
    // Set fills, and formats or levels without a kernel, go back to ApplyFill pixel by pixel.
    return false;
}

void Fill(const NativeDisplay& display, const SurfacePixels& surface, const Rect& rect, const FillRule& rule)
{
    // The rectangle is clipped only to the surface here, so it may lie partly or wholly off the
    // surface.
    const Rect r = rect.Intersection(SurfaceBounds(surface));
    if (r.IsEmpty())
        return;
    const Format f = NativeBlend::Describe(display);
    WithPixelType(display,
                  [&]<typename Pixel>()
                  {
                      const bool bytes = ByteChannels(f);
                      for (int y = r.y; y < r.Bottom(); ++y)
                      {
                          Pixel* d = RowOf<Pixel>(surface, y) + r.x;
                          // Set ignores the old pixel, so the row is filled without being read.
                          if (rule.kind == FillRule::Set)
                          {
                              std::fill_n(d, r.width, Pixel(rule.value));
                              continue;
                          }
                          // 16-bit rows, and formats without byte channels, never reach the vector
                          // kernels.
                          if constexpr (sizeof(Pixel) == 4)
                              if (bytes && FillBytes(d, r.width, rule, f))
                                  continue;
                          for (int i = 0; i < r.width; ++i)
                              d[i] = Pixel(ApplyFill(d[i], rule, f));
                      }
                  });
}

// [SECTION] Blits

// Clips a mirrored blit: destination column j shows source column (right - 1 - j).
bool ClipFlipped(const SurfacePixels& surface, const MemoryImage& src, int& x, int& y, Rect& s)
{
    s = s.Intersection(Rect(0, 0, src.GetWidth(), src.GetHeight()));
    if (s.IsEmpty())
        return false;
    const Rect d = Rect(x, y, s.width, s.height).Intersection(SurfaceBounds(surface));
    if (d.IsEmpty())
        return false;
    // For x = -2 and a source 10 wide starting at column 0 on a wide surface, cutLeft is 2 and
    // cutRight is 0, which leaves source columns 0..7; destination column 0 then shows source
    // column 7, as it does in the unclipped draw.
    const int cutLeft = d.x - x;                    // comes off the source's right
    const int cutRight = (x + s.width) - d.Right(); // comes off the source's left
    s = Rect(s.x + cutRight, s.y + (d.y - y), s.width - cutLeft - cutRight, d.height);
    x = d.x;
    y = d.y;
    // This is false when the two trims use up the whole source width.
    return !s.IsEmpty();
}

// Clips a plain blit to the source image and the surface.
bool ClipPlain(const SurfacePixels& surface, const MemoryImage& src, int& x, int& y, Rect& s)
{
    const Rect inside = s.Intersection(Rect(0, 0, src.GetWidth(), src.GetHeight()));
    if (inside.IsEmpty())
        return false;
    // Whatever is trimmed off the source's left or top moves the destination by the same amount: s
    // = (-4, 0, 10, 5) drawn at x = 20 becomes (0, 0, 6, 5) drawn at x = 24.
    x += inside.x - s.x;
    y += inside.y - s.y;
    const Rect d = Rect(x, y, inside.width, inside.height).Intersection(SurfaceBounds(surface));
    if (d.IsEmpty())
        return false;
    // The surface cut then trims the source by the same offsets, so each destination pixel stays
    // on its own source pixel.
    s = Rect(inside.x + d.x - x, inside.y + d.y - y, d.width, d.height);
    x = d.x;
    y = d.y;
    return true;
}

// Opaque native pixels copied without their alpha; the mask is a value of its own, so that the
// compiler keeps it in a register and vectorises the loop.
template <typename Pixel> void CopyColour(Pixel* d, const uint32_t* s, int n, uint32_t mask)
{
    for (int k = 0; k < n; ++k)
        d[k] = Pixel(s[k] & mask);
}

// Normal blit, white: run-length table drives opaque copies and transparent skips.
template <typename Pixel>
void NormalRuns(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s, const Format& f,
                const uint32_t* native)
{
    // There is one byte per source pixel, laid out like the pixels: the length of the run starting
    // there, over which the first pixel's alpha decides the treatment. The loop needs every entry
    // to be at least 1, or i never advances.
    const uint8_t* runs = src.GetAlphaRunTable();
    const int w = src.GetWidth();
    // For palette sources, native holds one entry per palette index, reached through the index
    // bytes; direct sources have one native word per pixel.
    const uint8_t* indices = src.IsPaletteForm() ? src.GetIndices() : nullptr;
    // Translucent runs of a direct native copy go through the vector kernels where the format
    // suits them: any 16-bit one, and 32-bit ones whose channels are the three low bytes.
    const BlitKernels& kernels = ActiveBlitKernels();
    const uint16_t masks16[3] = {uint16_t(f.mask[0]), uint16_t(f.mask[1]), uint16_t(f.mask[2])};
    // Palette sources never take the kernels, because the kernels read native words at the pixel's
    // own offset.
    bool vector = !indices;
    if constexpr (sizeof(Pixel) == 2)
        vector = vector && kernels.surfaceOver16;
    else
        vector = vector && kernels.surfaceOver32 && ByteChannels(f);
    for (int row = 0; row < s.height; ++row)
    {
        const size_t base = size_t(s.y + row) * size_t(w) + size_t(s.x);
        const uint8_t* run = runs + base;
        Pixel* d = RowOf<Pixel>(surface, y + row) + x;
        auto at = [&](int i)
        { return indices ? native[indices[base + size_t(i)]] : native[base + size_t(i)]; };
        int i = 0;
        while (i < s.width)
        {
            // Runs are cut at the clipped width, and a run may start at any column because every
            // pixel has its own entry.
            const int n = std::min(int(run[i]), s.width - i);
            // Only the run's first pixel is tested: 255 copies the run, 0 skips it, and anything
            // else blends it.
            const uint32_t a = at(i) >> 24;
            if (a == 255 && !indices)
                CopyColour(d + i, native + base + size_t(i), n, f.colorMask);
            else if (a == 255)
                for (int k = 0; k < n; ++k)
                    d[i + k] = Pixel(at(i + k) & f.colorMask);
            else if (a != 0 && vector)
            {
                if constexpr (sizeof(Pixel) == 2)
                    kernels.surfaceOver16(d + i, native + base + size_t(i), n, masks16);
                else
                    kernels.surfaceOver32(d + i, native + base + size_t(i), n);
            }
            else if (a != 0)
                for (int k = 0; k < n; ++k)
                    d[i + k] = Pixel(NativeBlend::Over(d[i + k], at(i + k), f));
            i += n;
        }
    }
}

// One source pixel (native premultiplied) by the normal rules; mirrored blits and stretches.
struct NormalPixel
{
    const Format& f;
    bool white;
    uint32_t cA;
    // Each colour channel scaled by the colour's alpha, 0..255, as MakeNormalPixel sets them.
    uint32_t k[3];

    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        // A transparent source leaves the destination as it is; white draws copy opaque pixels and
        // blend the rest, and coloured draws go through OverModulated.
        const uint32_t a = s >> 24;
        if (a == 0)
            return d;
        if (white)
            return a == 255 ? (s & f.colorMask) : NativeBlend::Over(d, s, f);
        return NativeBlend::OverModulated(d, s, cA, k, f);
    }
};

struct AdditivePixel
{
    const Format& f;
    uint32_t k[3];

    uint32_t operator()(uint32_t d, uint32_t s) const
    {
        // Source pixels without colour bits would add nothing, so the destination is returned
        // unchanged.
        return (s & f.colorMask) ? NativeBlend::Add(d, s, k, f) : d;
    }
};

NormalPixel MakeNormalPixel(const Format& f, const Color& color)
{
    // white comes from IsOpaqueWhite, so every other colour, even an opaque one, takes the
    // modulated path.
    NormalPixel p{f, color.IsOpaqueWhite(), uint32_t(color.alpha), {}};
    for (int i = 0; i < 3; ++i)
        p.k[i] = uint32_t(i == 0 ? color.red : i == 1 ? color.green : color.blue) * p.cA / 255;
    return p;
}

AdditivePixel MakeAdditivePixel(const Format& f, const Color& color)
{
    // 256 marks unscaled white; any other colour gives channel * alpha / 255, at most 255: red 128
    // at alpha 255 gives 128.
    AdditivePixel p{f, {256, 256, 256}};
    if (!color.IsOpaqueWhite())
        for (int i = 0; i < 3; ++i)
            p.k[i] = uint32_t(i == 0   ? color.red
                              : i == 1 ? color.green
                                       : color.blue) *
                     uint32_t(color.alpha) / 255;
    return p;
}

// Walks the source rectangle (mirrored or not) and applies op(d, S) with the native copy.
template <typename Pixel, typename Op>
void BlitPixels(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s,
                const uint32_t* native, bool mirrored, const Op& op)
{
    const int w = src.GetWidth();
    const uint8_t* indices = src.IsPaletteForm() ? src.GetIndices() : nullptr;
    for (int row = 0; row < s.height; ++row)
    {
        const size_t base = size_t(s.y + row) * size_t(w) + size_t(s.x);
        Pixel* d = RowOf<Pixel>(surface, y + row) + x;
        for (int i = 0; i < s.width; ++i)
        {
            // Mirrored rows read from the clipped rectangle's right end: for a width of 8,
            // destination column 0 takes offset 7.
            const size_t at = base + size_t(mirrored ? s.width - 1 - i : i);
            const uint32_t S = indices ? native[indices[at]] : native[at];
            d[i] = Pixel(op(uint32_t(d[i]), S));
        }
    }
}

// Blits onto 32-bit surfaces with byte channels through a vector row kernel
// `kernel(d, S, n)`: each row of the native copy as it is, or gathered into a scratch row when
// mirrored or looked up through the palette. False (nothing drawn) for other surfaces.
template <typename Pixel, typename Kernel>
bool KernelRows(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s,
                const uint32_t* native, bool mirrored, const Kernel& kernel)
{
    // 16-bit surfaces always get false here, so the caller falls back to per-pixel code.
    if constexpr (sizeof(Pixel) != 4)
        return false;
    else
    {
        // This buffer is reused across calls on the same thread and resized to the row width
        // before gathering.
        thread_local std::vector<uint32_t> gathered;
        const int w = src.GetWidth();
        const uint8_t* indices = src.IsPaletteForm() ? src.GetIndices() : nullptr;
        // Direct, unmirrored rows go to the kernel in place; mirrored or palette rows are gathered
        // into the scratch row first.
        const bool direct = !indices && !mirrored;
        if (!direct)
            gathered.resize(size_t(s.width));
        for (int row = 0; row < s.height; ++row)
        {
            const size_t base = size_t(s.y + row) * size_t(w) + size_t(s.x);
            const uint32_t* line = native + base;
            if (!direct)
            {
                for (int i = 0; i < s.width; ++i)
                {
                    const size_t at = base + size_t(mirrored ? s.width - 1 - i : i);
                    gathered[size_t(i)] = indices ? native[indices[at]] : native[at];
                }
                line = gathered.data();
            }
            kernel(RowOf<Pixel>(surface, y + row) + x, line, s.width);
        }
        return true;
    }
}

// The vector kernel of a normal blit, white or with a colour; false where the format or the
// level has none.
struct NormalRowKernel
{
    // These pointers are set only when the format has byte channels and the kernel table provides
    // the function, so either may stay null.
    void (*white)(uint32_t* d, const uint32_t* s, int n) = nullptr;
    void (*modulated)(uint32_t* d, const uint32_t* s, int n, uint32_t cA, const uint32_t* kPerByte) = nullptr;
    uint32_t cA = 255;
    uint32_t kPerByte[3] = {0, 0, 0};

    NormalRowKernel(const NormalPixel& op)
    {
        const BlitKernels& kernels = ActiveBlitKernels();
        if (!ByteChannels(op.f))
            return;
        if (op.white)
        {
            white = kernels.surfaceOver32;
            return;
        }
        modulated = kernels.surfaceOverModulated32;
        cA = op.cA;
        for (int i = 0; i < 3; ++i)
            kPerByte[op.f.shift[i] / 8] = op.k[i];
    }

    // False when neither kernel is available, which sends DoBlit on to BlitPixels.
    explicit operator bool() const { return white || modulated; }

    void operator()(uint32_t* d, const uint32_t* s, int n) const
    {
        if (white)
            white(d, s, n);
        else
            modulated(d, s, n, cA, kPerByte);
    }
};

// The visible pixels of a direct source, row by row, through `kernel` (d, line, n): the
// transparent runs of the alpha run table, which every picture drawn has, are skipped whole.
// An additive draw of a transparent pixel adds nothing (its premultiplied colour is black), so
// this serves pictures drawn as light without a table of their black runs.
template <typename Pixel, typename Kernel>
void VisibleRuns(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s,
                 const uint32_t* native, const Kernel& kernel)
{
    const uint8_t* runs = src.GetAlphaRunTable();
    const int w = src.GetWidth();
    for (int row = 0; row < s.height; ++row)
    {
        const size_t base = size_t(s.y + row) * size_t(w) + size_t(s.x);
        Pixel* d = RowOf<Pixel>(surface, y + row) + x;
        int i = 0;
        while (i < s.width)
        {
            // A transparent pixel's whole run is skipped; each run entry must be at least 1 for i
            // to advance.
            if ((native[base + size_t(i)] >> 24) == 0)
            {
                i += std::min(int(runs[base + size_t(i)]), s.width - i);
                continue;
            }
            int end = i;
            // Neighbouring visible runs are joined, so the kernel gets one call for each unbroken
            // visible stretch.
            while (end < s.width && (native[base + size_t(end)] >> 24) != 0)
                end += std::min(int(runs[base + size_t(end)]), s.width - end);
            kernel(d + i, native + base + size_t(i), end - i);
            i = end;
        }
    }
}

// Additive blit: black runs of the native copy are skipped whole.
template <typename Pixel>
void AdditiveRuns(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s,
                  const uint32_t* native, const uint8_t* runs, const AdditivePixel& op)
{
    const int w = src.GetWidth();
    const uint8_t* indices = src.IsPaletteForm() ? src.GetIndices() : nullptr;
    const Format& f = op.f;
    const BlitKernels& kernels = ActiveBlitKernels();
    const uint16_t masks16[3] = {uint16_t(f.mask[0]), uint16_t(f.mask[1]), uint16_t(f.mask[2])};
    // The 32-bit kernel takes channel factors by byte position; the 16-bit kernel takes the masks,
    // the shifts and op.k instead.
    uint32_t kPerByte[3] = {0, 0, 0};
    bool vector = !indices;
    if constexpr (sizeof(Pixel) == 2)
        vector = vector && kernels.surfaceAdd16;
    else
    {
        vector = vector && kernels.surfaceAdd32 && ByteChannels(f);
        for (int i = 0; i < 3 && vector; ++i)
            kPerByte[f.shift[i] / 8] = op.k[i];
    }
    for (int row = 0; row < s.height; ++row)
    {
        const size_t base = size_t(s.y + row) * size_t(w) + size_t(s.x);
        Pixel* d = RowOf<Pixel>(surface, y + row) + x;
        auto at = [&](int i)
        { return indices ? native[indices[base + size_t(i)]] : native[base + size_t(i)]; };
        int i = 0;
        while (i < s.width)
        {
            // runs comes from the caller, which passes the additive run table; only the run's
            // first pixel decides whether the whole run is added or skipped.
            const int n = std::min(int(runs[base + size_t(i)]), s.width - i);
            if ((at(i) & f.colorMask) && vector)
            {
                if constexpr (sizeof(Pixel) == 2)
                    kernels.surfaceAdd16(d + i, native + base + size_t(i), n, masks16, f.shift, op.k);
                else
                    kernels.surfaceAdd32(d + i, native + base + size_t(i), n, kPerByte);
            }
            else if (at(i) & f.colorMask)
                for (int k = 0; k < n; ++k)
                    d[i + k] = Pixel(NativeBlend::Add(d[i + k], at(i + k), op.k, f));
            i += n;
        }
    }
}

// Frequently redrawn sources: converted from ARGB (or palette) on the fly.
template <typename Pixel>
void NormalVolatile(const SurfacePixels& surface, int x, int y, MemoryImage& src, const Rect& s,
                    const Format& f, bool mirrored)
{
    // The ARGB or palette rows are read directly through VisitSource, not through the
    // premultiplied native copy. The draw colour is never applied here, and DoBlit sends only
    // opaque white draws this way.
    VisitSource(src,
                [&](auto rowOf)
                {
                    for (int row = 0; row < s.height; ++row)
                    {
                        const auto line = rowOf(s.y + row);
                        Pixel* d = RowOf<Pixel>(surface, y + row) + x;
                        for (int i = 0; i < s.width; ++i)
                        {
                            const uint32_t p = line[s.x + (mirrored ? s.width - 1 - i : i)];
                            if ((p >> 24) != 0)
                                d[i] = Pixel(NativeBlend::OverArgb(d[i], p, f));
                        }
                    }
                });
}

void DoBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x, int y,
            const Rect& srcRect, const Color& color, DrawMode mode, bool mirrored)
{
    if (!Usable(display, surface))
        return;
    Rect s = srcRect;
    // Both clips return false when nothing is visible; otherwise they rewrite x, y and s to the
    // visible part.
    if (mirrored ? !ClipFlipped(surface, src, x, y, s) : !ClipPlain(surface, src, x, y, s))
        return;
    const Format f = NativeBlend::Describe(display);
    WithPixelType(display,
                  [&]<typename Pixel>()
                  {
                      if (mode == DrawMode::Additive)
                      {
                          const AdditivePixel op = MakeAdditivePixel(f, color);
                          // This is the display's premultiplied native copy of the source; palette
                          // sources index into it.
                          const uint32_t* native = src.GetPremultipliedPixels(display);
                          const BlitKernels& kernels = ActiveBlitKernels();
                          // The vector path needs byte channels, and a 16-bit format's colour mask
                          // cannot be 0xFFFFFF, so 16-bit surfaces never take it.
                          if (kernels.surfaceAdd32 && ByteChannels(f))
                          {
                              uint32_t kPerByte[3] = {0, 0, 0};
                              for (int i = 0; i < 3; ++i)
                                  kPerByte[f.shift[i] / 8] = op.k[i];
                              const auto add = [&](Pixel* d, const uint32_t* line, int n)
                              { kernels.surfaceAdd32(reinterpret_cast<uint32_t*>(d), line, n, kPerByte); };
                              // Direct, unmirrored sources skip transparent runs through the alpha
                              // table; mirrored or palette sources are gathered row by row.
                              if (!mirrored && !src.IsPaletteForm())
                              {
                                  if constexpr (sizeof(Pixel) == 4)
                                  {
                                      VisibleRuns<Pixel>(surface, x, y, src, s, native, add);
                                      return;
                                  }
                              }
                              else if (KernelRows<Pixel>(surface, x, y, src, s, native, mirrored, add))
                                  return;
                          }
                          // In the scalar fallback, mirrored draws go pixel by pixel and plain
                          // ones follow the additive run table.
                          if (mirrored)
                              BlitPixels<Pixel>(surface, x, y, src, s, native, true, op);
                          else
                              AdditiveRuns<Pixel>(surface, x, y, src, s, native,
                                                  src.GetAdditiveRunTable(display), op);
                          return;
                      }
                      // Only opaque white draws of volatile sources are converted on the fly; a
                      // volatile source with any other colour still goes through the native copy
                      // below.
                      if (color.IsOpaqueWhite() && src.IsVolatile())
                      {
                          NormalVolatile<Pixel>(surface, x, y, src, s, f, mirrored);
                          return;
                      }
                      const uint32_t* native = src.GetPremultipliedPixels(display);
                      // Plain white draws follow the alpha run table, while mirrored white draws
                      // go on to the white row kernel.
                      if (color.IsOpaqueWhite() && !mirrored)
                      {
                          NormalRuns<Pixel>(surface, x, y, src, s, f, native);
                          return;
                      }
                      const NormalPixel op = MakeNormalPixel(f, color);
                      if (const NormalRowKernel kernel(op); kernel)
                      {
                          const auto blend = [&](Pixel* d, const uint32_t* line, int n)
                          { kernel(reinterpret_cast<uint32_t*>(d), line, n); };
                          if (KernelRows<Pixel>(surface, x, y, src, s, native, mirrored, blend))
                              return;
                      }
                      // This per-pixel path covers 16-bit surfaces, other formats, and levels that
                      // lack the kernel.
                      BlitPixels<Pixel>(surface, x, y, src, s, native, mirrored, op);
                  });
}

// [SECTION] Lines

void DrawLine(const NativeDisplay& display, const SurfacePixels& surface, double x1, double y1, double x2,
              double y2, const FillRule& rule)
{
    if (!Usable(display, surface))
        return;
    // Coordinates are clamped to ±1e9 and then rounded half up, which keeps the int conversion in
    // range: 2.5 becomes 3, and -2.5 becomes -2.
    auto toPixel = [](double v) { return int(std::floor(std::clamp(v, -1e9, 1e9) + 0.5)); };
    int ax = toPixel(x1), ay = toPixel(y1), bx = toPixel(x2), by = toPixel(y2);
    // Horizontal and vertical lines become fills one pixel wide that include both endpoints, so
    // Fill clips them and may use its vector path.
    if (ay == by)
    {
        Fill(display, surface, Rect(std::min(ax, bx), ay, std::abs(bx - ax) + 1, 1), rule);
        return;
    }
    if (ax == bx)
    {
        Fill(display, surface, Rect(ax, std::min(ay, by), 1, std::abs(by - ay) + 1), rule);
        return;
    }
    const Format f = NativeBlend::Describe(display);
    const Rect bounds = SurfaceBounds(surface);
    WithPixelType(display,
                  [&]<typename Pixel>()
                  {
                      auto plot = [&](int px, int py)
                      {
                          // Diagonal lines are clipped pixel by pixel rather than as a whole.
                          if (bounds.Contains(px, py))
                          {
                              Pixel& d = RowOf<Pixel>(surface, py)[px];
                              d = Pixel(ApplyFill(d, rule, f));
                          }
                      };
                      const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
                      const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
                      // Bresenham runs along the longer axis with both endpoints drawn: (0, 0) to
                      // (4, 2) gives dx 4, dy 2 and err starting at 2, and plots (0,0), (1,0),
                      // (2,1), (3,1), (4,2).
                      if (dx >= dy)
                      {
                          int err = dx / 2;
                          for (int i = 0, px = ax, py = ay; i <= dx; ++i, px += sx)
                          {
                              plot(px, py);
                              err -= dy;
                              if (err < 0)
                              {
                                  py += sy;
                                  err += dx;
                              }
                          }
                      }
                      else
                      {
                          int err = dy / 2;
                          for (int i = 0, px = ax, py = ay; i <= dy; ++i, py += sy)
                          {
                              plot(px, py);
                              err -= dx;
                              if (err < 0)
                              {
                                  px += sx;
                                  err += dy;
                              }
                          }
                      }
                  });
}

} // namespace

// [SECTION] Entry points

void NormalFillRect(const NativeDisplay& display, const SurfacePixels& surface, const Rect& rect,
                    const Color& color)
{
    // Zero or negative alpha draws nothing on the normal paths.
    if (!Usable(display, surface) || color.alpha <= 0)
        return;
    Fill(display, surface, rect,
         MakeNormalFill(NativeBlend::Describe(display), display.GetBitsPerPixel(), color));
}

void AdditiveFillRect(const NativeDisplay& display, const SurfacePixels& surface, const Rect& rect,
                      const Color& color)
{
    // There is no alpha check here; MakeAdditiveFill folds alpha into the add amounts.
    if (!Usable(display, surface))
        return;
    Fill(display, surface, rect, MakeAdditiveFill(NativeBlend::Describe(display), color));
}

// The four blit entry points differ only in the mode and the mirror flag they pass to DoBlit.
void NormalBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x, int y,
                const Rect& srcRect, const Color& color)
{
    DoBlit(display, surface, src, x, y, srcRect, color, DrawMode::Normal, false);
}

void AdditiveBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x, int y,
                  const Rect& srcRect, const Color& color)
{
    DoBlit(display, surface, src, x, y, srcRect, color, DrawMode::Additive, false);
}

void NormalBlitFlipped(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x,
                       int y, const Rect& srcRect, const Color& color)
{
    DoBlit(display, surface, src, x, y, srcRect, color, DrawMode::Normal, true);
}

void AdditiveBlitFlipped(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x,
                         int y, const Rect& srcRect, const Color& color)
{
    DoBlit(display, surface, src, x, y, srcRect, color, DrawMode::Additive, true);
}

void NormalDrawLine(const NativeDisplay& display, const SurfacePixels& surface, double x1, double y1,
                    double x2, double y2, const Color& color)
{
    if (!Usable(display, surface) || color.alpha <= 0)
        return;
    DrawLine(display, surface, x1, y1, x2, y2,
             MakeNormalFill(NativeBlend::Describe(display), display.GetBitsPerPixel(), color));
}

void AdditiveDrawLine(const NativeDisplay& display, const SurfacePixels& surface, double x1, double y1,
                      double x2, double y2, const Color& color)
{
    if (!Usable(display, surface))
        return;
    DrawLine(display, surface, x1, y1, x2, y2, MakeAdditiveFill(NativeBlend::Describe(display), color));
}

void WriteArgb(const NativeDisplay& display, const SurfacePixels& surface, const uint32_t* argb, int width,
               int height)
{
    if (!Usable(display, surface) || !argb)
        return;
    // At most the surface's size is written, and argb rows stay width words apart even when fewer
    // words are copied.
    const int w = std::min(width, surface.width);
    const int h = std::min(height, surface.height);
    WithPixelType(display,
                  [&]<typename Pixel>()
                  {
                      for (int y = 0; y < h; ++y)
                      {
                          const uint32_t* s = argb + size_t(y) * size_t(width);
                          Pixel* d = RowOf<Pixel>(surface, y);
                          // Each byte goes through the display's table for its channel and the
                          // results are ORed together; the source alpha is dropped.
                          for (int x = 0; x < w; ++x)
                              d[x] = Pixel(display.red.fromByte[(s[x] >> 16) & 0xFF] |
                                           display.green.fromByte[(s[x] >> 8) & 0xFF] |
                                           display.blue.fromByte[s[x] & 0xFF]);
                      }
                  });
}

void ReadArgb(const NativeDisplay& display, const SurfacePixels& surface, uint32_t* argb, int width,
              int height)
{
    if (!Usable(display, surface) || !argb)
        return;
    const int w = std::min(width, surface.width);
    const int h = std::min(height, surface.height);
    const Format f = NativeBlend::Describe(display);
    WithPixelType(display,
                  [&]<typename Pixel>()
                  {
                      for (int y = 0; y < h; ++y)
                      {
                          const Pixel* s = RowOf<Pixel>(surface, y);
                          uint32_t* d = argb + size_t(y) * size_t(width);
                          // Alpha always reads back as 255, and each channel is turned into a byte
                          // by ToByte with channel index 0, 1 or 2.
                          for (int x = 0; x < w; ++x)
                              d[x] = 0xFF000000 | (NativeBlend::ToByte(s[x], f, 0) << 16) |
                                     (NativeBlend::ToByte(s[x], f, 1) << 8) | NativeBlend::ToByte(s[x], f, 2);
                      }
                  });
}

} // namespace Vexo::Surface
