#pragma once

#include <cstdint>

namespace Vexo
{

// An RGBA colour with each channel an int in 0..255. Packs to and from AARRGGBB words.
// Opaque white used as a modulation colour means "no modulation".
struct Color
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b) : red(r), green(g), blue(b), alpha(255) {}
    constexpr Color(int r, int g, int b, int a) : red(r), green(g), blue(b), alpha(a) {}

    // A packed word below 0x1000000 has no alpha byte and is taken as opaque.
    constexpr explicit Color(uint32_t argb)
        : red(int((argb >> 16) & 0xFF)), green(int((argb >> 8) & 0xFF)), blue(int(argb & 0xFF)),
          alpha(argb < 0x1000000u ? 255 : int(argb >> 24))
    {
    }

    constexpr uint32_t ToInt() const
    {
        return (uint32_t(alpha & 0xFF) << 24) | (uint32_t(red & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) |
               uint32_t(blue & 0xFF);
    }

    constexpr bool IsOpaqueWhite() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Black() { return Color(0, 0, 0); }
    static constexpr Color White() { return Color(255, 255, 255); }
};

} // namespace Vexo
