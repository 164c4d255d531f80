#include "framework/graphics/display/PictureScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vexo
{

namespace
{

// One window pixel from two horizontally scaled rows: each row's product floored to 16 bits,
// their sum to 8.
uint32_t MixRows(const uint16_t* a, const uint16_t* b, uint32_t w)
{
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c)
        pixel |= ((((a[c] * (256 - w)) >> 8) + ((b[c] * w) >> 8)) >> 8) << (8 * c);
    return pixel;
}

} // namespace

void PictureScaler::Axis::Build(int from, int to)
{
    first.resize(size_t(to));
    weight.resize(size_t(to));
    factors.resize(size_t(to) * 8);
    const int64_t span = 2 * int64_t(to);
    for (int i = 0; i < to; ++i)
    {
        // The window pixel's centre in picture pixels, less half a pixel, times 2 * to.
        const int64_t place = (2 * int64_t(i) + 1) * from - to;
        int at = 0;
        int w = 0;
        if (place > 0)
        {
            at = int(place / span);
            w = int(((place % span) * 256 + to) / span);
            if (w == 256)
            {
                ++at;
                w = 0;
            }
        }
        if (at >= from - 1)
        {
            at = from - 2;
            w = 256;
        }
        first[size_t(i)] = at;
        weight[size_t(i)] = uint16_t(w);
        for (int c = 0; c < 4; ++c)
        {
            factors[size_t(i) * 8 + size_t(c)] = uint16_t(256 - w);
            factors[size_t(i) * 8 + 4 + size_t(c)] = uint16_t(w);
        }
    }
}

bool PictureScaler::Configure(int fromWidthIn, int fromHeightIn, int toWidthIn, int toHeightIn)
{
    configured = fromWidthIn >= 2 && fromHeightIn >= 2 && toWidthIn >= 1 && toHeightIn >= 1;
    if (!configured)
        return false;
    if (fromWidthIn == fromWidth && fromHeightIn == fromHeight && toWidthIn == toWidth &&
        toHeightIn == toHeight)
        return true;
    fromWidth = fromWidthIn;
    fromHeight = fromHeightIn;
    toWidth = toWidthIn;
    toHeight = toHeightIn;
    columns.Build(fromWidth, toWidth);
    rows.Build(fromHeight, toHeight);
    rowA.assign(size_t(toWidth) * 4 + 8, 0);
    rowB.assign(size_t(toWidth) * 4 + 8, 0);
    wide.assign(size_t(fromWidth) * 4 + 16, 0);
    return true;
}

Rect PictureScaler::AffectedArea(const Rect& changed) const
{
    const Rect inside = changed.Intersection(Rect(0, 0, fromWidth, fromHeight));
    if (!configured || inside.IsEmpty())
        return Rect();
    // A window pixel reads picture pixels first and first + 1; first never decreases.
    auto span = [](const Axis& axis, int low, int high, int& begin, int& end)
    {
        begin = int(std::lower_bound(axis.first.begin(), axis.first.end(), low - 1) - axis.first.begin());
        end = int(std::upper_bound(axis.first.begin(), axis.first.end(), high) - axis.first.begin());
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    span(columns, inside.x, inside.Right() - 1, left, right);
    span(rows, inside.y, inside.Bottom() - 1, top, bottom);
    return Rect(left, top, right - left, bottom - top);
}

void PictureScaler::ScaleRow(const uint32_t* row, int left, int count, uint16_t* out)
{
    const int* first = columns.first.data() + left;
    const uint16_t* weight = columns.weight.data() + left;
    int i = 0;
#if defined(__SSE2__)
    // The picture pixels the part reads, widened to 16 bits per channel once, so that one load
    // gives both pixels a window pixel mixes.
    const int low = first[0];
    const int high = first[count - 1] + 1;
    const __m128i zero = _mm_setzero_si128();
    uint16_t* const wideRow = wide.data(); // from column `low` on
    int x = low;
    for (; x + 4 <= high + 1; x += 4)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wideRow + 4 * (x - low)),
                         _mm_unpacklo_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wideRow + 4 * (x - low) + 8),
                         _mm_unpackhi_epi8(pixels, zero));
    }
    for (; x <= high; ++x)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(wideRow + 4 * (x - low)),
                         _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row[x])), zero));
    // Both pixels' channels times their weights: the first's in the low half, the second's in
    // the high half (every product fits 16 bits, and so does their sum).
    const uint16_t* factors = columns.factors.data() + 8 * left;
    auto pixel = [&](int k)
    {
        return _mm_mullo_epi16(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(wideRow + 4 * (first[k] - low))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(factors + 8 * k)));
    };
    for (; i + 2 <= count; i += 2)
    {
        const __m128i p0 = pixel(i);
        const __m128i p1 = pixel(i + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1)));
    }
