/*
 * Value types for 2D geometry: points, horizontal spans, and axis-aligned rectangles templated on
 * the coordinate type, as Rect for int and FRect for double. A rectangle covers [x, x + width) by
 * [y, y + height), so its right and bottom edges lie outside it, and Contains, Intersects,
 * Intersection and Union all keep that half-open rule. Every operation returns a new value and
 * leaves the rectangle unchanged.
 */
#pragma once

#include <algorithm>

namespace Vexo
{

struct Point
{
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int px, int py) : x(px), y(py) {}
    constexpr bool operator==(const Point&) const = default;
};

// One horizontal run of a polygon fill.
struct Span
{
    int y = 0;
    int x = 0;
    int width = 0;
};

template <typename T> struct BasicRect
{
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    constexpr BasicRect() = default;
    constexpr BasicRect(T px, T py, T w, T h) : x(px), y(py), width(w), height(h) {}

    constexpr T Right() const { return x + width; }
    constexpr T Bottom() const { return y + height; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    constexpr bool Contains(T px, T py) const
    {
        // The test is half-open: for (0, 0, 10, 10) the point (9, 9) is inside and (10, 9) is not.
        return px >= x && py >= y && px < x + width && py < y + height;
    }

    // Larger left and top, smaller right and bottom; an empty result is (0, 0, 0, 0).
    constexpr BasicRect Intersection(const BasicRect& other) const
    {
        T left = std::max(x, other.x);
        T top = std::max(y, other.y);
        T right = std::min(x + width, other.x + other.width);
        T bottom = std::min(y + height, other.y + other.height);
        // Rectangles that only touch pass this test with a zero extent: (0, 0, 10, 10) and (10, 0,
        // 5, 5) give (10, 0, 0, 5), which IsEmpty reports as empty.
        if (right - left < 0 || bottom - top < 0)
            return BasicRect();
        return BasicRect(left, top, right - left, bottom - top);
    }

    constexpr bool Intersects(const BasicRect& other) const
    {
        // The comparisons are strict, so rectangles that share only an edge, such as (0, 0, 10,
        // 10) and (10, 0, 5, 5), do not intersect.
        return other.x < x + width && x < other.x + other.width && other.y < y + height &&
               y < other.y + other.height;
    }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    constexpr BasicRect Union(const BasicRect& other) const
    {
        // Empty operands are returned past before any minimum is taken, so an empty rectangle's
        // position never widens the result.
        if (other.IsEmpty())
            return *this;
        if (IsEmpty())
            return other;
        T left = std::min(x, other.x);
        T top = std::min(y, other.y);
        return BasicRect(left, top, std::max(Right(), other.Right()) - left,
                         std::max(Bottom(), other.Bottom()) - top);
    }

    constexpr BasicRect Offset(T dx, T dy) const { return BasicRect(x + dx, y + dy, width, height); }

    constexpr bool operator==(const BasicRect&) const = default;
};

using Rect = BasicRect<int>;
using FRect = BasicRect<double>;

} // namespace Vexo
