/*
 * Implements the drawing context. Each call shifts its coordinates by the float translation and
 * intersects them with the clip rectangle, which is kept in destination coordinates. What is left
 * goes to the destination Image's virtual operations with the current colour and draw mode.
 * Integer draws are clipped fully here, while stretched, subpixel and rotated image draws pass the
 * clip rectangle on. Polygons use the destination's accelerated fill for convex input when it
 * accepts them, and are otherwise scan-converted into spans. Frames draw their tiled pieces
 * through temporary copies of the context, so the caller's clip is unchanged.
 */
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexo
{

namespace
{

// Destination of contexts made without one: 0 x 0, draws nothing.
Image& EmptyImage()
{
    // A function-local static is built on first use. Its width and height stay 0, so the clip of a
    // context bound to it is empty and every clipped draw returns early.
    static Image empty;
    return empty;
}

} // namespace

Graphics::Graphics() : Graphics(nullptr) {}

Graphics::Graphics(Image* dest) : destination(dest ? dest : &EmptyImage())
{
    // The clip starts as the whole destination, and ClipRect can only shrink it from here.
    clipRect = Rect(0, 0, destination->GetWidth(), destination->GetHeight());
}

// Memberwise copy: the copy shares the destination and font pointers and takes its own translation
// and clip, so a copy can be narrowed without touching the original.
Graphics::Graphics(const Graphics& other) = default;

Graphics& Graphics::operator=(const Graphics& other) = default;

std::unique_ptr<Graphics> Graphics::CreateCopy() const
{
    return std::make_unique<Graphics>(*this);
}

void Graphics::ClipRect(int x, int y, int w, int h)
{
    // The new rectangle is translated before intersecting, because clipRect is stored in
    // destination coordinates.
    clipRect = clipRect.Intersection(Rect(DestX(x), DestY(y), w, h));
}

// [SECTION] Rectangles and lines

void Graphics::FillRect(int x, int y, int w, int h)
{
    // A fully transparent colour draws nothing in any mode, so the call is skipped before any
    // work.
    if (color.alpha == 0)
        return;
    // Width and height are not checked here; a negative size is expected to give an empty
    // intersection.
    const Rect r = Rect(DestX(x), DestY(y), w, h).Intersection(clipRect);
    if (r.IsEmpty())
        return;
    destination->FillRect(r, color, drawMode);
}

void Graphics::DrawRect(int x, int y, int w, int h)
{
    if (color.alpha == 0)
        return;
    // The outline covers (w + 1) x (h + 1) pixels. For example, w = 4 and h = 2 span columns
    // x..x+4 and rows y..y+2.
    const Rect outline(DestX(x), DestY(y), w + 1, h + 1);
    // The whole outline lies inside the clip only when the intersection equals it. The destination
    // then draws it unclipped in one call; otherwise four clipped edge fills are used.
    if (outline.Intersection(clipRect) == outline && w >= 0 && h >= 0)
    {
        destination->DrawRect(Rect(outline.x, outline.y, w, h), color, drawMode);
        return;
    }
    // These pass untranslated coordinates, because FillRect applies the translation and the clip
    // itself.
    FillRect(x, y, w + 1, 1);
    FillRect(x, y + h, w + 1, 1);
    FillRect(x, y + 1, 1, h - 1);
    FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawLine(int ix1, int iy1, int ix2, int iy2)
{
    // Working in doubles keeps the clipped end points fractional along the line's true slope.
    double x1 = ix1 + double(translateX);
    double y1 = iy1 + double(translateY);
    double x2 = ix2 + double(translateX);
    double y2 = iy2 + double(translateY);
    const double left = clipRect.x;
    const double top = clipRect.y;
    // right and bottom are exclusive; the clipping below pulls end points onto right - 1 and
    // bottom - 1.
    const double right = double(clipRect.x) + clipRect.width;
    const double bottom = double(clipRect.y) + clipRect.height;

    // After this swap x1 <= x2, so only x1 can cross the left edge and only x2 the right edge.
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < left)
    {
        if (x2 < left)
            return;
        // The point moves along the line to x = left. x2 > x1 holds here, so the division is by a
        // positive number.
        y1 += (y2 - y1) * (left - x1) / (x2 - x1);
        x1 = left;
    }
    if (x2 >= right)
    {
        if (x1 >= right)
            return;
        const double edge = right - 1;
        // Example with a clip from x = 0 of width 5, and the line from (0, 0) to (10, 10): edge =
        // 4, so y2 becomes 10 + 10 * (4 - 10) / 10 = 4, and the end is (4, 4).
        y2 += (y2 - y1) * (edge - x2) / (x2 - x1);
        x2 = edge;
    }
    // The line is reordered by y for the vertical pass, after the horizontal clip has been
    // applied.
    if (y1 > y2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top)
    {
        if (y2 < top)
            return;
        x1 += (x2 - x1) * (top - y1) / (y2 - y1);
        y1 = top;
    }
    if (y2 >= bottom)
    {
        if (y1 >= bottom)
            return;
        const double edge = bottom - 1;
        x2 += (x2 - x1) * (edge - y2) / (y2 - y1);
        y2 = edge;
    }
    // Both end points now lie inside the clip rectangle, in destination coordinates.
    destination->DrawLine(x1, y1, x2, y2, color, drawMode);
}

// [SECTION] Polygons

void Graphics::PolyFill(const Point* points, int count, bool convex)
{
    if (!points || count < 3)
        return;
    // The accelerated path is tried only for convex polygons and gets the translation separately.
    // A false return falls through to the software fill.
    if (convex && destination->PolyFillAccelerated(points, count, clipRect, color, drawMode, int(translateX),
                                                   int(translateY), convex))
        return;
    PolyFillSoftware(points, count);
}

void Graphics::PolyFillSoftware(const Point* points, int count)
{
    struct Edge
    {
        double x;  // x at the current row's pixel centre
        double dx; // change of x per row
        int i;     // index of the edge's first vertex
    };
    const double tx = translateX;
    const double ty = translateY;

    // Vertex indices are sorted by y, so vertices can be consumed in order as the scanline moves
    // down.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), [points](int a, int b) { return points[a].y < points[b].y; });

    // Rows are sampled at pixel centres y + 0.5. The first row is the lowest one whose centre lies
    // at or below the top vertex, and the last row is the highest one whose centre lies at or
    // above the bottom vertex. Both are clamped to the clip.
    const int firstRow = std::max(clipRect.y, int(std::ceil(points[order.front()].y - 0.5 + ty)));
    const int lastRow =
        std::min(clipRect.y + clipRect.height - 1, int(std::floor(points[order.back()].y - 0.5 + ty)));
    if (firstRow > lastRow)
        return;

    std::vector<Edge> active;
    active.reserve(size_t(count));
    // The spans are kept on the stack. Once kMaxPolySpans are stored, later spans of the same fill
    // are not drawn.
    Span spans[kMaxPolySpans];
    int spanCount = 0;
    size_t nextVertex = 0;

    auto removeEdge = [&active](int i)
    {
        auto it = std::find_if(active.begin(), active.end(), [i](const Edge& e) { return e.i == i; });
        if (it != active.end())
            active.erase(it);
    };
    // Edge i joins vertex i and vertex i + 1 (wrapping).
    auto examineEdge = [&](int edgeIndex, int otherVertex, int y)
    {
        const Point& other = points[otherVertex];
        // The other end lies at or above the previous row's centre, so the edge has finished.
        if (other.y + ty <= y - 0.5)
        {
            removeEdge(edgeIndex);
        }
        else if (other.y + ty > y + 0.5)
        {
            const Point& a = points[edgeIndex];
            const Point& b = points[(edgeIndex + 1) % count];
            const Point& upper = a.y < b.y ? a : b;
            const Point& lower = a.y < b.y ? b : a;
            const double dx = double(lower.x - upper.x) / double(lower.y - upper.y);
            // The stored x is the edge's x at this row's centre, including the translation. dx
            // then steps it one row at a time.
            active.push_back(Edge{dx * (y + 0.5 - upper.y - ty) + tx + upper.x, dx, edgeIndex});
        }
    };

    for (int y = firstRow; y <= lastRow; ++y)
    {
        // Each vertex whose y is reached by this row's centre is processed once. Its two
        // neighbouring edges are then added or removed.
        while (nextVertex < order.size() && points[order[nextVertex]].y + ty <= y + 0.5)
        {
            const int i = order[nextVertex++];
            const int prev = (i + count - 1) % count;
            const int next = (i + 1) % count;
            // The edge that ends at vertex i is edge prev, and its far end is vertex prev. The
            // edge that starts at i is edge i, and its far end is next.
            examineEdge(prev, prev, y);
            examineEdge(i, next, y);
        }
        // Active edges are re-sorted by current x each row, then paired left to right (even-odd
        // filling).
        std::sort(active.begin(), active.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
        for (size_t k = 0; k + 1 < active.size(); k += 2)
        {
            Edge& l = active[k];
            Edge& r = active[k + 1];
            // These pixels are the ones whose centres x + 0.5 lie between the two edges. For
            // example, l.x = 2.3 and r.x = 6.0 give columns 2 to 5.
            const int start = std::max(clipRect.x, int(std::ceil(l.x - 0.5)));
            const int end = std::min(clipRect.x + clipRect.width - 1, int(std::floor(r.x - 0.5)));
            if (end >= start && spanCount < kMaxPolySpans)
                spans[spanCount++] = Span{y, start, end - start + 1};
            l.x += l.dx;
            r.x += r.dx;
        }
    }
    // All spans reach the destination in a single FillSpans call.
    if (spanCount > 0)
        destination->FillSpans(spans, spanCount, color, drawMode);
}

// [SECTION] Images

void Graphics::DrawImage(Image* image, int x, int y)
{
    if (!image)
        return;
    DrawImage(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect)
{
    DrawImageFlipped(image, x, y, srcRect, false);
}

void Graphics::DrawImageFlipped(Image* image, int x, int y, const Rect& srcRect, bool mirror)
{
    if (!image || !image->IsValidSourceRect(srcRect))
        return;
    // The destination rectangle takes the source size, because this draw does not scale.
    const Rect dest(DestX(x), DestY(y), srcRect.width, srcRect.height);
    const Rect clipped = dest.Intersection(clipRect);
    if (clipped.width < 1 || clipped.height < 1)
        return;
    // The source is shifted by as many rows as the clip removed from the top.
    const int srcY = srcRect.y + clipped.y - dest.y;
    if (mirror)
    {
        // When mirrored, pixels clipped off the right of the destination come from the left of the
        // source. For example, srcRect x 0 and width 10, dest.x 5, and a clip giving x 8 and width
        // 7 produce srcX = 0 + 10 + 5 - 8 - 7 = 0.
        const int srcX = srcRect.x + srcRect.width + dest.x - clipped.x - clipped.width;
        destination->BlitFlipped(image, clipped.x, clipped.y, Rect(srcX, srcY, clipped.width, clipped.height),
                                 ImageColor(), drawMode);
    }
    else
    {
        const int srcX = srcRect.x + clipped.x - dest.x;
        destination->Blit(image, clipped.x, clipped.y, Rect(srcX, srcY, clipped.width, clipped.height),
                          ImageColor(), drawMode);
    }
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect)
{
    DrawImageMirror(image, destRect, srcRect, false);
}

void Graphics::DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror)
{
    if (!image || !image->IsValidSourceRect(srcRect))
        return;
    // Only the position is translated. Scaling and clipping are left to the destination, which
    // receives clipRect.
    const Rect dest(DestX(destRect.x), DestY(destRect.y), destRect.width, destRect.height);
    if (mirror)
        destination->StretchBlitFlipped(image, dest, srcRect, clipRect, ImageColor(), drawMode, fastStretch);
    else
        destination->StretchBlit(image, dest, srcRect, clipRect, ImageColor(), drawMode, fastStretch);
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y)
{
    if (!image)
        return;
    DrawImageSubpixel(image, x, y, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y, const Rect& srcRect)
{
    if (!image || !image->IsValidSourceRect(srcRect))
        return;
    // The float translation is added unrounded, so the image keeps its fractional position.
    destination->BlitSubpixel(image, x + translateX, y + translateY, srcRect, clipRect, ImageColor(),
                              drawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY)
{
    if (!image)
        return;
    DrawImageRotated(image, x, y, angle, centerX, centerY, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                                const Rect& srcRect)
{
    if (!image || !image->IsValidSourceRect(srcRect))
        return;
    // The centre is not translated, because it is relative to the source rectangle's origin.
    destination->BlitRotated(image, x + translateX, y + translateY, srcRect, clipRect, ImageColor(), drawMode,
                             angle, centerX, centerY);
}

void Graphics::DrawImageFrame(Image* image, const Rect& destRect)
{
    if (!image)
        return;
    DrawImageFrame(image, destRect, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void Graphics::DrawImageFrame(Image* image, const Rect& d, const Rect& s)
{
    if (!image)
        return;
    // The source is split into thirds; the middle piece takes the remainder. For example, a width
    // of 31 gives corners of 10 and a middle of 11.
    const int cw = s.width / 3;
    const int ch = s.height / 3;
    const int mw = s.width - 2 * cw;
    const int mh = s.height - 2 * ch;

    // Corners, unscaled.
    DrawImage(image, d.x, d.y, Rect(s.x, s.y, cw, ch));
    DrawImage(image, d.x + d.width - cw, d.y, Rect(s.x + cw + mw, s.y, cw, ch));
    DrawImage(image, d.x, d.y + d.height - ch, Rect(s.x, s.y + ch + mh, cw, ch));
    DrawImage(image, d.x + d.width - cw, d.y + d.height - ch, Rect(s.x + cw + mw, s.y + ch + mh, cw, ch));

    // Tile counts: ceil(inner length / piece length); nothing to tile for an empty piece.
    auto tiles = [](int inner, int piece)
    { return (piece > 0 && inner > 0) ? (inner + piece - 1) / piece : 0; };
    // Example: a source width of 30 gives cw = 10 and mw = 10. A destination width of 55 leaves 35
    // inner pixels, so there are 4 columns; the fourth is cut to 5 pixels by the clip below.
    const int columns = tiles(d.width - 2 * cw, mw);
    const int rows = tiles(d.height - 2 * ch, mh);

    {
        // A copy carries the clip for the tiles, so the last tile cannot spill over the corners
        // and this context's own clip stays unchanged.
        Graphics g(*this);
        g.ClipRect(d.x + cw, d.y, d.width - 2 * cw, d.height);
        for (int i = 0; i < columns; ++i)
        {
            g.DrawImage(image, d.x + cw + i * mw, d.y, Rect(s.x + cw, s.y, mw, ch));
            g.DrawImage(image, d.x + cw + i * mw, d.y + d.height - ch, Rect(s.x + cw, s.y + ch + mh, mw, ch));
        }
    }
    {
        Graphics g(*this);
        g.ClipRect(d.x, d.y + ch, d.width, d.height - 2 * ch);
        for (int j = 0; j < rows; ++j)
        {
            g.DrawImage(image, d.x, d.y + ch + j * mh, Rect(s.x, s.y + ch, cw, mh));
            g.DrawImage(image, d.x + d.width - cw, d.y + ch + j * mh, Rect(s.x + cw + mw, s.y + ch, cw, mh));
        }
    }
    {
        Graphics g(*this);
        // The centre piece is tiled in both directions inside the inner rectangle.
        g.ClipRect(d.x + cw, d.y + ch, d.width - 2 * cw, d.height - 2 * ch);
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                g.DrawImage(image, d.x + cw + i * mw, d.y + ch + j * mh, Rect(s.x + cw, s.y + ch, mw, mh));
    }
}

} // namespace Vexo
