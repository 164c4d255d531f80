#pragma once

// Clipping of a stretched draw, in integers. The destination rectangle D is cut by the clip;
// every drawn pixel keeps its place in the whole draw, so that its source position is the one
// the unclipped draw would use and a clipped draw always equals the same part of the
// unclipped one. Mirrored draws count the columns from the right edge of D: what is clipped
// off the left of the destination comes off the right of the source.

#include <cstdint>

#include "framework/graphics/Rect.h"

namespace Vexo
{

// One axis of a stretched draw: the source span [sourceFirst, sourceFirst + sourceLength) is
// spread over destLength destination pixels, of which `count` are drawn, starting `cut`
// pixels into the whole draw.
struct StretchAxis
{
    int sourceFirst = 0;
    int sourceLength = 0;
    int destLength = 0;
    int cut = 0;
    int count = 0;

    // The whole span drawn, nothing clipped.
    static StretchAxis Whole(int sourceFirst, int sourceLength, int destLength)
    {
        return {sourceFirst, sourceLength, destLength, 0, destLength};
    }

    // The source index sampled by the nearest-pixel stretch for pixel i of the whole draw
    // (0 <= i < destLength): the integer part of i * sourceLength / destLength, exactly.
    int Nearest(int i) const { return sourceFirst + int(int64_t(i) * sourceLength / destLength); }
};

struct ClippedStretch
{
    Rect clipped; // destination pixels drawn
    StretchAxis x, y;
};

// False when nothing is left to draw. `clip` must already lie inside the destination image.
inline bool ClipStretch(const Rect& d, const Rect& s, const Rect& clip, bool mirrored, ClippedStretch& out)
{
    if (d.width <= 0 || d.height <= 0 || s.width <= 0 || s.height <= 0)
        return false;
    out.clipped = d.Intersection(clip);
    if (out.clipped.IsEmpty())
        return false;
    const Rect& c = out.clipped;
    const int cutX = mirrored ? d.x + d.width - c.x - c.width : c.x - d.x;
    out.x = {s.x, s.width, d.width, cutX, c.width};
    out.y = {s.y, s.height, d.height, c.y - d.y, c.height};
    return true;
}

} // namespace Vexo
