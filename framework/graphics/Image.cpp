/*
 * Base drawing operations for every Image. Most of them do nothing, and the accelerated polygon
 * fill returns false. DrawRect and FillSpans are built from the virtual FillRect, so a subclass
 * that overrides only FillRect also gets outlines and span fills.
 */
#include "framework/graphics/Image.h"

namespace Vexo
{

bool Image::PolyFillAccelerated(const Point*, int, const Rect&, const Color&, DrawMode, int, int, bool)
{
    // False tells Graphics::PolyFill to fall back to its software fill.
    return false;
}

void Image::FillRect(const Rect&, const Color&, DrawMode) {}

void Image::DrawRect(const Rect& rect, const Color& color, DrawMode drawMode)
{
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    // For example, rect (2, 3, 4, 2) gives 5-pixel rows at y 3 and y 5, and 1-pixel sides at x 2
    // and x 6 for row 4. The corners are covered only by the top and bottom rows.
    FillRect(Rect(x, y, w + 1, 1), color, drawMode);
    FillRect(Rect(x, y + h, w + 1, 1), color, drawMode);
    FillRect(Rect(x, y + 1, 1, h - 1), color, drawMode);
    FillRect(Rect(x + w, y + 1, 1, h - 1), color, drawMode);
}

void Image::ClearRect(const Rect&) {}

void Image::DrawLine(double, double, double, double, const Color&, DrawMode) {}

void Image::FillSpans(const Span* spans, int count, const Color& color, DrawMode drawMode)
{
    // Each span becomes a one-row FillRect, drawn in order.
    for (int i = 0; i < count; ++i)
        FillRect(Rect(spans[i].x, spans[i].y, spans[i].width, 1), color, drawMode);
}

void Image::Blit(Image*, int, int, const Rect&, const Color&, DrawMode) {}

void Image::BlitSubpixel(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode) {}

void Image::BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode, double, float,
                        float)
{
}

void Image::StretchBlit(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode, bool) {}

void Image::BlitFlipped(Image*, int, int, const Rect&, const Color&, DrawMode) {}

void Image::StretchBlitFlipped(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode, bool) {}

} // namespace Vexo
