#include "framework/graphics/NativeDisplay.h"

#include <bit>
#include <cstddef>

namespace Vexo
{

namespace
{

// A usable channel mask: non-empty, contiguous, at most 8 bits.
bool DescribeChannel(uint32_t mask, NativeChannel& out)
{
    if (mask == 0)
        return false;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // A mask is contiguous when, shifted down, it equals 2^bits - 1: 0x7E0 gives shift 5, bits 6
    // and 0x3F, so it passes; 0x5 gives 5, not 3, so it is rejected.
    if (bits > 8 || (mask >> shift) != (1u << bits) - 1)
        return false;
    out.mask = mask;
    out.shift = shift;
    // Validates a display's native pixel format and builds per-channel tables. SetPixelFormat
    // checks the depth and that the three masks are disjoint and fit that depth. DescribeChannel
    // then checks each mask and fills its tables. The display's fields are written only after all
    // three channels pass.
    out.bits = bits;
    out.max = (1 << bits) - 1;
    out.saturation.fill(0);
    // The entries cover 0..2*max so that the sum of two channel values can index the table
    // directly; for max 31 that is 0..62.
    for (int i = 0; i <= 2 * out.max; ++i)
        out.saturation[size_t(i)] = uint16_t(i < out.max ? i : out.max);
    for (uint32_t i = 0; i < 256; ++i)
        out.fromByte[i] = uint32_t(uint64_t(mask) * i / 255) & mask;
    return true;
}

} // namespace

bool NativeDisplay::SetPixelFormat(int bpp, uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    if (bpp != 16 && bpp != 32)
        return false;
    if ((redMask & greenMask) || (redMask & blueMask) || (greenMask & blueMask))
        return false;
    if (bpp == 16 && ((redMask | greenMask | blueMask) >> 16) != 0)
        return false;
    if (bpp == 32 && ((redMask | greenMask | blueMask) >> 24) != 0)
        return false; // the top byte carries alpha in the premultiplied copies
    NativeChannel r, g, b;
    if (!DescribeChannel(redMask, r) || !DescribeChannel(greenMask, g) || !DescribeChannel(blueMask, b))
        return false;
    bitsPerPixel = bpp;
    red = r;
    green = g;
    blue = b;
    return true;
}

} // namespace Vexo
