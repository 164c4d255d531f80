#include "framework/graphics/Resample.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/SourcePixels.h"

namespace Vexo
{

// pos, length: the source interval; first..last: usable source indices (inclusive);
// count: destination length.
void BuildResampleTaps(double pos, double length, int first, int last, int count, uint32_t full,
                       ResampleTaps& taps)
{
    taps.start.assign(size_t(count) + 1, 0);
    taps.index.clear();
    taps.weight.clear();
    if (count <= 0 || last < first || !(length > 0.0))
        return;
    const double scale = double(count) / length; // destination units per source unit
    if (length > double(count))
    {
        // Shrinking: source index k covers destination [P(k), P(k + 1)) in 1/full units.
        const int64_t end = int64_t(count) * full;
        auto boundary = [&](int k)
        {
            const double p = std::round((double(k) - pos) * scale * double(full));
            return std::clamp(int64_t(p), int64_t(0), end);
        };
        int k = first;
        for (int i = 0; i < count; ++i)
        {
            taps.start[size_t(i)] = int(taps.index.size());
            const int64_t lo = int64_t(i) * full;
            const int64_t hi = lo + full;
            // Advance past source indices that end before this destination index.
            while (k < last && boundary(k + 1) <= lo)
                ++k;
            for (int j = k; j <= last; ++j)
            {
                const int64_t a = (j == first) ? 0 : boundary(j);
                const int64_t b = (j == last) ? end : boundary(j + 1);
                if (a >= hi)
                    break;
                const int64_t overlap = std::min(b, hi) - std::max(a, lo);
                if (overlap > 0)
                {
                    taps.index.push_back(j);
                    taps.weight.push_back(uint32_t(overlap));
                }
            }
        }
    }
    else
    {
        // Enlarging (or equal): interpolate between the two nearest source indices.
        for (int i = 0; i < count; ++i)
        {
            taps.start[size_t(i)] = int(taps.index.size());
            const double p = pos + (double(i) + 0.5) / scale - 0.5;
            double left = std::floor(p);
            uint32_t l = uint32_t(std::lround((p - left) * double(full)));
            if (l >= full)
            {
                left += 1.0;
                l = 0;
            }
            const int a = std::clamp(int(left), first, last);
            const int b = std::clamp(int(left) + 1, first, last);
            taps.index.push_back(a);
            taps.weight.push_back(full - l);
            if (l != 0)
            {
                taps.index.push_back(b);
                taps.weight.push_back(l);
            }
        }
    }
    taps.start[size_t(count)] = int(taps.index.size());
}

void ResampleFiltered(MemoryImage& src, const FRect& area, const Rect& limit, int outWidth, int outHeight,
                      std::vector<uint32_t>& out)
{
    out.assign(size_t(std::max(outWidth, 0)) * size_t(std::max(outHeight, 0)), 0u);
    if (outWidth <= 0 || outHeight <= 0 || !(area.width > 0.0) || !(area.height > 0.0))
        return;
    // Usable source pixels: the limit rectangle, clipped to the image.
    const Rect usable = limit.Intersection(Rect(0, 0, src.GetWidth(), src.GetHeight()));
    if (usable.IsEmpty())
        return;
    const int sx0 = usable.x;
    const int sy0 = usable.y;
    const int sx1 = usable.Right() - 1;
    const int sy1 = usable.Bottom() - 1;

    thread_local ResampleTaps hTaps;
    thread_local ResampleTaps vTaps;
    // Horizontally resampled source rows (4 channels per destination column), made on demand.
    // Consecutive destination rows share source rows, so two slots keep every row computed once.
    thread_local std::vector<uint32_t> rowSlots[2];
    thread_local std::vector<uint32_t> sums;
    int slotRow[2] = {-1, -1};
    BuildResampleTaps(area.x, area.width, sx0, sx1, outWidth, 257, hTaps);
    BuildResampleTaps(area.y, area.height, sy0, sy1, outHeight, 256, vTaps);
    const size_t rowSize = size_t(outWidth) * 4;
    rowSlots[0].resize(rowSize);
    rowSlots[1].resize(rowSize);

    VisitSource(src,
                [&](auto rowOf)
                {
                    auto horizontal = [&](int r) -> const uint32_t*
                    {
                        const int slot = r & 1;
                        uint32_t* acc = rowSlots[slot].data();
                        if (slotRow[slot] == r)
                            return acc;
                        slotRow[slot] = r;
                        const auto line = rowOf(r);
                        for (int j = 0; j < outWidth; ++j, acc += 4)
                        {
                            uint32_t a = 0, red = 0, g = 0, b = 0;
                            for (int t = hTaps.start[size_t(j)]; t < hTaps.start[size_t(j) + 1]; ++t)
                            {
                                const uint32_t p = line[hTaps.index[size_t(t)]];
                                const uint32_t w = hTaps.weight[size_t(t)];
                                a += (p >> 24) * w;
                                red += ((p >> 16) & 0xFF) * w;
                                g += ((p >> 8) & 0xFF) * w;
                                b += (p & 0xFF) * w;
                            }
                            acc[0] = a;
                            acc[1] = red;
                            acc[2] = g;
                            acc[3] = b;
                        }
                        return rowSlots[slot].data();
                    };

                    for (int i = 0; i < outHeight; ++i)
                    {
                        sums.assign(rowSize, 0u);
                        for (int t = vTaps.start[size_t(i)]; t < vTaps.start[size_t(i) + 1]; ++t)
                        {
                            const uint32_t* h = horizontal(vTaps.index[size_t(t)]);
                            const uint32_t w = vTaps.weight[size_t(t)];
                            uint32_t* acc = sums.data();
                            for (size_t k = 0; k < rowSize; ++k)
                                acc[k] += h[k] * w;
                        }
                        uint32_t* o = out.data() + size_t(i) * size_t(outWidth);
                        const uint32_t* c = sums.data();
                        auto channel = [](uint32_t v) { return std::min<uint32_t>(v >> 16, 255); };
                        for (int j = 0; j < outWidth; ++j, c += 4)
                            o[j] = (channel(c[0]) << 24) | (channel(c[1]) << 16) | (channel(c[2]) << 8) |
                                   channel(c[3]);
                    }
                });
}

} // namespace Vexo
