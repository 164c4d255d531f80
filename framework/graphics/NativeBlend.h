#pragma once

// Per-pixel arithmetic of the display-surface routines on native 16-bit or 32-bit pixels.
// Source pixels S come from a premultiplied native copy: colour bits already multiplied by the
// source alpha A, which sits in bits 24-31. Channels are worked "in place" under their masks.

#include <cstdint>

#include "framework/graphics/NativeDisplay.h"

namespace Vexo::NativeBlend
{

struct Format
{
    uint32_t mask[3];
    int shift[3];
    int bits[3];
    const uint16_t* saturation[3];
    uint32_t colorMask; // the three masks together
};

inline Format Describe(const NativeDisplay& display)
{
    Format f{};
    for (int i = 0; i < 3; ++i)
    {
        const NativeChannel& c = display.Channel(i);
        f.mask[i] = c.mask;
        f.shift[i] = c.shift;
        f.bits[i] = c.bits;
        f.saturation[i] = c.saturation.data();
    }
    f.colorMask = f.mask[0] | f.mask[1] | f.mask[2];
    return f;
}

// Normal, white: a translucent premultiplied pixel over d.
inline uint32_t Over(uint32_t d, uint32_t s, const Format& f)
{
    const uint32_t inv = 256 - (s >> 24);
    uint32_t out = s & f.colorMask;
    for (int i = 0; i < 3; ++i)
        out += (((d & f.mask[i]) * inv) >> 8) & f.mask[i];
    return out;
}

// Normal with a colour: k[i] = cC * cA / 255. Caller skips transparent pixels.
inline uint32_t OverModulated(uint32_t d, uint32_t s, uint32_t cA, const uint32_t k[3], const Format& f)
{
    const uint32_t a = s >> 24;
    uint32_t out = 0;
    if (a == 255 && cA == 255)
    {
        for (int i = 0; i < 3; ++i)
            out |= uint32_t((uint64_t(s & f.mask[i]) * k[i]) >> 8) & f.mask[i];
        return out;
    }
    const uint64_t e = 256 - (a * cA) / 255;
    for (int i = 0; i < 3; ++i)
        out |= uint32_t((uint64_t(d & f.mask[i]) * e + uint64_t(s & f.mask[i]) * k[i]) >> 8) & f.mask[i];
    return out;
}

// Normal, white, from a plain ARGB word (sources redrawn too often for a native copy).
inline uint32_t OverArgb(uint32_t d, uint32_t argb, const Format& f)
{
    const uint64_t a = argb >> 24;
    const uint32_t c[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint64_t m = f.mask[i];
        out |= uint32_t(((uint64_t(d & f.mask[i]) * (256 - a) + m * ((c[i] * a) / 256) + m / 2) >> 8) & m);
    }
    return out;
}

// Additive: each native channel saturated; with a colour the source channel is first scaled by
// k / 256 (k[i] = 256 means unscaled).
inline uint32_t Add(uint32_t d, uint32_t s, const uint32_t k[3], const Format& f)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t dc = (d & f.mask[i]) >> f.shift[i];
        const uint32_t sc = (((s & f.mask[i]) >> f.shift[i]) * k[i]) >> 8;
        out |= uint32_t(f.saturation[i][dc + sc]) << f.shift[i];
    }
    return out;
}

// A native channel value widened to 0..255, and back.
inline uint32_t ToByte(uint32_t pixel, const Format& f, int i)
{
    const uint32_t max = (1u << f.bits[i]) - 1;
    return (((pixel & f.mask[i]) >> f.shift[i]) * 255 + max / 2) / max;
}

inline uint32_t FromBytes(const uint32_t c[3], const Format& f)
{
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= ((c[i] >> (8 - f.bits[i])) << f.shift[i]) & f.mask[i];
    return out;
}

} // namespace Vexo::NativeBlend
