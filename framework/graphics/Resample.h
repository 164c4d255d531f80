#pragma once

// The filtered stretch's resampler: a fractional source area is resampled separably (first
// horizontally, then vertically) into a destination block, into integer accumulators per
// channel including alpha. Horizontally each weight is a fraction of 257, vertically of 256,
// so a full-intensity channel accumulates 255 * 257 * 256 and comes out as 255 after the final
// division by 65536. Shrinking spreads each source column (row) over the one or two
// destination columns it overlaps, weighted by the overlap; enlarging interpolates each
// destination column linearly between its two nearest source columns.

#include <cstdint>
#include <vector>

#include "framework/graphics/Rect.h"

namespace Vexo
{

class MemoryImage;

// Resamples the source area (x, y, w, h in source pixels) into out (outWidth * outHeight ARGB
// words, not premultiplied). Samples are taken only inside `limit` (the draw's source
// rectangle, inside the image), so a clipped draw matches the unclipped one and never reads
// neighbouring cels. Nothing happens for empty sizes.
void ResampleFiltered(MemoryImage& src, const FRect& area, const Rect& limit, int outWidth, int outHeight,
                      std::vector<uint32_t>& out);

// One axis of the resampler: for each destination index, its taps (source index, weight),
// with weights summing to `full`. Exposed for tests.
struct ResampleTaps
{
    std::vector<int> start; // first tap of destination index i; start[count] is the end
    std::vector<int> index; // source index of each tap
    std::vector<uint32_t> weight;
};
void BuildResampleTaps(double pos, double length, int first, int last, int count, uint32_t full,
                       ResampleTaps& taps);

} // namespace Vexo
