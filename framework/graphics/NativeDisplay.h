#pragma once

// The display's native pixel format, as the software surface routines need it: for each of
// red, green and blue a mask, its bit count and shift, a saturation table and a table that
// converts an 8-bit value to the channel in place. The display device derives from this.

#include <array>
#include <cstdint>

namespace Vexo
{

struct NativeChannel
{
    uint32_t mask = 0;
    int bits = 0;  // number of set bits in mask
    int shift = 0; // index of the lowest set bit
    int max = 0;   // 2^bits - 1
    // saturation[i] = min(i, max) for i in 0..2 * max (at most 511 entries are used)
    std::array<uint16_t, 511> saturation{};
    // fromByte[i] = (mask * i / 255) & mask: an 8-bit value as this channel, in place
    std::array<uint32_t, 256> fromByte{};
};

class NativeDisplay
{
public:
    NativeDisplay() = default;
    virtual ~NativeDisplay() = default;

    // Describes the format and builds the tables. Only 16 and 32 bits per pixel with non-empty,
    // contiguous masks of at most 8 bits each are accepted; false leaves the format unchanged.
    bool SetPixelFormat(int bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

    int GetBitsPerPixel() const { return bitsPerPixel; }
    int GetBytesPerPixel() const { return bitsPerPixel / 8; }
    const NativeChannel& Channel(int i) const { return i == 0 ? red : i == 1 ? green : blue; }
    // Identifies the format; caches built for one format are rebuilt for another.
    std::array<uint32_t, 4> FormatKey() const
    {
        return {uint32_t(bitsPerPixel), red.mask, green.mask, blue.mask};
    }

    int bitsPerPixel = 0; // 16 or 32; 0 until SetPixelFormat succeeds
    NativeChannel red;
    NativeChannel green;
    NativeChannel blue;
};

// A locked display surface's memory, as the surface routines write it.
struct SurfacePixels
{
    uint8_t* pixels = nullptr; // first byte of row 0
    int pitch = 0;             // bytes from one row to the next
    int width = 0;
    int height = 0;
};

} // namespace Vexo
