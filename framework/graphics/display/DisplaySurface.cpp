/*
 * Allocates memory surfaces and copies rectangles between two of them, clipped against both.
 */
#include "framework/graphics/display/DisplaySurface.h"

#include <algorithm>
#include <cstring>

namespace Vexo
{

// Negative sizes become 0 and any bpp but 2 becomes 4. At least one byte is allocated, so a 0 x 0
// surface still has a buffer, and make_unique zero-fills it.
DisplaySurface::DisplaySurface(int w, int h, int bpp)
    : width(std::max(w, 0)), height(std::max(h, 0)), bytesPerPixel(bpp == 2 ? 2 : 4)
{
    pitch = width * bytesPerPixel;
    bytes = std::make_unique<uint8_t[]>(std::max<size_t>(size_t(pitch) * size_t(height), 1));
}

void CopySurfaceRect(const DisplaySurface& from, const Rect& fromRect, DisplaySurface& to, int x, int y)
{
    // Different pixel sizes copy nothing, since no conversion is done.
    if (from.GetBytesPerPixel() != to.GetBytesPerPixel())
        return;
    // Clip the source rectangle to the source, then the destination rectangle to the target.
    Rect s = fromRect.Intersection(from.Bounds());
    // Example: fromRect (-5, 0, 20, 10) clips to s.x = 0 with width 15, and x moves right by 5 so
    // each pixel lands where it would have unclipped.
    x += s.x - fromRect.x;
    y += s.y - fromRect.y;
    const Rect d = Rect(x, y, s.width, s.height).Intersection(to.Bounds());
    if (d.IsEmpty())
        return;
    // Trims the source start and size by however much the destination clip cut off.
    s = Rect(s.x + d.x - x, s.y + d.y - y, d.width, d.height);
    const SurfacePixels src = from.Pixels();
    const SurfacePixels dst = to.Pixels();
    const int bpp = from.GetBytesPerPixel();
    for (int row = 0; row < d.height; ++row)
    {
        const uint8_t* in = src.pixels + ptrdiff_t(s.y + row) * src.pitch + ptrdiff_t(s.x) * bpp;
        uint8_t* out = dst.pixels + ptrdiff_t(d.y + row) * dst.pitch + ptrdiff_t(d.x) * bpp;
        // Copies d.width pixels per row, stepping each side by its own pitch.
        std::memmove(out, in, size_t(d.width) * size_t(bpp));
    }
}

} // namespace Vexo