#endif
    for (; i < count; ++i)
    {
        const uint32_t a = row[first[i]];
        const uint32_t b = row[first[i] + 1];
        const uint32_t w = weight[i];
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = uint16_t(((a >> (8 * c)) & 0xFF) * (256 - w) + ((b >> (8 * c)) & 0xFF) * w);
    }
}

void PictureScaler::Scale(const uint32_t* from, int fromPitch, const Rect& partIn, uint32_t* to, int toPitch)
{
    const Rect part = partIn.Intersection(Rect(0, 0, toWidth, toHeight));
    if (!configured || part.IsEmpty())
        return;
    // Offset so that the part's first pixel lands on `to`, whatever part of partIn was cut.
    to = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) +
                                     std::ptrdiff_t(part.y - partIn.y) * toPitch) +
         (part.x - partIn.x);
    const auto pictureRow = [&](int y)
    {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from) +
                                                 std::ptrdiff_t(y) * fromPitch);
    };
    int haveA = -1; // picture rows held in rowA and rowB
    int haveB = -1;
    const int count = part.width;
    for (int y = part.y; y < part.Bottom(); ++y)
    {
        const int top = rows.first[size_t(y)];
        if (haveA != top)
        {
            if (haveB == top)
            {
                std::swap(rowA, rowB);
                std::swap(haveA, haveB);
            }
            else
            {
                ScaleRow(pictureRow(top), part.x, count, rowA.data());
                haveA = top;
            }
        }
        if (haveB != top + 1)
        {
            ScaleRow(pictureRow(top + 1), part.x, count, rowB.data());
            haveB = top + 1;
        }
        const uint32_t w = rows.weight[size_t(y)];
        const uint16_t* a = rowA.data();
        const uint16_t* b = rowB.data();
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) +
                                                    std::ptrdiff_t(y - part.y) * toPitch);
        int i = 0;
#if defined(__SSE2__)
        // Each row's product floored to 16 bits, as below; a weight of 0 or 256 (whose factor
        // does not fit 16 bits) takes one row alone, which is the same.
        const __m128i weightA = _mm_set1_epi16(short(uint16_t((256 - w) << 8)));
        const __m128i weightB = _mm_set1_epi16(short(uint16_t(w << 8)));
        auto two = [&](int k)
        {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * k));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * k));
            if (w == 0)
                return _mm_srli_epi16(va, 8);
            if (w == 256)
                return _mm_srli_epi16(vb, 8);
            return _mm_srli_epi16(_mm_add_epi16(_mm_mulhi_epu16(va, weightA), _mm_mulhi_epu16(vb, weightB)),
                                  8);
        };
        // Up to the first 16-byte boundary as below, then past the cache: the window's memory
        // is read next by the display server, not by us.
        for (; i < count && (reinterpret_cast<uintptr_t>(out + i) & 15) != 0; ++i)
            out[i] = MixRows(a + 4 * i, b + 4 * i, w);
        for (; i + 4 <= count; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two(i), two(i + 2)));
#endif
        for (; i < count; ++i)
            out[i] = MixRows(a + 4 * i, b + 4 * i, w);
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace Vexo
