#pragma once

// Per-pixel arithmetic of the software blitter on 32-bit ARGB words (AARRGGBB, not
// premultiplied). Every blend is computed per channel "in place": the channel is taken with its
// mask but not shifted down, multiplied by an 8-bit weight, shifted right by 8, and masked at
// the end. This fixes where rounding happens (blue floors each product, red and green floor
// once), which is part of the game's look. Vector versions of the blit loops must give exactly
// what these functions give.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vexo::Blend
{

inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kGreen = 0xFF00;
inline constexpr uint32_t kBlue = 0xFF;
inline constexpr uint32_t kRedBlue = 0xFF00FF;
inline constexpr uint32_t kAlpha = 0xFF000000;

// Compositing weights for source alpha s over destination alpha d, indexed [s << 8 | d]:
// newA = d + ((255 - d) * s) / 255 in the low byte and m = (s * 255) / newA (0 where newA is 0)
// in the high byte; one lookup gives both.
struct OverTables
{
    std::array<uint16_t, 256 * 256> entry;
    uint32_t NewAlpha(uint32_t i) const { return entry[i] & 0xFF; }
    uint32_t Weight(uint32_t i) const { return entry[i] >> 8; }
};

// The application's saturation table: entry i = min(i, 255) for i in 0..511.
struct SaturationTable
{
    std::array<uint8_t, 512> v;
};

const OverTables& GetOverTables();
const SaturationTable& GetSaturationTable();

// d * (256 - w) + s * w per channel, floored as described above; alpha byte from `alpha`.
inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t w, uint32_t alpha)
{
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((d & kRedBlue) * iw) >> 8) + (((s & kRedBlue) * w) >> 8);
    const uint32_t g = (((d & kGreen) * iw) >> 8) + (((s & kGreen) * w) >> 8);
    return (alpha << 24) | (rb & kRedBlue) | (g & kGreen);
}

// Fast run-length path: a translucent source pixel over an opaque destination.
inline uint32_t BlendOverOpaque(uint32_t d, uint32_t s)
{
    return Mix(d, s, s >> 24, 0xFF);
}

// General path (and translucent fills): s over d with destination alpha. Requires s's alpha > 0.
inline uint32_t CompositeOver(uint32_t d, uint32_t s, const OverTables& t)
{
    const uint32_t e = t.entry[((s >> 24) << 8) | (d >> 24)];
    return Mix(d, s, e >> 8, e & 0xFF);
}

// CompositeOver for an opaque source pixel: newA = 255 and m = 255 whatever the destination.
inline uint32_t CompositeOpaqueOver(uint32_t d, uint32_t s)
{
    return Mix(d, s, 255, 255);
}

// General path with a modulation colour: a = sA * cA / 255 (caller skips a = 0);
// channel = ((s & M) * m * cC >> 16) + ((d & M) * (256 - m) >> 8).
inline uint32_t CompositeOverModulated(uint32_t d, uint32_t s, uint32_t a, uint32_t cR, uint32_t cG,
                                       uint32_t cB, const OverTables& t)
{
    const uint32_t e = t.entry[(a << 8) | (d >> 24)];
    const uint32_t m = e >> 8;
    const uint32_t iw = 256 - m;
    // Red in two steps so the product stays inside 32 bits.
    const uint32_t r = (((((s & kRed) * m) >> 8) * cR) >> 8) + (((d & kRed) * iw) >> 8);
    const uint32_t g = (((s & kGreen) * m * cG) >> 16) + (((d & kGreen) * iw) >> 8);
    const uint32_t b = (((s & kBlue) * m * cB) >> 16) + (((d & kBlue) * iw) >> 8);
    return ((e & 0xFF) << 24) | (r & kRed) | (g & kGreen) | (b & kBlue);
}

// Additive: each channel is sat[dC + tC] where tC is the source contribution brought down to
// 0..255; the destination alpha is kept.
inline uint32_t AddChannels(uint32_t d, uint32_t tR, uint32_t tG, uint32_t tB, const SaturationTable& sat)
{
    return (d & kAlpha) | (uint32_t(sat.v[((d >> 16) & 0xFF) + tR]) << 16) |
           (uint32_t(sat.v[((d >> 8) & 0xFF) + tG]) << 8) | uint32_t(sat.v[(d & 0xFF) + tB]);
}

// Source without translucent pixels, white: t = sC.
inline uint32_t AddPlain(uint32_t d, uint32_t s, const SaturationTable& sat)
{
    return AddChannels(d, (s >> 16) & 0xFF, (s >> 8) & 0xFF, s & 0xFF, sat);
}

// Source with translucent pixels, white: t = (s & M) * sA >> 8.
inline uint32_t AddAlpha(uint32_t d, uint32_t s, const SaturationTable& sat)
{
    const uint32_t a = s >> 24;
    const uint32_t r = (((s & kRed) * a) >> 8) & kRed;
    const uint32_t g = (((s & kGreen) * a) >> 8) & kGreen;
    const uint32_t b = (((s & kBlue) * a) >> 8) & kBlue;
    return AddChannels(d, r >> 16, g >> 8, b, sat);
}

// Without translucent pixels, colour: t = (s & M) * kC >> 8 with kC = cC * cA / 255.
inline uint32_t AddModulated(uint32_t d, uint32_t s, uint32_t kR, uint32_t kG, uint32_t kB,
                             const SaturationTable& sat)
{
    const uint32_t r = (((s & kRed) * kR) >> 8) & kRed;
    const uint32_t g = (((s & kGreen) * kG) >> 8) & kGreen;
    const uint32_t b = (((s & kBlue) * kB) >> 8) & kBlue;
    return AddChannels(d, r >> 16, g >> 8, b, sat);
}

// With translucent pixels and a colour: t = ((s & M) * kC >> 8) * sA >> 8.
inline uint32_t AddAlphaModulated(uint32_t d, uint32_t s, uint32_t kR, uint32_t kG, uint32_t kB,
                                  const SaturationTable& sat)
{
    const uint32_t a = s >> 24;
    const uint32_t r = (((((s & kRed) * kR) >> 8) * a) >> 8) & kRed;
    const uint32_t g = (((((s & kGreen) * kG) >> 8) * a) >> 8) & kGreen;
    const uint32_t b = (((((s & kBlue) * kB) >> 8) * a) >> 8) & kBlue;
    return AddChannels(d, r >> 16, g >> 8, b, sat);
}

} // namespace Vexo::Blend
