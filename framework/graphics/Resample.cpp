#include "framework/graphics/Resample.h"

#include <algorithm>
#include <cstdint>

#include "framework/graphics/BlitKernels.h"
#include "framework/graphics/SourcePixels.h"

namespace Vexo
{

namespace
{

// Floor of a / b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Destination rows of at most this many taps (shrinking up to this factor) are resampled
// through the vector kernels, which keep that many horizontal rows; steeper shrinks keep the
// scalar loops, which accumulate row by row.
constexpr int kMostVectorTaps = 8;

// The horizontal taps as pairs of neighbouring pixels (see ResamplePairs); false where a column
// has taps that are not (more than two, or apart). A tap on the line's last pixel pairs with
// the one before it, and two taps on one pixel are merged; the sums stay the same.
bool BuildPairs(const ResampleTaps& taps, int count, int lineWidth, std::vector<int>& first,
                std::vector<uint16_t>& weightFirst, std::vector<uint16_t>& weightSecond)
{
    if (lineWidth < 2)
        return false;
    first.assign(size_t(count), 0);
    weightFirst.assign(size_t(count) * 4, 0);
    weightSecond.assign(size_t(count) * 4, 0);
    for (int j = 0; j < count; ++j)
    {
        const int t = taps.start[size_t(j)];
        const int n = taps.start[size_t(j) + 1] - t;
        if (n == 0)
            continue;
        if (n > 2)
            return false;
        const int left = taps.index[size_t(t)];
        uint32_t w0 = taps.weight[size_t(t)], w1 = 0;
        if (n == 2)
        {
            const int right = taps.index[size_t(t) + 1];
            if (right == left)
                w0 += taps.weight[size_t(t) + 1];
            else if (right == left + 1)
                w1 = taps.weight[size_t(t) + 1];
            else
                return false;
        }
        int at = left;
        if (at + 1 >= lineWidth)
        {
            // Only the pixel before the last one can start a pair here (w1 is 0: the right tap
            // would lie past the line).
            at = lineWidth - 2;
            w1 = w0;
            w0 = 0;
        }
        first[size_t(j)] = at;
        std::fill_n(weightFirst.begin() + 4 * j, 4, uint16_t(w0));
        std::fill_n(weightSecond.begin() + 4 * j, 4, uint16_t(w1));
    }
    return true;
}

// The same two passes through the vector kernels: horizontal sums kept in 16 bits (they never
// exceed 255 * 257), vertical sums in 32. The taps of a destination row are consecutive source
// rows, so a ring of as many slots as the most taps keeps each source row computed once.
void ResampleVector(MemoryImage& src, const ResampleTaps& hTaps, const ResampleTaps& vTaps, int outWidth,
                    int outHeight, int slotCount, uint32_t* out, const BlitKernels& kernels)
{
    thread_local std::vector<std::vector<uint16_t>> slots;
    thread_local std::vector<int> slotRow;
    thread_local std::vector<uint32_t> scratch;
    thread_local std::vector<const uint16_t*> rows;
    const size_t rowSize = size_t(outWidth) * 4;
    slots.resize(size_t(slotCount));
    for (auto& slot : slots)
        slot.resize(rowSize);
    slotRow.assign(size_t(slotCount), -1);
    const int srcWidth = src.GetWidth();
    // Columns whose taps are at most two neighbouring pixels (every enlargement, most shrinks)
    // take the paired kernel.
    thread_local std::vector<int> first;
    thread_local std::vector<uint16_t> weightFirst, weightSecond;
    const bool paired = BuildPairs(hTaps, outWidth, srcWidth, first, weightFirst, weightSecond);
    const ResamplePairs pairs{first.data(), weightFirst.data(), weightSecond.data(), outWidth};
    VisitSource(src,
                [&](auto rowOf)
                {
                    auto horizontal = [&](int r) -> const uint16_t*
                    {
                        const size_t slot = size_t(r % slotCount);
                        uint16_t* acc = slots[slot].data();
                        if (slotRow[slot] != r)
                        {
                            slotRow[slot] = r;
                            const uint32_t* line = RowPixels(rowOf(r), 0, srcWidth, scratch);
                            if (paired)
                                kernels.resamplePairs(line, pairs, acc);
                            else
                                kernels.resampleRow(line, hTaps.start.data(), hTaps.index.data(),
                                                    hTaps.weight.data(), outWidth, acc);
                        }
                        return acc;
                    };
                    for (int i = 0; i < outHeight; ++i)
                    {
                        const int first = vTaps.start[size_t(i)];
                        const int taps = vTaps.start[size_t(i) + 1] - first;
                        rows.resize(size_t(taps));
                        for (int t = 0; t < taps; ++t)
                            rows[size_t(t)] = horizontal(vTaps.index[size_t(first + t)]);
                        kernels.resampleColumn(rows.data(), vTaps.weight.data() + first, taps, outWidth,
                                               out + size_t(i) * size_t(outWidth));
                    }
                });
}

} // namespace

void BuildResampleTaps(const StretchAxis& axis, int first, int last, uint32_t full, ResampleTaps& taps)
{
    const int count = axis.count;
    taps.start.assign(size_t(std::max(count, 0)) + 1, 0);
    taps.index.clear();
    taps.weight.clear();
    if (count <= 0 || last < first || axis.sourceLength <= 0 || axis.destLength <= 0)
        return;
    const int64_t sourceLength = axis.sourceLength;
    const int64_t destLength = axis.destLength;
    const int64_t cut = axis.cut;
    if (sourceLength > destLength)
    {
        // Shrinking: source index k covers the whole draw's [B(k), B(k + 1)) in 1/full units,
        // B(k) = (k - sourceFirst) * destLength * full / sourceLength rounded to nearest; the
        // drawn part starts cut * full into it.
        const int64_t end = int64_t(count) * full;
        auto boundary = [&](int k)
        {
            const int64_t scaled = int64_t(k - axis.sourceFirst) * destLength * full;
            const int64_t p = FloorDiv(2 * scaled + sourceLength, 2 * sourceLength) - cut * full;
            return std::clamp(p, int64_t(0), end);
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
        // Enlarging (or equal): pixel n of the whole draw has its centre at source position
        // sourceFirst + ((2n + 1) * sourceLength - destLength) / (2 * destLength), and is
        // interpolated between the two source indices around it.
        const int64_t denominator = 2 * destLength;
        for (int i = 0; i < count; ++i)
        {
            taps.start[size_t(i)] = int(taps.index.size());
            const int64_t numerator = (2 * (cut + i) + 1) * sourceLength - destLength;
            int64_t left = FloorDiv(numerator, denominator);
            const int64_t remainder = numerator - left * denominator;
            uint32_t l = uint32_t((2 * remainder * full + denominator) / (2 * denominator));
            if (l >= full)
            {
                left += 1;
                l = 0;
            }
            const int64_t at = axis.sourceFirst + left;
            const int a = int(std::clamp<int64_t>(at, first, last));
            const int b = int(std::clamp<int64_t>(at + 1, first, last));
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

void ResampleFiltered(MemoryImage& src, const StretchAxis& x, const StretchAxis& y,
                      std::vector<uint32_t>& out)
{
    const int outWidth = x.count;
    const int outHeight = y.count;
    // Both passes write every pixel; only a draw with nothing to sample leaves zeros.
    out.resize(size_t(std::max(outWidth, 0)) * size_t(std::max(outHeight, 0)));
    if (outWidth <= 0 || outHeight <= 0 || x.sourceLength <= 0 || y.sourceLength <= 0 || x.destLength <= 0 ||
        y.destLength <= 0)
    {
        std::fill(out.begin(), out.end(), 0u);
        return;
    }
    // Usable source pixels: the source spans, clipped to the image.
    const Rect usable = Rect(x.sourceFirst, y.sourceFirst, x.sourceLength, y.sourceLength)
                            .Intersection(Rect(0, 0, src.GetWidth(), src.GetHeight()));
    if (usable.IsEmpty())
    {
        std::fill(out.begin(), out.end(), 0u);
        return;
    }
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
    BuildResampleTaps(x, sx0, sx1, 257, hTaps);
    BuildResampleTaps(y, sy0, sy1, 256, vTaps);
    const size_t rowSize = size_t(outWidth) * 4;
    rowSlots[0].resize(rowSize);
    rowSlots[1].resize(rowSize);

    const BlitKernels& kernels = ActiveBlitKernels();
    int mostTaps = 2;
    for (int i = 0; i < outHeight; ++i)
        mostTaps = std::max(mostTaps, vTaps.start[size_t(i) + 1] - vTaps.start[size_t(i)]);
    if (kernels.resampleRow && kernels.resamplePairs && kernels.resampleColumn && mostTaps <= kMostVectorTaps)
    {
        ResampleVector(src, hTaps, vTaps, outWidth, outHeight, mostTaps, out.data(), kernels);
        return;
    }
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
