#pragma once

// A display surface: pixels in the display's native 16-bit or 32-bit format, held in memory
// (every surface of this program is a "system memory" surface; presenting uploads it). The
// display image draws into one with the surface routines, and the display presents one.

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"

#include <cstdint>
#include <memory>

namespace Vexo
{

class DisplaySurface
{
public:
    // Cleared to 0 (black). bytesPerPixel is 2 or 4.
    DisplaySurface(int width, int height, int bytesPerPixel);
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetBytesPerPixel() const { return bytesPerPixel; }
    int GetPitch() const { return pitch; }
    // The memory as the surface routines take it.
    SurfacePixels Pixels() const { return SurfacePixels{bytes.get(), pitch, width, height}; }
    Rect Bounds() const { return Rect(0, 0, width, height); }

private:
    std::unique_ptr<uint8_t[]> bytes;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4;
    int pitch = 0; // bytes per row
};

// Copies a rectangle between two surfaces of the same pixel size (the overlap with both
// surfaces only); the fast path for opaque surface-to-surface blits and the cursor areas.
void CopySurfaceRect(const DisplaySurface& from, const Rect& fromRect, DisplaySurface& to, int x, int y);

} // namespace Vexo
