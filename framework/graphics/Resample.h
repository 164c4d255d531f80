#pragma once

// The filtered stretch's resampler: a source rectangle stretched over a destination size is
// resampled separably (first horizontally, then vertically) into a destination block, into
// integer accumulators per channel including alpha. Every weight is computed exactly from the
// pixel's place in the whole draw, so a clipped part equals that part of the whole. Horizontally each weight
// is a fraction of 257, vertically of 256, so a full-intensity channel accumulates 255 * 257 * 256 and comes
// out as 255 after the final division by 65536. Shrinking spreads each source column (row) over the one or
// two destination columns it overlaps, weighted by the overlap; enlarging interpolates each destination
// column linearly between its two nearest source columns.

#include <cstdint>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/graphics/StretchClip.h"

namespace Vexo
{

class MemoryImage;

// Resamples the drawn part of a stretch into out (x.count * y.count ARGB words, not
// premultiplied). Samples are taken only inside the source spans (clipped to the image), so
// a clipped draw never reads neighbouring cels. Nothing happens for empty sizes.
void ResampleFiltered(MemoryImage& src, const StretchAxis& x, const StretchAxis& y,
                      std::vector<uint32_t>& out);

// One axis of the resampler: for each drawn index, its taps (source index, weight), with
// weights summing to `full`; taps stay within first..last (inclusive).
struct ResampleTaps
{
    std::vector<int> start; // first tap of destination index i; start[count] is the end
    std::vector<int> index; // source index of each tap
    std::vector<uint32_t> weight;
};
void BuildResampleTaps(const StretchAxis& axis, int first, int last, uint32_t full, ResampleTaps& taps);

} // namespace Vexo
