#pragma once

// The pixel walk shared by rotated and sub-pixel draws (memory images and display surfaces).
//
// The source rectangle's corners are mapped to the destination to find a bounding box, which
// is cut by the clip. For each destination row the source position (u, v) of the box's first
// column is found by the inverse mapping at the integer destination coordinates, in 16.16
// fixed point, and stepped along the row by (cos, sin). The first and last column whose 2 x 2
// sampling window lies inside the source rectangle (0 <= u < (w - 1) * 65536, likewise v) are
// solved for exactly, so only those pixels are visited.
//
// The bilinear weights use the fractions forced odd: f = (u & 0xFFFE) | 1, so never 0.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/graphics/Rect.h"

namespace Vexo
{

namespace RotatedWalkDetail
{

inline int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}

inline int64_t CeilDiv(int64_t a, int64_t b) // b > 0
{
    return -FloorDiv(-a, b);
}

// Narrows [lo, hi] (step indices) to those k with 0 <= p0 + k * dp < limit.
inline void SolveRange(int64_t p0, int64_t dp, int64_t limit, int64_t& lo, int64_t& hi)
{
    if (dp == 0)
    {
        if (p0 < 0 || p0 >= limit)
            hi = lo - 1;
        return;
    }
    if (dp > 0)
    {
        lo = std::max(lo, CeilDiv(-p0, dp));
        hi = std::min(hi, CeilDiv(limit - p0, dp) - 1);
    }
    else
    {
        const int64_t e = -dp;
        hi = std::min(hi, FloorDiv(p0, e));
        lo = std::max(lo, FloorDiv(p0 - limit, e) + 1);
    }
}

} // namespace RotatedWalkDetail

// Bilinear weights (each 0..254, total 0..255) of the 2 x 2 window at fixed-point (u, v)
// for texel alphas a00 (at the integer position), a10 (right), a01 (below), a11.
struct BilinearWeights
{
    uint32_t w00, w10, w01, w11;
    uint32_t Total() const { return w00 + w10 + w01 + w11; }
};

inline BilinearWeights ComputeBilinearWeights(int64_t u, int64_t v, uint32_t a00, uint32_t a10, uint32_t a01,
                                              uint32_t a11)
{
    const uint32_t fx = (uint32_t(u) & 0xFFFE) | 1;
    const uint32_t fy = (uint32_t(v) & 0xFFFE) | 1;
    const uint32_t ix = 0xFFFF - fx;
    const uint32_t iy = 0xFFFF - fy;
    return BilinearWeights{(((ix * iy) >> 16) * a00) >> 16, (((fx * iy) >> 16) * a10) >> 16,
                           (((ix * fy) >> 16) * a01) >> 16, (((fx * fy) >> 16) * a11) >> 16};
}

// Premultiplied colour of a 2 x 2 window: each channel floor(sum(c * w) / 256), 0..255.
struct CoveredColor
{
    uint32_t r, g, b;
    uint32_t coverage; // 0..255
};

template <typename Row>
CoveredColor SampleWindow(const Row& top, const Row& below, int ix, int64_t u, int64_t v)
{
    const uint32_t p00 = top[ix], p10 = top[ix + 1], p01 = below[ix], p11 = below[ix + 1];
    const BilinearWeights w = ComputeBilinearWeights(u, v, p00 >> 24, p10 >> 24, p01 >> 24, p11 >> 24);
    auto sum = [&](int shift)
    {
        return ((((p00 >> shift) & 0xFF) * w.w00 + ((p10 >> shift) & 0xFF) * w.w10 +
                 ((p01 >> shift) & 0xFF) * w.w01 + ((p11 >> shift) & 0xFF) * w.w11) >>
                8);
    };
    return CoveredColor{sum(16), sum(8), sum(0), w.Total()};
}

// A covered colour under a modulation colour: k = cC * cA / 255 per channel.
inline CoveredColor Modulate(const CoveredColor& c, uint32_t kR, uint32_t kG, uint32_t kB, uint32_t cA)
{
    return CoveredColor{c.r * kR / 255, c.g * kG / 255, c.b * kB / 255, c.coverage * cA / 255};
}

// Calls row(y, x0, count, u0, v0, du, dv) for each destination row with visible pixels: the
// pixels x0 .. x0 + count - 1 of row y have source positions u0 + k * du, v0 + k * dv
// (16.16, relative to the source rectangle's origin). `bounds` is the destination image.
template <typename RowFn>
void WalkRotated(double x, double y, int srcWidth, int srcHeight, const Rect& clip, const Rect& bounds,
                 double angle, double cx, double cy, RowFn&& row)
{
    using namespace RotatedWalkDetail;
    if (srcWidth < 2 || srcHeight < 2)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    constexpr double kLimit = 10000000.0;

    // Bounding box of the mapped corners.
    const double px[4] = {0.0, double(srcWidth), double(srcWidth), 0.0};
    const double py[4] = {0.0, 0.0, double(srcHeight), double(srcHeight)};
    double minX = kLimit, minY = kLimit, maxX = -kLimit, maxY = -kLimit;
    for (int i = 0; i < 4; ++i)
    {
        const double X = std::clamp(cx + (px[i] - cx) * c + (py[i] - cy) * s + x, -kLimit, kLimit);
        const double Y = std::clamp(cy - (px[i] - cx) * s + (py[i] - cy) * c + y, -kLimit, kLimit);
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }
    const Rect area = clip.Intersection(bounds);
    const double left = std::max(minX, double(area.x));
    const double top = std::max(minY, double(area.y));
    const double right = std::min(maxX, double(area.Right()));
    const double bottom = std::min(maxY, double(area.Bottom()));
    if (!(right - left > 0.0) || !(bottom - top > 0.0))
        return;

    // Pixels sample at their integer coordinates, so a box edge on an integer still has its
    // pixel; the exact per-row solving below drops whatever lies outside the source.
    const int x0 = std::max(area.x, int(std::floor(left)));
    const int x1 = std::min(area.Right(), int(std::floor(right)) + 1); // exclusive
    const int y0 = std::max(area.y, int(std::floor(top)));
    const int y1 = std::min(area.Bottom(), int(std::floor(bottom)) + 1); // exclusive
    if (x1 <= x0 || y1 <= y0)
        return;

    const int64_t du = std::llround(c * 65536.0);
    const int64_t dv = std::llround(s * 65536.0);
    const int64_t limitU = int64_t(srcWidth - 1) * 65536;
    const int64_t limitV = int64_t(srcHeight - 1) * 65536;
    for (int Y = y0; Y < y1; ++Y)
    {
        // Inverse mapping at (x0, Y).
        const double a = double(x0) - x - cx;
        const double b = double(Y) - y - cy;
        const int64_t u0 = std::llround((cx + a * c - b * s) * 65536.0);
        const int64_t v0 = std::llround((cy + a * s + b * c) * 65536.0);
        int64_t lo = 0;
        int64_t hi = x1 - x0 - 1;
        SolveRange(u0, du, limitU, lo, hi);
        SolveRange(v0, dv, limitV, lo, hi);
        if (hi < lo)
            continue;
        row(Y, x0 + int(lo), int(hi - lo + 1), u0 + lo * du, v0 + lo * dv, du, dv);
    }
}

} // namespace Vexo
