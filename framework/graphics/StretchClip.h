#pragma once

// Clipping of a stretched draw: the destination rectangle D is cut by the clip, and the source
// rectangle S is cut in proportion (in doubles). Mirrored draws take what is clipped off the
// left of the destination from the right of the source.

#include "framework/graphics/Rect.h"

namespace Vexo
{

// False when nothing is left to draw. `clip` must already lie inside the destination image.
inline bool ClipStretch(const Rect& d, const Rect& s, const Rect& clip, bool mirrored, Rect& clipped,
                        FRect& area)
{
    if (d.width <= 0 || d.height <= 0 || s.width <= 0 || s.height <= 0)
        return false;
    clipped = d.Intersection(clip);
    if (clipped.IsEmpty())
        return false;
    const double kx = double(s.width) / double(d.width);
    const double ky = double(s.height) / double(d.height);
    const double leftCut =
        mirrored ? double(d.x + d.width - clipped.x - clipped.width) : double(clipped.x - d.x);
    area.x = s.x + leftCut * kx;
    area.y = s.y + double(clipped.y - d.y) * ky;
    area.width = s.width + double(clipped.width - d.width) * kx;
    area.height = s.height + double(clipped.height - d.height) * ky;
    return area.width > 0.0 && area.height > 0.0;
}

} // namespace Vexo
